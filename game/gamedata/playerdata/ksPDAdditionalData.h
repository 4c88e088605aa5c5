/*
 * Keeps two sets of match counters of the same shape and feeds each match given to AddMatch to
 * both. The same arguments go to the lifetime set and the since-purchase set, so the two differ
 * through a reset or through a write made to one of them. ResetDataSinceLastPurchase empties the
 * second set and leaves the first alone. The macro lines list methods of the counter class by
 * name.
 */
#pragma once
#include "game/gamedata/playerdata/ksPDPlayerAdditionalData.h"
#include "game/gamedata/playerdata/ksPDSetTwins.h"

// The match counters of "PlayerAdditionalData": one set for the account's whole life and one
// since the last purchase, advanced together.
class ksPDAdditionalData
{
public:
    const ksPDPlayerAdditionalData& data() const { return m_Data; }
    const ksPDPlayerAdditionalData& dataSinceLastPurchase() const { return m_Data_SLP; }
    // A write through these references reaches one set and leaves its twin as it was.
    ksPDPlayerAdditionalData& data() { return m_Data; }
    ksPDPlayerAdditionalData& dataSinceLastPurchase() { return m_Data_SLP; }

    // In the suffix forms the name and the suffix together give the method: matchForCategory with
    // Keys is matchForCategoryKeys.
    KS_PD_SET_TWIN(GetMatch)
    KS_PD_SET_TWIN(GetWin)
    KS_PD_SET_TWIN(GetLose)
    KS_PD_SET_TWIN(GetWinStreak)
    KS_PD_SET_TWIN(GetLoseStreak)
    KS_PD_SET_TWIN(matchPlayed)
    KS_PD_SET_TWIN(matchWon)
    KS_PD_SET_TWIN(matchLost)
    KS_PD_SET_TWIN(winStreak)
    KS_PD_SET_TWIN(loseStreak)
    KS_PD_SET_TWIN(TryGetLastWeaponUsed)
    KS_PD_SET_TWIN(GetLastWeaponUsed)
    KS_PD_SET_TWIN(lastWeaponUsed)
    KS_PD_SET_TWIN(TryGetLastMatchWon)
    KS_PD_SET_TWIN(GetLastMatchWon)
    KS_PD_SET_TWIN(lastMatchWon)
    KS_PD_SET_TWIN(TryGetLastMatchLost)
    KS_PD_SET_TWIN(GetLastMatchLost)
    KS_PD_SET_TWIN(lastMatchLost)
    KS_PD_SET_TWIN(lastCategoryPlayed)
    KS_PD_SET_TWIN_SUFFIX(lastCategoryPlayed, Str)
    KS_PD_SET_TWIN_WRITE(SetLastCategoryPlayed)
    KS_PD_SET_TWIN_WRITE_SUFFIX(SetLastCategoryPlayed, Str)
    KS_PD_SET_TWIN_WRITE(SetMatch)
    KS_PD_SET_TWIN_WRITE(SetWin)
    KS_PD_SET_TWIN_WRITE(SetWinStreak)
    KS_PD_SET_TWIN_WRITE(SetLoseStreak)
    KS_PD_SET_TWIN_WRITE(SetLastWeaponUsed)
    KS_PD_SET_TWIN_WRITE(SetLastMatchWon)
    KS_PD_SET_TWIN_SUFFIX(matchForCategory, Keys)
    KS_PD_SET_TWIN_SUFFIX(winForCategory, Keys)
    KS_PD_SET_TWIN_SUFFIX(winStreakForCategory, Keys)
    KS_PD_SET_TWIN_SUFFIX(loseStreakForCategory, Keys)
    KS_PD_SET_TWIN_SUFFIX(matchForWeapon, Keys)
    KS_PD_SET_TWIN_SUFFIX(winForWeapon, Keys)
    KS_PD_SET_TWIN_SUFFIX(winStreakForWeapon, Keys)
    KS_PD_SET_TWIN_SUFFIX(loseStreakForWeapon, Keys)
    KS_PD_SET_TWIN_SUFFIX(lastWeaponUsedForCategory, Keys)
    KS_PD_SET_TWIN_SUFFIX(lastMatchWonForCategory, Keys)
    KS_PD_SET_TWIN_SUFFIX(lastMatchWonForWeapon, Keys)

    void AddMatch(Kestrune::GameCategory i_Category, const std::string& i_Weapon, bool i_Won)
    {
        m_Data.AddMatch(i_Category, i_Weapon, i_Won);
        m_Data_SLP.AddMatch(i_Category, i_Weapon, i_Won);
    }
    void Clear()
    {
        m_Data.Clear();
        m_Data_SLP.Clear();
    }
    // After 5 matches, a reset and 2 more, data().matchPlayed() gives 7 and
    // dataSinceLastPurchase().matchPlayed() gives 2. Streaks and last-match entries of this set
    // start over too.
    void ResetDataSinceLastPurchase() { m_Data_SLP.Clear(); }

private:
    ksPDPlayerAdditionalData m_Data;
    ksPDPlayerAdditionalData m_Data_SLP;
};
