/*
 * Reads the answer of a crate purchase into a ksCratePurchaseResult. The code splits the lambda in
 * two: anything but 200 takes the error texts and returns at once, while 200 takes the crate's
 * outcome, the coins and bucks and the unlocked achievements. Build therefore never fills both the
 * error fields and the outcome fields.
 */
#include "game/backend/results/ksCratePurchaseResult.h"

#include "game/backend/results/ksAchievementListReader.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksCratePurchaseResult> ksCratePurchaseResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCratePurchaseResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCratePurchaseResult result;
        result.m_Code = ksPlayFabUtils::ReadInt(&i_Answer, "code");
        result.m_CrateId = PlayFabUtils::GetString(&i_Answer, "crate_id");
        if (result.m_Code != s_SuccessCode)
        {
            result.m_Error = PlayFabUtils::GetString(&i_Answer, "error");
            result.m_Message = PlayFabUtils::GetString(&i_Answer, "message");
            return result;
        }
        const std::optional<std::string> action = PlayFabUtils::GetString(&i_Answer, "action");
        // Another action leaves m_Result at None, yet the fields below are still read.
        if (action == "weapon")
            result.m_Result = Kestrune::CrateResult::NewWeapon;
        else if (action == "upgrade")
            result.m_Result = Kestrune::CrateResult::Upgrade;
        else if (action == "recharge")
            result.m_Result = Kestrune::CrateResult::Repair;
        result.m_WeaponId = PlayFabUtils::GetString(&i_Answer, "weapon_id");
        // Without the key the property id keeps its default "", rather than what GetString gives
        // for a missing key.
        if (i_Answer.contains("upgrade_id"))
            result.m_UpgradedPropertyId = PlayFabUtils::GetString(&i_Answer, "upgrade_id");
        result.m_Coins = ksPlayFabUtils::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksPlayFabUtils::ReadInt(&i_Answer, "bucks");
        ksAchievementListReader::Append(PlayFabUtils::ReadJsonArray(&i_Answer, "achievements"), result.m_UnlockedAchievements);
        return result;
    });
}

// Returns a copy, so the text stays valid after the record is gone.
std::string ksCratePurchaseResult::GetUnlockedAchievement(int i_Index) const
{
    if (i_Index < 0 || i_Index >= unlockedAchievementCount())
        return {};
    return m_UnlockedAchievements[static_cast<size_t>(i_Index)];
}
