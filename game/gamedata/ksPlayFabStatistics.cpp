/*
 * Carries the player's statistics between the back end and the local copy, and turns earned
 * experience into levels. A download ends in ParseStatistics, which goes through the setters, so
 * listeners hear of each known value; Save sends the fields back under the same names. AddXp takes
 * its level costs from the main title data, so that data should be read first: without a level
 * table every level costs one point.
 */
#include "game/gamedata/ksPlayFabStatistics.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabData.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/PlayerLevel.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace
{
// AddXp sums in 64 bits and returns through here, so a total past 2147483647 stops at that limit
// instead of wrapping negative.
int32_t ClampToInt32(int64_t i_Value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(i_Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The highest level the experience table names; nothing without a table.
std::optional<int64_t> HighestTableLevel()
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData)
        return std::nullopt;
    std::optional<int64_t> highest;
    // Takes the maximum over the rows, so their order does not matter: levels 1, 3, 2 give 3. A
    // table without rows leaves the result absent.
    for (int i = 0; i < titleData->playerLevels().levelCount(); ++i)
        highest = std::max<int64_t>(highest.value_or(std::numeric_limits<int64_t>::min()), titleData->playerLevels().GetLevelByIndex(i)->level());
    return highest;
}
}

void ksPlayFabStatistics::RefreshData(SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    // The callback gets only a weak copy, so expired() turns true once this object is destroyed;
    // the answer then touches neither it nor i_OnSuccess.
    std::weak_ptr<bool> alive = m_Alive;
    PlayFabData::GetPlayerStatisticsMain(
        std::nullopt,
        [this, alive, onSuccess = std::move(i_OnSuccess)](const std::vector<PlayFabStatistic>& i_Statistics) {
            if (alive.expired())
                return;
            ParseStatistics(&i_Statistics);
            if (onSuccess)
                onSuccess();
        },
        [onFail = std::move(i_OnFail)](const BackendError* i_Error) {
            if (onFail)
                onFail(i_Error);
        },
        true);
}

void ksPlayFabStatistics::ParseStatistics(const std::vector<PlayFabStatistic>* i_Statistics)
{
    if (!i_Statistics)
        return;
    // Applied in list order: a repeated name ends with its last value, and a statistic the list
    // lacks keeps its old one.
    for (const PlayFabStatistic& statistic : *i_Statistics)
    {
        const std::string& name = statistic.name();
        if (name == s_GlobalChartPoint)
            SetGlobalChartPoints(statistic.value());
        else if (name == s_Level)
            SetLevel(statistic.value());
        else if (name == s_MatchPlayed)
            SetMatchPlayed(statistic.value());
        else if (name == s_MatchWon)
            SetMatchWon(statistic.value());
        else if (name == s_PerfectHit)
            SetPerfectHit(statistic.value());
        else if (name == s_TargetHit)
            SetTargetHit(statistic.value());
        else if (name == s_TotalShot)
            SetTotalShot(statistic.value());
        else if (name == s_XpPoint)
            SetXpPoints(statistic.value());
    }
}

std::map<std::string, int32_t> ksPlayFabStatistics::SerializeData() const
{
    return {
        {s_GlobalChartPoint, m_GlobalChartPoints}, {s_Level, m_Level},         {s_MatchPlayed, m_MatchPlayed}, {s_MatchWon, m_MatchWon},
        {s_PerfectHit, m_PerfectHit},              {s_TargetHit, m_TargetHit}, {s_TotalShot, m_TotalShot},     {s_XpPoint, m_XpPoints},
    };
}

void ksPlayFabStatistics::Save(SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    std::weak_ptr<bool> alive = m_Alive;
    PlayFabData::UpdatePlayerStatisticsMain(
        SerializeData(),
        [this, alive, onSuccess = std::move(i_OnSuccess)] {
            if (!alive.expired())
                m_OnSavedEvent.Raise();
            if (onSuccess)
                onSuccess();
        },
        [onFail = std::move(i_OnFail)](const BackendError* i_Error) {
            if (onFail)
                onFail(i_Error);
        });
}

void ksPlayFabStatistics::AddXp(int32_t i_Xp)
{
    if (i_Xp < 1)
        return;
    // Wide arithmetic: stored values come from outside and sums must not overflow.
    int64_t gain = i_Xp;
    int64_t level = m_Level;
    int64_t points = m_XpPoints;
    int64_t newPoints = 0;
    const std::optional<int64_t> highest = HighestTableLevel();
    for (;;)
    {
        if (!highest || level + 1 > *highest)
        {
            // Past the table every level costs one point: the first takes what the held
            // points leave of it, each further one a point of the rest.
            if (gain < 1 - points)
            {
                newPoints = points + gain;
                break;
            }
            // At top level 50 with 0 points, a gain of 3 pays 1 for the first level and 2 for the
            // rest, giving level 53.
            gain -= 1 - points;
            level += 1 + gain;
            newPoints = 0;
            break;
        }
        const int64_t need = Kestrune::PlayerLevel::ComputeNextLevelXp(ClampToInt32(level));
        if (gain < need - points)
        {
            newPoints = points + gain;
            break;
        }
        // With 80 points held and a need of 100, a gain of 50 pays 20 here and carries 30 into the
        // next level.
        gain -= need - points;
        ++level;
        points = 0;
        if (gain <= 0)
        {
            newPoints = 0;
            break;
        }
    }
    // Experience is set before the level, so a listener of the experience event still reads the
    // old level().
    SetXpPoints(ClampToInt32(newPoints));
    SetLevel(ClampToInt32(level));
}
