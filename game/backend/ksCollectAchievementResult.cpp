/*
 * Turns the answer to collecting an achievement into a typed record of its code, the achievement's
 * id and two amounts.
 */
#include "game/backend/ksCollectAchievementResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksCollectAchievementResult> ksCollectAchievementResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCollectAchievementResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCollectAchievementResult result;
        result.m_Code = ksResultFieldReader::GetString(&i_Answer, "code");
        result.m_AchievementId = ksResultFieldReader::GetString(&i_Answer, "achievementId");
        // Text that is no number gives 0 without an error; a member that is not text throws.
        result.m_Coins = ksResultFieldReader::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksResultFieldReader::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
