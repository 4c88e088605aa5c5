/*
 * Shows a loaded interstitial through the shared unit wrapper, and does nothing when no ad is held
 * or the SDK refuses to show it.
 */
#include "game/presentation/ads/GoogleMobileAdInterstitialAd.h"

GoogleMobileAdInterstitialAd::GoogleMobileAdInterstitialAd(std::string i_Name, std::string i_AdUnitId)
    : GoogleMobileAdUnit(std::move(i_Name), std::move(i_AdUnitId), "Intersitial ad failed to load an ad with error : ")
{
}

void GoogleMobileAdInterstitialAd::Show()
{
    if (std::shared_ptr<InterstitialAd> ad = ShowableAd())
        ad->Show();
}
