/*
 * Reads a result code and a coin amount from an answer into one record.
 */
#include "game/backend/results/ksRedeemSponsoredFreeCoinsResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksRedeemSponsoredFreeCoinsResult> ksRedeemSponsoredFreeCoinsResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksRedeemSponsoredFreeCoinsResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksRedeemSponsoredFreeCoinsResult result;
        // Kept for the caller to interpret: a record exists whatever the code says, as long as
        // reading succeeds.
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        result.m_Coins = ksPlayFabUtils::ReadInt(&i_Answer, "coins");
        return result;
    });
}
