/*
 * Drives the login scene's state machine from the bootstrap or launch scene to the main menu,
 * against a service running in the same process. Each test prepares accounts and remembered
 * settings first, since the flow picks its starting state from them, then raises panel events or
 * injects input and steps the engine until the state changes or a dialog opens. Results are read
 * from the flow's state, the open panels, the stored settings, the player modules and the
 * analytics events. Other tests call the flow's handlers directly to check dialogs, scene choice
 * and developer options.
 */
#include "LoginFixture.h"

#include "engine/input/Input.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/session/launch/ksVogPrivacy.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/panels/ksPnlLoginLoading.h"
#include "game/session/panels/ksPnlVersion.h"
#include "service/ServiceCrypto.h"

#include "BuildConfig.h"

namespace
{
// Token expiry in Unix seconds, 3600 ahead of the system clock, because the service compares it
// with real time and not with the engine's manual clock.
int64_t InAnHour() { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 3600; }

ksUserLoginModule* LoginModule() { return GameModulesManager::GetModuleMain<ksUserLoginModule>(); }

class LoginFlow : public LoginFixture
{
protected:
    // A click in the middle of the object's widget, taken in at the next frame.
    void ClickOn(SceneObject* i_Object)
    {
        // The middle is the corner plus half the size: a rectangle at x 100 with width 40 is
        // clicked at 120. The object must carry a UIWidget, since the result is used unchecked.
        const Rect rect = i_Object->GetComponent<UIWidget>()->screenRect();
        Input::InjectClick({rect.x + rect.width / 2, rect.y + rect.height / 2});
        engine.Step(kFrame);
        // The second frame lets whatever the click started run before the caller looks at the
        // result.
        engine.Step(kFrame);
    }
};
}

TEST_F(LoginFlow, FirstLaunchShowsTheButtonsAndANewGuestReachesTheNewPlayersStart)
{
    // Has to be stored before the flow starts. It arms the alert that the first guest press opens;
    // tests that leave it out go straight to the sign-in.
    StoreSettings({{"ShowGuestAlert", 1}});
    ksNewLoginFSM* flow = StartLogin("guest-new");
    ASSERT_NE(flow, nullptr);
    // With no remembered kind and no Facebook session there is nothing to sign in with, so the
    // flow waits at the buttons.
    ASSERT_EQ(State(), ksNewLoginFSMState::Idle);
    EXPECT_TRUE(ksUI::IsOpened(flow->m_Pnl_Version.Get()));
    EXPECT_EQ(flow->m_Pnl_Version->m_Version->text(), KS_VERSION);
    EXPECT_TRUE(ksUI::IsOpened(flow->m_Pnl_LoginButtons.Get()));
    EXPECT_FALSE(ksUI::IsOpened(flow->m_Pnl_LoginLoading.Get()));

    // The first guest press asks first; closing the alert stays on the buttons.
    flow->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    // Raise runs its subscribers before it returns, so the dialog is checked without stepping a
    // frame.
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->entryCount(), 2);
    EXPECT_EQ(EntryLabel(0), "lbl_guest_alert_btn_guest");
    EXPECT_EQ(EntryLabel(1), "lbl_guest_alert_btn_facebook");
    CloseDialog();
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(State(), ksNewLoginFSMState::Idle);

    // The alert was shown once: the next press signs in at once.
    flow->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    EXPECT_FALSE(DialogOpen());
    ASSERT_EQ(State(), ksNewLoginFSMState::Login);
    EXPECT_TRUE(ksUI::IsOpened(flow->m_Pnl_LoginLoading.Get()));
    EXPECT_FALSE(ksUI::IsOpened(flow->m_Pnl_LoginButtons.Get()));
    EXPECT_FALSE(ksUI::IsOpened(flow->m_Pnl_Version.Get()));

    // A failed sign-in opens a dialog and leaves the state at Login. Waiting for either one ends
    // the wait on failure too, instead of using up all the frames.
    ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    EXPECT_EQ(State(), ksNewLoginFSMState::NewUser) << "no account has this guest id";
    EXPECT_TRUE(flow->newUserLoadDataRoutineRunning());
    // An unknown guest id leads to NewUser without creating an account, so no client is logged in
    // at this point.
    EXPECT_FALSE(PlayFabManager::isClientLoggedInMain());
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithFacebook"), 0);
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithApple"), 0);
    ASSERT_NE(LoginModule(), nullptr);
    EXPECT_TRUE(LoginModule()->isNewUser());
    EXPECT_TRUE(LoginModule()->isGuestUser());
    // The new player's start ends in the main menu.
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("MainMenu") || DialogOpen(); }, 6000));
    EXPECT_TRUE(ActiveIs("MainMenu")) << (DialogOpen() ? Dialog()->m_Message->text() : "");
}

TEST_F(LoginFlow, FirstLaunchRunsThroughThePrivacyNoticeAndTheBootstrapToAGuestsDataLoad)
{
    // The shipped remote configuration, from the service, asks for the notice.
    ksVogRemoteConfig::s_StorageBaseUrl = m_Service->address() + ksVogRemoteConfig::s_RemoteConfigPath;
    // Gives the guest id an account beforehand, so the sign-in ends in LoggedIn and not in
    // NewUser.
    CreateGuest("guest-first-launch");
    // This test loads the launch scene itself and skips StartLogin, so it sets the id that the
    // fixture copies into the options when the Login scene loads.
    m_GuestId = "guest-first-launch";
    ASSERT_TRUE(engine.LoadScene(ksSessionScenes::s_LaunchScene));
    ksVogPrivacy* privacy = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        privacy = engine.FindObjectOfType<ksVogPrivacy>();
        // The search can succeed while the notice is still hidden, so the wait goes on until its
        // content is active.
        return privacy && privacy->m_Content && privacy->m_Content->activeSelf();
    }));
    EXPECT_EQ(privacy->m_TitleText->text(), "Your privacy");
    // Half a second of frames, far more than the single frame the step needs when no notice is
    // due.
    engine.RunFrames(30, kFrame);
    EXPECT_TRUE(ActiveIs("Launch")) << "the start waits for the player";

    // The player clicks, on the screen, the accept button and then the guest button.
    ClickOn(privacy->m_AcceptButton->gameObject());
    // The launch scene has been left once this wait ends, so the code below goes through Flow()
    // and no longer uses the privacy pointer.
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("Login") && State() != ksNewLoginFSMState::None; }));
    // The accepted version is the remote version from the downloaded configuration, which shows
    // that the download, the notice and the click worked on the same preferences.
    EXPECT_EQ(KeyValueStore::Shared().GetString("PRIVACY_ACCEPTED_VERSION"), "1");
    ASSERT_EQ(State(), ksNewLoginFSMState::Idle);
    // Stands in for the frame that StartLogin steps after finding the flow, before the button's
    // rectangle is read for the click.
    engine.Step(kFrame);
    ClickOn(Flow()->m_Pnl_LoginButtons->m_GuestLoginButton->gameObject());
    EXPECT_EQ(State(), ksNewLoginFSMState::Login);
    ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    EXPECT_EQ(State(), ksNewLoginFSMState::LoggedIn);
    EXPECT_TRUE(Flow()->loadDataRoutineRunning());
    // The returning player's load ends in the main menu.
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("MainMenu") || DialogOpen(); }, 6000));
    EXPECT_TRUE(ActiveIs("MainMenu")) << (DialogOpen() ? Dialog()->m_Message->text() : "");
    // The event is recorded for an existing guest who got as far as the menu, so it is checked
    // only after the scene change.
    EXPECT_TRUE(HasEvent("LOGIN:ExistingArrivedMenu:Guest")) << ::testing::PrintToString(DesignEvents());
}

TEST_F(LoginFlow, ReturningGuestSignsInReportsTheDeviceAndReachesTheDataLoad)
{
    // The account makes this the opposite of the new guest's case: the same button press now ends
    // in LoggedIn.
    CreateGuest("guest-back");
    ksNewLoginFSM* flow = StartLogin("guest-back");
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(State(), ksNewLoginFSMState::Idle);
    flow->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    ASSERT_EQ(State(), ksNewLoginFSMState::LoggedIn);
    EXPECT_TRUE(flow->loadDataRoutineRunning());
    EXPECT_TRUE(PlayFabManager::isClientLoggedInMain());
    EXPECT_TRUE(HasEvent("LOGIN:Existing:Guest"));
    EXPECT_FALSE(LoginModule()->isNewUser());
    // A guest is remembered as neither kind: the next start shows the buttons again.
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithFacebook"), 0);
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithApple"), 0);
}

TEST_F(LoginFlow, ReturningFacebookPlayerSignsInWithTheRememberedKind)
{
    // The token names the SDK's local user and is signed with the secret the service was given, so
    // the account created here is the one the flow's own Facebook login will find.
    const std::string token = FacebookSdk::SignToken(FacebookSdk::Get().LocalUserId(), "Fay", InAnHour(), kFacebookSecret);
    CreateAccount("LoginWithFacebook", {{"AccessToken", token}});
    StoreSettings({{"LoginWithFacebook", 1}});
    ksNewLoginFSM* flow = StartLogin("guest-of-fay");
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->useFacebook());
    // A remembered kind starts the sign-in without a press. StartLogin steps frames after the flow
    // appears, so the sign-in may already be over.
    ASSERT_TRUE(State() == ksNewLoginFSMState::Login || State() == ksNewLoginFSMState::LoggedIn);
    ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    ASSERT_EQ(State(), ksNewLoginFSMState::LoggedIn) << ::testing::PrintToString(DesignEvents());
    EXPECT_TRUE(flow->loadDataRoutineRunning());
    EXPECT_TRUE(HasEvent("LOGIN:Existing:Facebook")) << "found by its Facebook login: no link";
    EXPECT_TRUE(LoginModule()->isFacebookUser());
    EXPECT_FALSE(LoginModule()->facebookLinkedToGuest());
    auto* player = GameModulesManager::GetModuleMain<ksPlayerModule>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerIconUrl(),
              ksSignIn::s_FacebookGraphBaseUrl + FacebookSdk::Get().LocalUserId() + "/picture?type=large&height=200&width=200");
    EXPECT_EQ(player->playerIcon(), nullptr) << "the picture could not be downloaded; the sign-in went on";
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithFacebook"), 1);
}

TEST_F(LoginFlow, FacebookPlayerWithOnlyAGuestAccountHasFacebookLinkedToIt)
{
    // The account is known only by its guest id, so a Facebook login alone cannot find it and the
    // flow has to link the two.
    CreateGuest("guest-linking");
    ksNewLoginFSM* flow = StartLogin("guest-linking");
    ASSERT_NE(flow, nullptr);
    flow->m_Pnl_LoginButtons->onFacebookLoginRequestedEvent().Raise();
    ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    ASSERT_EQ(State(), ksNewLoginFSMState::LoggedIn) << ::testing::PrintToString(DesignEvents());
    EXPECT_TRUE(HasEvent("LOGIN:Existing:Facebook:LinkFB"));
    EXPECT_TRUE(LoginModule()->facebookLinkedToGuest());

    // The guest id went from the account: it now finds nothing, the Facebook login finds it.
    bool done = false;
    // Stays 0 if the login succeeds. An error callback without an error object gives -1, so 1001
    // can only come from the service's answer that no such account exists.
    int code = 0;
    // Drops the session left by the flow, so the next login stands on the guest id alone.
    PlayFabManager::ForgetClientCredentialsMain();
    PlayFabManager::LoginWithCustomIdMain("guest-linking", false, [&](const nlohmann::json&) { done = true; }, [&](const BackendError* e) {
        code = e ? e->code : -1;
        done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(code, 1001);
}

TEST_F(LoginFlow, BannedGuestSeesTheBannedDialogWithADigestOfItsIdAndCanGoBack)
{
    const std::string playFabId = CreateGuest("guest-banned");
    // The ban is set in the service by the account's PlayFab id, which differs from the guest id
    // the flow signs in with.
    ASSERT_TRUE(m_Service->SetAccountBanned(playFabId, true));
    ksNewLoginFSM* flow = StartLogin("guest-banned");
    ASSERT_NE(flow, nullptr);
    flow->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    ASSERT_TRUE(StepUntil([&] { return DialogOpen(); }));
    // The routine has ended but the state stays Login while the dialog is open. The player's
    // choice there decides whether to sign in again or go back.
    EXPECT_EQ(State(), ksNewLoginFSMState::Login);
    EXPECT_FALSE(flow->loginRoutineRunning());
    EXPECT_EQ(Dialog()->m_Title->text(), "Connection problem");
    const std::string message = Dialog()->m_Message->text();
    EXPECT_NE(message.find("suspended"), std::string::npos) << message;
    EXPECT_NE(message.find(" (ServerId: " + ksSignIn::GuestIdDigest("guest-banned") + ")"), std::string::npos) << message;
    EXPECT_EQ(message.find("guest-banned"), std::string::npos) << "the guest id is a credential";
    EXPECT_TRUE(HasEvent("NEWERROR:Login:Guest:AccountBanned"));
    EXPECT_EQ(EntryLabel(0), "lbl_common_retry");

    // Closing the dialog means giving up: the flow returns to Idle with its buttons, whereas the
    // retry entry would start the login routine again.
    CloseDialog();
    EXPECT_EQ(State(), ksNewLoginFSMState::Idle);
    EXPECT_TRUE(ksUI::IsOpened(flow->m_Pnl_LoginButtons.Get()));
}

TEST_F(LoginFlow, ConnectionFailureOffersARetryThatSignsInOnceTheServiceAnswers)
{
    CreateGuest("guest-offline");
    ksNewLoginFSM* flow = StartLogin("guest-offline");
    ASSERT_NE(flow, nullptr);
    // Nothing listens there any more.
    m_Service->Stop();
    flow->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    // Allows twice the usual number of frames, because the wait ends only when the connection
    // attempt has failed.
    ASSERT_TRUE(StepUntil([&] { return DialogOpen(); }, 6000));
    EXPECT_EQ(Dialog()->m_Title->text(), "Connection problem");
    EXPECT_NE(Dialog()->m_Message->text().find("could not reach"), std::string::npos) << Dialog()->m_Message->text();
    EXPECT_EQ(Dialog()->entryCount(), 1);
    EXPECT_EQ(EntryLabel(0), "lbl_common_retry");
    bool failedEvent = false;
    // The event id has a further part after the prefix, so only its start is compared. Searching
    // backwards from position 0 can match nowhere but at the beginning.
    for (const std::string& id : DesignEvents())
        failedEvent = failedEvent || id.rfind("NEWERROR:Login:Guest:Failed:", 0) == 0;
    EXPECT_TRUE(failedEvent);

    // The service is back (a new one, with a copy of nothing: the guest is new there).
    BackendService::Config config;
    // A separate database file means that the guest's account does not exist here. Ending in
    // NewUser therefore shows that the retry was answered by the new service.
    config.databasePath = (m_Dir / "service2.db").string();
    m_Service = std::make_unique<BackendService>(config);
    ASSERT_TRUE(m_Service->Start());
    // The new service has an address of its own, and it must be set before the retry is chosen
    // because the retry signs in at once.
    BackendClient::SetServiceAddress(m_Service->address());
    ChooseEntry(0);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(flow->loginRoutineRunning());
    ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    EXPECT_EQ(State(), ksNewLoginFSMState::NewUser);
}

TEST_F(LoginFlow, AppleKindSignsInWithAVerifiedIdentityTokenAndLinksTheAppleId)
{
    // As with Facebook, the account starts with a guest id only, so the Apple sign-in has to link
    // its id to it.
    CreateGuest("guest-apple");
    ksNewLoginFSM* flow = StartLogin("guest-apple");
    ASSERT_NE(flow, nullptr);
    // The bootstrap found no remembered Apple user and rewrote the key; the flow started Idle.
    // A scene that the bootstrap left with the key set signs in with Apple at once:
    GameSettings::SetIntMain("LoginWithApple", 1);
    engine.LoadScene("Login");
    // By handle: the new flow may be given the old one's memory.
    const ObjectHandle previous = flow->handle();
    // The old flow is still found until the scene changes, and a new one may not have entered its
    // starting state, so the wait requires a different handle and a state other than None.
    ASSERT_TRUE(StepUntil([&] { return Flow() && Flow()->handle() != previous && State() != ksNewLoginFSMState::None; }));
    flow = Flow();
    EXPECT_TRUE(flow->useApple());
    ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    ASSERT_EQ(State(), ksNewLoginFSMState::LoggedIn) << ::testing::PrintToString(DesignEvents());
    EXPECT_TRUE(HasEvent("LOGIN:Existing:Apple:LinkApple"));
    EXPECT_TRUE(LoginModule()->appleLinkedToGuest());

    // The Apple id now logs in by itself, and only with a token issued to it.
    const std::string appleId = AppleAuthPlatform::Get().LocalUserId();
    // The Apple id is the same in all three rows and only the token differs. A proper signature
    // leaves the code at 0, while a token signed with another secret and an empty one are both
    // refused with 1023.
    for (const auto& [token, expected] : std::vector<std::pair<std::string, int>>{
             {AppleIdentityToken::Sign(appleId, InAnHour(), kAppleSecret), 0},
             {AppleIdentityToken::Sign(appleId, InAnHour(), "someone-else"), 1023},
             {"", 1023}})
    {
        bool done = false;
        int code = 0;
        // Each round starts logged out, so the success of the first row cannot carry over into the
        // two that must fail.
        PlayFabManager::ForgetClientCredentialsMain();
        PlayFabManager::LoginWithIOSDeviceIdMain(appleId, "", "", token, false, [&](const nlohmann::json&) { done = true; },
                                                 [&](const BackendError* e) {
                                                     code = e ? e->code : -1;
                                                     done = true;
                                                 });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        EXPECT_EQ(code, expected) << token;
    }
}

TEST_F(LoginFlow, StartingRuleFollowsTheRememberedKindAndTheFacebookSession)
{
    struct Case
    {
        std::map<std::string, int> settings;
        bool facebookSession;
        ksNewLoginFSMState state;
        bool useFacebook;
        bool useApple;
    };
    // With no keys stored, an open Facebook session decides. A stored LoginWithFacebook of 0
    // outweighs that session, so row four stays Idle although row two signs in. A remembered Apple
    // user signs in with Apple even when a Facebook session is open.
    const Case cases[] = {
        {{}, false, ksNewLoginFSMState::Idle, false, false},
        {{}, true, ksNewLoginFSMState::Login, true, false},
        {{{"LoginWithFacebook", 1}}, false, ksNewLoginFSMState::Login, true, false},
        {{{"LoginWithFacebook", 0}}, true, ksNewLoginFSMState::Idle, false, false},
        {{{"LoginWithFacebook", 0}, {"LoginWithApple", 1}}, true, ksNewLoginFSMState::Login, false, true},
        {{{"LoginWithApple", 1}}, false, ksNewLoginFSMState::Login, false, true},
    };
    ksNewLoginFSM* flow = StartLogin("guest-rule");
    ASSERT_NE(flow, nullptr);
    for (const Case& c : cases)
    {
        // The keys are deleted and not set to 0, because a missing key and a stored 0 lead to
        // different starting states.
        for (const char* key : {"LoginWithFacebook", "LoginWithApple"})
            GameSettings::DeleteMain(std::string(key));
        for (const auto& [key, value] : c.settings)
            GameSettings::SetIntMain(key, value);
        if (c.facebookSession)
        {
            bool done = false;
            // The SDK answers later through the callback, so the session counts as open only after
            // the wait below.
            FacebookSdk::Get().LogInWithReadPermissions({}, [&](auto) { done = true; });
            ASSERT_TRUE(StepUntil([&] { return done; }));
        }
        else
            FacebookSdk::Get().LogOut();
        // The same flow is asked again for every row without reloading the scene. Facebook is
        // expected to be off again in row four, so a choice made for an earlier row must not
        // stick.
        EXPECT_EQ(flow->startingState(), c.state) << c.settings.size() << c.facebookSession;
        EXPECT_EQ(flow->useFacebook(), c.useFacebook) << c.settings.size() << c.facebookSession;
        EXPECT_EQ(flow->useApple(), c.useApple) << c.settings.size() << c.facebookSession;
    }
}

TEST_F(LoginFlow, LoadFailureDialogsFollowTheirRetryAndCancelFlags)
{
    ksNewLoginFSM* flow = StartLogin("guest-dialogs");
    ASSERT_NE(flow, nullptr);
    struct Case
    {
        bool retry, cancel;
        bool closeButton;
        const char* entry;
    };
    // Retry gives the retry entry and cancel gives the close button, independently of each other.
    // With neither, a restart entry is the only way on; with cancel alone there is no entry,
    // written here as an empty string.
    const Case cases[] = {
        {true, true, true, "lbl_common_retry"},
        {true, false, false, "lbl_common_retry"},
        {false, true, true, ""},
        {false, false, false, "lbl_common_restart"},
    };
    for (const Case& c : cases)
    {
        // A load has to be running first, since the failure handler is expected to stop it. The
        // handler is then called directly, with no real failure needed.
        flow->LoadData();
        ASSERT_TRUE(flow->loadDataRoutineRunning());
        flow->On_LoggedIn_DataLoadedFailed("Title", "Message", c.retry, c.cancel);
        EXPECT_FALSE(flow->loadDataRoutineRunning()) << "stopped before the dialog";
        ASSERT_TRUE(DialogOpen());
        EXPECT_EQ(Dialog()->m_Title->text(), "Title");
        EXPECT_EQ(Dialog()->m_Message->text(), "Message");
        EXPECT_EQ(static_cast<bool>(Dialog()->closeCallback()), c.closeButton) << c.retry << c.cancel;
        EXPECT_EQ(Dialog()->entryCount(), c.entry[0] ? 1 : 0) << c.retry << c.cancel;
        // EntryLabel returns an empty string when there is no such entry, so the row without
        // entries needs no special case.
        EXPECT_EQ(EntryLabel(0), c.entry) << c.retry << c.cancel;
        if (c.retry)
        {
            ChooseEntry(0);
            EXPECT_TRUE(flow->loadDataRoutineRunning()) << "retry loads again from the start";
            EXPECT_FALSE(DialogOpen());
        }
        // Rows without a retry leave their dialog open. It is closed here so that the next row
        // cannot pass on the old one.
        ksUI::Close(Dialog());
    }

    // The version dialog has no way back.
    flow->LoadData();
    flow->On_LoggedIn_VersionCheckFailed();
    EXPECT_FALSE(flow->loadDataRoutineRunning());
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->m_Title->text(), "Update needed");
    // An empty close callback means that the dialog cannot be dismissed, which leaves its single
    // entry as the only choice.
    EXPECT_FALSE(Dialog()->closeCallback());
    EXPECT_EQ(EntryLabel(0), "lbl_button_error_version");
}

TEST_F(LoginFlow, BackKeyOpensTheQuitDialogAndASecondOneClosesAndRearmsIt)
{
    ksNewLoginFSM* flow = StartLogin("guest-quit");
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(State(), ksNewLoginFSMState::Idle);
    // Press and release get a frame each, so the next call counts as a new press and not as a key
    // still held down.
    const auto backKey = [&] {
        Input::InjectKey(KeyCode::Escape, true);
        engine.Step(kFrame);
        Input::InjectKey(KeyCode::Escape, false);
        engine.Step(kFrame);
    };
    backKey();
    ASSERT_TRUE(flow->quitDialogOpened());
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->entryCount(), 1);
    EXPECT_EQ(EntryLabel(0), "lbl_quit_popup_button");
    // A second back key presses the open dialog's close button, as on every dialog.
    backKey();
    EXPECT_FALSE(flow->quitDialogOpened());
    EXPECT_FALSE(DialogOpen());
    // The third press opens the dialog again, which works only if closing it also cleared the
    // flow's opened flag.
    backKey();
    EXPECT_TRUE(flow->quitDialogOpened());
    ChooseEntry(0);
    // Choosing the entry only records a request to quit, so the test can still read the engine
    // afterwards.
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(LoginFlow, DataLoadedOpensTheMenuOrTheTestMenuWithTheMenuFactsReset)
{
    // The first round comes through the bootstrap. The second loads only the Login scene, from the
    // main menu where the first round ended, and asks for the test menu.
    for (const bool skipMenu : {false, true})
    {
        ksNewLoginFSM* flow = skipMenu ? Flow() : StartLogin("guest-menu");
        if (skipMenu)
        {
            engine.LoadScene("Login");
            // The main menu is still active right after the load call, so the flow is fetched only
            // once the Login scene has taken over.
            ASSERT_TRUE(StepUntil([&] { return ActiveIs("Login") && Flow(); }));
            flow = Flow();
        }
        ASSERT_NE(flow, nullptr);
        // Set before the data-loaded handler runs, because that handler chooses the scene.
        // TestMenu is an empty scene registered by the fixture.
        flow->m_SkipMenu = skipMenu;
        auto* menu = GameModulesManager::GetModuleMain<ksMainMenuModule>();
        ASSERT_NE(menu, nullptr);
        // Both facts are set to true first, otherwise finding them false at the end would not show
        // that they had been reset.
        menu->SetComingFromMatch(true);
        menu->SetLastMatchWon(true);
        menu->SetMode(ksMainMenuMode::Tutorial);
        // Called directly, so neither a sign-in nor a data load takes place. Only the scene change
        // remains, and ten frames are enough for it.
        flow->On_NewUser_DataLoadedSuccedeed();
        EXPECT_EQ(State(), ksNewLoginFSMState::LoadMainMenu);
        ASSERT_TRUE(StepUntil([&] { return ActiveIs(skipMenu ? "TestMenu" : "MainMenu"); }, 10));
        EXPECT_FALSE(menu->comingFromMatch());
        EXPECT_FALSE(menu->lastMatchWon());
        EXPECT_EQ(menu->mode(), ksMainMenuMode::Tutorial) << "left as the load set it";
    }
}

TEST_F(LoginFlow, DeveloperSwitchesReachTheOptionsAndTheNextLoginUsesTheForcedId)
{
    ksNewLoginFSM* flow = StartLogin("guest-switches");
    ASSERT_NE(flow, nullptr);
    // The id is random, so twenty draws are checked against its format and range.
    for (int i = 0; i < 20; ++i)
    {
        flow->OnGenerateRamdomId();
        const std::string id = ksGameOptions::forcedCustomIdMain();
        ASSERT_EQ(id.rfind("2tarvelk_test_", 0), 0u) << id;
        // The prefix is 14 characters long, so the rest is the number: 2tarvelk_test_507 gives
        // 507. If no digits followed, stoi would throw and the test would fail.
        const int number = std::stoi(id.substr(14));
        EXPECT_TRUE(number >= 0 && number <= 99999) << id;
    }
    // Replaces the last random id. The id and the switch must both be set before the guest press,
    // because the options are read as the flow enters Login.
    flow->OnCustomIdChanged("switched-id");
    flow->OnForceIdChanged(true);
    flow->OnSendAnalyticsEventsChanged(true);
    flow->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    bool valid = false;
    EXPECT_EQ(ksPlayFabManager::BuildCustomIdMain(valid), "switched-id");
    flow->OnForceIdChanged(false);
    EXPECT_EQ(ksPlayFabManager::BuildCustomIdMain(valid), "switched-id") << "read again only on the next Login entry";

    flow->OnClearCache();
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->m_Title->text(), "Cache");
    EXPECT_EQ(Dialog()->m_Message->text(), "Cache cleared.");
    // This dialog only informs: it has no entries and is left through its close callback, which
    // CloseDialog calls.
    EXPECT_EQ(Dialog()->entryCount(), 0);
    CloseDialog();
    EXPECT_FALSE(DialogOpen());
}
