/*
 * Plays the asset-download scene from the end of the tutorial to the main menu, or to the dialog
 * that stops it. Backend traffic passes through a FaultProxy, which records operations and can
 * fail or rewrite chosen ones. Tests add their faults before AfterTheTutorial opens the scene,
 * then step the engine until the menu or a dialog appears, and answer dialogs through their
 * entries or close callback. Dialog entries, analytics events and the flow's state show which
 * stage was reached.
 */
#include "game/session/fixtures/LoadFixture.h"
#include "game/session/login/LoginFixture.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/presentation/analytics/GA.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/session/assetdownload/ksNewAssetDownloadFSM.h"
#include "game/session/dataload/ksBundleDownload.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/panels/ksPnlLoginLoading.h"
#include "game/session/scene/ksAssetDownloadScene.h"

namespace
{
// A new player who has just played the tutorial match: the game runs from its bootstrap to
// the login scene, then the end of the match opens the asset-download scene.
class AssetDownloadFlow : public LoginFixture
{
protected:
    // The base set-up comes first because the proxy needs the address of m_Service; after that the
    // client is pointed at the proxy instead of the service.
    void SetUp() override
    {
        LoginFixture::SetUp();
        ksAssetDownloadScene::Register(engine);
        m_Proxy = std::make_unique<FaultProxy>(m_Service->address());
        BackendClient::SetServiceAddress(m_Proxy->address());
    }
    void TearDown() override
    {
        // Transfers are stopped before the proxy goes away, as they may still be using it, and the
        // base fixture is torn down last.
        BackendClient::StopAllTransfers();
        m_Proxy.reset();
        LoginFixture::TearDown();
    }

    // With i_SignIn the player presses the guest button and goes through the new player's start
    // to the tutorial's menu; without, the test sets up what that start leaves behind.
    ksNewAssetDownloadFSM* AfterTheTutorial(const std::string& i_GuestId, bool i_SignIn = false)
    {
        // Returns null if the login scene can't be reached, so callers assert on the result.
        // Checks in here are EXPECTs, because gtest's ASSERT macros need a function returning
        // void.
        if (!StartLogin(i_GuestId))
            return nullptr;
        ksPlayFabManager::SetForcedCustomIdMain(i_GuestId);
        GA::SetSendEventsMain(true);
        if (i_SignIn)
        {
            Flow()->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
            // Waiting for a dialog too ends the wait early when the start fails; the next check
            // then tells the two outcomes apart.
            EXPECT_TRUE(StepUntil([&] { return ActiveIs("MainMenu") || DialogOpen(); }, 6000));
            EXPECT_TRUE(ActiveIs("MainMenu"));
            EXPECT_EQ(GameModulesManager::GetModuleMain<ksMainMenuModule>()->mode(), ksMainMenuMode::Tutorial);
            EXPECT_FALSE(PlayFabManager::isClientLoggedInMain()) << "the tutorial is played before any account exists";
        }
        else
            // What the new player's start leaves for the tutorial: the built-in title data.
            EXPECT_TRUE(ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
        if (ksUserLoginModule* login = GameModulesManager::GetModuleMain<ksUserLoginModule>())
            login->SetIsGuestUser(true);
        EXPECT_TRUE(engine.LoadScene(ksAssetDownloadScene::s_SceneName));
        StepUntil([&] { return ActiveIs(ksAssetDownloadScene::s_SceneName) && AssetFlow(); }, 100);
        engine.Step(kFrame);
        return AssetFlow();
    }

    // Looked up afresh on each call, since the flow may be gone once the main menu has replaced
    // the scene; the helpers below therefore accept null.
    ksNewAssetDownloadFSM* AssetFlow() const { return engine.FindObjectOfType<ksNewAssetDownloadFSM>(); }
    ksPnlDialog* FlowDialog() const { return AssetFlow() ? AssetFlow()->dialog() : nullptr; }
    bool FlowDialogOpen() const { return FlowDialog() && ksUI::IsOpened(FlowDialog()); }
    std::string FlowEntry(int i_Index) const
    {
        ksDialogEntry* entry = FlowDialog() ? FlowDialog()->GetEntry(i_Index) : nullptr;
        return entry ? entry->gameObject()->name() : std::string();
    }
    // Raises the selection directly and checks nothing for null, so make sure that the dialog is
    // open before calling it.
    void ChooseFlowEntry(int i_Index) { FlowDialog()->GetEntry(i_Index)->onEntrySelectedEvent().Raise(FlowDialog()->GetEntry(i_Index)); }
    // True for either outcome, so a test must still check which one it got.
    bool ReachedMenuOrDialog()
    {
        return StepUntil([&] { return ActiveIs("MainMenu") || FlowDialogOpen(); }, 8000);
    }

    std::unique_ptr<FaultProxy> m_Proxy;
};
}

TEST_F(AssetDownloadFlow, ANewGuestGetsTheBundlesAnAccountAndItsDataThenTheMainMenu)
{
    ksNewAssetDownloadFSM* flow = AfterTheTutorial("asset-guest-1", true);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(ReachedMenuOrDialog());
    // On failure the text of the blocking dialog is printed, which tells why the menu was not
    // reached.
    ASSERT_TRUE(ActiveIs("MainMenu")) << (FlowDialog() ? FlowDialog()->m_Message->text() : "");

    EXPECT_TRUE(PlayFabManager::isClientLoggedInMain());
    EXPECT_TRUE(AssetBundleProvider::Instance()->IsBundleLoaded("base"));
    EXPECT_EQ(GameSettings::GetIntMain(ksBundleDownload::s_BundleVersionCodeKey), 1);
    EXPECT_EQ(GameModulesManager::GetModuleMain<ksMainMenuModule>()->mode(), ksMainMenuMode::Default);
    const ksUserLoginModule* login = GameModulesManager::GetModuleMain<ksUserLoginModule>();
    EXPECT_TRUE(login->isNewUser());
    EXPECT_TRUE(login->isGuestUser());
    EXPECT_NE(ksTimers::GetTimerMain("T_FreeCoins"), nullptr);
    EXPECT_EQ(ksPlayFabManager::userDisplayNameMain(), "Guest-" + PlayFabManager::currentUserPlayFabIdMain());
    for (const char* event : {"LOGIN:NewArrivedLoading2:Guest", "LOGIN:New:Guest", "LOGIN:NewArrivedMenu:Guest"})
        EXPECT_TRUE(HasEvent(event)) << event;
    // Taken from the proxy's record, so it shows that the call really left the client.
    const std::vector<std::string> operations = m_Proxy->operations();
    EXPECT_NE(std::find(operations.begin(), operations.end(), "ExecuteCloudScript:UploadDeviceAndOSInfo"), operations.end());
}

TEST_F(AssetDownloadFlow, EachPiecesFailureShowsItsDialogAndItsRetryGoesOn)
{
    // Each fault strikes once, so the retry of that piece succeeds and the flow runs on into the
    // next fault: bundles, then login, then inventory.
    m_Proxy->Add({"Bundles:Windows", 1, ServiceErrorCode::InvalidParams, {}});
    m_Proxy->Add({"LoginWithCustomID", 1, ServiceErrorCode::InvalidParams, {}});
    m_Proxy->Add({"GetUserInventory", 1, ServiceErrorCode::InvalidParams, {}});
    ASSERT_NE(AfterTheTutorial("asset-guest-2"), nullptr);

    // The bundles: closing the dialog retries as its entry would.
    ASSERT_TRUE(ReachedMenuOrDialog());
    ASSERT_TRUE(FlowDialogOpen());
    EXPECT_EQ(FlowEntry(0), "lbl_common_retry");
    EXPECT_TRUE(HasEvent("NEWERROR:AssetsDownload:AssetMenifest"));
    // Checked first because calling an empty callback would throw.
    ASSERT_TRUE(static_cast<bool>(FlowDialog()->closeCallback()));
    FlowDialog()->closeCallback()();

    // The account: retry only.
    ASSERT_TRUE(StepUntil([&] { return FlowDialogOpen(); }, 8000));
    // The state tells this dialog from the previous one: the bundles are done and the flow now
    // waits at the login.
    EXPECT_EQ(AssetFlow()->fsm().currentState(), ksNewAssetDownloadFSMState::Login);
    EXPECT_FALSE(static_cast<bool>(FlowDialog()->closeCallback()));
    EXPECT_TRUE(HasEvent("NEWERROR:LoginNew:Guest:Failed:InvalidParams"));
    ChooseFlowEntry(0);

    // The load: retry from its first step.
    ASSERT_TRUE(StepUntil([&] { return FlowDialogOpen(); }, 8000));
    // Still LoggedIn, so a failed load does not send the player back through the login.
    EXPECT_EQ(AssetFlow()->fsm().currentState(), ksNewAssetDownloadFSMState::LoggedIn);
    EXPECT_EQ(FlowEntry(0), "lbl_common_retry");
    EXPECT_TRUE(HasEvent("NEWERROR:LoadDataNew:Inventory:InvalidParams"));
    ChooseFlowEntry(0);

    ASSERT_TRUE(ReachedMenuOrDialog());
    EXPECT_TRUE(ActiveIs("MainMenu"));
}

TEST_F(AssetDownloadFlow, ABannedGuestSeesOnlyADigestOfItsIdAndALostSessionOnlyTheRestart)
{
    // Both faults are set up at the start, but the second is met only after the retried login has
    // got through.
    m_Proxy->Add({"LoginWithCustomID", 1, ServiceErrorCode::AccountBanned, {}});
    m_Proxy->Add({"GetPlayerStatistics", 1, ServiceErrorCode::NotAuthenticated, {}});
    ASSERT_NE(AfterTheTutorial("asset-guest-3"), nullptr);

    ASSERT_TRUE(ReachedMenuOrDialog());
    ASSERT_TRUE(FlowDialogOpen());
    const std::string message = FlowDialog()->m_Message->text();
    // The player can quote the digest to support, while the next check makes sure that the id
    // itself appears nowhere in the text.
    EXPECT_NE(message.find(" (ServerId: " + ksSignIn::GuestIdDigest("asset-guest-3") + ")"), std::string::npos) << message;
    EXPECT_EQ(message.find("asset-guest-3"), std::string::npos) << "the guest id is a credential";
    EXPECT_TRUE(HasEvent("NEWERROR:LoginNew:Guest:AccountBanned"));
    // The ban was set for one login only, so this retry signs in and the load then meets the lost
    // session.
    ChooseFlowEntry(0);

    ASSERT_TRUE(StepUntil([&] { return FlowDialogOpen(); }, 8000));
    EXPECT_EQ(FlowEntry(0), "lbl_common_restart");
    // One entry and no close callback: the restart is the only way on, unlike the bundle dialog,
    // which can also be closed to retry.
    EXPECT_EQ(FlowDialog()->entryCount(), 1);
    EXPECT_FALSE(static_cast<bool>(FlowDialog()->closeCallback()));
    EXPECT_TRUE(HasEvent("NEWERROR:LoadDataNew:Statistics:NotAuthenticated"));
}

TEST_F(AssetDownloadFlow, TitleDataAskingForANewerClientLeavesTheVersionDialogOpen)
{
    FaultProxy::Fault newer;
    newer.operation = "GetTitleData";
    // High enough that repeated requests for the title data get the same answer.
    newer.times = 100;
    // ClientVersion holds JSON as a string, not as a nested object, hence the raw literal. The
    // rest of the reply is left as the service sent it.
    newer.rewrite = [](nlohmann::json& io_Data) { io_Data["Data"]["ClientVersion"] = R"({"android":"99.0.0","ios":"99.0.0"})"; };
    m_Proxy->Add(newer);
    ASSERT_NE(AfterTheTutorial("asset-guest-4"), nullptr);
    ASSERT_TRUE(ReachedMenuOrDialog());
    ASSERT_TRUE(FlowDialogOpen());
    EXPECT_EQ(FlowEntry(0), "lbl_button_error_version");
    EXPECT_FALSE(static_cast<bool>(FlowDialog()->closeCallback()));
    EXPECT_TRUE(HasEvent("NEWERROR:LoadDataNew:ClientVersion"));
    // The load must have ended and not be waiting behind the dialog; the second of frames that
    // follows shows that nothing closes it or leaves the scene.
    EXPECT_FALSE(AssetFlow()->loadDataRunning());
    engine.RunFrames(60, kFrame);
    EXPECT_TRUE(FlowDialogOpen()) << "the flow stays there";
    EXPECT_TRUE(ActiveIs(ksAssetDownloadScene::s_SceneName));
}
