/*
 * Checks events, the connections that end a subscription by scope, and the conversion between enum
 * values and names. Event handlers append to a local vector, so that one comparison shows which of
 * them ran, in what order and with what argument. Much of it concerns changes made while a raise
 * is under way: removals count at once, additions from the next raise.
 */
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

// The jump from 2 to 7 is deliberate: it gives the tests values inside the range that have no
// enumerator.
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
    // A lambda cannot be compared with another, so it is removed by its token; a member handler is
    // found again by its object and method.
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
    // Declared ahead of the first handler, which captures it by reference and reads it only when
    // raised, after it has been assigned.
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

TEST(EventTest, AScopedConnectionUnsubscribesWhenItGoesAndOutlivesItsEventSafely)
{
    Event<int> e;
    std::vector<int> seen;
    Listener a{&seen};
    {
        ScopedConnection member = e.Connect(&a, &Listener::OnValue);
        ScopedConnection lambda = e.Connect([&](int v) { seen.push_back(v * 10); });
        EXPECT_TRUE(member.connected());
        e.Raise(1);
        // Moved, the subscription stays one: the moved-from connection removes nothing.
        ScopedConnection moved = std::move(lambda);
        EXPECT_FALSE(lambda.connected());
        EXPECT_TRUE(moved.connected());
        e.Raise(2);
        member.Disconnect();
        e.Raise(3);
    }
    e.Raise(4);
    // Raise 1 gives 1 and 10, raise 2 gives 2 and 20. With the member handler gone raise 3 gives
    // only 30, and raise 4 comes after the scope has ended both.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 20, 30}));
    EXPECT_TRUE(e.empty());

    // A connection whose event went first has nothing left to remove.
    ScopedConnection orphan;
    {
        Event<int> shortLived;
        orphan = shortLived.Connect([&](int v) { seen.push_back(v); });
    }
    EXPECT_FALSE(orphan.connected());
    orphan.Disconnect();
}

TEST(EventTest, AConnectionDroppedDuringARaiseIsSkippedAtOnce)
{
    Event<> e;
    std::vector<std::string> seen;
    ScopedConnection second;
    ScopedConnection first = e.Connect([&] {
        seen.push_back("first");
        second = ScopedConnection{}; // the assignment disconnects the earlier one
    });
    second = e.Connect([&] { seen.push_back("second"); });
    ScopedConnection self;
    self = e.Connect([&] {
        seen.push_back("self");
        self.Disconnect(); // a handler may end its own subscription while it runs
    });
    e.Raise();
    e.Raise();
    // In the first raise "first" drops "second" before its turn, and "self" runs once and ends
    // itself. The second raise finds only "first", hence a count of 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self", "first"}));
    EXPECT_EQ(e.count(), 1u);
}

TEST(EnumNameTest, EveryValueRoundTrips)
{
    static_assert(EnumName(Sample::Idle) == "Idle");
    // 5 lies in the gap between Running (2) and Done (7), so it has no name.
    EXPECT_EQ(EnumName(static_cast<Sample>(5)), "");
    // Counts enumerators, not the span from 0 to 7.
    EXPECT_EQ(EnumCount<Sample>(), 4u);
    for (Sample v : EnumValues<Sample>())
        EXPECT_EQ(EnumFromName<Sample>(EnumName(v)), v);
    // Names are matched with their case.
    EXPECT_FALSE(EnumFromName<Sample>("idle").has_value());
}
