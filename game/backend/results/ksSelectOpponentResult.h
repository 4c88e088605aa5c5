#pragma once
#include "game/match/replay/ksReplay.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

// Answer of "selectOpponent": the opponent's profile and the replay of one of its matches,
// unpacked and parsed once, here.
class ksSelectOpponentResult
{
public:
    explicit ksSelectOpponentResult(std::optional<std::string> i_PlayFabId) : m_PlayFabId(std::move(i_PlayFabId)) {}

    // Nothing for no answer, the text "null" or a malformed answer, including a replay that
    // does not unpack or does not read.
    static std::optional<ksSelectOpponentResult> Build(const nlohmann::json* i_Result);

    const std::optional<std::string>& playFabId() const { return m_PlayFabId; }
    const std::optional<std::string>& displayName() const { return m_DisplayName; }
    void SetDisplayName(std::optional<std::string> i_Value) { m_DisplayName = std::move(i_Value); }
    int level() const { return m_Level; }
    void SetLevel(int i_Value) { m_Level = i_Value; }
    int matchPlayed() const { return m_MatchPlayed; }
    void SetMatchPlayed(int i_Value) { m_MatchPlayed = i_Value; }
    int matchWon() const { return m_MatchWon; }
    void SetMatchWon(int i_Value) { m_MatchWon = i_Value; }
    int perfectHit() const { return m_PerfectHit; }
    void SetPerfectHit(int i_Value) { m_PerfectHit = i_Value; }
    int targetHit() const { return m_TargetHit; }
    void SetTargetHit(int i_Value) { m_TargetHit = i_Value; }
    int totalShot() const { return m_TotalShot; }
    void SetTotalShot(int i_Value) { m_TotalShot = i_Value; }
    int xpPoints() const { return m_XpPoints; }
    void SetXpPoints(int i_Value) { m_XpPoints = i_Value; }
    const std::optional<std::string>& profileImageUrl() const { return m_ProfileImageUrl; }
    void SetProfileImageUrl(std::optional<std::string> i_Value) { m_ProfileImageUrl = std::move(i_Value); }
    const std::optional<std::string>& replayFileName() const { return m_ReplayFileName; }
    void SetReplayFileName(std::optional<std::string> i_Value) { m_ReplayFileName = std::move(i_Value); }
    // The opponent's replay, shared with whoever takes it on; none when the answer had none.
    const std::shared_ptr<ksReplay>& replay() const { return m_Replay; }
    void SetReplay(std::shared_ptr<ksReplay> i_Value) { m_Replay = std::move(i_Value); }

private:
    std::optional<std::string> m_PlayFabId = std::string();
    std::optional<std::string> m_DisplayName = std::string();
    int m_Level = 0;
    int m_MatchPlayed = 0;
    int m_MatchWon = 0;
    int m_PerfectHit = 0;
    int m_TargetHit = 0;
    int m_TotalShot = 0;
    int m_XpPoints = 0;
    std::optional<std::string> m_ProfileImageUrl = std::string();
    std::optional<std::string> m_ReplayFileName = std::string();
    std::shared_ptr<ksReplay> m_Replay;
};
