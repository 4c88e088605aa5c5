#pragma once
#include "engine/routine/Coroutine.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// Signs the player in to the back end as a guest, a Facebook user or an Apple user: the social
// session first, then the back-end logins (never creating an account), the links and unlinks
// that tie the social account and this device's guest identity together, the device report,
// the remembered login kind, the login facts for the later scenes and the start interstitial.
// The run ends in its completion callback whether or not an account was found (the login flow
// then looks at whether the back-end client is logged in), or in its failure callback.
class ksSignIn
{
public:
    using OnComplete = std::function<void()>;
    // Title and message, both already localised.
    using OnFail = std::function<void(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage)>;

    static inline const std::string s_AdUnit_Start = "Int_Start";
    static inline const std::string s_AdUnit_StartTut = "Int_StartTut";
    static inline const std::string s_CloudFunction_UploadDeviceAndOSInfo = "UploadDeviceAndOSInfo";
    static inline const std::string s_PictureQuery = "/picture?type=large&height=200&width=200";
    // Where Facebook profile pictures come from: the Graph API's address, followed by the user
    // id. A setting: the game without the real Facebook points it at its own back end.
    static inline std::string s_FacebookGraphBaseUrl = "https://graph.facebook.com/";
    // The ad adapter tells only of an ad that was shown being closed: an interstitial that is
    // not closed within this many seconds of real time (one that could not show after all)
    // lets the sign-in go on.
    static inline double s_InterstitialTimeout = 60.0;

    // The run itself, stepped once per frame on the owner it is started on.
    static Coroutine Login_Routine(bool i_UseApple, bool i_UseFacebook, OnComplete i_OnComplete, OnFail i_OnFail);

    // The payload of "UploadDeviceAndOSInfo" for this device and login kind.
    static nlohmann::json BuildDeviceReport(const std::string& i_CustomId, bool i_UseApple, bool i_UseFacebook);
    // "Facebook" when Facebook is used, else "Apple" when Apple is, else "Guest".
    static std::string LoginType(bool i_UseApple, bool i_UseFacebook);
    // The guest id is a credential (whoever knows it logs in as that guest), so logs and
    // dialogs show only the first 12 hexadecimal digits of its SHA-256.
    static std::string GuestIdDigest(const std::string& i_CustomId);
};
