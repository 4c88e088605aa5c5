/*
 * Shows a loaded rewarded ad and turns the SDK's reward callback into the unit's reward event;
 * without a showable ad, Show does nothing.
 */
#include "game/presentation/ads/GoogleMobileAdRewardedAd.h"

GoogleMobileAdRewardedAd::GoogleMobileAdRewardedAd(std::string i_Name, std::string i_AdUnitId)
    : GoogleMobileAdUnit(std::move(i_Name), std::move(i_AdUnitId), "Rewarded ad failed to load an ad with error : ")
{
}

void GoogleMobileAdRewardedAd::Show()
{
    std::shared_ptr<RewardedAd> ad = ShowableAd();
    if (!ad)
        return;
    // The callback may outlive this wrapper, so it captures the state weakly instead of this.
    ad->Show([weak = weakState()](const AdReward&) {
        if (auto state = weak.lock())
            state->Notice(&State::onUserEarnedReward);
    });
}
