/*
 * Computes the paid-out share for both currencies with one shared helper.
 */
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRewardConfig.h"

#include "game/core/math/MathUtils.h"

#include <algorithm>

namespace
{
float GiveBackFactor(int32_t i_Competitors, float i_Flat, float i_Min, float i_Max, int32_t i_MinCount, int32_t i_MaxCount)
{
    // A maximum count of 0 means no sliding range, and equal counts would make a range of zero
    // width.
    if (i_MaxCount == 0 || i_MaxCount == i_MinCount)
        return i_Flat;
    // A negative count is taken as 0. With factors 0.5 to 0.9 over 10 to 50 competitors, 30 gives
    // p = 0.5 and a share of 0.7.
    const float p = MathUtils::GetClampedPercentage(static_cast<float>(std::max(i_Competitors, 0)), static_cast<float>(i_MinCount),
                                                    static_cast<float>(i_MaxCount));
    return i_Min + (i_Max - i_Min) * p;
}
}

float ksTDPremiumTournamentEventRewardConfig::GetCoinsGiveBackFactor(int32_t i_Competitors) const
{
    return GiveBackFactor(i_Competitors, m_CoinsGiveBackFactor, m_MinCoinsGiveBackFactor, m_MaxCoinsGiveBackFactor,
                          m_MinCoinsGiveBackFactorCompetitors, m_MaxCoinsGiveBackFactorCompetitors);
}

float ksTDPremiumTournamentEventRewardConfig::GetBucksGiveBackFactor(int32_t i_Competitors) const
{
    return GiveBackFactor(i_Competitors, m_BucksGiveBackFactor, m_MinBucksGiveBackFactor, m_MaxBucksGiveBackFactor,
                          m_MinBucksGiveBackFactorCompetitors, m_MaxBucksGiveBackFactorCompetitors);
}
