/*
 * Drives the options menu against a back-end service running in the same process and checks what
 * it leaves behind in the stored settings, the opened links, the Facebook session and the account.
 * The fixture resets the process-wide Facebook and link singletons and gives the device a known
 * guest id. A log-out test first turns the guest into a Facebook player, then opens the menu,
 * presses the button and its dialog, and waits until the state object reports that the log-out has
 * ended. To prove which id was linked, the tests drop the credentials, log in with that id and
 * compare account ids.
 */
#include "game/menu/store/StoreServiceFixture.h"

#include "game/gamedata/constants/ExternalUrl.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/menu/options/ksMenuOptionsStates.h"
#include "game/menu/options/ksPnlOptions.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "platform/device/ExternalLinks.h"
#include "platform/facebook/FacebookSdk.h"

#include "BuildConfig.h"

namespace
{
using State = ksMainMenuFSMState;

// Runs each test as a freshly created guest; BecomeFacebookPlayer upgrades that guest where a test
// needs the log-out button.
class OptionsAgainstService : public StoreServiceFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it brings up the menu, starts the service and signs the guest in,
        // and the steps after it build on that.
        StoreServiceFixture::SetUp();
        FacebookSdk::Get().Reset();
        // Has to equal the facebookSecret the base fixture gives the service, because tokens made
        // here are presented to that service when the account is linked.
        FacebookSdk::Get().SetTokenSecret("store-secret");
        ExternalLinks::Get().Reset();
        // This device's guest id, which the log-out links to the account.
        ksPlayFabManager::SetForcedCustomIdMain("options-device-" + std::to_string(::getpid()));
    }
    // The SDK state and the forced id are static and would outlive this test, so they are put back
    // before the base takes the service and menu down.
    void TearDown() override
    {
        FacebookSdk::Get().Reset();
        ksPlayFabManager::SetForcedCustomIdMain("");
        StoreServiceFixture::TearDown();
    }

    // The signed-in player also signs in with Facebook, as the login leaves a Facebook player.
    void BecomeFacebookPlayer()
    {
        // The test's clock is not the service's: the token lives an hour of the service's time.
        const int64_t serviceNow =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        // The lifetime is the gap between the two clocks plus an hour. With the test clock at
        // 1,000 s and the system clock at 5,000 s it is 4,000 + 3,600 = 7,600 s, so the token ends
        // at 8,600 s, one hour after the service's present.
        FacebookSdk::Get().script.tokenLifetimeSeconds = serviceNow - Clock::UtcNow().ToUnixMilliseconds() / 1000 + 3600;
        bool loggedIn = false;
        FacebookSdk::Get().LogInWithReadPermissions({}, [&](auto) { loggedIn = true; });
        ASSERT_TRUE(Wait([&] { return loggedIn; }));
        ASSERT_TRUE(FacebookSdk::Get().IsLoggedIn());
        bool linked = false, failed = false;
        // The link is made directly through the back-end layer, without the login screen. The
        // callbacks write to locals of this method, which stay alive because the Wait below keeps
        // it from returning first.
        PlayFabManager::LinkFacebookAccountMain(
            FacebookSdk::Get().CurrentAccessToken()->tokenString, true, [&](const nlohmann::json&) { linked = true; },
            [&](const BackendError* e) { failed = linked = true; ADD_FAILURE() << (e ? e->message : "no error"); });
        // A failed link sets this flag too, so the wait ends at once on an error instead of
        // running out of frames; the failed flag then tells the two outcomes apart.
        ASSERT_TRUE(Wait([&] { return linked; }));
        ASSERT_FALSE(failed);
        // Nothing above stores this setting, so it is written by hand. The log-out is later
        // expected to bring it back to 0.
        GameSettings::SetIntMain("LoginWithFacebook", 1);
    }

    ksPnlOptions* options() const { return menu()->m_Pnl_Options.Get(); }
    bool LogOutOffered() const { return options()->m_FacebookLogOutButton->gameObject()->activeSelf(); }
    bool DialogShown() const { return dialog->gameObject()->activeSelf(); }
    static std::string Text(const std::string& i_Id) { return TextManager::GetLocalizedTextMain(i_Id); }
};
}

TEST_F(OptionsAgainstService, TheTogglesChangeTheStoredSettingsAndTheirLabels)
{
    // The music checks below start from an absent key, which has to count as sound on.
    ASSERT_FALSE(GameSettings::HasKeyMain("AudioOn")) << "a fresh install";
    OpenMenu(State::Options);
    ASSERT_TRUE(options()->gameObject()->activeSelf());
    EXPECT_FALSE(LogOutOffered()) << "a guest has nothing to unlink";
    EXPECT_EQ(options()->musicLabel()->text(), Text("btn_opt05_ON"));
    EXPECT_EQ(options()->measuringUnitLabel()->text(), Text("btn_opt06_meter"));
    EXPECT_EQ(options()->m_Version->text(), Text("lbl_version") + " " + KS_VERSION);

    options()->m_MusicToggleButton->OnClick();
    // The stored number is inverted against its name: absent or 0 shows the ON label, 1 the OFF
    // label. Two presses therefore go from absent to 1 to 0, and the key stays written.
    EXPECT_EQ(GameSettings::GetIntMain("AudioOn"), 1) << "1 means the sound is off";
    EXPECT_EQ(options()->musicLabel()->text(), Text("btn_opt05_OFF"));
    options()->m_MusicToggleButton->OnClick();
    EXPECT_EQ(GameSettings::GetIntMain("AudioOn"), 0);
    EXPECT_EQ(options()->musicLabel()->text(), Text("btn_opt05_ON"));

    options()->m_MeasuringUnitToggleButton->OnClick();
    // Here too 1 is the switched state: it turns meters off and shows the yard label.
    EXPECT_EQ(GameSettings::GetIntMain("Metri"), 1);
    EXPECT_FALSE(Kestrune::MeasuringUnit::useMeters());
    EXPECT_EQ(options()->measuringUnitLabel()->text(), Text("btn_opt06_yard"));

    options()->m_PrivacyButton->OnClick();
    // The whole list is compared, so exactly one link has been opened since SetUp cleared it, and
    // the toggles opened none.
    EXPECT_EQ(ExternalLinks::Get().opened(), std::vector<std::string>{Kestrune::ExternalUrl::privacyPolicyUrl()});

    options()->m_BackButton->OnClick();
    Frames(2);
    EXPECT_NE(state(), State::Options);
}

TEST_F(OptionsAgainstService, OnlyWebAddressesGoToTheBrowser)
{
    struct Case
    {
        const char* url;
        bool web;
    };
    for (const Case& c : {Case{"https://kestrune.org/privacy", true}, Case{"HTTP://kestrune.org", true}, Case{"file:///etc/passwd", false},
                          Case{"javascript://alert(1)", false}, Case{"https://", false}, Case{"", false}, Case{"kestrune.org", false}})
        EXPECT_EQ(ksPnlOptions::IsWebAddress(c.url), c.web) << c.url;
}

TEST_F(OptionsAgainstService, AFacebookPlayerLogsOutToAGuestAccountThatSignsInAgainAsAGuest)
{
    // Comes before OpenMenu so that the options panel opens for a player who is already linked and
    // offers the log-out.
    BecomeFacebookPlayer();
    OpenMenu(State::Options);
    ASSERT_TRUE(LogOutOffered());
    // Kept as the yardstick: the log-out must leave the player in this same account, only reached
    // by another id.
    const std::string account = PlayFabManager::currentUserPlayFabIdMain();
    ASSERT_FALSE(account.empty());

    // Cancelling changes nothing.
    options()->m_FacebookLogOutButton->OnClick();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(dialog->m_Title->text(), Text("lbl_unlink_dialog_title"));
    // Entry 1 of the unlink dialog cancels and entry 0 confirms.
    PressDialog(1);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(FacebookSdk::Get().IsLoggedIn());

    options()->m_FacebookLogOutButton->OnClick();
    PressDialog(0);
    ksMenuOptionsStates* states = menu()->GetStates<ksMenuOptionsStates>();
    // The loading screen is up as soon as the dialog is confirmed, before a frame has run.
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    // Waits on the running flag because the log-out ends through answers that arrive over several
    // frames; the checks below are meaningful only after it drops.
    ASSERT_TRUE(Wait([&] { return !states->facebookLogOutRunning(); }));
    EXPECT_FALSE(DialogShown()) << dialog->m_Message->text();
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_FALSE(LogOutOffered());
    EXPECT_FALSE(FacebookSdk::Get().IsLoggedIn());
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithFacebook"), 0);
    // The account id is appended to a fixed prefix, so account "AB12" would be shown as
    // "Guest-AB12".
    EXPECT_EQ(ksPlayFabManager::userDisplayNameMain(), "Guest-" + account);

    // The next start signs in with the device's guest id into the same account.
    BackendClient::ForgetAllCredentials();
    bool valid = false;
    // Builds the id from the value forced in SetUp. The flag passed in comes back true when the id
    // may be used as a custom id.
    const std::string guestId = ksPlayFabManager::BuildCustomIdMain(valid);
    ASSERT_TRUE(valid);
    bool done = false, failed = false;
    // With false an id that is not linked makes the login fail instead of creating an account, so
    // success here proves that the log-out linked the guest id.
    PlayFabManager::LoginWithCustomIdMain(guestId, false, [&](const nlohmann::json&) { done = true; },
                                          [&](const BackendError*) { failed = done = true; });
    ASSERT_TRUE(Wait([&] { return done; }));
    EXPECT_FALSE(failed);
    EXPECT_EQ(PlayFabManager::currentUserPlayFabIdMain(), account);
}

TEST_F(OptionsAgainstService, ALogOutWithoutAValidSessionOffersOnlyARestart)
{
    BecomeFacebookPlayer();
    OpenMenu(State::Options);
    // The session has run out on the back end's side.
    BackendClient::ForgetAllCredentials();
    options()->m_FacebookLogOutButton->OnClick();
    PressDialog(0);
    // Dropping the credentials leaves the Facebook session untouched, so the log-out is still
    // offered and fails only once it needs the back end.
    ksMenuOptionsStates* states = menu()->GetStates<ksMenuOptionsStates>();
    ASSERT_TRUE(Wait([&] { return !states->facebookLogOutRunning(); }));
    ASSERT_TRUE(DialogShown());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(dialog->m_Title->text(), Text("lbl_notauthenticated_title"));
    EXPECT_FALSE(dialog->m_CloseButton->gameObject()->activeSelf()) << "no way around the restart";
    // Entry 0 exists and entry 1 does not, so together with the hidden close button a single
    // choice is left.
    ASSERT_NE(dialog->GetEntry(0), nullptr);
    EXPECT_EQ(dialog->GetEntry(1), nullptr);
    // The back-end step therefore has to succeed before the SDK is logged out. In the other order
    // a failure would leave a player with neither sign-in.
    EXPECT_TRUE(FacebookSdk::Get().IsLoggedIn()) << "nothing was undone before the failure";
    EXPECT_TRUE(LogOutOffered());
}

TEST_F(OptionsAgainstService, ADeviceWithoutAUsableGuestIdIsLinkedByItsAndroidId)
{
    // Every device without identifiers gives the same digest: it is never linked as a custom id.
    ksPlayFabManager::SetForcedCustomIdMain(ksPlayFabManager::s_ZeroDeviceIdentifier);
    // Starts as true so that the false checked below can only come from the call.
    bool valid = true;
    const std::string androidId = ksPlayFabManager::BuildCustomIdMain(valid);
    ASSERT_FALSE(valid);
    // An unusable custom id still yields a non-empty result, which is the Android id to link in
    // its place.
    ASSERT_FALSE(androidId.empty());
    BecomeFacebookPlayer();
    OpenMenu(State::Options);
    const std::string account = PlayFabManager::currentUserPlayFabIdMain();
    options()->m_FacebookLogOutButton->OnClick();
    PressDialog(0);
    ksMenuOptionsStates* states = menu()->GetStates<ksMenuOptionsStates>();
    ASSERT_TRUE(Wait([&] { return !states->facebookLogOutRunning(); }));
    EXPECT_FALSE(DialogShown()) << dialog->m_Message->text();

    BackendClient::ForgetAllCredentials();
    // The custom id is tried first and must fail; the Android id comes last because the account
    // check after the loop reads the id of the login that succeeded.
    for (bool custom : {true, false})
    {
        bool done = false, failed = false;
        auto ok = [&](const nlohmann::json&) { done = true; };
        auto fail = [&](const BackendError*) { failed = done = true; };
        if (custom)
            PlayFabManager::LoginWithCustomIdMain(ksPlayFabManager::s_ZeroDeviceIdentifier, false, ok, fail);
        else
            PlayFabManager::LoginWithAndroidDeviceIdMain(androidId, false, ok, fail);
        ASSERT_TRUE(Wait([&] { return done; }));
        // The expected outcome equals the loop variable: true demands a failed login for the
        // shared digest, false a successful one for the Android id.
        EXPECT_EQ(failed, custom) << (custom ? "the shared digest was not linked" : "the Android id was linked");
    }
    EXPECT_EQ(PlayFabManager::currentUserPlayFabIdMain(), account);
}
