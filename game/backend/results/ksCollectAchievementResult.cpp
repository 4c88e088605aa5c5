/*
 * Reads the answer to an achievement claim into a ksCollectAchievementResult, with
 * ksResultRecordUtils::Build taking the raw answer and the lambda filling the fields.
 */
#include "game/backend/results/ksCollectAchievementResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksCollectAchievementResult> ksCollectAchievementResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCollectAchievementResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCollectAchievementResult result;
        // The code is stored but not examined: the fields below are read whatever it says.
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        result.m_AchievementId = PlayFabUtils::GetString(&i_Answer, "achievementId");
        result.m_Coins = ksPlayFabUtils::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksPlayFabUtils::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
