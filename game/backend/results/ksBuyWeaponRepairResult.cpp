/*
 * Builds the typed record of a weapon repair purchase from its answer, with the shared helper in
 * charge of the answer and the lambda of its members.
 */
#include "game/backend/results/ksBuyWeaponRepairResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksBuyWeaponRepairResult> ksBuyWeaponRepairResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksBuyWeaponRepairResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksBuyWeaponRepairResult result;
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        // The keys are camel case and case-sensitive, so "weaponid" would not be found.
        result.m_WeaponId = PlayFabUtils::GetString(&i_Answer, "weaponId");
        result.m_Coins = ksPlayFabUtils::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksPlayFabUtils::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
