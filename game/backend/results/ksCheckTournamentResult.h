/*
 * Carries two tournaments at once: the standing in the running one with its seconds left and prize
 * bands, and the outcome of a completed one with its reward. The code tells which of these Build
 * filled, so read it before the completed and reward fields. Setters store values as given. Prize
 * bands can be added but not removed, and are walked by index from 0 to
 * tournamentRewardLevelCount() - 1.
 */
#pragma once
#include "game/gamedata/playerdata/ksTournamentRewardLevel.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// Answer of the older tournament check, which the game no longer calls.
class ksCheckTournamentResult
{
public:
    // Build stores the sum, not the value sent: 60 in the answer reads back as 65 from
    // remainingSeconds(), and 0 reads back as 5.
    static constexpr int s_TournamentDuration_Tolerance = 5; // seconds added to the remaining time

    // Goes through the same ksResultRecordUtils::Build as the other answers, so it gives nothing
    // in the same cases: no answer, the text "null" or a malformed one.
    static std::optional<ksCheckTournamentResult> Build(const nlohmann::json* i_Result);
    // One prize band; nothing for no object.
    static std::optional<ksTournamentRewardLevel> BuildFromJson(const nlohmann::json* i_Object);

    const std::optional<std::string>& code() const { return m_Code; }
    void SetCode(std::optional<std::string> i_Code) { m_Code = std::move(i_Code); }
    int currentTournamentPlayerPosition() const { return m_CurrentTournamentPlayerPosition; }
    void SetCurrentTournamentPlayerPosition(int i_Value) { m_CurrentTournamentPlayerPosition = i_Value; }
    int currentTournamentPlayerStatisticValue() const { return m_CurrentTournamentPlayerStatisticValue; }
    void SetCurrentTournamentPlayerStatisticValue(int i_Value) { m_CurrentTournamentPlayerStatisticValue = i_Value; }
    const std::optional<std::string>& completedTournamentRewardLevelId() const { return m_CompletedTournamentRewardLevelId; }
    void SetCompletedTournamentRewardLevelId(std::optional<std::string> i_Value) { m_CompletedTournamentRewardLevelId = std::move(i_Value); }
    const std::optional<std::string>& completedTournamentStatisticName() const { return m_CompletedTournamentStatisticName; }
    void SetCompletedTournamentStatisticName(std::optional<std::string> i_Value) { m_CompletedTournamentStatisticName = std::move(i_Value); }
    int completedTournamentPlayerStatisticValue() const { return m_CompletedTournamentPlayerStatisticValue; }
    void SetCompletedTournamentPlayerStatisticValue(int i_Value) { m_CompletedTournamentPlayerStatisticValue = i_Value; }
    int completedTournamentPlayerPosition() const { return m_CompletedTournamentPlayerPosition; }
    void SetCompletedTournamentPlayerPosition(int i_Value) { m_CompletedTournamentPlayerPosition = i_Value; }
    int rewardCoins() const { return m_RewardCoins; }
    void SetRewardCoins(int i_Value) { m_RewardCoins = i_Value; }
    int rewardBucks() const { return m_RewardBucks; }
    void SetRewardBucks(int i_Value) { m_RewardBucks = i_Value; }
    // Already includes the tolerance when the record came from Build; the setter adds nothing to
    // its argument.
    int remainingSeconds() const { return m_RemainingSeconds; }
    void SetRemainingSeconds(int i_Value) { m_RemainingSeconds = i_Value; }

    int tournamentRewardLevelCount() const { return static_cast<int>(m_TournamentRewardLevels.size()); }
    // Nothing outside the list.
    const ksTournamentRewardLevel* GetTournamentRewardLevel(int i_Index) const;
    // An empty optional is ignored, so the result of BuildFromJson can be passed straight in.
    void AddTournamentRewardLevel(std::optional<ksTournamentRewardLevel> i_Level);

private:
    std::optional<std::string> m_Code = std::string();
    // Starts at -1, which can't be mistaken for a position 0. Build replaces it for each answer,
    // whereas the completed position below keeps its -1 when the code doesn't concern a completed
    // tournament.
    int m_CurrentTournamentPlayerPosition = -1;
    int m_CurrentTournamentPlayerStatisticValue = 0;
    std::optional<std::string> m_CompletedTournamentRewardLevelId = std::string();
    std::optional<std::string> m_CompletedTournamentStatisticName = std::string();
    int m_CompletedTournamentPlayerStatisticValue = 0;
    int m_CompletedTournamentPlayerPosition = -1;
    int m_RewardCoins = 0;
    int m_RewardBucks = 0;
    int m_RemainingSeconds = 0;
    // Bands are held by value in the order they were added; GetTournamentRewardLevel returns
    // pointers into this vector.
    std::vector<ksTournamentRewardLevel> m_TournamentRewardLevels;
};
