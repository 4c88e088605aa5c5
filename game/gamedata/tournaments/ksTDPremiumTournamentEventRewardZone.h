#pragma once
#include <string>

// A band of ranks of a prize pool, listed from the top rank down: each winner's prize lies
// between two multiples of the buy-in, and the band takes a share of each pool (a fraction).
class ksTDPremiumTournamentEventRewardZone
{
public:
    virtual ~ksTDPremiumTournamentEventRewardZone() = default;

    const std::string& zoneId() const { return m_ZoneId; }
    void SetZoneId(std::string i_Value) { m_ZoneId = std::move(i_Value); }
    float minBuyInMultiplier() const { return m_MinBuyInMultiplier; }
    void SetMinBuyInMultiplier(float i_Value) { m_MinBuyInMultiplier = i_Value; }
    float maxBuyInMultiplier() const { return m_MaxBuyInMultiplier; }
    void SetMaxBuyInMultiplier(float i_Value) { m_MaxBuyInMultiplier = i_Value; }
    float coinsPercentage() const { return m_CoinsPercentage; }
    void SetCoinsPercentage(float i_Value) { m_CoinsPercentage = i_Value; }
    float bucksPercentage() const { return m_BucksPercentage; }
    void SetBucksPercentage(float i_Value) { m_BucksPercentage = i_Value; }

protected:
    ksTDPremiumTournamentEventRewardZone() = default;

private:
    std::string m_ZoneId;
    float m_MinBuyInMultiplier = 0.0f;
    float m_MaxBuyInMultiplier = 0.0f;
    float m_CoinsPercentage = 0.0f;
    float m_BucksPercentage = 0.0f;
};
