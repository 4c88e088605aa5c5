#pragma once
#include "game/gamedata/constants/ReleaseSettings.h"

#include <string>

namespace Kestrune
{
// The game's pages in the two app stores and the publisher's pages, from the release settings.
class ExternalUrl
{
public:
    static const std::string& androidAppUrl() { return ReleaseSettings::Get("ExternalUrl", "android_app_url"); }
    static const std::string& iOSAppUrl() { return ReleaseSettings::Get("ExternalUrl", "ios_app_url"); }
    // The publisher's privacy policy, opened from the options.
    static const std::string& privacyPolicyUrl() { return ReleaseSettings::Get("ExternalUrl", "privacy_policy_url"); }
    // The page the rating question opens: the Android one.
    static const std::string& GetAppUrl() { return androidAppUrl(); }
};
}
