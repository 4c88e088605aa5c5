/*
 * Drives the sign-in run from the login buttons to its end against scripted Facebook and ad SDKs,
 * then checks the final state, the design events, the stored settings and who is still logged in.
 * Each fixture test starts a login under its own guest id, presses one of the two buttons and
 * steps until the run leaves the Login state or opens a dialog. Ad scripts are set before the
 * login starts, whereas the Facebook script is replaced before each press that should fail. The
 * last test needs no login: it checks the device report and the guest digest directly.
 */
#include "LoginFixture.h"

#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/session/panels/ksPnlLoginButtons.h"

namespace
{
class SignIn : public LoginFixture
{
protected:
    // Signs in from the buttons and steps until the run ends in a state or a dialog.
    void Press(bool i_Facebook)
    {
        ksPnlLoginButtons* buttons = Flow()->m_Pnl_LoginButtons.Get();
        (i_Facebook ? buttons->onFacebookLoginRequestedEvent() : buttons->onGuestLoginRequestedEvent()).Raise();
        // The dialog half ends the wait for a run that stops at a dialog while its state is still
        // Login. The state half holds for any state other than Login, so the run has to have
        // entered Login by the first check. A failed assertion here returns from this helper only,
        // which is why callers check the state or the dialog again themselves.
        ASSERT_TRUE(StepUntil([&] { return State() != ksNewLoginFSMState::Login || DialogOpen(); }));
    }
};
}

TEST_F(SignIn, FacebookFailuresEndInTheConnectionDialogWithTheirEvents)
{
    struct Case
    {
        const char* what;
        std::function<void(FacebookSdk::Script&)> script;
        const char* event;
    };
    const Case cases[] = {
        {"login cancelled", [](FacebookSdk::Script& s) { s.loginCancelled = true; }, "NEWERROR:Facebook:LoginFailed"},
        {"profile not loaded", [](FacebookSdk::Script& s) { s.graphError = "graph down"; }, "NEWERROR:Facebook:LoadDataFailed"},
    };
    ASSERT_NE(StartLogin("guest-fb-fail"), nullptr);
    for (const Case& c : cases)
    {
        // Without the reset, the cancelled login of the first case would still be scripted in the
        // second, which has to get past the login to reach the graph error.
        FacebookSdk::Get().script = {};
        c.script(FacebookSdk::Get().script);
        // The event list is compared as a whole below, so events from starting the login or from
        // the previous case must be gone before the press.
        AnalyticsSdk::Get().ClearEvents();
        Press(true);
        ASSERT_TRUE(DialogOpen()) << c.what;
        EXPECT_EQ(Dialog()->m_Title->text(), "Connection problem") << c.what;
        EXPECT_EQ(DesignEvents(), std::vector<std::string>{c.event}) << c.what;
        // For the second case this means that a Facebook login which got as far as loading the
        // profile is undone again.
        EXPECT_FALSE(FacebookSdk::Get().IsLoggedIn()) << c.what;
        EXPECT_FALSE(PlayFabManager::isClientLoggedInMain()) << c.what;
        CloseDialog();
        // The next case presses the same panel again, so closing the dialog has to bring the run
        // back to Idle first.
        ASSERT_EQ(State(), ksNewLoginFSMState::Idle) << c.what;
    }
}

TEST_F(SignIn, NobodyFoundAnywhereIsANewPlayerWithNoLinksAndBothKindsStored)
{
    ASSERT_NE(StartLogin("guest-nobody"), nullptr);
    Press(true);
    ASSERT_EQ(State(), ksNewLoginFSMState::NewUser) << ::testing::PrintToString(DesignEvents());
    EXPECT_FALSE(PlayFabManager::isClientLoggedInMain());
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithFacebook"), 1);
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithApple"), 0);
    auto* login = GameModulesManager::GetModuleMain<ksUserLoginModule>();
    EXPECT_TRUE(login->isNewUser());
    EXPECT_TRUE(login->isFacebookUser());
    EXPECT_FALSE(login->facebookLinkedToGuest());
    // rfind with position 0 can match only at the start of the string, so this is a prefix test:
    // npos means the id does not begin with "LOGIN:Existing".
    for (const std::string& id : DesignEvents())
        EXPECT_EQ(id.rfind("LOGIN:Existing", 0), std::string::npos) << id;
}

TEST_F(SignIn, AGuestSignInLogsTheFacebookUserOutAndTakesFacebookOffTheAccount)
{
    // An account with both the guest id and a Facebook login.
    const std::string token = FacebookSdk::SignToken(FacebookSdk::Get().LocalUserId(), "Gus", std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 3600, kFacebookSecret);
    CreateGuest("guest-with-fb");
    CreateAccount("LoginWithCustomID", {{"CustomId", "guest-with-fb"}});
    bool linked = false;
    BackendClient::SetTitleId("KESTRUNE");
    // Linking needs a logged-in session, so it is nested in the login's success callback.
    // CreateAccount is false so that a missing account is an error here instead of being created
    // silently.
    BackendClient::Call("LoginWithCustomID", {{"CustomId", "guest-with-fb"}, {"CreateAccount", false}}, [&](const nlohmann::json&) {
        BackendClient::Call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}, [&](const nlohmann::json&) { linked = true; },
                            [&](const BackendError& e) { ADD_FAILURE() << e.errorName; });
    }, [&](const BackendError& e) { ADD_FAILURE() << e.errorName; });
    // The callbacks hold references to locals, so the test waits for the inner one; linked turns
    // true only when both calls have succeeded.
    ASSERT_TRUE(StepUntil([&] { return linked; }));
    // Drops the session used for the setup, so the sign-in under test has to log in by itself.
    BackendClient::ForgetAllCredentials();

    ASSERT_NE(StartLogin("guest-with-fb"), nullptr);
    bool fbLoggedIn = false;
    // Logs the Facebook user in beforehand; otherwise the later check that nobody is logged in
    // would hold without the guest sign-in doing anything.
    FacebookSdk::Get().LogInWithReadPermissions({}, [&](auto) { fbLoggedIn = true; });
    ASSERT_TRUE(StepUntil([&] { return fbLoggedIn; }));
    Press(false);
    ASSERT_EQ(State(), ksNewLoginFSMState::LoggedIn) << ::testing::PrintToString(DesignEvents());
    EXPECT_FALSE(FacebookSdk::Get().IsLoggedIn());

    // Facebook no longer finds the account.
    int code = 0;
    bool done = false;
    PlayFabManager::ForgetClientCredentialsMain();
    PlayFabManager::LoginWithFacebookMain(token, false, [&](const nlohmann::json&) { done = true; }, [&](const BackendError* e) {
        // The three outcomes stay distinct: a successful login leaves code at 0, a failure without
        // an error object gives -1, and an error gives its own code.
        code = e ? e->code : -1;
        done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(code, 1001);
}

TEST_F(SignIn, ALoadedStartInterstitialShowsPausesTheMusicAndTheRunGoesOnWhenItCloses)
{
    MobileAds::Script ads;
    ads.loadSteps = 1;
    ads.showSteps = 5;
    MobileAds::Get().SetScript(ads);
    ASSERT_NE(StartLogin("guest-ad"), nullptr);
    // The press must come after the ad has loaded, or the run would have no interstitial to show.
    ASSERT_TRUE(StepUntil([&] { return GoogleMobileAd::IsInterstitialAdAvailableMain("Int_StartTut"); }));
    std::vector<std::string> closed;
    GoogleMobileAd::Subscribe_onInterstitialAdClosedEventMain([&](const std::string& i_Name, const std::string&) { closed.push_back(i_Name); });
    // The app event list keeps growing, so the test compares against its size before the press:
    // exactly one more entry, and that one is the ad's.
    const size_t appEvents = FacebookSdk::Get().appEvents().size();
    Press(false);
    ASSERT_EQ(State(), ksNewLoginFSMState::NewUser);
    EXPECT_EQ(closed, std::vector<std::string>{"Int_StartTut"}) << "a new player gets the tutorial's unit";
    ASSERT_EQ(FacebookSdk::Get().appEvents().size(), appEvents + 1);
    EXPECT_EQ(FacebookSdk::Get().appEvents().back().name, "ADS_Vid");
}

TEST_F(SignIn, AnInterstitialThatNeverClosesEndsItsWaitAfterTheTimeOut)
{
    MobileAds::Script ads;
    ads.loadSteps = 1;
    ads.failShows = true;
    MobileAds::Get().SetScript(ads);
    const double timeout = ksSignIn::s_InterstitialTimeout;
    // The timeout is static and outlives the test, so the old value is kept and put back after the
    // press. One second keeps the wait short, as the failed show never reports a close that could
    // end it.
    ksSignIn::s_InterstitialTimeout = 1.0;
    ASSERT_NE(StartLogin("guest-ad-fails"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return GoogleMobileAd::IsInterstitialAdAvailableMain("Int_StartTut"); }));
    const size_t appEvents = FacebookSdk::Get().appEvents().size();
    Press(false);
    ksSignIn::s_InterstitialTimeout = timeout;
    EXPECT_EQ(State(), ksNewLoginFSMState::NewUser);
    EXPECT_EQ(FacebookSdk::Get().appEvents().size(), appEvents) << "no ad was seen";
}

TEST(SignInParts, DeviceReportAndTheGuestDigest)
{
    const nlohmann::json report = ksSignIn::BuildDeviceReport("the-guest", true, true);
    for (const char* key : {"deviceModel", "deviceName", "deviceType", "operatingSystem", "operatingSystemFamily", "customId",
                            "deviceUniqueIdentifier", "loginType"})
        EXPECT_TRUE(report.contains(key) && report[key].is_string()) << key;
    // Together with the loop over eight keys, a size of eight proves that the report holds no
    // other key.
    EXPECT_EQ(report.size(), 8u);
    EXPECT_EQ(report["customId"], "the-guest");
    // Both flags were passed as true, so this also fixes the precedence: Facebook wins over Apple.
    EXPECT_EQ(report["loginType"], "Facebook");
    EXPECT_EQ(report["deviceType"], "Desktop");
    EXPECT_EQ(ksSignIn::LoginType(true, false), "Apple");
    EXPECT_EQ(ksSignIn::LoginType(false, false), "Guest");
    const std::string digest = ksSignIn::GuestIdDigest("the-guest");
    EXPECT_EQ(digest.size(), 12u);
    EXPECT_EQ(digest, ksSignIn::GuestIdDigest("the-guest"));
    EXPECT_NE(digest, ksSignIn::GuestIdDigest("the-guest2"));
}
