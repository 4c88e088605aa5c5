#pragma once
#include <cstdint>
#include <string>

// One band of the older tournament prize table ("TournamentReward"): how many ranks it covers
// and what each of them wins.
class ksTDTournamentRewardLevel
{
public:
    const std::string& id() const { return m_Id; }
    void SetId(std::string i_Value) { m_Id = std::move(i_Value); }
    int32_t players() const { return m_Players; }
    void SetPlayers(int32_t i_Value) { m_Players = i_Value; }
    int32_t rewardCoins() const { return m_RewardCoins; }
    void SetRewardCoins(int32_t i_Value) { m_RewardCoins = i_Value; }
    int32_t rewardBucks() const { return m_RewardBucks; }
    void SetRewardBucks(int32_t i_Value) { m_RewardBucks = i_Value; }

private:
    std::string m_Id;
    int32_t m_Players = 0;
    int32_t m_RewardCoins = 0;
    int32_t m_RewardBucks = 0;
};
