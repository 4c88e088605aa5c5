/*
 * Turns a league's reward zones into consecutive bands of 0-based places and finds a player's band
 * among them. BuildRewardLevels chooses fixed or percentage zones by league size, walks them from
 * the first place on, and for each works out one player's share of both pools, which it then holds
 * to limits derived from the buy-in. FindCurrentRewardLevel searches such a list; its result
 * points into the list and is valid only while the list stays unchanged.
 */
#include "game/screens/ranking/PremiumTournamentRewardUtils.h"

#include "game/gamedata/tournaments/PremiumTournamentUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kestrune
{
namespace
{
// A prize is shown as a 32-bit amount: a configuration with huge multipliers or buy-ins
// saturates instead of wrapping round to a negative prize.
int32_t Saturate(double i_Value)
{
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined, so
    // it is answered with 0 beforehand.
    if (std::isnan(i_Value))
        return 0;
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(i_Value, low, high));
}

int32_t FloorOf(float i_Value) { return Saturate(std::floor(static_cast<double>(i_Value))); }
int32_t FloorOf(double i_Value) { return Saturate(std::floor(i_Value)); }

// A zone's share of the pool, split between its n players, in single precision as the
// configuration's fractions are.
int32_t Share(float i_Percentage, int64_t i_Players, int32_t i_Pool)
{
    // A share of 0.5 in a pool of 1000 split between 4 players gives 125 each.
    return FloorOf(i_Percentage / static_cast<float>(i_Players) * static_cast<float>(i_Pool));
}
}

std::vector<ksPremiumTournamentRewardLevel> PremiumTournamentRewardUtils::BuildRewardLevels(const ksTDPremiumTournamentEvent* i_Event,
                                                                                            const ksTDPremiumTournamentEventLeague* i_League)
{
    std::vector<ksPremiumTournamentRewardLevel> levels;
    if (!i_Event || !i_League)
        return levels;
    const ksTDPremiumTournamentEventRewardConfig& reward = i_Event->reward();
    const int32_t players = i_League->competitors() > 1 ? i_League->competitors() : 1;
    const int32_t coinsBuyIn = i_League->coinsBuyIn();
    const int32_t bucksBuyIn = i_League->bucksBuyIn();
    int32_t coinsPool = 0, bucksPool = 0;
    PremiumTournamentUtils::GetRewardPool(&reward, players, coinsBuyIn, bucksBuyIn, coinsPool, bucksPool);
    if (coinsPool <= 0 && bucksPool <= 0)
        return levels;
    // The threshold itself still belongs to the fixed zones: at 50, a league of 50 uses player
    // counts and one of 51 uses fractions of the league.
    const bool percentage = players > reward.fixedToPercentageThreshold();
    const int zoneCount = percentage ? reward.rewardPercentageZoneCount() : reward.rewardFixedZoneCount();
    const int64_t last = players - 1;
    int64_t first = 0;
    for (int i = 1; i <= zoneCount; ++i)
    {
        const ksTDPremiumTournamentEventRewardZone* zone = nullptr;
        int64_t n = 0;
        if (percentage)
        {
            const ksTDPremiumTournamentEventRewardPercentageZone* z = reward.GetPercentageFixedZone(i - 1);
            zone = z;
            n = z ? static_cast<int64_t>(std::floor(z->playerPercentage() * static_cast<float>(players))) : 0;
        }
        else
        {
            const ksTDPremiumTournamentEventRewardFixedZone* z = reward.GetRewardFixedZone(i - 1);
            zone = z;
            n = z ? z->playerCount() : 0;
        }
        // A percentage zone can round down to nobody, as 0.05 of 10 players does. It is skipped
        // without moving first, so the next zone starts at the same place.
        if (!zone || n < 1)
            continue;
        // With 10 players and zones of 1, 3 and 20 the bands are 0..0, 1..3 and 4..9: the third
        // would end at 23, past the last place 9, and is cut there.
        const int64_t end = first + n - 1;
        const bool stop = end >= last;
        // The final zone always reaches the last place, whatever its own size.
        const int64_t bandLast = i == zoneCount ? last : std::min(end, last);
        int32_t coins = Share(zone->coinsPercentage(), n, coinsPool);
        int32_t bucks = Share(zone->bucksPercentage(), n, bucksPool);
        if (players == 1)
        {
            // A lone competitor gets the buy-in back.
            coins = std::max(coins, coinsBuyIn);
            bucks = std::max(bucks, bucksBuyIn);
        }
        else
        {
            // A minimum multiplier of 1.5 on a buy-in of 75 lifts smaller shares to floor(112.5) =
            // 112.
            coins = std::max(coins, FloorOf(static_cast<double>(zone->minBuyInMultiplier()) * coinsBuyIn));
            bucks = std::max(bucks, FloorOf(static_cast<double>(zone->minBuyInMultiplier()) * bucksBuyIn));
            // The upper limit wins over the lower one.
            if (zone->maxBuyInMultiplier() > 0)
            {
                // A multiplier of 0 or less sets no limit. A positive one also brings the prize
                // down to 0 in a currency that has no buy-in.
                coins = std::min(coins, FloorOf(static_cast<double>(zone->maxBuyInMultiplier()) * coinsBuyIn));
                bucks = std::min(bucks, FloorOf(static_cast<double>(zone->maxBuyInMultiplier()) * bucksBuyIn));
            }
        }
        ksPremiumTournamentRewardLevel& level = levels.emplace_back();
        level.SetId(zone->zoneId());
        level.SetMinPosition(static_cast<int32_t>(first));
        level.SetMaxPosition(static_cast<int32_t>(bandLast));
        level.SetCoins(coins);
        level.SetBucks(bucks);
        first = bandLast + 1;
        if (stop)
            break;
    }
    return levels;
}

const ksPremiumTournamentRewardLevel* PremiumTournamentRewardUtils::FindCurrentRewardLevel(const std::vector<ksPremiumTournamentRewardLevel>& i_Levels,
                                                                                           const ksTDPremiumTournamentEventLeague* i_League,
                                                                                           bool i_HasEntry, int i_Value, int i_Position)
{
    if (!i_HasEntry)
        return nullptr;
    if (i_Value < 1)
    {
        // The league is tested first, so competitors() below is reached only when there is a
        // league.
        const bool buyIn = i_League && (i_League->bucksBuyIn() >= 1 || i_League->coinsBuyIn() >= 1);
        return buyIn && i_League->competitors() <= 1 && !i_Levels.empty() ? &i_Levels.front() : nullptr;
    }
    const ksPremiumTournamentRewardLevel* current = nullptr;
    // Both ends belong to a band, and the bands from BuildRewardLevels do not overlap, so at most
    // one of them matches.
    for (const ksPremiumTournamentRewardLevel& level : i_Levels)
        if (level.minPosition() <= i_Position && i_Position <= level.maxPosition())
            current = &level;
    return current;
}
}
