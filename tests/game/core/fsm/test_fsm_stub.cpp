/*
 * Drives the plain FSM with states that write their calls into one shared trace, and separately
 * feeds Facebook error bodies to the code parser. The transitions answer from local bools held by
 * reference, so the test can flip a condition between updates while the machine keeps the same
 * objects. An update runs the current state first and then follows a transition that fired, which
 * the trace shows as update, exit, enter.
 */
#include "game/core/fsm/FSM.h"
#include "game/core/device/FacebookUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Flag : public FSMTransition
{
public:
    Flag(std::string i_Id, std::string i_Target, bool& i_Fires) : FSMTransition(std::move(i_Id), std::move(i_Target)), m_Fires(i_Fires) {}

protected:
    bool OnEvaluate(float) override { return m_Fires; }

private:
    // A reference, so the bool must outlive each evaluation of this transition.
    bool& m_Fires;
};

class Traced : public FSMState
{
public:
    Traced(std::string i_Id, std::vector<std::string>& i_Trace) : FSMState(std::move(i_Id)), m_Trace(i_Trace) {}
    void OnStateEnter() override { m_Trace.push_back("enter " + id()); }
    void OnStateExit() override { m_Trace.push_back("exit " + id()); }
    void OnUpdate(float) override { m_Trace.push_back("update " + id()); }

private:
    std::vector<std::string>& m_Trace;
};
}

TEST(PlainStateMachine, TheLastFiringTransitionDecidesAndUnknownTargetsChangeNothing)
{
    // Declared before the machine, so it outlives the states that refer to it.
    std::vector<std::string> trace;
    FSM fsm("enemy");
    auto idle = std::make_shared<Traced>("Idle", trace);
    fsm.AddState(idle);
    fsm.AddState(std::make_shared<Traced>("Patrol", trace));
    fsm.AddState(std::make_shared<Traced>("Chase", trace));
    fsm.AddState(std::make_shared<Traced>("Idle", trace));
    fsm.AddState(nullptr);
    EXPECT_EQ(fsm.statesCount(), 3) << "a second Idle changes nothing";

    fsm.Update(0.1f);
    EXPECT_TRUE(trace.empty()) << "no current state yet";

    // Patrol and Chase both fire, and Chase wins because its transition was added later; Patrol is
    // not even entered on the way.
    bool toPatrol = true, toChase = true, toNowhere = false;
    idle->AddTransition(std::make_shared<Flag>("p", "Patrol", toPatrol));
    idle->AddTransition(std::make_shared<Flag>("c", "Chase", toChase));
    idle->AddTransition(std::make_shared<Flag>("x", "Nowhere", toNowhere));
    idle->AddTransition(nullptr);
    EXPECT_EQ(idle->transitionsCount(), 3);

    // Enters at once, before the next update.
    fsm.SetState("Idle");
    fsm.Update(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle", "enter Chase"}));
    EXPECT_EQ(fsm.currentState()->id(), "Chase");

    trace.clear();
    fsm.SetState("Idle");
    toPatrol = toChase = false;
    // The transition fires, but its target is unknown, so Idle is not exited either.
    toNowhere = true;
    fsm.Update(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"exit Chase", "enter Idle", "update Idle"})) << "no state named Nowhere";

    trace.clear();
    // Asking for the current state is not ignored here: it is left and entered again.
    fsm.SetState("Idle");
    EXPECT_EQ(trace, (std::vector<std::string>{"exit Idle", "enter Idle"})) << "re-entered";
    // States can also be requested by the hash of their name; an unknown hash keeps Idle.
    fsm.SetState(StringUtils::GetHashCode("Missing"));
    EXPECT_EQ(fsm.currentState()->id(), "Idle");
}

// A code counts if it is a JSON integer that fits an int: "190" is text, 1.5 is a fraction and
// 99999999999 is above 2147483647.
TEST(FacebookErrors, OnlyAnIntegerCodeInsideTheErrorObjectCounts)
{
    struct Case { std::optional<std::string> raw; bool ok; int code; };
    const Case cases[] = {
        {R"({"error":{"message":"expired","code":190}})", true, 190},
        {R"({"error":{"code":4}})", true, 4},
        {R"({"error":{"code":"190"}})", false, -1},
        {R"({"error":"190"})", false, -1},
        {R"({"error":{"code":1.5}})", false, -1},
        {R"({"error":{"code":99999999999}})", false, -1},
        {R"({"code":190})", false, -1},
        {R"([1,2])", false, -1},
        {"not json", false, -1},
        {"", false, -1},
        {std::nullopt, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw.value_or("<none>"));
        // Starts at 0, so the expected -1 proves that a failed parse writes the result too.
        int code = 0;
        EXPECT_EQ(FacebookUtils::TryGetErrorCode(c.raw, code), c.ok);
        EXPECT_EQ(code, c.code);
    }
    EXPECT_TRUE(FacebookUtils::IsOAuthError(std::string(R"({"error":{"code":190}})")));
    EXPECT_FALSE(FacebookUtils::IsOAuthError(std::string(R"({"error":{"code":4}})")));
}
