/*
 * Reduces the answer to a client version check to its code.
 */
#include "game/backend/results/ksCheckClientVersionResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksCheckClientVersionResult> ksCheckClientVersionResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCheckClientVersionResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCheckClientVersionResult result;
        // The code is stored as sent; comparing it with "FAIL" is left to the caller.
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        return result;
    });
}
