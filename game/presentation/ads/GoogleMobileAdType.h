/*
 * Numbers the ad formats with explicit values, so reordering the entries changes nothing.
 */
#pragma once

enum class GoogleMobileAdType
{
    Banner = 0,
    Interstitial = 1,
    Video = 2,
    RewardedVideo = 3,
};
