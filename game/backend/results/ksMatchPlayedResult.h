#pragma once
#include "game/backend/results/ksFortuneWheelResult.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// Answer of "MatchPlayed": the back end's verdict on a match the player has played.
class ksMatchPlayedResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer. The statistic totals
    // replace the player's statistics, so an answer without all five of them as decimal
    // texts is malformed rather than a reset of the statistics to 0.
    static std::optional<ksMatchPlayedResult> Build(const nlohmann::json* i_Result);

    const std::optional<std::string>& equippedWeapon() const { return m_EquippedWeapon; }
    void SetEquippedWeapon(std::optional<std::string> i_Value) { m_EquippedWeapon = std::move(i_Value); }
    int rewardCoins() const { return m_RewardCoins; }
    void SetRewardCoins(int i_Value) { m_RewardCoins = i_Value; }
    int xpGained() const { return m_XpGained; }
    void SetXpGained(int i_Value) { m_XpGained = i_Value; }
    // Levels gained; the levels reached are level - levelUp + 1 up to level.
    int levelUp() const { return m_LevelUp; }
    void SetLevelUp(int i_Value) { m_LevelUp = i_Value; }
    int level() const { return m_Level; }
    void SetLevel(int i_Value) { m_Level = i_Value; }
    int levelUpRewardCoins() const { return m_LevelUpRewardCoins; }
    void SetLevelUpRewardCoins(int i_Value) { m_LevelUpRewardCoins = i_Value; }
    int levelUpRewardBucks() const { return m_LevelUpRewardBucks; }
    void SetLevelUpRewardBucks(int i_Value) { m_LevelUpRewardBucks = i_Value; }
    int weaponMaintenance() const { return m_WeaponMaintenance; }
    void SetWeaponMaintenance(int i_Value) { m_WeaponMaintenance = i_Value; }
    int matchPlayed() const { return m_MatchPlayed; }
    void SetMatchPlayed(int i_Value) { m_MatchPlayed = i_Value; }
    int matchWon() const { return m_MatchWon; }
    void SetMatchWon(int i_Value) { m_MatchWon = i_Value; }
    int perfectHit() const { return m_PerfectHit; }
    void SetPerfectHit(int i_Value) { m_PerfectHit = i_Value; }
    int targetHit() const { return m_TargetHit; }
    void SetTargetHit(int i_Value) { m_TargetHit = i_Value; }
    int shots() const { return m_Shots; }
    void SetShots(int i_Value) { m_Shots = i_Value; }
    const std::optional<ksFortuneWheelResult>& wheelResult() const { return m_WheelResult; }
    void SetWheelResult(std::optional<ksFortuneWheelResult> i_Value) { m_WheelResult = std::move(i_Value); }

    // The coins the match adds to the balance: the match's reward and the level-up reward.
    int totalRewardCoins() const;
    int unlockedAchievementCount() const { return static_cast<int>(m_UnlockedAchievements.size()); }
    // "" outside the list.
    std::string GetUnlockedAchievement(int i_Index) const;
    void AddUnlockedAchievement(std::string i_Id) { m_UnlockedAchievements.push_back(std::move(i_Id)); }

private:
    std::optional<std::string> m_EquippedWeapon = std::string();
    int m_RewardCoins = 0;
    int m_XpGained = 0;
    int m_LevelUp = 0;
    int m_Level = 0;
    int m_LevelUpRewardCoins = 0;
    int m_LevelUpRewardBucks = 0;
    int m_WeaponMaintenance = 0;
    int m_MatchPlayed = 0;
    int m_MatchWon = 0;
    int m_PerfectHit = 0;
    int m_TargetHit = 0;
    int m_Shots = 0;
    std::vector<std::string> m_UnlockedAchievements;
    std::optional<ksFortuneWheelResult> m_WheelResult;
};
