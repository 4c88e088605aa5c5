/*
 * Records crate openings and sums the stored counts on demand. A crate with a known outcome adds
 * to the plain counters of that outcome and to the Not counters of the two others, and the same
 * split drives the streaks. AddCrate does this in three passes over one ordered outcome list:
 * overall streaks, counts per crate, then streaks per crate. Totals are added up in 64 bits and
 * clamped to int32_t on return.
 */
#include "game/gamedata/playerdata/ksPDPlayerCrateData.h"

#include "game/gamedata/constants/CrateResultUtils.h"

#include <algorithm>
#include <array>
#include <limits>

namespace
{
// Sums and increments saturate: stored counts come from outside.
int32_t Saturated(int64_t i_Value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(i_Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
constexpr std::array<Kestrune::CrateResult, 3> kOutcomes = {Kestrune::CrateResult::NewWeapon, Kestrune::CrateResult::Upgrade,
                                                          Kestrune::CrateResult::Repair};
}

void ksPDPlayerCrateData::SetLastCrateResultStr(std::string_view i_Name)
{
    m_LastCrateResult = Kestrune::CrateResultUtils::GetCrateResult(i_Name);
}

int32_t ksPDPlayerCrateData::Sum(const ByResult& i_Map, Result i_Result)
{
    // Null when the outcome has no inner map yet; the sum then stays 0.
    const CrateCounts* counts = i_Map.Find(i_Result);
    int64_t sum = 0;
    if (counts)
        for (const auto& entry : *counts)
            sum += entry.second;
    return Saturated(sum);
}

int32_t ksPDPlayerCrateData::SumOfCrate(const ByResult& i_Map, const std::string& i_Crate)
{
    int64_t sum = 0;
    // Get gives 0 for outcomes in which the crate has no entry, so they need no test.
    for (const auto& entry : i_Map)
        sum += entry.second.Get(i_Crate);
    return Saturated(sum);
}

int32_t ksPDPlayerCrateData::Value(const ByResult& i_Map, Result i_Result, const std::string& i_Crate)
{
    const CrateCounts* counts = i_Map.Find(i_Result);
    return counts ? counts->Get(i_Crate) : 0;
}

std::optional<std::vector<std::string>> ksPDPlayerCrateData::InnerKeys(const ByResult& i_Map, Result i_Result)
{
    const CrateCounts* counts = i_Map.Find(i_Result);
    // No value means no inner map; an inner map without keys would give an empty list.
    return counts ? std::optional(counts->keys()) : std::nullopt;
}

int32_t ksPDPlayerCrateData::crateBought() const
{
    int64_t sum = 0;
    for (const auto& entry : m_CrateForResult)
        for (const auto& count : entry.second)
            sum += count.second;
    return Saturated(sum);
}

std::vector<std::string> ksPDPlayerCrateData::crateIds() const
{
    std::vector<std::string> ids;
    // The search in ids drops crates already seen under an earlier outcome.
    for (const auto& entry : m_CrateForResult)
        for (const auto& count : entry.second)
            if (std::find(ids.begin(), ids.end(), count.first) == ids.end())
                ids.push_back(count.first);
    return ids;
}

void ksPDPlayerCrateData::AddCrate(const std::string& i_Crate, std::string_view i_Result)
{
    AddCrate(i_Crate, Kestrune::CrateResultUtils::GetCrateResult(i_Result));
}

void ksPDPlayerCrateData::AddCrate(const std::string& i_Crate, Result i_Result)
{
    // Set ahead of the None check, so a crate without a known outcome still shows as the last one.
    m_LastCratePurchased = i_Crate;
    m_LastCrateResult = i_Result;
    if (i_Result == Result::None)
        return;
    // Widening before the addition keeps INT32_MAX from overflowing; Saturated then holds it
    // there.
    const auto plus1 = [](int32_t i_Count) { return Saturated(int64_t{i_Count} + 1); };
    // The given outcome first, then the two others: the maps keep the order keys arrive in.
    std::vector<Result> outcomes = {i_Result};
    for (Result outcome : kOutcomes)
        if (outcome != i_Result)
            outcomes.push_back(outcome);
    // Overall streaks, whatever the crate: NewWeapon, NewWeapon, Repair from empty leaves
    // NewWeapon with streak 0 and not-streak 1, Repair with 1 and 0, Upgrade with 0 and 3.
    for (Result outcome : outcomes)
    {
        const bool given = outcome == i_Result;
        if (given)
        {
            SetStreakResult(outcome, plus1(GetCrateStreak(outcome)));
            SetStreakNotResult(outcome, 0);
        }
        else
        {
            SetStreakResult(outcome, 0);
            SetStreakNotResult(outcome, plus1(GetCrateStreakNot(outcome)));
        }
    }
    for (Result outcome : outcomes)
    {
        if (outcome == i_Result)
            SetCrate(outcome, i_Crate, plus1(GetCrate(outcome, i_Crate)));
        else
            SetCrateNot(outcome, i_Crate, plus1(GetCrateNot(outcome, i_Crate)));
    }
    // Streaks for i_Crate alone: openings of other crates in between neither extend nor break
    // them.
    for (Result outcome : outcomes)
    {
        if (outcome == i_Result)
        {
            SetCrateStreak(outcome, i_Crate, plus1(GetCrateStreak(outcome, i_Crate)));
            SetCrateStreakNot(outcome, i_Crate, 0);
        }
        else
        {
            SetCrateStreak(outcome, i_Crate, 0);
            SetCrateStreakNot(outcome, i_Crate, plus1(GetCrateStreakNot(outcome, i_Crate)));
        }
    }
}

void ksPDPlayerCrateData::Clear()
{
    m_LastCratePurchased.clear();
    m_LastCrateResult = Result::None;
    m_CrateForResult.Clear();
    m_CrateForNotResult.Clear();
    m_CrateStreakForResult.Clear();
    m_CrateStreakForNotResult.Clear();
    m_StreakResult.Clear();
    m_StreakNotResult.Clear();
}
