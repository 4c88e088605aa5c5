/*
 * Exercises the debug panels without a running game: each panel is built on scene objects inside a
 * test Engine, wired by hand or by ksDebugPanelBuilder, and driven by raising its buttons' onClick
 * or setting its inputs. Panels are created inactive, get their controls, and are activated only
 * then, because they react to their controls only while shown. Results are read from hook
 * counters, from a string to which event handlers append, from label texts, or, for the login
 * scene, from ksGameOptions after the values have passed through the bound flow.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/devtools/panels/ksDebugPanelBuilder.h"
#include "game/devtools/panels/ksPnlConsoleDebug.h"
#include "game/devtools/panels/ksPnlDebugEndMatch.h"
#include "game/devtools/panels/ksPnlDebugGame.h"
#include "game/devtools/panels/ksPnlDebugLogin.h"
#include "game/devtools/panels/ksPnlDebugMainMenu.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/session/login/ksNewLoginFSM.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
// Counts the open and close hooks, so a test can tell a real change of state from a repeated
// request that should do nothing.
class CountingPanel : public ksPnlDebug
{
public:
    int opened = 0;
    int closed = 0;

protected:
    void OnMainPanelOpened() override { ++opened; }
    void OnMainPanelClosed() override { ++closed; }
};

class DebugPanels : public ::testing::Test
{
protected:
    // Must stay declared before engine, which receives its address while being constructed.
    // Members are built in declaration order and destroyed in reverse, so the clock also outlives
    // the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // One engine step of 0.1 seconds. It is needed only where work is put off to the main thread's
    // next frame.
    void Frame() { engine.Step(0.1f); }

    template <typename T>
    T* Control(SceneObject* i_Parent, const std::string& i_Name)
    {
        // Creates a child object of the given name and returns the new component on it, ready to
        // be assigned to a panel's member.
        return SceneObject::Create(i_Name, i_Parent)->AddComponent<T>();
    }

    // A debug panel with its main button, sub-panel and close button.
    template <typename T>
    T* MakePanel()
    {
        SceneObject* object = SceneObject::Create("pnl_debug");
        // Switched off before the component is added, so the panel does not become active with its
        // controls still unset. Every test activates it after assigning them.
        object->SetActive(false);
        T* panel = object->AddComponent<T>();
        panel->m_MainButton = Control<UIButton>(object, "btn_debug");
        panel->m_MainPanel = SceneObject::Create("pnl_debug_main", object);
        // Hangs below the sub-panel, not the panel itself, so it is shown and hidden together with
        // it.
        panel->m_CloseButton = Control<UIButton>(panel->m_MainPanel.Get(), "btn_close");
        return panel;
    }
};
}

TEST(DebugPanelGate, CheatsNeedADebugBuildOrTheDeveloperDebugMode)
{
    // Either flag alone is enough, and only both being false denies the panels.
    EXPECT_FALSE(ksPnlDebug::IsAllowed(false, false));
    EXPECT_TRUE(ksPnlDebug::IsAllowed(false, true));
    EXPECT_TRUE(ksPnlDebug::IsAllowed(true, false));
}

TEST_F(DebugPanels, MainButtonOpensAndUnavailabilityClosesTheSubPanel)
{
    CountingPanel* panel = MakePanel<CountingPanel>();
    panel->gameObject()->SetActive(true);
    // MakePanel leaves the sub-panel object switched on, so it is the panel's activation that
    // closes it.
    EXPECT_FALSE(panel->m_MainPanel->activeSelf());
    panel->m_MainButton->onClick.Raise();
    EXPECT_TRUE(panel->m_MainPanelOpened);
    EXPECT_TRUE(panel->m_MainPanel->activeSelf());
    // A second press on the main button does not toggle: the sub-panel stays open and the hook
    // count stays at 1.
    panel->m_MainButton->onClick.Raise();
    EXPECT_EQ(panel->opened, 1);

    // Becoming unavailable closes the open sub-panel through the normal path, so the closed hook
    // runs once, and it hides the main button as well.
    panel->SetIsAvailable(false);
    EXPECT_FALSE(panel->m_MainPanelOpened);
    EXPECT_FALSE(panel->m_MainPanel->activeSelf());
    EXPECT_FALSE(panel->m_MainButton->gameObject()->activeSelf());
    EXPECT_EQ(panel->closed, 1);
    // Repeating the call finds nothing open, so the hook must not run again.
    panel->SetIsAvailable(false);
    EXPECT_EQ(panel->closed, 1);
    panel->SetIsAvailable(true);
    EXPECT_TRUE(panel->m_MainButton->gameObject()->activeSelf());

    // Shown again after being hidden open: it starts closed, without the closed hook.
    panel->OpenMainPanel();
    // Hidden while the sub-panel is open. The count of 1 checked below is still the one from
    // SetIsAvailable(false), so neither hiding nor showing again ran the hook.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(panel->m_MainPanelOpened);
    EXPECT_FALSE(panel->m_MainPanel->activeSelf());
    EXPECT_EQ(panel->closed, 1);
    panel->m_MainButton->onClick.Raise();
    // Closing by the button does run the hook, which takes the count from 1 to 2.
    panel->m_CloseButton->onClick.Raise();
    EXPECT_EQ(panel->closed, 2);
    // Hidden, its buttons do nothing.
    panel->gameObject()->SetActive(false);
    panel->m_MainButton->onClick.Raise();
    EXPECT_FALSE(panel->m_MainPanelOpened);
}

TEST_F(DebugPanels, FlowPanelsRaiseTheirEventsOnlyWhileShown)
{
    ksPnlDebugGame* game = MakePanel<ksPnlDebugGame>();
    game->m_ReplayLabel = Control<UILabel>(game->gameObject(), "lbl_replay");
    game->m_WinButton = Control<UIButton>(game->gameObject(), "btn_win");
    game->m_LoseButton = Control<UIButton>(game->gameObject(), "btn_lose");
    // Works before the panel has been activated, and the label puts "Replay: " in front of the
    // name.
    game->SetReplayName("No Replay Loaded");
    EXPECT_EQ(game->m_ReplayLabel->text(), "Replay: No Replay Loaded");
    // Declared before the connections, whose handlers hold a reference to it. Locals are destroyed
    // in reverse order, so the string outlives them.
    std::string raised;
    ScopedConnection win = game->onWinRequestedEvent().Connect([&] { raised += "win;"; });
    ScopedConnection lose = game->onLoseRequestedEvent().Connect([&] { raised += "lose;"; });
    game->gameObject()->SetActive(true);
    game->m_WinButton->onClick.Raise();
    game->m_LoseButton->onClick.Raise();
    game->gameObject()->SetActive(false);
    // Pressed while hidden. The expected string holds just one "win;", so a handler still
    // connected at this point would fail the test.
    game->m_WinButton->onClick.Raise();

    ksPnlDebugMainMenu* menu = MakePanel<ksPnlDebugMainMenu>();
    menu->m_DisconnectButton = Control<UIButton>(menu->gameObject(), "btn_disconnect");
    menu->m_TapjoyButton = Control<UIButton>(menu->gameObject(), "btn_tapjoy");
    ScopedConnection disconnect = menu->onDisconnectSelectedEvent().Connect([&] { raised += "disconnect;"; });
    ScopedConnection tapjoy = menu->onTapjoySelectedEvent().Connect([&] { raised += "tapjoy;"; });
    menu->gameObject()->SetActive(true);
    // Pressed in the opposite order to the connections above, so the expected string follows the
    // presses, not the order of connecting.
    menu->m_TapjoyButton->onClick.Raise();
    menu->m_DisconnectButton->onClick.Raise();

    ksPnlDebugEndMatch* end = MakePanel<ksPnlDebugEndMatch>();
    end->m_ButtonExportReplay = Control<UIButton>(end->gameObject(), "btn_export");
    ScopedConnection exported = end->onReplayExportRequestedEvent().Connect([&] { raised += "export;"; });
    end->gameObject()->SetActive(true);
    end->m_ButtonExportReplay->onClick.Raise();
    EXPECT_EQ(raised, "win;lose;tapjoy;disconnect;export;");
}

TEST_F(DebugPanels, LoginPanelForwardsEachControlWithItsValue)
{
    // Only some of the panel's controls are assigned. The others stay unset on purpose, to show
    // that the panel copes with an incomplete layout.
    ksPnlDebugLogin* login = MakePanel<ksPnlDebugLogin>();
    login->m_ToggleUseForcedCustomId = Control<UIToggle>(login->gameObject(), "tgl_force_id");
    login->m_ToggleUploadReplayLogic = Control<UIToggle>(login->gameObject(), "tgl_upload");
    login->m_ButtonForceCrash = Control<UIButton>(login->gameObject(), "btn_crash");
    login->m_InputLocalServerPort = Control<UIInput>(login->gameObject(), "inp_port");
    login->m_InputForcedCustomId = Control<UIInput>(login->gameObject(), "inp_custom_id");
    std::string raised;
    ScopedConnection a = login->onForceIdChangedEvent.Connect([&](bool i_On) { raised += std::string("force:") + (i_On ? "on;" : "off;"); });
    ScopedConnection b = login->onUploadReplayLogicChangedEvent.Connect([&](bool i_On) { raised += std::string("upload:") + (i_On ? "on;" : "off;"); });
    ScopedConnection c = login->onForceCrashEvent.Connect([&] { raised += "crash;"; });
    ScopedConnection d = login->onLocalServerPortChangedEvent.Connect([&](const std::string& i_Port) { raised += "port:" + i_Port + ";"; });
    ScopedConnection e = login->onForcedCustomIdChanged.Connect([&](const std::string& i_Id) { raised += "id:" + i_Id + ";"; });
    login->gameObject()->SetActive(true);
    // Changing the value of a toggle or an input is enough to raise the panel's event, with no
    // click needed.
    login->m_ToggleUseForcedCustomId->Set(true);
    login->m_ButtonForceCrash->onClick.Raise();
    login->m_InputLocalServerPort->SetValue("8080");
    // The setter fills the input field and the event fires as well, so the handler sees "TEST-42"
    // and the field keeps it.
    login->SetCustomId("TEST-42");
    login->SetUploadReplayLogic(true);
    // Missing controls are skipped.
    login->SetAdjustSendEvents(true);
    // SetAdjustSendEvents adds nothing here because its toggle was never assigned.
    EXPECT_EQ(raised, "force:on;crash;port:8080;id:TEST-42;upload:on;");
    EXPECT_EQ(login->m_InputForcedCustomId->value(), "TEST-42");
}

TEST_F(DebugPanels, ConsoleShowsTheNewestLinesWhileShown)
{
    SceneObject* object = SceneObject::Create("pnl_console");
    object->SetActive(false);
    ksPnlConsoleDebug* console = object->AddComponent<ksPnlConsoleDebug>();
    UILabel* label = Control<UILabel>(object, "lbl_console");
    console->m_Label = label;
    LogCapture capture; // keeps the test's output quiet; listeners still hear every line
    // Logged while the panel is inactive, so it is not collected: the count further down is 12,
    // not 13.
    Log::Info("before it was shown");
    object->SetActive(true);
    const std::string longLine(150, 'x');
    // Twelve lines, the last one 150 characters long, to test the limit on lines and the limit on
    // line length together.
    for (int i = 1; i <= 12; ++i)
        Log::Info(i == 12 ? longLine : "line " + std::to_string(i));
    std::string expected;
    // The label holds the nine newest of the twelve lines: 4 to 11 in full, then the long one cut
    // to 100 characters and without a line break after it. The cut line is the last, so the newest
    // stands at the bottom.
    for (int i = 4; i <= 11; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(label->text(), expected + std::string(100, 'x'));
    // The store keeps more than the label shows: all twelve lines are still there.
    EXPECT_EQ(console->m_Logs.size(), 12u);

    for (int i = 13; i <= 51; ++i)
        Log::Warning("line " + std::to_string(i));
    ASSERT_EQ(console->m_Logs.size(), 50u);
    EXPECT_EQ(console->m_Logs.front().m_Log, "line 2");
    EXPECT_EQ(console->m_Logs.back().m_LogType, ksConsoleLogType::Warning);

    // A line from another thread is taken in on the main thread's next frame.
    std::thread([] { Log::Error("from a worker"); }).join();
    // The worker has been joined, so its line is certainly logged by now. That it is still absent
    // shows it is waiting for the main thread, not that the worker was slow.
    EXPECT_NE(console->m_Logs.back().m_Log, "from a worker");
    Frame();
    EXPECT_EQ(console->m_Logs.back().m_Log, "from a worker");
    EXPECT_EQ(console->m_Logs.back().m_LogType, ksConsoleLogType::Error);

    // Hidden, it keeps what it has and hears nothing more.
    object->SetActive(false);
    Log::Info("while hidden");
    object->SetActive(true);
    // Showing the panel again does not bring in what was logged in the meantime.
    EXPECT_NE(console->m_Logs.back().m_Log, "while hidden");

    // With the limit at 1 the label ends up empty: not even the line just logged appears.
    console->m_MaxLogs = 1;
    Log::Info("one");
    EXPECT_EQ(label->text(), "");
}

TEST_F(DebugPanels, TheLoginScenesPanelDrivesTheFlowsDeveloperSwitches)
{
    // Called for its effect alone, before the flow and the panel exist. The values that the panel
    // sets are read back from these options below.
    ksGameOptions::Instance();
    SceneObject* ui = SceneObject::Create("UI Root");
    SceneObject* flowObject = SceneObject::Create("LoginFSM");
    flowObject->SetActive(false); // the flow itself is not started here
    ksNewLoginFSM* flow = flowObject->AddComponent<ksNewLoginFSM>();
    ksPnlDebugLogin* login = ksDebugPanelBuilder::BuildLogin(ui);
    // Takes both by reference, so the panel and the flow must exist first. From here on the
    // panel's events reach the flow, even though the flow's own object stays inactive.
    ksDebugPanelBuilder::BindLogin(*login, *flow);
    // Turns each of the fourteen control pointers into a bool, so that a control the builder left
    // out shows up as a failed expectation.
    for (bool built : {login->m_ToggleUseForcedCustomId.Get() != nullptr, login->m_ButtonGenerateRandomId.Get() != nullptr,
             login->m_ToggleGameAnalyticsPrintEvents.Get() != nullptr, login->m_ToggleGameAnalyticsSendEvents.Get() != nullptr,
             login->m_ToggleAdjustPrintEvents.Get() != nullptr, login->m_ToggleAdjustSendEvents.Get() != nullptr,
             login->m_ToggleUseAssetBundleLocalServer.Get() != nullptr, login->m_InputLocalServerAddress.Get() != nullptr,
             login->m_InputLocalServerPort.Get() != nullptr, login->m_ButtonClearCache.Get() != nullptr,
             login->m_ButtonMediationTest.Get() != nullptr, login->m_ButtonForceCrash.Get() != nullptr,
             login->m_ToggleUploadReplayLogic.Get() != nullptr, login->m_InputForcedCustomId.Get() != nullptr})
        EXPECT_TRUE(built);
    EXPECT_FALSE(login->gameObject()->activeSelf()); // built hidden

    // The builder delivers the panel inactive, and in that state its controls would have no
    // effect.
    login->gameObject()->SetActive(true);
    login->m_MainButton->onClick.Raise();
    EXPECT_TRUE(login->m_MainPanel->activeSelf());
    login->m_ToggleUseForcedCustomId->Set(true);
    login->m_InputForcedCustomId->SetValue("DEV-7");
    login->m_ToggleUploadReplayLogic->Set(true);
    login->m_InputLocalServerPort->SetValue("8081");
    // Each value set on a control must have arrived in ksGameOptions, having gone from control to
    // panel event and through the binding.
    EXPECT_TRUE(ksGameOptions::forceCustomIdMain());
    EXPECT_EQ(ksGameOptions::forcedCustomIdMain(), "DEV-7");
    EXPECT_TRUE(ksGameOptions::uploadReplayLogicMain());
    EXPECT_EQ(ksGameOptions::Instance()->localServerPort(), "8081");
    // The new id is random, so the test can only require that it replaced "DEV-7".
    login->m_ButtonGenerateRandomId->onClick.Raise();
    EXPECT_NE(ksGameOptions::forcedCustomIdMain(), "DEV-7");

    // For the other two panels only the building is checked. Their events are covered with
    // hand-made controls in FlowPanelsRaiseTheirEventsOnlyWhileShown.
    ksPnlDebugMainMenu* menu = ksDebugPanelBuilder::BuildMainMenu(ui);
    EXPECT_TRUE(menu->m_DisconnectButton.Get() && menu->m_TapjoyButton.Get());
    ksPnlDebugEndMatch* end = ksDebugPanelBuilder::BuildEndMatch(ui);
    EXPECT_TRUE(end->m_ButtonExportReplay.Get());
}
