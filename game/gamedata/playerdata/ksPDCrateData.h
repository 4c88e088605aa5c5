/*
 * Records crate openings in two counter sets at once, one of which can be emptied without touching
 * the other. AddCrate hands the crate id and the outcome to both sets, and
 * ResetDataSinceLastPurchase clears the second, including its streaks and last crate. Between
 * resets the two therefore move by the same steps, unless a caller writes to one set through
 * data() or dataSinceLastPurchase().
 */
#pragma once
#include "game/gamedata/playerdata/ksPDPlayerCrateData.h"
#include "game/gamedata/playerdata/ksPDSetTwins.h"

// The crate counters of "PlayerCratesData": one set for the account's whole life and one
// since the last purchase, advanced together.
class ksPDCrateData
{
public:
    const ksPDPlayerCrateData& data() const { return m_Data; }
    const ksPDPlayerCrateData& dataSinceLastPurchase() const { return m_Data_SLP; }
    ksPDPlayerCrateData& data() { return m_Data; }
    ksPDPlayerCrateData& dataSinceLastPurchase() { return m_Data_SLP; }

    KS_PD_SET_TWIN(lastCratePurchased)
    KS_PD_SET_TWIN(lastCrateResult)
    KS_PD_SET_TWIN_WRITE(SetLastCratePurchased)
    KS_PD_SET_TWIN_WRITE_SUFFIX(SetLastCrateResult, Str)
    KS_PD_SET_TWIN(crateBought)
    KS_PD_SET_TWIN(crateNewWeapon)
    KS_PD_SET_TWIN(crateUpgrade)
    KS_PD_SET_TWIN(crateRepair)
    KS_PD_SET_TWIN(crateNotNewWeapon)
    KS_PD_SET_TWIN(crateNotUpgrade)
    KS_PD_SET_TWIN(crateNotRepair)
    KS_PD_SET_TWIN(crateNewWeaponStreak)
    KS_PD_SET_TWIN(crateUpgradeStreak)
    KS_PD_SET_TWIN(crateRepairStreak)
    KS_PD_SET_TWIN(crateNotNewWeaponStreak)
    KS_PD_SET_TWIN(crateNotUpgradeStreak)
    KS_PD_SET_TWIN(crateNotRepairStreak)
    KS_PD_SET_TWIN(GetCrate)
    KS_PD_SET_TWIN(GetCrateNot)
    KS_PD_SET_TWIN(GetCrateStreak)
    KS_PD_SET_TWIN(GetCrateStreakNot)
    KS_PD_SET_TWIN_WRITE(SetCrate)
    KS_PD_SET_TWIN_WRITE(SetCrateNot)
    KS_PD_SET_TWIN_WRITE(SetCrateStreak)
    KS_PD_SET_TWIN_WRITE(SetCrateStreakNot)
    KS_PD_SET_TWIN_WRITE(SetStreakResult)
    KS_PD_SET_TWIN_WRITE(SetStreakNotResult)
    KS_PD_SET_TWIN_SUFFIX(GetCrateForResult, Keys)
    KS_PD_SET_TWIN_SUFFIX(GetCrateForNotResult, Keys)
    KS_PD_SET_TWIN_SUFFIX(GetCrateStreakForResult, Keys)
    KS_PD_SET_TWIN_SUFFIX(GetCrateStreakForNotResult, Keys)
    KS_PD_SET_TWIN_SUFFIX(streakForResult, Keys)
    KS_PD_SET_TWIN_SUFFIX(streakForNotResult, Keys)
    KS_PD_SET_TWIN(crateIds)

    template <typename Outcome>
    void AddCrate(const std::string& i_Crate, Outcome i_Result)
    {
        // Outcome may be a Kestrune::CrateResult or a text that converts to std::string_view; its
        // type picks the overload of ksPDPlayerCrateData::AddCrate.
        m_Data.AddCrate(i_Crate, i_Result);
        m_Data_SLP.AddCrate(i_Crate, i_Result);
    }
    void Clear()
    {
        m_Data.Clear();
        m_Data_SLP.Clear();
    }
    // After 4 crates, a reset and 1 more, crateBought() is 5 in the lifetime set and 1 here, given
    // that each had a known outcome.
    void ResetDataSinceLastPurchase() { m_Data_SLP.Clear(); }

private:
    ksPDPlayerCrateData m_Data;
    ksPDPlayerCrateData m_Data_SLP;
};
