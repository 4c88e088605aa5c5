/*
 * Reads a result code and the amounts of coins and bucks from an answer into one record.
 */
#include "game/backend/results/ksProcessTapjoyDataResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksProcessTapjoyDataResult> ksProcessTapjoyDataResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksProcessTapjoyDataResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksProcessTapjoyDataResult result;
        // The code is stored without being judged, so having a record does not by itself mean
        // success.
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        result.m_Coins = ksPlayFabUtils::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksPlayFabUtils::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
