#pragma once
#include <cstdint>
#include <string>

// One prize band of a premium-tournament ranking, built by the ranking screen from an event's
// reward zones: first and last rank (counted from 0, both included) and each player's prize.
class ksPremiumTournamentRewardLevel
{
public:
    const std::string& id() const { return m_Id; }
    void SetId(std::string i_Value) { m_Id = std::move(i_Value); }
    int32_t minPosition() const { return m_MinPosition; }
    void SetMinPosition(int32_t i_Value) { m_MinPosition = i_Value; }
    int32_t maxPosition() const { return m_MaxPosition; }
    void SetMaxPosition(int32_t i_Value) { m_MaxPosition = i_Value; }
    int32_t coins() const { return m_Coins; }
    void SetCoins(int32_t i_Value) { m_Coins = i_Value; }
    int32_t bucks() const { return m_Bucks; }
    void SetBucks(int32_t i_Value) { m_Bucks = i_Value; }

private:
    std::string m_Id;
    int32_t m_MinPosition = 0;
    int32_t m_MaxPosition = 0;
    int32_t m_Coins = 0;
    int32_t m_Bucks = 0;
};
