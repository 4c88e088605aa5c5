#pragma once
#include "game/presentation/ads/GoogleMobileAdUnit.h"

// One rewarded ad unit: loads, shows with a reward callback, reports the reward.
class GoogleMobileAdRewardedAd : public GoogleMobileAdUnit<RewardedAd>
{
public:
    GoogleMobileAdRewardedAd(std::string i_Name, std::string i_AdUnitId);
    void Show();
};
