#pragma once
#include <cstdint>
#include <string>

// One league of a premium-tournament event: the player levels it takes (both ends included),
// its buy-in in each currency (0 = not offered) and how many players the back end last
// reported as registered in it.
class ksTDPremiumTournamentEventLeague
{
public:
    const std::string& id() const { return m_Id; }
    void SetId(std::string i_Value) { m_Id = std::move(i_Value); }
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Value) { m_Name = std::move(i_Value); }
    int32_t minPlayerLevel() const { return m_MinPlayerLevel; }
    void SetMinPlayerLevel(int32_t i_Value) { m_MinPlayerLevel = i_Value; }
    int32_t maxPlayerLevel() const { return m_MaxPlayerLevel; }
    void SetMaxPlayerLevel(int32_t i_Value) { m_MaxPlayerLevel = i_Value; }
    int32_t coinsBuyIn() const { return m_CoinsBuyIn; }
    void SetCoinsBuyIn(int32_t i_Value) { m_CoinsBuyIn = i_Value; }
    int32_t bucksBuyIn() const { return m_BucksBuyIn; }
    void SetBucksBuyIn(int32_t i_Value) { m_BucksBuyIn = i_Value; }
    int32_t competitors() const { return m_Competitors; }
    void SetCompetitors(int32_t i_Value) { m_Competitors = i_Value; }

private:
    std::string m_Id;
    std::string m_Name;
    int32_t m_MinPlayerLevel = 0;
    int32_t m_MaxPlayerLevel = 0;
    int32_t m_CoinsBuyIn = 0;
    int32_t m_BucksBuyIn = 0;
    int32_t m_Competitors = 0;
};
