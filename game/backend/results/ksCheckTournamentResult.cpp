/*
 * Turns the JSON answer of the older tournament check into a ksCheckTournamentResult.
 * ksResultRecordUtils::Build gets the raw answer and a lambda that fills the record: the code, the
 * time left, the current standing and the prize bands are read in each case, the
 * completed-tournament fields only for certain codes. Each prize band goes through BuildFromJson
 * and then AddTournamentRewardLevel, which drops an empty optional.
 */
#include "game/backend/results/ksCheckTournamentResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

#include <cstdint>

std::optional<ksCheckTournamentResult> ksCheckTournamentResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCheckTournamentResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCheckTournamentResult result;
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        // Wraps like the 32-bit sum it is rather than overflowing.
        result.m_RemainingSeconds = static_cast<int>(
            static_cast<uint32_t>(ksPlayFabUtils::ReadInt(&i_Answer, "remaining_seconds")) + s_TournamentDuration_Tolerance);
        result.m_CurrentTournamentPlayerPosition = ksPlayFabUtils::ReadInt(&i_Answer, "current_player_position");
        result.m_CurrentTournamentPlayerStatisticValue = ksPlayFabUtils::ReadInt(&i_Answer, "current_player_stat_value");
        // A null pointer leaves the band list empty. Elements that are not objects are passed
        // over, so list and JSON indexes can differ: of [band, 7, band] the second band lands at
        // index 1.
        if (const nlohmann::json* rewards = PlayFabUtils::ReadJsonArray(&i_Answer, "rewards"))
            for (const nlohmann::json& element : *rewards)
                if (element.is_object())
                    result.AddTournamentRewardLevel(BuildFromJson(&element));
        // Comparing an optional with a literal is false for nullopt, so an answer without a code
        // text takes neither branch below.
        const bool reward = result.m_Code == "tournament_completed_reward";
        // These three codes share the completed-tournament keys. For another code the fields keep
        // their defaults: name "", value 0 and position -1.
        if (reward || result.m_Code == "tournament_completed_not_reward" || result.m_Code == "tournament_not_joined")
        {
            result.m_CompletedTournamentStatisticName = PlayFabUtils::GetString(&i_Answer, "completed_statistic_checked");
            result.m_CompletedTournamentPlayerStatisticValue = ksPlayFabUtils::ReadInt(&i_Answer, "completed_player_stat_value");
            result.m_CompletedTournamentPlayerPosition = ksPlayFabUtils::ReadInt(&i_Answer, "completed_player_position");
        }
        // Only the rewarded code brings a prize; after "tournament_completed_not_reward" the level
        // id stays "" and coins and bucks stay 0.
        if (reward)
        {
            result.m_CompletedTournamentRewardLevelId = PlayFabUtils::GetString(&i_Answer, "completed_reward_level_id");
            result.m_RewardCoins = ksPlayFabUtils::ReadInt(&i_Answer, "reward_coins");
            result.m_RewardBucks = ksPlayFabUtils::ReadInt(&i_Answer, "reward_bucks");
        }
        return result;
    });
}

std::optional<ksTournamentRewardLevel> ksCheckTournamentResult::BuildFromJson(const nlohmann::json* i_Object)
{
    // Build passes objects only, so this check matters for direct calls.
    if (i_Object == nullptr)
        return std::nullopt;
    ksTournamentRewardLevel level;
    // The band's id is a plain text field; a non-text id reads as "".
    level.SetId(PlayFabUtils::GetString(i_Object, "id").value_or(""));
    level.SetMinPosition(ksPlayFabUtils::ReadInt(i_Object, "min_position"));
    level.SetMaxPosition(ksPlayFabUtils::ReadInt(i_Object, "max_position"));
    level.SetCoins(ksPlayFabUtils::ReadInt(i_Object, "coins"));
    level.SetBucks(ksPlayFabUtils::ReadInt(i_Object, "bucks"));
    return level;
}

// The pointer leads into the vector, so a later AddTournamentRewardLevel can leave it dangling.
const ksTournamentRewardLevel* ksCheckTournamentResult::GetTournamentRewardLevel(int i_Index) const
{
    // The lower bound must be tested before the cast, which would turn -1 into a huge index.
    if (i_Index < 0 || i_Index >= tournamentRewardLevelCount())
        return nullptr;
    return &m_TournamentRewardLevels[static_cast<size_t>(i_Index)];
}

void ksCheckTournamentResult::AddTournamentRewardLevel(std::optional<ksTournamentRewardLevel> i_Level)
{
    if (i_Level)
        m_TournamentRewardLevels.push_back(std::move(*i_Level));
}
