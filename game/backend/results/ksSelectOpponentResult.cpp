/*
 * Builds an opponent record from an answer, including a replay that arrives packed inside it.
 * Profile values are copied first, then the replay text is unzipped and parsed into a shared
 * object. The replay is optional, but one that is present has to be readable, because an exception
 * from it discards the profile too.
 */
#include "game/backend/results/ksSelectOpponentResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"
#include "game/core/zip/ZipUtils.h"
#include "game/match/replay/ksReplayUtils.h"

std::optional<ksSelectOpponentResult> ksSelectOpponentResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksSelectOpponentResult>(i_Result, [](const nlohmann::json& i_Answer) {
        // The id goes in through the constructor and has no setter, so it stays fixed unless the
        // whole record is assigned.
        ksSelectOpponentResult result(PlayFabUtils::GetString(&i_Answer, "opponentId"));
        result.m_DisplayName = PlayFabUtils::GetString(&i_Answer, "displayName");
        // These numbers use PlayFabUtils::GetInt, not the ksPlayFabUtils::ReadInt of the other
        // results, so the two should not be swapped without comparing them.
        result.m_Level = PlayFabUtils::GetInt(&i_Answer, "level");
        result.m_MatchPlayed = PlayFabUtils::GetInt(&i_Answer, "matchPlayed");
        result.m_MatchWon = PlayFabUtils::GetInt(&i_Answer, "matchWon");
        result.m_PerfectHit = PlayFabUtils::GetInt(&i_Answer, "perfectHit");
        result.m_TargetHit = PlayFabUtils::GetInt(&i_Answer, "targetHit");
        result.m_TotalShot = PlayFabUtils::GetInt(&i_Answer, "totalShot");
        result.m_XpPoints = PlayFabUtils::GetInt(&i_Answer, "xpPoints");
        result.m_ProfileImageUrl = PlayFabUtils::GetString(&i_Answer, "profileImageUrl");
        const nlohmann::json* replay = PlayFabUtils::ReadJsonObject(&i_Answer, "replay");
        result.m_ReplayFileName = PlayFabUtils::GetString(replay, "fileName");
        // With no file or an empty one, unpacking is skipped and the replay pointer stays null
        // while the record remains valid. The file name is read separately, so it can be set
        // without a replay.
        const std::optional<std::string> file = PlayFabUtils::GetString(replay, "file");
        // Unpacking or reading errors throw, and the whole answer gives no record.
        if (file && !file->empty())
            result.m_Replay = ksReplayUtils::ParseReplay(ZipUtils::Unzip(*file));
        return result;
    });
}
