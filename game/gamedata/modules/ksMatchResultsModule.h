#pragma once
#include "game/core/runtime/GameModule.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/match/replay/ksReplay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A finished match, written by the match flow and read by the end-of-match scene. The sums
// and the outcome are worked out on every read from the per-round scores.
class ksMatchResultsModule : public GameModule
{
public:
    Kestrune::GameCategory category() const { return m_Category; }
    void SetCategory(Kestrune::GameCategory i_Value) { m_Category = i_Value; }
    const std::string& sceneryId() const { return m_SceneryId; }
    void SetSceneryId(std::string i_Value) { m_SceneryId = std::move(i_Value); }
    const std::string& playerWeapon() const { return m_PlayerWeapon; }
    void SetPlayerWeapon(std::string i_Value) { m_PlayerWeapon = std::move(i_Value); }
    const std::string& opponentWeapon() const { return m_OpponentWeapon; }
    void SetOpponentWeapon(std::string i_Value) { m_OpponentWeapon = std::move(i_Value); }
    int32_t numRounds() const { return m_NumRounds; }
    // Replaces the six per-round arrays by new ones of that length (scores 0, flags false).
    void SetNumRounds(int32_t i_NumRounds);
    const std::shared_ptr<ksReplay>& playerReplay() const { return m_Replay; }
    void SetPlayerReplay(std::shared_ptr<ksReplay> i_Replay) { m_Replay = std::move(i_Replay); }
    bool hasOpponent() const { return m_HasOpponent; }
    void SetHasOpponent(bool i_Value) { m_HasOpponent = i_Value; }
    bool isTraining() const { return m_IsTraining; }
    void SetIsTraining(bool i_Value) { m_IsTraining = i_Value; }
    bool isTutorial() const { return m_IsTutorial; }
    void SetIsTutorial(bool i_Value) { m_IsTutorial = i_Value; }
    bool matchLeft() const { return m_MatchLeft; }
    void SetMatchLeft(bool i_Value) { m_MatchLeft = i_Value; }

    bool IsValidIndex(int i_Index) const { return i_Index >= 0 && i_Index < m_NumRounds; }
    // An invalid round index changes nothing.
    void SetPlayerResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit);
    void SetOpponentResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit);
    // False with 0, false, false for an invalid index.
    bool GetPlayerResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const;
    bool GetOpponentResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const;
    float GetPlayerScore(int i_Index) const;
    float GetOpponentScore(int i_Index) const;
    bool GetPlayerTargetHit(int i_Index) const;
    bool GetOpponentTargetHit(int i_Index) const;
    bool GetPlayerPerfectHit(int i_Index) const;
    bool GetOpponentPerfectHit(int i_Index) const;

    int playerTargetHitCount() const;
    int playerPerfectHitCount() const;
    int opponentTargetHitCount() const;
    int opponentPerfectHitCount() const;

    // Each side's round scores summed in 32-bit floats, then rounded to one decimal (exact
    // halves to the even tenth); the outcome compares these rounded sums. Leaving the match
    // is not part of it: readers combine matchLeft themselves.
    float playerScore() const;
    float opponentScore() const;
    float scoreGap() const { return playerScore() - opponentScore(); }
    bool playerWon() const { return playerScore() > opponentScore(); }
    bool draw() const { return playerScore() == opponentScore(); }
    bool playerLost() const { return playerScore() < opponentScore(); }
    bool opponentWon() const { return opponentScore() > playerScore(); }
    bool opponentLost() const { return opponentScore() < playerScore(); }

    // Back to the initial state, except the range played, which stays.
    void Clear();

private:
    struct Side
    {
        std::optional<std::vector<float>> scores;
        std::optional<std::vector<bool>> targetHit;
        std::optional<std::vector<bool>> perfectHit;
    };
    void SetResults(Side& o_Side, int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit);
    bool GetResults(const Side& i_Side, int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const;
    static float Total(const Side& i_Side);

    Kestrune::GameCategory m_Category = Kestrune::GameCategory::None;
    std::string m_SceneryId;
    std::string m_PlayerWeapon;
    std::string m_OpponentWeapon;
    int32_t m_NumRounds = 0;
    Side m_Player;   // m_PlayerScores, m_PlayerTargetHit, m_PlayerPerfectHit
    Side m_Opponent; // m_OpponentScores, m_OpponentTargetHit, m_OpponentPerfectHit
    std::shared_ptr<ksReplay> m_Replay;
    bool m_HasOpponent = false;
    bool m_IsTraining = false;
    bool m_IsTutorial = false;
    bool m_MatchLeft = false;
};
