/*
 * Reads a code and two amounts from an answer into a typed record, through the shared Build
 * helper.
 */
#include "game/backend/ksProcessTapjoyDataResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksProcessTapjoyDataResult> ksProcessTapjoyDataResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksProcessTapjoyDataResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksProcessTapjoyDataResult result;
        result.m_Code = ksResultFieldReader::GetString(&i_Answer, "code");
        // Both amounts are decimal text; a missing one counts as 0.
        result.m_Coins = ksResultFieldReader::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksResultFieldReader::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
