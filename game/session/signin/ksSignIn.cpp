/*
 * Runs one sign-in as a single coroutine that ends in the failure callback or the completion
 * callback. The chosen kind (Apple, Facebook or guest) first gets its platform session, then the
 * back end is asked for an existing account, and that account's links are adjusted to match the
 * kind. A player without an account is no failure: the run completes and marks the user as new.
 * Callback-style calls become waits through shared answers and flags that the coroutine polls.
 * Settings and the login module are written only after the last step that can fail, so an aborted
 * attempt leaves them untouched.
 */
#include "game/session/signin/ksSignIn.h"

#include "base/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/net/URLDispatcher.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "platform/device/DeviceInfo.h"

#include <memory>

using namespace Kestrune;

namespace
{
// Back-end error numbers the sign-in treats apart.
constexpr int kAccountNotFound = 1001;
constexpr int kAccountBanned = 1002;
// Accepted after a link call in step 8: the run goes on, but the linked flag stays false because
// this run did not make the link.
constexpr int kAccountAlreadyLinked = 1011;
// This and the two numbers below are accepted after an unlink call in step 9, since the identity
// to be removed was not on the account anyway.
constexpr int kAccountNotLinked = 1014;
constexpr int kDeviceNotLinked = 1120;
constexpr int kCustomIdNotLinked = 1185;

// These are text ids, not texts; they are looked up when a failure is reported.
const std::string s_TitleErrorConnection = "lbl_title_error_connection";
const std::string s_MessageErrorConnection = "lbl_message_error_connection";
const std::string s_MessageErrorBanned = "lbl_message_error_login_banned";

// What one awaited call reported. Shared with its callbacks, which may arrive after the run
// was stopped.
struct Answer
{
    // The waits look at this field alone, so a callback has to fill in the others before it sets
    // this one.
    bool done = false;
    bool succeeded = false;
    // Stays 0 on success and when the error callback gets no error object; 0 matches none of the
    // accepted numbers above, so such a failure is never tolerated.
    int code = 0;
    std::string codeName;
};

std::shared_ptr<Answer> NewAnswer() { return std::make_shared<Answer>(); }

// The lambda holds its own reference to the answer, so the answer outlives the coroutine if the
// reply comes after the run was stopped. The reply's JSON is ignored; only the fact of success
// counts.
PlayFabResultCallback Succeeded(const std::shared_ptr<Answer>& i_Answer)
{
    return [i_Answer](const nlohmann::json&) {
        i_Answer->succeeded = true;
        i_Answer->done = true;
    };
}

PlayFabErrorCallback Failed(const std::shared_ptr<Answer>& i_Answer)
{
    return [i_Answer](const BackendError* i_Error) {
        if (i_Error)
        {
            i_Answer->code = i_Error->code;
            // The name ends up in the analytics event. Without a name the number stands in, so an
            // error with code 1234 and an empty name is reported as "1234".
            i_Answer->codeName = i_Error->errorName.empty() ? std::to_string(i_Error->code) : i_Error->errorName;
        }
        else
            i_Answer->codeName = "Unknown";
        i_Answer->done = true;
    };
}

// The predicate copies the shared pointer, so the answer stays alive as long as the wait does.
WaitUntil Until(const std::shared_ptr<Answer>& i_Answer)
{
    return WaitUntil([i_Answer] { return i_Answer->done; });
}

WaitUntil Until(const std::shared_ptr<bool>& i_Flag)
{
    return WaitUntil([i_Flag] { return *i_Flag; });
}

// The flag, or the real time reached. (A lambda written inside a co_await is not destroyed
// reliably by this compiler: the waits are made by these helpers.)
WaitUntil UntilOrRealtime(const std::shared_ptr<bool>& i_Flag, double i_GiveUpAt)
{
    // The clock is read again on each check, and i_GiveUpAt is a point in time on that same clock,
    // not a duration. The caller must look at the flag afterwards to learn which of the two ended
    // the wait.
    return WaitUntil([i_Flag, i_GiveUpAt] { return *i_Flag || Engine::Get().realtimeSinceStartup() >= i_GiveUpAt; });
}

std::string Localized(const std::string& i_Id) { return TextManager::GetLocalizedTextMain(i_Id); }

// Sends the failure's event, then hands the dialog texts to the flow.
void Fail(const ksSignIn::OnFail& i_OnFail, const DesignEventParts& i_Event, const std::string& i_Message)
{
    // The event goes out even when no failure callback was given. The dialog title is the
    // connection one for each failure, the ban included; only the message differs. Callers must
    // co_return themselves afterwards.
    GA::NewDesignEventMain(i_Event);
    if (i_OnFail)
        i_OnFail(Localized(s_TitleErrorConnection), i_Message);
}

// Callers test the result for null and skip their writes when the module is absent.
template <typename T>
T* Module()
{
    return GameModulesManager::GetModuleMain<T>();
}
}

std::string ksSignIn::LoginType(bool i_UseApple, bool i_UseFacebook)
{
    // Facebook is tested first, so it wins if both flags are set: (true, true) gives "Facebook",
    // (true, false) "Apple" and (false, false) "Guest".
    if (i_UseFacebook)
        return "Facebook";
    return i_UseApple ? "Apple" : "Guest";
}

// Shortens the 64 hex digits of a SHA-256 to the first 12. The log line and the ban message show
// this instead of the id itself, and the same id gives the same 12 digits each time, so the two
// can be matched.
std::string ksSignIn::GuestIdDigest(const std::string& i_CustomId) { return Digest::Sha256Hex(i_CustomId).substr(0, 12); }

// Unlike the log, the report carries the full custom id, not its digest.
nlohmann::json ksSignIn::BuildDeviceReport(const std::string& i_CustomId, bool i_UseApple, bool i_UseFacebook)
{
    const DeviceInfo device = DeviceInfo::Current();
    return {
        {"deviceModel", device.deviceModel},
        {"deviceName", device.deviceName},
        {"deviceType", device.deviceType},
        {"operatingSystem", device.operatingSystem},
        {"operatingSystemFamily", device.operatingSystemFamily},
        {"customId", i_CustomId},
        {"deviceUniqueIdentifier", device.deviceUniqueIdentifier},
        {"loginType", LoginType(i_UseApple, i_UseFacebook)},
    };
}

// The callbacks are taken by value because the coroutine suspends many times and needs them in its
// own frame until the end. Each failing step calls Fail and returns at once, so i_OnComplete is
// reached only by a run in which no step failed.
Coroutine ksSignIn::Login_Routine(bool i_UseApple, bool i_UseFacebook, OnComplete i_OnComplete, OnFail i_OnFail)
{
    // 1. Start from no back-end session.
    PlayFabManager::ForgetClientCredentialsMain();
    bool linkedApple = false;
    bool linkedFacebook = false;
    bool loggedIntoExistingApple = false;
    bool loggedIntoExistingFacebook = false;
    // Handed to BuildCustomIdMain, the only place that can change it. It then decides which login
    // call, which unlink call and which accepted error number go with customId, and these must
    // stay in agreement.
    bool loginWithCustomId = false;
    const std::string customId = ksPlayFabManager::BuildCustomIdMain(loginWithCustomId);
    const std::string guestDigest = GuestIdDigest(customId);
    Log::Info(std::string("Try loggin in (") + (loginWithCustomId ? "CustomId: " : "AndroidId: ") + guestDigest +
              ", Facebook: " + (i_UseFacebook ? "True" : "False") + ")...");

    if (i_UseApple)
    {
        // 2. The remembered Apple user's credential state; an error counts as not found.
        auto stateArrived = std::make_shared<bool>(false);
        auto authorized = std::make_shared<bool>(false);
        // Both handlers are subscribed before the request, so an answer that arrives during the
        // call itself is not missed. The error handler leaves authorized at false, which leads
        // into the new sign-in below.
        const EventToken result = AppleSignIn::Subscribe_onGetCredentialStateResultEventMain([stateArrived, authorized](AppleCredentialState i_State) {
            *authorized = i_State == AppleCredentialState::Authorized;
            *stateArrived = true;
        });
        const EventToken error = AppleSignIn::Subscribe_onGetCredentialStateErrorEventMain([stateArrived] { *stateArrived = true; });
        AppleSignIn::GetCredentialStateMain(std::string());
        co_await Until(stateArrived);
        AppleSignIn::Unsubscribe_onGetCredentialStateResultEventMain(result);
        AppleSignIn::Unsubscribe_onGetCredentialStateErrorEventMain(error);

        // 3. Sign in again unless the credential holds, or when no identity token for the back
        // end is kept from an earlier sign-in.
        if (!*authorized || AppleSignIn::GetIdentityTokenMain().empty())
        {
            // The quick login is tried first, and the full login follows only if it brings no
            // Apple-ID credential. A quick login that succeeds with a password credential
            // therefore also goes on to the full one.
            auto quickDone = std::make_shared<bool>(false);
            auto quickSucceeded = std::make_shared<bool>(false);
            const EventToken quickOk = AppleSignIn::Subscribe_onQuickLoginSuccessEventMain(
                [quickDone, quickSucceeded](const std::string&, AppleIdCredentialPtr i_AppleId, ApplePasswordCredentialPtr) {
                    // Only an Apple-ID credential carries an identity token for the back end.
                    *quickSucceeded = i_AppleId != nullptr;
                    *quickDone = true;
                });
            const EventToken quickFailed = AppleSignIn::Subscribe_onQuickLoginFailedEventMain([quickDone] { *quickDone = true; });
            AppleSignIn::QuickLoginMain();
            co_await Until(quickDone);
            AppleSignIn::Unsubscribe_onQuickLoginSuccessEventMain(quickOk);
            AppleSignIn::Unsubscribe_onQuickLoginFailedEventMain(quickFailed);
            if (!*quickSucceeded)
            {
                auto loginDone = std::make_shared<bool>(false);
                auto loginSucceeded = std::make_shared<bool>(false);
                const EventToken loginOk = AppleSignIn::Subscribe_onLoginSuccessEventMain(
                    [loginDone, loginSucceeded](const std::string&, AppleIdCredentialPtr) {
                        *loginSucceeded = true;
                        *loginDone = true;
                    });
                const EventToken loginFailed = AppleSignIn::Subscribe_onLoginFailedEventMain([loginDone] { *loginDone = true; });
                AppleSignIn::LoginMain();
                co_await Until(loginDone);
                AppleSignIn::Unsubscribe_onLoginSuccessEventMain(loginOk);
                AppleSignIn::Unsubscribe_onLoginFailedEventMain(loginFailed);
                if (!*loginSucceeded)
                {
                    // The run stops before step 11, so the stored kind of the last completed
                    // sign-in stays as it was.
                    Fail(i_OnFail, {"NEWERROR", "Apple", "LoginFailed"}, Localized(s_MessageErrorConnection));
                    co_return;
                }
            }
        }
    }

    // 4. The Facebook session: only the Facebook kind keeps a Facebook user logged in.
    if (!i_UseFacebook)
    {
        // Applies to Apple sign-ins as well as guests, so a Facebook session left from an earlier
        // sign-in does not carry over.
        if (FacebookManager::bIsLoggedInMain())
            FacebookManager::LogOutMain();
    }
    else
    {
        if (!FacebookManager::bIsLoggedInMain())
        {
            auto loginDone = std::make_shared<bool>(false);
            // The result object is ignored. Whether the login worked is read from the manager
            // after the wait, so a cancelled and a failed login take the same path.
            FacebookManager::LogInWithReadPermissionsMain(std::nullopt, [loginDone](std::shared_ptr<const FacebookLoginResult>) { *loginDone = true; });
            co_await Until(loginDone);
            if (!FacebookManager::bIsLoggedInMain())
            {
                Fail(i_OnFail, {"NEWERROR", "Facebook", "LoginFailed"}, Localized(s_MessageErrorConnection));
                co_return;
            }
        }

        // 5. The profile.
        auto profileDone = std::make_shared<bool>(false);
        FacebookManager::LoadUserDataMain([profileDone] { *profileDone = true; });
        co_await Until(profileDone);
        if (!FacebookManager::bUserDataLoadedMain())
        {
            // Without this the session would stay open with no profile loaded, and the next
            // Facebook attempt would skip its login step.
            FacebookManager::LogOutMain();
            Fail(i_OnFail, {"NEWERROR", "Facebook", "LoadDataFailed"}, Localized(s_MessageErrorConnection));
            co_return;
        }

        // 6. The picture; a failed download only loses the picture.
        const std::string pictureUrl = s_FacebookGraphBaseUrl + FacebookManager::userData_IdMain() + s_PictureQuery;
        auto pictureDone = std::make_shared<bool>(false);
        // A shared slot around a shared texture: the callback fills the inner pointer, and the
        // outer one keeps the slot alive for a late callback. The inner pointer stays null if the
        // download fails.
        auto picture = std::make_shared<std::shared_ptr<Texture>>();
        // When the dispatcher is not initialized no callback will come, so the flag is set by
        // hand; otherwise the wait below would never end.
        if (URLDispatcher::initializedMain())
            URLDispatcher::TextureCallMain(
                pictureUrl,
                [pictureDone, picture](std::shared_ptr<Texture> i_Texture) {
                    *picture = std::move(i_Texture);
                    *pictureDone = true;
                },
                [pictureDone](const std::string&) { *pictureDone = true; }, std::string());
        else
            *pictureDone = true;
        co_await Until(pictureDone);
        if (!*picture)
            Log::Info("Couldn't load profile image.");
        if (ksPlayerModule* player = Module<ksPlayerModule>())
        {
            // The address is stored even when the download failed; the icon is then set to null.
            player->SetPlayerIconUrl(pictureUrl);
            player->SetPlayerIcon(*picture);
        }
    }

    // 7. The back-end logins, never creating an account.
    struct LoginError
    {
        std::string kind;
        int code = 0;
        std::string codeName;
    };
    // Empty means that no login has failed so far. The first real error fills it, and the logins
    // after that are skipped.
    std::optional<LoginError> loginError;
    // An unknown account is not an error here. Code 1001 leaves loginError empty and lets the next
    // login try, while 1002, or code 0 from a missing error object, fills it and ends the run
    // below.
    const auto check = [&loginError](const std::string& i_Kind, const Answer& i_Answer) {
        if (!i_Answer.succeeded && i_Answer.code != kAccountNotFound)
            loginError = LoginError{i_Kind, i_Answer.code, i_Answer.codeName};
    };
    if (i_UseApple)
    {
        auto answer = NewAnswer();
        PlayFabManager::LoginWithIOSDeviceIdMain(AppleSignIn::GetUserIdMain(), "", "", AppleSignIn::GetIdentityTokenMain(), false,
                                                 Succeeded(answer), Failed(answer));
        co_await Until(answer);
        check("Apple", *answer);
        loggedIntoExistingApple = answer->succeeded;
    }
    if (!loginError && i_UseFacebook)
    {
        auto answer = NewAnswer();
        PlayFabManager::LoginWithFacebookMain(FacebookManager::accessTokenMain(), false, Succeeded(answer), Failed(answer));
        co_await Until(answer);
        check("Facebook", *answer);
        loggedIntoExistingFacebook = answer->succeeded;
    }
    // Reached by guests, and by Apple or Facebook users whose social account is not known to the
    // back end. For the latter it finds the account of this device, which step 8 then ties to the
    // social account. If this is not found either, the client stays logged out and the player
    // counts as new.
    if (!loginError && !PlayFabManager::isClientLoggedInMain())
    {
        auto answer = NewAnswer();
        if (loginWithCustomId)
            PlayFabManager::LoginWithCustomIdMain(customId, false, Succeeded(answer), Failed(answer));
        else
            PlayFabManager::LoginWithAndroidDeviceIdMain(customId, false, Succeeded(answer), Failed(answer));
        co_await Until(answer);
        check("Guest", *answer);
        if (answer->succeeded)
        {
            // The account in use is now the one found through the device, so both flags must be
            // false for step 8 to make the link.
            loggedIntoExistingApple = false;
            loggedIntoExistingFacebook = false;
        }
    }
    if (loginError)
    {
        // A ban gets its own text. For a guest the digest is added, for example " (ServerId:
        // 0123456789ab)", which is the same value as in the log line at the start.
        if (loginError->code == kAccountBanned)
        {
            std::string message = Localized(s_MessageErrorBanned);
            if (loginError->kind == "Guest")
                message += " (ServerId: " + guestDigest + ")";
            Fail(i_OnFail, {"NEWERROR", "Login", loginError->kind, "AccountBanned"}, message);
        }
        else
            Fail(i_OnFail, {"NEWERROR", "Login", loginError->kind, "Failed", loginError->codeName}, Localized(s_MessageErrorConnection));
        co_return;
    }

    // With no account found there is nothing to link, unlink or report on, so a new player goes
    // straight to step 11.
    if (PlayFabManager::isClientLoggedInMain())
    {
        // 8. Tie the social accounts to the account that was found.
        if (i_UseApple && !loggedIntoExistingApple)
        {
            auto answer = NewAnswer();
            PlayFabManager::LinkIOSDeviceIdMain(AppleSignIn::GetUserIdMain(), "", "", AppleSignIn::GetIdentityTokenMain(), true,
                                                Succeeded(answer), Failed(answer));
            co_await Until(answer);
            if (!answer->succeeded && answer->code != kAccountAlreadyLinked)
            {
                Fail(i_OnFail, {"NEWERROR", "Login", "Apple", "LinkFailed", answer->codeName}, Localized(s_MessageErrorConnection));
                co_return;
            }
            // True only if the link was made in this run; an already linked account passes the
            // test above but leaves this false. The flag later picks the analytics event and is
            // stored in the login module.
            linkedApple = answer->succeeded;
        }
        if (i_UseFacebook && !loggedIntoExistingFacebook)
        {
            auto answer = NewAnswer();
            PlayFabManager::LinkFacebookAccountMain(FacebookManager::accessTokenMain(), true, Succeeded(answer), Failed(answer));
            co_await Until(answer);
            if (!answer->succeeded && answer->code != kAccountAlreadyLinked)
            {
                Fail(i_OnFail, {"NEWERROR", "Login", "Facebook", "LinkFailed", answer->codeName}, Localized(s_MessageErrorConnection));
                co_return;
            }
            linkedFacebook = answer->succeeded;
        }

        // 9. A social account takes the device's guest identity off the account; a guest takes
        // Facebook off.
        if (i_UseFacebook || i_UseApple)
        {
            const std::string kind = i_UseFacebook ? "Facebook" : "Apple";
            auto answer = NewAnswer();
            if (loginWithCustomId)
                PlayFabManager::UnlinkCustomIdMain(customId, Succeeded(answer), Failed(answer));
            else
                PlayFabManager::UnlinkAndroidDeviceIdMain(customId, Succeeded(answer), Failed(answer));
            co_await Until(answer);
            // Has to match the unlink call made above: 1185 for a custom id, 1120 for an Android
            // id. A repeated social sign-in shows why it is accepted: the first one already
            // removed the device identity, so the second finds nothing to remove and must still go
            // on.
            const int accepted = loginWithCustomId ? kCustomIdNotLinked : kDeviceNotLinked;
            if (!answer->succeeded && answer->code != accepted)
            {
                Fail(i_OnFail, {"NEWERROR", "Login", kind, "UnlinkFailed", loginWithCustomId ? "CustomId" : "AndroidId"},
                     Localized(s_MessageErrorConnection));
                co_return;
            }
        }
        else
        {
            auto answer = NewAnswer();
            PlayFabManager::UnlinkFacebookAccountMain(Succeeded(answer), Failed(answer));
            co_await Until(answer);
            // A plain guest account never had Facebook on it and answers 1014, which counts as
            // done.
            if (!answer->succeeded && answer->code != kAccountNotLinked)
            {
                Fail(i_OnFail, {"NEWERROR", "Login", "Guest", "UnlinkFailed", "Facebook"}, Localized(s_MessageErrorConnection));
                co_return;
            }
        }

        // 10. The device report; whatever it answers, the sign-in goes on.
        auto reported = std::make_shared<bool>(false);
        // Both callbacks set the same flag, so an error ends the wait just as a success does.
        ksPlayFabManager::ExecuteCloudScriptMain(
            s_CloudFunction_UploadDeviceAndOSInfo, BuildDeviceReport(customId, i_UseApple, i_UseFacebook),
            [reported](const nlohmann::json&) { *reported = true; }, [reported](const BackendError*) { *reported = true; }, std::string());
        co_await Until(reported);
    }

    // 11. The kind of this sign-in starts the next one.
    GameSettings::SetIntMain(Settings::s_LoginWithApple, i_UseApple ? 1 : 0);
    GameSettings::SetIntMain(Settings::s_LoginWithFacebook, i_UseFacebook ? 1 : 0);

    // Read once, so the user setup, the new-user flag and the choice of ad unit below all rest on
    // the same answer.
    const bool loggedIn = PlayFabManager::isClientLoggedInMain();
    // 12. A returning player.
    if (loggedIn)
    {
        ksPlayerUtils::SetupUser(false);
        // The longer event marks a link made in this run. A player without an account sends no
        // LOGIN event here.
        if (i_UseFacebook)
            GA::NewDesignEventMain(linkedFacebook ? DesignEventParts{"LOGIN", "Existing", "Facebook", "LinkFB"}
                                                  : DesignEventParts{"LOGIN", "Existing", "Facebook"});
        else if (!i_UseApple)
            GA::NewDesignEventMain({"LOGIN", "Existing", "Guest"});
        else
            GA::NewDesignEventMain(linkedApple ? DesignEventParts{"LOGIN", "Existing", "Apple", "LinkApple"}
                                               : DesignEventParts{"LOGIN", "Existing", "Apple"});
    }

    // 13. The login facts for the later scenes.
    if (ksUserLoginModule* login = Module<ksUserLoginModule>())
    {
        login->SetIsFacebookUser(i_UseFacebook);
        login->SetIsAppleUser(i_UseApple);
        // New means that none of the logins found an account, not that one was created; this run
        // creates none.
        login->SetIsNewUser(!loggedIn);
        login->SetIsGuestUser(!i_UseFacebook && !i_UseApple);
        login->SetFacebookLinkedToGuest(linkedFacebook);
        login->SetAppleLinkedToGuest(linkedApple);
    }

    // 14. The start interstitial, when one is loaded.
    const std::string unit = loggedIn ? s_AdUnit_Start : s_AdUnit_StartTut;
    // Returning and new players have separate ad units. When the unit has no ad ready, the music
    // is not paused and the run completes at once.
    if (GoogleMobileAd::IsInterstitialAdAvailableMain(unit))
    {
        MusicPlayer::PauseMain();
        auto closed = std::make_shared<bool>(false);
        // The event carries the name of the ad that closed, so the closing of another unit's ad
        // does not end this wait. The handler is in place before the ad is shown.
        const EventToken token = GoogleMobileAd::Subscribe_onInterstitialAdClosedEventMain([closed, unit](const std::string& i_Name, const std::string&) {
            if (i_Name == unit)
                *closed = true;
        });
        GoogleMobileAd::ShowInterstitialAdMain(unit);
        // Bounds the wait, so a close event that never arrives delays the sign-in but cannot hold
        // it up for good.
        const double giveUpAt = Engine::Get().realtimeSinceStartup() + s_InterstitialTimeout;
        co_await UntilOrRealtime(closed, giveUpAt);
        GoogleMobileAd::Unsubscribe_onInterstitialAdClosedEventMain(token);
        // The ad is counted only when its closing was seen; after a timeout neither event is sent.
        if (*closed)
        {
            AdjustHelper::NewSimpleEventMain("ADS_Vid", "");
            FacebookManager::LogAppEventMain("ADS_Vid", nullptr);
        }
        else
            Log::Warning("The start interstitial did not close; going on without it.");
        // Runs after a close and after a timeout alike, to pair with the pause above.
        MusicPlayer::UnPauseMain();
    }

    // 15. Done.
    if (i_OnComplete)
        i_OnComplete();
}
