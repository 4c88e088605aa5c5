/*
 * Makes one spin record from a JSON object or from a ksFakeSpinResult. Two texts steer the JSON
 * path: "type" picks the kind of prize and, for a crate, "action" picks what the crate gave.
 * Fields outside the chosen kind keep their defaults. The fake path makes no such choices and
 * copies the fields as set.
 */
#include "game/backend/results/ksFortuneWheelSpinResult.h"

#include "game/backend/results/ksAchievementListReader.h"
#include "game/backend/results/ksFakeSpinResult.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"

std::optional<ksFortuneWheelSpinResult> ksFortuneWheelSpinResult::Build(const nlohmann::json* i_Object)
{
    if (i_Object == nullptr)
        return std::nullopt;
    ksFortuneWheelSpinResult spin;
    spin.m_BonusId = PlayFabUtils::GetString(i_Object, "id");
    // Only the keys of the spin's own type are read.
    const std::optional<std::string> type = PlayFabUtils::GetString(i_Object, "type");
    // Both kinds share the "currency" key, so the amount means nothing without the type: 50 may be
    // coins or bucks.
    if (type == "Coins" || type == "Bucks")
    {
        spin.m_ResultType = type == "Coins" ? SpinResultType::Coins : SpinResultType::Bucks;
        spin.m_Currency = ksPlayFabUtils::ReadInt(i_Object, "currency");
    }
    else if (type == "Crate")
    {
        spin.m_ResultType = SpinResultType::Crate;
        spin.m_CrateId = PlayFabUtils::GetString(i_Object, "crateId");
        const std::optional<std::string> action = PlayFabUtils::GetString(i_Object, "action");
        // The three actions are grouped because each names a weapon. With another action the spin
        // is still a Crate, but its weapon id stays "" and its crate result None.
        if (action == "weapon" || action == "upgrade" || action == "recharge")
        {
            spin.m_WeaponId = PlayFabUtils::GetString(i_Object, "weapon_id");
            if (action == "weapon")
                spin.m_CrateResult = Kestrune::CrateResult::NewWeapon;
            else if (action == "recharge")
                spin.m_CrateResult = Kestrune::CrateResult::Repair;
            else
            {
                spin.m_CrateResult = Kestrune::CrateResult::Upgrade;
                // Read for an upgrade only, unlike in ksCratePurchaseResult, which takes the id
                // whenever the key is present.
                spin.m_UpgradedPropertyId = PlayFabUtils::GetString(i_Object, "upgrade_id");
            }
        }
        // Stands outside the action test, so achievements are taken for a crate spin whatever its
        // action; other kinds leave the list empty.
        ksAchievementListReader::Append(PlayFabUtils::ReadJsonArray(i_Object, "achievements"), spin.m_UnlockedAchievements);
    }
    else if (type == "Respin")
        spin.m_ResultType = SpinResultType::Respin;
    // An unknown or missing type still gives a spin, with type None, so it keeps its place in the
    // wheel's list.
    return spin;
}

std::optional<ksFortuneWheelSpinResult> ksFortuneWheelSpinResult::BuildFromFake(const ksFakeSpinResult* i_Fake)
{
    if (i_Fake == nullptr)
        return std::nullopt;
    // A fake has no achievements to copy, so that list stays empty here.
    ksFortuneWheelSpinResult spin;
    spin.m_BonusId = i_Fake->bonusId();
    spin.m_ResultType = i_Fake->resultType();
    spin.m_Currency = i_Fake->currency();
    spin.m_CrateId = i_Fake->crateId();
    spin.m_CrateResult = i_Fake->crateResultType();
    spin.m_WeaponId = i_Fake->weaponId();
    spin.m_UpgradedPropertyId = i_Fake->upgradedPropertyId();
    return spin;
}

// Returns a copy, so the caller may keep it longer than the spin.
std::string ksFortuneWheelSpinResult::GetUnlockedAchievement(int i_Index) const
{
    if (i_Index < 0 || i_Index >= unlockedAchievementCount())
        return {};
    return m_UnlockedAchievements[static_cast<size_t>(i_Index)];
}
