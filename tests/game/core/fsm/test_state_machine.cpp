/*
 * Runs StateMachine on components whose methods are named after a state and a kind, and compares
 * the order of the calls with an expected log. LaneOwner logs each handler, and its two coroutine
 * handlers wait for flags that the test sets, so a transition can be held open over several
 * frames. The fixture steps the engine by hand, which makes it exact in which frame a line
 * appears. A table of scripts covers the ordinary orders; the tests after it cover nested changes,
 * a disabled owner, rejected input, inheritance and several machines on one object.
 */
#include "game/core/fsm/StateMachine.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
enum class Lane
{
    // Also what prevState gives while no state has been left.
    None,
    Idle,
    Shop,
    Versus,  // enter routine
    Leaving, // exit routine
    Nested,  // plain enter that changes state again
};

class LaneOwner : public Component, public StateMachine::IHandlerOwner
{
    // Idle_OnClick, Lobby_Enter and StaticHelper are listed although none of them fits both a
    // state and a kind. They bind nothing and cause no error, so their lines are absent from the
    // expected logs.
    KS_STATE_HANDLERS(LaneOwner, Idle_Enter, Idle_Update, Idle_LateUpdate, Idle_FixedUpdate, Idle_Exit, Idle_Finally,
                      Idle_OnClick, Lobby_Enter, Shop_Enter, Shop_Update, Shop_Exit, Shop_Finally, Versus_Enter,
                      Versus_Update_Main, Versus_Exit, Leaving_Enter, Leaving_Exit, Leaving_Finally, Nested_Enter,
                      Nested_Exit, StaticHelper)

    std::vector<std::string> log;
    bool logFrames = true;
    // Polled by the waiting enter routine. It stays set once raised, so a later enter routine of
    // the same owner would pass its wait without being held.
    bool releaseEnter = false;
    bool releaseExit = false;
    // Read when Nested is entered, so a test must set it before requesting that state.
    Lane nestedTarget = Lane::Shop;
    // Assigned when Initialize returns. A handler that runs inside Initialize still finds it null,
    // so Nested cannot be passed there as the start state.
    std::shared_ptr<StateMachine::StateMachine<Lane>> fsm;

    void Idle_Enter() { log.push_back("Idle.Enter"); }
    void Idle_Update() { Frame("Idle.Update"); }
    void Idle_LateUpdate() { Frame("Idle.Late"); }
    void Idle_FixedUpdate() { Frame("Idle.Fixed"); }
    void Idle_Exit() { log.push_back("Idle.Exit"); }
    void Idle_Finally() { log.push_back("Idle.Finally"); }
    void Idle_OnClick() { log.push_back("Idle.OnClick"); }
    void Lobby_Enter() { log.push_back("Lobby.Enter"); }
    void Shop_Enter() { log.push_back("Shop.Enter"); }
    void Shop_Update() { Frame("Shop.Update"); }
    void Shop_Exit() { log.push_back("Shop.Exit"); }
    void Shop_Finally() { log.push_back("Shop.Finally"); }
    Coroutine Versus_Enter()
    {
        log.push_back("Versus.Enter+");
        // Control returns to the machine here, and the transition stays open until the flag is
        // seen in a later frame.
        co_await WaitUntil([this] { return releaseEnter; });
        log.push_back("Versus.Enter-");
    }
    // Bound as the Update of Versus although a third part follows the kind.
    void Versus_Update_Main() { Frame("Versus.Update"); }
    void Versus_Exit() { log.push_back("Versus.Exit"); }
    void Leaving_Enter() { log.push_back("Leaving.Enter"); }
    Coroutine Leaving_Exit()
    {
        log.push_back("Leaving.Exit+");
        co_await WaitUntil([this] { return releaseExit; });
        log.push_back("Leaving.Exit-");
    }
    void Leaving_Finally() { log.push_back("Leaving.Finally"); }
    void Nested_Enter()
    {
        log.push_back("Nested.Enter");
        // Calls back into the machine while it is still entering Nested. The line logged next
        // shows how much of the inner change was finished before the call returned.
        fsm->ChangeState(nestedTarget);
        log.push_back("Nested.Enter done");
    }
    void Nested_Exit() { log.push_back("Nested.Exit"); }
    static void StaticHelper() {}

private:
    void Frame(const std::string& i_Line)
    {
        if (logFrames)
            log.push_back(i_Line);
    }
};

class StateMachineTest : public ::testing::Test
{
protected:
    // The order of these members matters: the engine receives the clock's address, and the scene
    // object is created once the engine exists. Destruction runs in reverse, so the clock outlives
    // the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    LaneOwner* owner = SceneObject::Create("flow")->AddComponent<LaneOwner>();

    // Creates the machine without a state and requests the state afterwards, so fsm is assigned
    // and the listener is in place before the first handler runs. The log is emptied at the end,
    // which keeps the starting lines out of the expectations.
    void Start(Lane i_State)
    {
        owner->fsm = StateMachine::StateMachine<Lane>::Initialize(owner);
        // Looks up owner at the time of the call, so the line goes to the owner the fixture holds
        // then.
        owner->fsm->onStateChanged().Subscribe(
            [this](Lane i_New) { owner->log.push_back("changed:" + std::string(EnumName(i_New))); });
        owner->fsm->ChangeState(i_State);
        owner->log.clear();
    }
    // A step of 0.02 seconds is long enough for one fixed update per frame.
    void Frame() { engine.Step(0.02f); }
};

// Scripts are words separated by spaces: a state name requests that state, "frame" runs one
// frame (logged as "|"), "exit!" and "enter!" let the running exit or enter routine end.
struct Script
{
    const char* name;
    Lane start;
    // A word other than the three commands must match a Lane name exactly, because the lookup
    // result is dereferenced unchecked.
    const char* steps;
    std::vector<std::string> expected;
    Lane finalState;
    bool finalInTransition = false;
};

TEST_F(StateMachineTest, ChangesRunInTheDocumentedOrder)
{
    // In the redirected row, Idle starts the exit routine of Leaving, then Shop and Versus replace
    // the target in turn without restarting it. Once the routine ends, the next frame runs
    // Leaving.Finally and enters Versus. In the queued row, Idle replaces Shop while Versus is
    // being entered, yet Versus is still completed and announced before it is left. In the nested
    // row, Shop is announced twice: by the inner change, and by the outer one, which reports the
    // state that is current by then.
    const std::vector<Script> scripts = {
        {"plain to plain is complete inside the call", Lane::Idle, "Shop",
         {"Idle.Exit", "Idle.Finally", "Shop.Enter", "changed:Shop"}, Lane::Shop},
        {"unknown kinds and states bind nothing", Lane::Shop, "Idle Shop",
         {"Shop.Exit", "Shop.Finally", "Idle.Enter", "changed:Idle", "Idle.Exit", "Idle.Finally", "Shop.Enter",
          "changed:Shop"},
         Lane::Shop},
        {"the current state is ignored", Lane::Idle, "Idle", {}, Lane::Idle},
        {"enter routine spans frames, no per-frame handler meanwhile", Lane::Shop, "Versus frame enter! frame frame frame",
         {"Shop.Exit", "Shop.Finally", "Versus.Enter+", "|", "Versus.Enter-", "|", "changed:Versus", "|",
          "Versus.Update", "|"},
         Lane::Versus},
        {"exit routine redirected: Shop never runs", Lane::Leaving, "Idle frame Shop Versus exit! frame frame enter! frame frame",
         {"Leaving.Exit+", "|", "Leaving.Exit-", "|", "Leaving.Finally", "Versus.Enter+", "|", "Versus.Enter-", "|",
          "changed:Versus", "|"},
         Lane::Versus},
        {"requests during an enter routine: only the last is queued", Lane::Idle,
         "Versus Shop Idle frame enter! frame frame frame",
         {"Idle.Exit", "Idle.Finally", "Versus.Enter+", "|", "Versus.Enter-", "|", "changed:Versus", "Versus.Exit",
          "Idle.Enter", "changed:Idle", "Idle.Late", "|", "Idle.Fixed", "Idle.Update", "Idle.Late", "|"},
         Lane::Idle},
        {"the state being left is ignored during its exit routine", Lane::Leaving, "Idle Leaving exit! frame frame",
         {"Leaving.Exit+", "Leaving.Exit-", "|", "Leaving.Finally", "Idle.Enter", "changed:Idle", "Idle.Late", "|"},
         Lane::Idle},
        {"the state being entered is ignored during its enter routine", Lane::Idle, "Versus Versus enter! frame frame",
         {"Idle.Exit", "Idle.Finally", "Versus.Enter+", "Versus.Enter-", "|", "changed:Versus", "|"}, Lane::Versus},
        {"nested plain change completes inside the outer one", Lane::Idle, "Nested",
         {"Idle.Exit", "Idle.Finally", "Nested.Enter", "Nested.Exit", "Shop.Enter", "changed:Shop", "Nested.Enter done",
          "changed:Shop"},
         Lane::Shop},
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.name);
        owner->log.clear();
        owner->releaseEnter = owner->releaseExit = false;
        // Each script gets a new object and machine, so flags, queued requests and waiting
        // routines of one row cannot reach the next.
        Object::Destroy(owner->gameObject());
        Frame();
        owner = SceneObject::Create("flow")->AddComponent<LaneOwner>();
        Start(script.start);
        Frame(); // the first frame after starting is not part of the script
        owner->log.clear();
        std::istringstream words(script.steps);
        for (std::string word; words >> word;)
        {
            if (word == "frame")
            {
                Frame();
                // Marks the end of the frame, so the lines between two marks come from one frame
                // or from the requests made just before it.
                owner->log.push_back("|");
            }
            else if (word == "enter!")
                owner->releaseEnter = true;
            else if (word == "exit!")
                owner->releaseExit = true;
            else
                owner->fsm->ChangeState(*EnumFromName<Lane>(word));
        }
        EXPECT_EQ(owner->log, script.expected);
        EXPECT_EQ(owner->fsm->currentState(), script.finalState);
        EXPECT_EQ(owner->fsm->isInTransition(), script.finalInTransition);
    }
}
}

namespace
{
// Enter has already run when Initialize returns, so a caller cannot subscribe in time to hear of
// the start state. The next frames each run the fixed, normal and late update in that order.
TEST_F(StateMachineTest, StartStateEntersInsideInitializeThenUpdatesEachFrame)
{
    owner->fsm = StateMachine::StateMachine<Lane>::Initialize(owner, Lane::Idle);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Idle.Enter"}));
    owner->log.clear();
    Frame();
    Frame();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Idle.Fixed", "Idle.Update", "Idle.Late", "Idle.Fixed",
                                                    "Idle.Update", "Idle.Late"}));
    EXPECT_EQ(owner->fsm->prevState(), Lane::None);
}

// The inner change from Nested to Shop records Nested as the previous state, and the outer change
// does not put Idle back when it finishes.
TEST_F(StateMachineTest, NestedPlainChangeLeavesThePrevStateOfTheInnerChange)
{
    Start(Lane::Idle);
    owner->fsm->ChangeState(Lane::Nested);
    EXPECT_EQ(owner->fsm->prevState(), Lane::Nested);
    EXPECT_FALSE(owner->fsm->isInTransition());
}

// The inner change returns at the first wait of Versus' enter routine. The outer change then
// completes as if it were a plain one: it announces Versus and ends the transition, although the
// routine is still waiting. Versus therefore updates during its own enter routine and is announced
// again when that ends.
TEST_F(StateMachineTest, NestedChangeToAnEnterRoutineClearsTheTransitionEarly)
{
    owner->nestedTarget = Lane::Versus;
    Start(Lane::Idle);
    owner->fsm->ChangeState(Lane::Nested);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Idle.Exit", "Idle.Finally", "Nested.Enter", "Nested.Exit",
                                                    "Versus.Enter+", "Nested.Enter done", "changed:Versus"}));
    EXPECT_FALSE(owner->fsm->isInTransition()); // while Versus' enter routine still runs
    owner->log.clear();
    Frame();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Versus.Update"}));
    owner->log.clear();
    owner->releaseEnter = true;
    Frame();
    Frame();
    // Update runs ahead of the routine in each frame. The first frame lets the routine pass its
    // wait, and the second one notices that it has ended.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Versus.Update", "Versus.Enter-", "Versus.Update",
                                                    "changed:Versus"}));
    EXPECT_FALSE(owner->fsm->isInTransition());
}

// The outer change has already ended the transition, so the request is not queued as it would be
// in an ordinary enter routine. Versus is left at once, before its enter routine has logged its
// end.
TEST_F(StateMachineTest, RequestDuringAnEarlyClearedEnterRoutineIsCarriedOutAtOnce)
{
    owner->nestedTarget = Lane::Versus;
    Start(Lane::Idle);
    owner->fsm->ChangeState(Lane::Nested);
    owner->log.clear();
    owner->fsm->ChangeState(Lane::Shop);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Versus.Exit", "Shop.Enter", "changed:Shop"}));
    EXPECT_EQ(owner->fsm->currentState(), Lane::Shop);
}

TEST_F(StateMachineTest, DisabledOwnerSkipsPerFrameHandlersButRoutinesGoOn)
{
    Start(Lane::Idle);
    owner->SetEnabled(false);
    owner->fsm->ChangeState(Lane::Versus); // the routine runs on the runner, which stays enabled
    owner->releaseEnter = true;
    owner->log.clear();
    // Three frames are needed: the first ends the routine, the second announces Versus, and the
    // third is the one in which an enabled owner would get its first update.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Versus.Enter-", "changed:Versus"}));
    owner->SetEnabled(true);
    owner->log.clear();
    Frame();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Versus.Update"}));
}

TEST_F(StateMachineTest, RejectedRequestsLeaveTheMachineUnchanged)
{
    Start(Lane::Shop);
    try
    {
        // The value has no enumerator, and it is refused before Shop's exit handler runs, as the
        // empty log shows.
        owner->fsm->ChangeState(static_cast<Lane>(42));
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "No state with the name 42 can be found. Please make sure you are called the correct "
                               "type the statemachine was initialized with.");
    }
    EXPECT_EQ(owner->fsm->currentState(), Lane::Shop);
    EXPECT_TRUE(owner->log.empty());
}

// A handler whose shape fits no kind, an enumeration without values, a missing owner.
enum class NoValues
{
};

class BadShape : public Component, public StateMachine::IHandlerOwner
{
    KS_STATE_HANDLERS(BadShape, Idle_OnClick, Idle_Update)
    void Idle_OnClick(int) {} // not a handler kind: its shape does not matter
    // The kind is known, but an Update may not return an int.
    int Idle_Update() { return 1; }
};

class BadArguments : public Component, public StateMachine::IHandlerOwner
{
    // Here the return type fits an Enter and the parameter does not.
    KS_STATE_HANDLERS(BadArguments, Idle_Enter)
    void Idle_Enter(int) {}
};

// A construction error leaves the runner on the object, but with no machine in it.
TEST_F(StateMachineTest, ConstructionErrorsRegisterNoMachine)
{
    auto* object = SceneObject::Create("bad");
    // Takes the failing call as a callable and compares the whole message, so a changed wording
    // fails as well.
    auto expectError = [&](auto i_Make, const std::string& i_Text) {
        try
        {
            i_Make();
            ADD_FAILURE() << "no error for " << i_Text;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ(e.what(), i_Text);
        }
    };
    auto* shape = object->AddComponent<BadShape>();
    expectError([&] { StateMachine::StateMachine<Lane>::Initialize(shape); },
                "Unabled to create delegate for method called Idle_Update");
    auto* arguments = object->AddComponent<BadArguments>();
    expectError([&] { StateMachine::StateMachine<Lane>::Initialize(arguments); },
                "Unabled to create delegate for method called Idle_Enter");
    // This owner has a bad handler too, so the message proves that the enumeration is checked
    // first.
    expectError([&] { StateMachine::StateMachine<NoValues>::Initialize(shape); },
                "Enum provided to Initialize must have at least 1 visible definition.");
    EXPECT_THROW(StateMachine::StateMachine<Lane>::Initialize(nullptr), std::invalid_argument);
    // Fatal when it fails, because the next line dereferences the runner.
    ASSERT_NE(object->GetComponent<StateMachine::StateMachineRunner>(), nullptr);
    EXPECT_EQ(object->GetComponent<StateMachine::StateMachineRunner>()->machineCount(), 0u);
}

// Handlers come only from the owner's own class: a derived owner without a table of its own
// binds nothing, and naming an inherited operation in its table binds nothing either.
class DerivedOwner : public LaneOwner
{
    // Idle_Exit is inherited and stays unbound; Shop_Enter is bound because this class declares
    // it.
    KS_STATE_HANDLERS(DerivedOwner, Idle_Exit, Shop_Enter)
    void Shop_Enter() { log.push_back("Derived.Shop.Enter"); }
};

class BareDerivedOwner : public LaneOwner
{
};

TEST_F(StateMachineTest, InheritedOperationsAreNotBound)
{
    auto* derived = SceneObject::Create("derived")->AddComponent<DerivedOwner>();
    derived->fsm = StateMachine::StateMachine<Lane>::Initialize(derived, Lane::Idle);
    // Leaving Idle logs nothing, although LaneOwner has an Idle_Exit and the table names it.
    derived->fsm->ChangeState(Lane::Shop);
    EXPECT_EQ(derived->log, (std::vector<std::string>{"Derived.Shop.Enter"}));

    auto* bare = SceneObject::Create("bare")->AddComponent<BareDerivedOwner>();
    bare->fsm = StateMachine::StateMachine<Lane>::Initialize(bare, Lane::Idle);
    bare->fsm->ChangeState(Lane::Shop);
    // Gives the update handlers a chance to run, so the empty log covers them as well.
    Frame();
    EXPECT_TRUE(bare->log.empty());
}

// Both owners sit on one object and share its runner, yet each machine calls its own owner, as the
// separate logs show.
TEST_F(StateMachineTest, OneRunnerDrivesEveryMachineOfItsObject)
{
    auto* second = owner->gameObject()->AddComponent<LaneOwner>();
    Start(Lane::Idle);
    second->fsm = StateMachine::StateMachine<Lane>::Initialize(second, Lane::Shop);
    EXPECT_EQ(owner->gameObject()->GetComponents<StateMachine::StateMachineRunner>().size(), 1u);
    owner->log.clear();
    second->log.clear();
    engine.Step(0.01f); // no fixed step this frame
    EXPECT_EQ(owner->log, (std::vector<std::string>{"Idle.Update", "Idle.Late"}));
    EXPECT_EQ(second->log, (std::vector<std::string>{"Shop.Update"}));
}
}
