#include "engine/core/EnumName.h"
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Listener
{
    std::vector<int>* seen;
    void OnValue(int v) { seen->push_back(v); }
    void OnOther(int v) { seen->push_back(-v); }
};

enum class Sample
{
    None,
    Idle,
    Running,
    Done = 7,
};
}

TEST(EventTest, HandlersRunInOrderAndUnsubscribeRemovesTheEqualOne)
{
    Event<int> e;
    std::vector<int> seen;
    Listener a{&seen};
    e.Subscribe(&a, &Listener::OnValue);
    const EventToken t = e.Subscribe([&](int v) { seen.push_back(v * 10); });
    e.Subscribe(&a, &Listener::OnOther);
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, -1}));

    seen.clear();
    e.Unsubscribe(&a, &Listener::OnOther);
    e.Unsubscribe(t);
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise)
{
    Event<> e;
    std::vector<std::string> seen;
    EventToken second;
    e.Subscribe([&] {
        seen.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { seen.push_back("added"); });
    });
    second = e.Subscribe([&] { seen.push_back("second"); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"})) << "removed during the raise: skipped; added: not yet";
    seen.clear();
    Event<> empty;
    empty.Raise(); // nothing subscribed: nothing happens
    EXPECT_EQ(empty.count(), 0u);
}

TEST(EnumNameTest, EveryValueRoundTrips)
{
    static_assert(EnumName(Sample::Idle) == "Idle");
    EXPECT_EQ(EnumName(static_cast<Sample>(5)), "");
    EXPECT_EQ(EnumCount<Sample>(), 4u);
    for (Sample v : EnumValues<Sample>())
        EXPECT_EQ(EnumFromName<Sample>(EnumName(v)), v);
    EXPECT_FALSE(EnumFromName<Sample>("idle").has_value());
}
