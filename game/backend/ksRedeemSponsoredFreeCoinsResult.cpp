/*
 * Turns the answer to a free-coins redemption into a code and a coin amount; no other member is
 * read.
 */
#include "game/backend/ksRedeemSponsoredFreeCoinsResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksRedeemSponsoredFreeCoinsResult> ksRedeemSponsoredFreeCoinsResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksRedeemSponsoredFreeCoinsResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksRedeemSponsoredFreeCoinsResult result;
        result.m_Code = ksResultFieldReader::GetString(&i_Answer, "code");
        // "50" gives 50; missing or unparsable text gives 0.
        result.m_Coins = ksResultFieldReader::ReadInt(&i_Answer, "coins");
        return result;
    });
}
