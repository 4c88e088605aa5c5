/*
 * Holds fixed ad unit ids, with the sample ids chosen by build platform when the statics are
 * initialised. GoogleMobileAdConfig hands them out as test ids and uses the marker when no id
 * fits.
 */
#pragma once
#include "game/core/device/PlatformUtility.h"

#include <string>

// The ad network's published sample units, and the id of a unit on an unexpected platform.
class GoogleMobileAdUnitId
{
public:
    // Must stay above the two test ids: they may copy it, and these statics are initialised in the
    // order they are defined.
    static inline const std::string invalid = "unexpected_platform";
    static inline const std::string test_RewardedVideo = PlatformUtility::IsIPhoneBuild() ? "ca-app-pub-3940256099942544/1712485313"
                                                         : PlatformUtility::IsAndroidBuild() ? "ca-app-pub-3940256099942544/5224354917"
                                                                                             : invalid;
    static inline const std::string test_Interstitial = PlatformUtility::IsIPhoneBuild() ? "ca-app-pub-3940256099942544/4411468910"
                                                        : PlatformUtility::IsAndroidBuild() ? "ca-app-pub-3940256099942544/1033173712"
                                                                                            : invalid;
};
