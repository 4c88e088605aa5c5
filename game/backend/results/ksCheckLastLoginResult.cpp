/*
 * Builds the login answer by handing its spin array to the fortune wheel's own builder.
 */
#include "game/backend/results/ksCheckLastLoginResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksCheckLastLoginResult> ksCheckLastLoginResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCheckLastLoginResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCheckLastLoginResult result;
        // The outcome of that nested Build is what hasWheelResult later reports on.
        result.m_WheelResult = ksFortuneWheelResult::Build(PlayFabUtils::ReadJsonArray(&i_Answer, "spinResult"));
        return result;
    });
}
