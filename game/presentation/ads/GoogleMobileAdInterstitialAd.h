#pragma once
#include "game/presentation/ads/GoogleMobileAdUnit.h"

// One interstitial ad unit: loads and shows; it never reports a reward.
class GoogleMobileAdInterstitialAd : public GoogleMobileAdUnit<InterstitialAd>
{
public:
    GoogleMobileAdInterstitialAd(std::string i_Name, std::string i_AdUnitId);
    void Show();
};
