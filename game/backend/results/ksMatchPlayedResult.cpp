/*
 * Reads the outcome of a match into one record: rewards, level progress, statistic totals,
 * unlocked achievements and an optional wheel spin. The five totals pass through a stricter reader
 * than the other numbers, and its exception makes the shared builder discard the whole record. The
 * remaining methods combine or look up what was read.
 */
#include "game/backend/results/ksMatchPlayedResult.h"

#include "base/Invariant.h"
#include "game/backend/results/ksAchievementListReader.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

#include <cstdint>
#include <stdexcept>

namespace
{
// A statistic total that replaces the player's own: it must be there and be a number.
int ReadStatistic(const nlohmann::json& i_Answer, const char* i_Key)
{
    const auto found = i_Answer.find(i_Key);
    // The total has to be a JSON text that parses as an integer: "12" is accepted, while the bare
    // number 12, "abc" or a missing key throws.
    if (found == i_Answer.end() || !found->is_string() || !Invariant::ParseInt(found->get_ref<const std::string&>()))
        throw std::runtime_error(std::string("the answer carries no statistic \"") + i_Key + "\"");
    return ksPlayFabUtils::ReadInt(&i_Answer, i_Key);
}
}

std::optional<ksMatchPlayedResult> ksMatchPlayedResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksMatchPlayedResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksMatchPlayedResult result;
        result.m_EquippedWeapon = PlayFabUtils::GetString(&i_Answer, "equippedWeapon");
        result.m_RewardCoins = ksPlayFabUtils::ReadInt(&i_Answer, "rewardCoins");
        result.m_XpGained = ksPlayFabUtils::ReadInt(&i_Answer, "xpGained");
        result.m_LevelUp = ksPlayFabUtils::ReadInt(&i_Answer, "levelUp");
        result.m_Level = ksPlayFabUtils::ReadInt(&i_Answer, "level");
        result.m_LevelUpRewardCoins = ksPlayFabUtils::ReadInt(&i_Answer, "coins_levelUp");
        result.m_LevelUpRewardBucks = ksPlayFabUtils::ReadInt(&i_Answer, "bucks_levelUp");
        result.m_WeaponMaintenance = ksPlayFabUtils::ReadInt(&i_Answer, "weaponMaintenance");
        // A single bad total costs the rewards above as well, since the record is returned only
        // after every read has succeeded.
        result.m_MatchPlayed = ReadStatistic(i_Answer, "matchPlayed");
        result.m_MatchWon = ReadStatistic(i_Answer, "matchWon");
        result.m_PerfectHit = ReadStatistic(i_Answer, "perfectHit");
        result.m_TargetHit = ReadStatistic(i_Answer, "targetHit");
        result.m_Shots = ReadStatistic(i_Answer, "totalShots");
        ksAchievementListReader::Append(PlayFabUtils::ReadJsonArray(&i_Answer, "Achievements"), result.m_UnlockedAchievements);
        // The wheel has its own builder, and its optional result is stored as it comes, so check
        // wheelResult() before using it.
        result.m_WheelResult = ksFortuneWheelResult::Build(PlayFabUtils::ReadJsonArray(&i_Answer, "spinResult"));
        return result;
    });
}

// For example, 120 match coins and 50 level-up coins give 170, and 2147483647 plus 1 gives
// -2147483648.
int ksMatchPlayedResult::totalRewardCoins() const
{
    // A 32-bit sum that wraps rather than overflows.
    return static_cast<int>(static_cast<uint32_t>(m_RewardCoins) + static_cast<uint32_t>(m_LevelUpRewardCoins));
}

std::string ksMatchPlayedResult::GetUnlockedAchievement(int i_Index) const
{
    // Also covers an empty list, where even index 0 is out of range.
    if (i_Index < 0 || i_Index >= unlockedAchievementCount())
        return {};
    return m_UnlockedAchievements[static_cast<size_t>(i_Index)];
}
