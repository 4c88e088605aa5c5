#pragma once
#include <cstdint>

// One level of the experience table ("PlayerLevel"): the experience needed to reach it from
// the level below, and the rewards the catalogue lists for it.
class ksTDPlayerLevel
{
public:
    explicit ksTDPlayerLevel(int32_t i_Level) : m_Level(i_Level) {}

    int32_t level() const { return m_Level; }
    int32_t xp() const { return m_Xp; }
    void SetXp(int32_t i_Xp) { m_Xp = i_Xp; }
    int32_t coins() const { return m_Coins; }
    void SetCoins(int32_t i_Coins) { m_Coins = i_Coins; }
    int32_t bucks() const { return m_Bucks; }
    void SetBucks(int32_t i_Bucks) { m_Bucks = i_Bucks; }

private:
    int32_t m_Level;
    int32_t m_Xp = 0;
    int32_t m_Coins = 0;
    int32_t m_Bucks = 0;
};
