/*
 * Holds crate counters in two-level maps, outcome first and crate id second, and reads totals out
 * of them. AddCrate feeds the maps through the setters below, while the Sum, SumOfCrate and Value
 * helpers serve the getters. Counts and streaks alike have a Not side, which follows the openings
 * that did not give the outcome. Overall streaks have maps of their own because they can't be
 * rebuilt from the streaks per crate. Reading a missing outcome or crate gives 0 and adds no key.
 */
#pragma once
#include "game/gamedata/playerdata/ksPDOrderedMap.h"
#include "game/gamedata/rules/CrateResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One set of crate counters: openings by outcome, overall and per crate id, the streaks of
// each outcome and the last crate recorded.
class ksPDPlayerCrateData
{
public:
    using Result = Kestrune::CrateResult;
    using CrateCounts = ksPDOrderedMap<std::string, int32_t>;

    const std::string& lastCratePurchased() const { return m_LastCratePurchased; }
    void SetLastCratePurchased(std::string i_Crate) { m_LastCratePurchased = std::move(i_Crate); }
    Result lastCrateResult() const { return m_LastCrateResult; }
    void SetLastCrateResult(Result i_Result) { m_LastCrateResult = i_Result; }
    // "newweapon", "upgrade" or "repair" in any case; other text is None.
    void SetLastCrateResultStr(std::string_view i_Name);

    // Every recorded crate.
    int32_t crateBought() const;
    // Added up on each call from the counts of the crate ids, so a SetCrate shows up here at once.
    int32_t crateNewWeapon() const { return GetCrate(Result::NewWeapon); }
    int32_t crateUpgrade() const { return GetCrate(Result::Upgrade); }
    int32_t crateRepair() const { return GetCrate(Result::Repair); }
    int32_t crateNotNewWeapon() const { return GetCrateNot(Result::NewWeapon); }
    int32_t crateNotUpgrade() const { return GetCrateNot(Result::Upgrade); }
    int32_t crateNotRepair() const { return GetCrateNot(Result::Repair); }
    int32_t crateNewWeaponStreak() const { return GetCrateStreak(Result::NewWeapon); }
    int32_t crateUpgradeStreak() const { return GetCrateStreak(Result::Upgrade); }
    int32_t crateRepairStreak() const { return GetCrateStreak(Result::Repair); }
    int32_t crateNotNewWeaponStreak() const { return GetCrateStreakNot(Result::NewWeapon); }
    int32_t crateNotUpgradeStreak() const { return GetCrateStreakNot(Result::Upgrade); }
    int32_t crateNotRepairStreak() const { return GetCrateStreakNot(Result::Repair); }

    // Sums over the inner maps; 0 where a map is missing.
    int32_t GetCrate(Result i_Result) const { return Sum(m_CrateForResult, i_Result); }
    // Adds one crate's count over the outcomes; with AddCrate as the writer, that is how often it
    // was opened with a known outcome.
    int32_t GetCrate(const std::string& i_Crate) const { return SumOfCrate(m_CrateForResult, i_Crate); }
    int32_t GetCrate(Result i_Result, const std::string& i_Crate) const { return Value(m_CrateForResult, i_Result, i_Crate); }
    int32_t GetCrateNot(Result i_Result) const { return Sum(m_CrateForNotResult, i_Result); }
    // One opening counts against two outcomes, so after 3 openings of a crate GetCrate gives 3 and
    // this gives 6.
    int32_t GetCrateNot(const std::string& i_Crate) const { return SumOfCrate(m_CrateForNotResult, i_Crate); }
    int32_t GetCrateNot(Result i_Result, const std::string& i_Crate) const { return Value(m_CrateForNotResult, i_Result, i_Crate); }
    // Read from its own map: an Upgrade from one crate and then an Upgrade from another give 2
    // here, but 1 for each crate.
    int32_t GetCrateStreak(Result i_Result) const { return m_StreakResult.Get(i_Result); }
    int32_t GetCrateStreakNot(Result i_Result) const { return m_StreakNotResult.Get(i_Result); }
    int32_t GetCrateStreak(Result i_Result, const std::string& i_Crate) const { return Value(m_CrateStreakForResult, i_Result, i_Crate); }
    int32_t GetCrateStreakNot(Result i_Result, const std::string& i_Crate) const { return Value(m_CrateStreakForNotResult, i_Result, i_Crate); }

    // Creates the inner map and the entry when absent, even for a count of 0. The count is stored
    // as given, with no clamp.
    void SetCrate(Result i_Result, const std::string& i_Crate, int32_t i_Count) { m_CrateForResult.GetOrAdd(i_Result).Set(i_Crate, i_Count); }
    void SetCrateNot(Result i_Result, const std::string& i_Crate, int32_t i_Count) { m_CrateForNotResult.GetOrAdd(i_Result).Set(i_Crate, i_Count); }
    void SetCrateStreak(Result i_Result, const std::string& i_Crate, int32_t i_Count) { m_CrateStreakForResult.GetOrAdd(i_Result).Set(i_Crate, i_Count); }
    void SetCrateStreakNot(Result i_Result, const std::string& i_Crate, int32_t i_Count)
    {
        m_CrateStreakForNotResult.GetOrAdd(i_Result).Set(i_Crate, i_Count);
    }
    // Sets the overall streak; the streaks per crate stay as they are.
    void SetStreakResult(Result i_Result, int32_t i_Count) { m_StreakResult.Set(i_Result, i_Count); }
    void SetStreakNotResult(Result i_Result, int32_t i_Count) { m_StreakNotResult.Set(i_Result, i_Count); }

    // The crate ids of an outcome's inner map; nothing when it has none.
    std::optional<std::vector<std::string>> GetCrateForResultKeys(Result i_Result) const { return InnerKeys(m_CrateForResult, i_Result); }
    std::optional<std::vector<std::string>> GetCrateForNotResultKeys(Result i_Result) const { return InnerKeys(m_CrateForNotResult, i_Result); }
    std::optional<std::vector<std::string>> GetCrateStreakForResultKeys(Result i_Result) const { return InnerKeys(m_CrateStreakForResult, i_Result); }
    std::optional<std::vector<std::string>> GetCrateStreakForNotResultKeys(Result i_Result) const
    {
        return InnerKeys(m_CrateStreakForNotResult, i_Result);
    }
    // Outcomes in the order first stored, with those at 0 included.
    std::vector<Result> streakForResultKeys() const { return m_StreakResult.keys(); }
    std::vector<Result> streakForNotResultKeys() const { return m_StreakNotResult.keys(); }
    // The distinct crate ids that gave an outcome, in the order they first appear.
    std::vector<std::string> crateIds() const;

    void AddCrate(const std::string& i_Crate, std::string_view i_Result);
    // None updates the last crate and its outcome and nothing else; the text overload ends up here
    // too.
    void AddCrate(const std::string& i_Crate, Result i_Result);
    void Clear();

private:
    using ByResult = ksPDOrderedMap<Result, CrateCounts>;
    static int32_t Sum(const ByResult& i_Map, Result i_Result);
    static int32_t SumOfCrate(const ByResult& i_Map, const std::string& i_Crate);
    static int32_t Value(const ByResult& i_Map, Result i_Result, const std::string& i_Crate);
    static std::optional<std::vector<std::string>> InnerKeys(const ByResult& i_Map, Result i_Result);

    std::string m_LastCratePurchased;
    Result m_LastCrateResult = Result::None;
    // Crates that gave the outcome, counted by id; crateBought and crateIds read this map alone.
    ByResult m_CrateForResult;
    // AddCrate enters a crate under the two outcomes it did not give.
    ByResult m_CrateForNotResult;
    ByResult m_CrateStreakForResult;
    ByResult m_CrateStreakForNotResult;
    // After AddCrate with a known outcome, this streak or its Not twin is 0 for each outcome,
    // since the step that raises one zeroes the other.
    ksPDOrderedMap<Result, int32_t> m_StreakResult;
    ksPDOrderedMap<Result, int32_t> m_StreakNotResult;
};
