#pragma once
#include "game/match/replay/ksReplay.h"

#include <memory>
#include <string>

// Sorts a snapshot of downloaded replays by range and score: every file of
// root / range ("Scenario...") / player level (a whole number) / file is copied to
// target / range / score band / file. The sources are never changed; a name already taken
// in the band folder gets " (1)", " (2)", ... appended.
class ksReplayOrganizer
{
public:
    std::string m_TargetFolderPath;
    std::string m_RootFolderPath;
    int m_ScoreStep = 5;
    bool m_SkipSubversion = false; // skip the " (n)" copies an earlier pass made
    bool m_LogReplayScore = false;
    bool m_LogTurnScore = false;
    bool m_LogKeyPointFinalAction = false;
    bool m_LogWarning = false;

    // One whole pass; false (with the reason logged) when the root is missing or a file could
    // not be read as a replay, which ends the pass there.
    bool Organize();
    bool busy() const { return m_Busy; }
    int copiedCount() const { return m_CopiedCount; }

    // The smallest multiple of the step (below 2 counts as 1) not below the score raised to
    // a whole number; a negative score counts as 0.
    static int FindScoreThreshold(float i_Score, int i_ScoreStep);
    // Sum of the turns' scores: a turn scores its first End key point's score, 0 when a
    // Timeout comes first or it has neither.
    float EvaluateReplay(const ksReplay* i_Replay) const;
    float EvaluateTurn(const ksTurnReplay& i_Turn) const;

private:
    void ProcessRange(const std::string& i_RangeId, const std::string& i_Path);
    void ProcessLevel(const std::string& i_RangeId, const std::string& i_Level, const std::string& i_Path);
    void ProcessFile(const std::string& i_RangeId, const std::string& i_Level, const std::string& i_Path);
    std::unique_ptr<ksReplay> Decode(const std::string& i_Text) const;
    void Warn(const std::string& i_Text) const;

    bool m_Busy = false;
    int m_CopiedCount = 0;
};
