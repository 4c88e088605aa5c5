/*
 * Turns the answer to a weapon repair purchase into a typed record, member by member, inside the
 * shared Build helper.
 */
#include "game/backend/ksBuyWeaponRepairResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksBuyWeaponRepairResult> ksBuyWeaponRepairResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksBuyWeaponRepairResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksBuyWeaponRepairResult result;
        // An absent code reads "", but a JSON null or non-text code leaves the optional without a
        // value.
        result.m_Code = ksResultFieldReader::GetString(&i_Answer, "code");
        result.m_WeaponId = ksResultFieldReader::GetString(&i_Answer, "weaponId");
        result.m_Coins = ksResultFieldReader::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksResultFieldReader::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
