/*
 * Drives a small state machine through its whole life and compares the order of every handler
 * call, frame by frame. The demo flow writes each handler it runs into a log, the fixture adds
 * state changes and frame marks to the same log, and the tests compare it with the expected
 * sequence. Some handlers are coroutines that wait a frame, which shows how a transition is spread
 * over several frames. The last test covers the state stack on its own, without an engine.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIWidget.h"
#include "game/presentation/flow/ksFSMStateStack.h"
#include "game/presentation/flow/ksGameFSM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
enum class DemoState
{
    // The flow rests here before StartFSM and again after Return.
    None,
    Title,   // exit routine
    Loading, // enter routine
    Menu,
};

// A flow as the game writes one: each state shows its panel and subscribes to the panel's
// events while it is current.
class ksDemoFSM : public ksGameFSM<DemoState>
{
    // Handlers are named by state and phase. C++ does not find methods by name on its own, so a
    // new handler has to be added to this list as well.
    KS_STATE_HANDLERS(ksDemoFSM, None_Update, Title_Enter, Title_Update, Title_Exit, Title_Finally, Loading_Enter,
                      Loading_Update, Menu_Enter, Menu_Update, Menu_Exit)

    std::vector<std::string> log;
    ksUIPanel* m_Title = nullptr;
    ksUIPanel* m_Loading = nullptr;
    ksUIPanel* m_Menu = nullptr;
    UIButton* m_StartButton = nullptr;
    DemoState m_Starting = DemoState::Title;

    DemoState startingState() const override { return m_Starting; }

private:
    bool m_Go = false;

    void OnFSMStarted() override { log.push_back("started"); }
    void OnFSMReturn() override
    {
        // Hides the panels that the states have shown. Without it the menu panel would still be
        // visible after the flow returned.
        ClearAllGroups();
        log.push_back("returned");
    }
    void OnStartClicked()
    {
        log.push_back("click");
        // The click only sets a flag, and the change of state is left to Title_Update. The input
        // is handled before the flow's update, so both happen in the same frame.
        m_Go = true;
    }

    void None_Update() { log.push_back("None.Update"); }
    void Title_Enter()
    {
        log.push_back("Title.Enter");
        SwitchPanels(UIGroup::Group_0, m_Title);
        m_StartButton->onClick.Subscribe(this, &ksDemoFSM::OnStartClicked);
    }
    void Title_Update()
    {
        log.push_back("Title.Update");
        if (m_Go)
            m_Fsm->ChangeState(DemoState::Loading);
    }
    Coroutine Title_Exit()
    {
        log.push_back("Title.Exit+");
        // Unsubscribes before the wait, so a click during the rest of the transition no longer
        // reaches the flow.
        m_StartButton->onClick.Unsubscribe(this, &ksDemoFSM::OnStartClicked);
        // What stands above this line runs in the frame that asked for the change, what stands
        // below runs one frame later, and Title_Finally follows in the frame after that.
        co_await NextFrame{};
        log.push_back("Title.Exit-");
    }
    void Title_Finally() { log.push_back("Title.Finally"); }
    Coroutine Loading_Enter()
    {
        log.push_back("Loading.Enter+");
        SwitchPanels(UIGroup::Group_0, m_Loading);
        co_await NextFrame{};
        log.push_back("Loading.Enter-");
    }
    void Loading_Update()
    {
        log.push_back("Loading.Update");
        // Loading has no exit handler and Menu's enter handler is not a coroutine, so the whole
        // change completes inside this call.
        m_Fsm->ChangeState(DemoState::Menu);
    }
    void Menu_Enter()
    {
        log.push_back("Menu.Enter");
        SwitchPanels(UIGroup::Group_0, m_Menu);
    }
    void Menu_Update()
    {
        log.push_back("Menu.Update");
        // Returning from inside an update runs Menu_Exit, the change to None, the return hook and
        // the return event, in this order and within one frame.
        Return();
    }
    void Menu_Exit() { log.push_back("Menu.Exit"); }
};

class FlowTest : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // Members are built from top to bottom, so the engine already exists when this object is
    // created.
    SceneObject* ui = SceneObject::Create("ui");
    ksDemoFSM* flow = nullptr;

    ksUIPanel* Panel(const std::string& i_Name)
    {
        SceneObject* o = SceneObject::Create(i_Name, ui);
        // Panels start hidden, so whatever a visibility dump shows was switched on by the flow.
        o->SetActive(false);
        o->AddComponent<UIPanel>();
        return o->AddComponent<ksUIPanel>();
    }

    void SetUp() override
    {
        ksUIPanel* title = Panel("pnl_title");
        SceneObject* button = SceneObject::Create("btn_start", title->gameObject());
        // The main test clicks at exactly this position, the position of the 200 by 80 widget.
        button->transform().localPosition = {500, 300, 0};
        button->AddComponent<UIWidget>()->SetDimensions(200, 80);
        UIButton* start = button->AddComponent<UIButton>();
        ksUIPanel* loading = Panel("pnl_loading");
        ksUIPanel* menu = Panel("pnl_menu");
        flow = SceneObject::Create("flow")->AddComponent<ksDemoFSM>();
        flow->m_Title = title;
        flow->m_Loading = loading;
        flow->m_Menu = menu;
        flow->m_StartButton = start;
        flow->fsm().onStateChanged().Subscribe(
            [this](DemoState s) { flow->log.push_back("changed:" + std::string(EnumName(s))); });
        flow->fsmReturnedEvent().Subscribe([this] { flow->log.push_back("returned event"); });
    }

    void Frame()
    {
        engine.Step(1.0f / 60.0f);
        // The mark is written after the step, so the entries before it, back to the previous mark,
        // belong to that frame or to calls made just ahead of it.
        flow->log.push_back("|");
    }
};

TEST_F(FlowTest, RunsFrameByFrameFromNoneThroughItsStatesAndBack)
{
    EXPECT_EQ(flow->fsm().currentState(), DemoState::None);
    Frame();
    // Title is entered inside this call, so its panel can be checked before the next frame.
    flow->StartFSM();
    EXPECT_EQ(UIDump::Visible(ui), "Panel 'pnl_title'\n  Widget 'btn_start'\n  Button 'btn_start'\n");
    Frame();
    Input::InjectClick({500, 300});
    // The five frames cover the click with the start of the exit, the end of the exit,
    // Title_Finally with the start of the enter routine, the end of that routine, and the report
    // of Loading. Only then is the transition over.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(UIDump::Visible(ui), "Panel 'pnl_loading'\n");
    EXPECT_FALSE(flow->fsm().isInTransition());
    Frame();
    Frame();
    Frame();
    const std::vector<std::string> expected = {
        "None.Update", "|",                                          // parked in None until started
        "Title.Enter", "changed:Title", "started",                  // StartFSM
        "Title.Update", "|",                                         //
        "click", "Title.Update", "Title.Exit+", "|",                 // the click is taken in before Update
        "Title.Exit-", "|",                                          // exit routine ends
        "Title.Finally", "Loading.Enter+", "|",                      // the transition goes on a frame later
        "Loading.Enter-", "|",                                       //
        "changed:Loading", "|",                                      // no per-frame handler during the transition
        "Loading.Update", "Menu.Enter", "changed:Menu", "|",         // immediate change inside Update
        "Menu.Update", "Menu.Exit", "changed:None", "returned", "returned event", "|", // Return
        "None.Update", "|",
    };
    EXPECT_EQ(flow->log, expected);
    EXPECT_EQ(UIDump::Visible(ui), "");
    EXPECT_EQ(flow->fsm().prevState(), DemoState::Menu);
}

TEST_F(FlowTest, StartingInNoneChangesNothingButStillReportsTheStart)
{
    flow->m_Starting = DemoState::None;
    flow->StartFSM();
    // The start state equals the current one, so no state is entered and no change is reported,
    // but the start hook still runs.
    EXPECT_EQ(flow->log, (std::vector<std::string>{"started"}));
}

TEST_F(FlowTest, ReturnWithoutSubscribersRaisesNothing)
{
    // Removes the subscription made in SetUp, which would otherwise log "returned event".
    flow->fsmReturnedEvent().Clear();
    flow->StartFSM();
    flow->log.clear();
    // Return does not wait for Title's exit coroutine: the hook runs in the same call, while the
    // routine is still at its first wait.
    flow->Return();
    // Title's exit routine has begun; the hook runs, and with no subscriber no event is raised.
    EXPECT_EQ(flow->log, (std::vector<std::string>{"Title.Exit+", "returned"}));
}

TEST(StateStack, PushPopAndPopUntil)
{
    using S = DemoState;
    ksFSMStateStack<S> stack;
    EXPECT_EQ(stack.Pop(), S::None);
    EXPECT_EQ(stack.top(), S::None);
    stack.Push(S::Menu, false);
    EXPECT_EQ(stack.prev(), S::None);
    // Reading outside the stack gives None at both ends: -1 lies below the bottom entry, and count
    // is one past the top.
    EXPECT_EQ(stack.GetState(-1), S::None);
    EXPECT_EQ(stack.GetState(stack.count()), S::None);

    // Pushes in list order, so the first state in the list is the bottom of the stack.
    auto make = [](std::vector<S> i_States) {
        ksFSMStateStack<S> s;
        for (S state : i_States)
            s.Push(state, false);
        return s;
    };
    // Menu stands for MainMenu, Title for Shop, Loading for Options.
    auto unique = make({S::Menu, S::Title, S::Loading, S::Title});
    // A unique push first removes every Title already there, both the second entry and the top
    // one, and then puts a single Title on top.
    unique.Push(S::Title, true);
    EXPECT_EQ(unique.states(), (std::vector<S>{S::Menu, S::Loading, S::Title}));
    auto plain = make({S::Menu, S::Title, S::Loading, S::Title});
    plain.Push(S::Title, false);
    EXPECT_EQ(plain.count(), 5);

    auto deep = make({S::Menu, S::Title, S::Loading, S::Menu, S::None});
    // Entries come off the top until one matches the list, and the match is removed too. None goes
    // first, then the upper Menu matches, which leaves Menu, Title and Loading.
    EXPECT_EQ(deep.PopUntil({S::Menu, S::Title}), S::Menu);
    EXPECT_EQ(deep.states(), (std::vector<S>{S::Menu, S::Title, S::Loading}));
    EXPECT_EQ(deep.PopUntil({S::Title, S::Menu}), S::Title) << "the highest entry wins whatever the list order";
    EXPECT_EQ(deep.states(), (std::vector<S>{S::Menu}));
    // When nothing matches, the stack is left as it was instead of being emptied. The same holds
    // for an empty list and a null one, so the final count is still 1.
    EXPECT_EQ(deep.PopUntil({S::Loading}), S::None);
    EXPECT_EQ(deep.PopUntil(std::vector<S>{}), S::None);
    EXPECT_EQ(deep.PopUntil(nullptr), S::None);
    EXPECT_EQ(deep.count(), 1);
}
}
