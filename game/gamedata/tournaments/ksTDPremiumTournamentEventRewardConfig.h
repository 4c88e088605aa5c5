/*
 * Stores the prize-pool settings of one event as two parallel sets of values, coins and bucks,
 * plus one split shared by both. The parser fills it through the setters and the two Add methods,
 * and most getters return what was stored; the share for a given number of competitors is
 * calculated on request. No setter checks its value or looks at another field, so a minimum above
 * its maximum is kept as given. Zones stay in the order they were added.
 */
#pragma once
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRewardFixedZone.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRewardPercentageZone.h"

#include <cstdint>
#include <memory>
#include <vector>

// Prize-pool rules of an event, per currency: what is added to the pool, its two caps, the
// share paid out (flat, or sliding with the number of competitors), and how the pool is
// split: fixed zones up to a player count, percentage zones above it.
class ksTDPremiumTournamentEventRewardConfig
{
public:
    // Serves as the initial value and as the parser's fallback, so a new config and one read
    // without split rules agree.
    static constexpr int32_t s_DefaultFixedToPercentageThreshold = 10; // players

    int32_t coinsExtraPrizeAmount() const { return m_CoinsExtraPrizeAmount; }
    void SetCoinsExtraPrizeAmount(int32_t i_Value) { m_CoinsExtraPrizeAmount = i_Value; }
    int32_t coinsExtraPrizePerPlayer() const { return m_CoinsExtraPrizePerPlayer; }
    void SetCoinsExtraPrizePerPlayer(int32_t i_Value) { m_CoinsExtraPrizePerPlayer = i_Value; }
    int32_t coinsThreshold() const { return m_CoinsThreshold; }
    void SetCoinsThreshold(int32_t i_Value) { m_CoinsThreshold = i_Value; }
    float coinsThresholdBuyInMultiplier() const { return m_CoinsThresholdBuyInMultiplier; }
    void SetCoinsThresholdBuyInMultiplier(float i_Value) { m_CoinsThresholdBuyInMultiplier = i_Value; }
    // The flat factor as stored; the share for an actual number of competitors comes from
    // GetCoinsGiveBackFactor.
    float coinsGiveBackFactor() const { return m_CoinsGiveBackFactor; }
    void SetCoinsGiveBackFactor(float i_Value) { m_CoinsGiveBackFactor = i_Value; }
    // The share at or below the minimum count. It may exceed the maximum factor: 0.9 here with 0.5
    // there makes the share fall as players join.
    float minCoinsGiveBackFactor() const { return m_MinCoinsGiveBackFactor; }
    void SetMinCoinsGiveBackFactor(float i_Value) { m_MinCoinsGiveBackFactor = i_Value; }
    float maxCoinsGiveBackFactor() const { return m_MaxCoinsGiveBackFactor; }
    void SetMaxCoinsGiveBackFactor(float i_Value) { m_MaxCoinsGiveBackFactor = i_Value; }
    int32_t minCoinsGiveBackFactorCompetitors() const { return m_MinCoinsGiveBackFactorCompetitors; }
    void SetMinCoinsGiveBackFactorCompetitors(int32_t i_Value) { m_MinCoinsGiveBackFactorCompetitors = i_Value; }
    // A value of 0, or one equal to the minimum count, switches the sliding range off.
    int32_t maxCoinsGiveBackFactorCompetitors() const { return m_MaxCoinsGiveBackFactorCompetitors; }
    void SetMaxCoinsGiveBackFactorCompetitors(int32_t i_Value) { m_MaxCoinsGiveBackFactorCompetitors = i_Value; }

    // The bucks values mirror the coins values field by field but are independent of them. A value
    // added for both currencies also needs a member in the parser's CurrencySetters and an entry
    // in both of its tables.
    int32_t bucksExtraPrizeAmount() const { return m_BucksExtraPrizeAmount; }
    void SetBucksExtraPrizeAmount(int32_t i_Value) { m_BucksExtraPrizeAmount = i_Value; }
    int32_t bucksExtraPrizePerPlayer() const { return m_BucksExtraPrizePerPlayer; }
    void SetBucksExtraPrizePerPlayer(int32_t i_Value) { m_BucksExtraPrizePerPlayer = i_Value; }
    int32_t bucksThreshold() const { return m_BucksThreshold; }
    void SetBucksThreshold(int32_t i_Value) { m_BucksThreshold = i_Value; }
    float bucksThresholdBuyInMultiplier() const { return m_BucksThresholdBuyInMultiplier; }
    void SetBucksThresholdBuyInMultiplier(float i_Value) { m_BucksThresholdBuyInMultiplier = i_Value; }
    float bucksGiveBackFactor() const { return m_BucksGiveBackFactor; }
    void SetBucksGiveBackFactor(float i_Value) { m_BucksGiveBackFactor = i_Value; }
    float minBucksGiveBackFactor() const { return m_MinBucksGiveBackFactor; }
    void SetMinBucksGiveBackFactor(float i_Value) { m_MinBucksGiveBackFactor = i_Value; }
    float maxBucksGiveBackFactor() const { return m_MaxBucksGiveBackFactor; }
    void SetMaxBucksGiveBackFactor(float i_Value) { m_MaxBucksGiveBackFactor = i_Value; }
    int32_t minBucksGiveBackFactorCompetitors() const { return m_MinBucksGiveBackFactorCompetitors; }
    void SetMinBucksGiveBackFactorCompetitors(int32_t i_Value) { m_MinBucksGiveBackFactorCompetitors = i_Value; }
    int32_t maxBucksGiveBackFactorCompetitors() const { return m_MaxBucksGiveBackFactorCompetitors; }
    void SetMaxBucksGiveBackFactorCompetitors(int32_t i_Value) { m_MaxBucksGiveBackFactorCompetitors = i_Value; }

    // With the default of 10, an event of 10 players uses the fixed zones and one of 11 the
    // percentage zones.
    int32_t fixedToPercentageThreshold() const { return m_FixedToPercentageThreshold; }
    void SetFixedToPercentageThreshold(int32_t i_Value) { m_FixedToPercentageThreshold = i_Value; }

    // The share of the gathered amount paid out for that many competitors: the flat factor
    // without a sliding range, else sliding linearly between the two counts, flat outside.
    float GetCoinsGiveBackFactor(int32_t i_Competitors) const;
    // The same calculation on the bucks factors and counts, so the two currencies can slide over
    // different ranges.
    float GetBucksGiveBackFactor(int32_t i_Competitors) const;

    // Counts are signed so that the getters below can compare them with an index that may be
    // negative.
    int rewardFixedZoneCount() const { return static_cast<int>(m_RewardFixedZones.size()); }
    int rewardPercentageZoneCount() const { return static_cast<int>(m_RewardPercentageZones.size()); }
    // Nothing outside the list.
    const ksTDPremiumTournamentEventRewardFixedZone* GetRewardFixedZone(int i_Index) const
    {
        return i_Index >= 0 && i_Index < rewardFixedZoneCount() ? m_RewardFixedZones[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // Reads the percentage list despite its name. The two lists are indexed separately, so one
    // index means a different zone in each.
    const ksTDPremiumTournamentEventRewardPercentageZone* GetPercentageFixedZone(int i_Index) const
    {
        return i_Index >= 0 && i_Index < rewardPercentageZoneCount() ? m_RewardPercentageZones[static_cast<size_t>(i_Index)].get()
                                                                     : nullptr;
    }
    // A missing zone is ignored.
    void AddRewardFixedZone(std::unique_ptr<ksTDPremiumTournamentEventRewardFixedZone> i_Zone)
    {
        if (i_Zone)
            m_RewardFixedZones.push_back(std::move(i_Zone));
    }
    void AddPercentageFixedZone(std::unique_ptr<ksTDPremiumTournamentEventRewardPercentageZone> i_Zone)
    {
        // Null is refused as for fixed zones, so a null from the getter means the index was out of
        // range.
        if (i_Zone)
            m_RewardPercentageZones.push_back(std::move(i_Zone));
    }

private:
    // Without coins settings in the document these defaults stand, and GetCoinsGiveBackFactor
    // returns 0 because the maximum count is 0.
    int32_t m_CoinsExtraPrizeAmount = 0;
    int32_t m_CoinsExtraPrizePerPlayer = 0;
    int32_t m_CoinsThreshold = 0;            // 0 or less: no cap
    float m_CoinsThresholdBuyInMultiplier = 1.0f; // 0 or less: no cap
    float m_CoinsGiveBackFactor = 0.0f;
    float m_MinCoinsGiveBackFactor = 0.0f;
    float m_MaxCoinsGiveBackFactor = 0.0f;
    int32_t m_MinCoinsGiveBackFactorCompetitors = 0;
    int32_t m_MaxCoinsGiveBackFactorCompetitors = 0;

    int32_t m_BucksExtraPrizeAmount = 0;
    int32_t m_BucksExtraPrizePerPlayer = 0;
    int32_t m_BucksThreshold = 0;
    // The 1.0 survives only when the document has no bucks object; otherwise ReadCurrency
    // overwrites it along with the other bucks values.
    float m_BucksThresholdBuyInMultiplier = 1.0f;
    float m_BucksGiveBackFactor = 0.0f;
    float m_MinBucksGiveBackFactor = 0.0f;
    float m_MaxBucksGiveBackFactor = 0.0f;
    int32_t m_MinBucksGiveBackFactorCompetitors = 0;
    int32_t m_MaxBucksGiveBackFactorCompetitors = 0;

    int32_t m_FixedToPercentageThreshold = s_DefaultFixedToPercentageThreshold; // above it the percentage zones apply
    // Zones are held by pointer, so adding one leaves pointers returned earlier valid; they end
    // with the config.
    std::vector<std::unique_ptr<ksTDPremiumTournamentEventRewardFixedZone>> m_RewardFixedZones;
    std::vector<std::unique_ptr<ksTDPremiumTournamentEventRewardPercentageZone>> m_RewardPercentageZones;
};
