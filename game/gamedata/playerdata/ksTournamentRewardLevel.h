/*
 * Carries a range of positions and what it pays in coins and bucks, as plain values without
 * checks: a minimum above the maximum or a negative amount is stored as given.
 */
#pragma once
#include <string>

// One prize band of a tournament: first and last position, and the band's reward.
class ksTournamentRewardLevel
{
public:
    ksTournamentRewardLevel() = default;

    const std::string& id() const { return m_Id; }
    void SetId(std::string i_Id) { m_Id = std::move(i_Id); }
    int minPosition() const { return m_MinPosition; }
    void SetMinPosition(int i_MinPosition) { m_MinPosition = i_MinPosition; }
    int maxPosition() const { return m_MaxPosition; }
    void SetMaxPosition(int i_MaxPosition) { m_MaxPosition = i_MaxPosition; }
    int coins() const { return m_Coins; }
    void SetCoins(int i_Coins) { m_Coins = i_Coins; }
    int bucks() const { return m_Bucks; }
    void SetBucks(int i_Bucks) { m_Bucks = i_Bucks; }

private:
    std::string m_Id;
    // Both bounds stay 0 until they are set.
    int m_MinPosition = 0;
    int m_MaxPosition = 0;
    int m_Coins = 0;
    int m_Bucks = 0;
};
