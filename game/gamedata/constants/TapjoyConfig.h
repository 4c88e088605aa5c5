#pragma once
#include "game/gamedata/constants/ReleaseSettings.h"

#include <string>

namespace Kestrune
{
// The offer-wall SDK keys per build kind and platform, from the release settings.
class TapjoyConfig
{
public:
    static const std::string& debugAndroidSdkKey() { return ReleaseSettings::Get("Tapjoy", "debug_android_sdk_key"); }
    static const std::string& debugIOSSdkKey() { return ReleaseSettings::Get("Tapjoy", "debug_ios_sdk_key"); }
    static const std::string& liveAndroidSdkKey() { return ReleaseSettings::Get("Tapjoy", "live_android_sdk_key"); }
    static const std::string& liveIOSSdkKey() { return ReleaseSettings::Get("Tapjoy", "live_ios_sdk_key"); }
    // The key this build uses: the live Android one.
    static const std::string& sdkKey() { return liveAndroidSdkKey(); }
};
}
