/*
 * Carries the data of one opponent, profile figures as well as the replay to play back, from
 * whoever fills it to whoever needs it. Each field is set on its own and nothing is checked or
 * derived, so a reader can meet a partly filled opponent if it reads between two setters. The file
 * name and the replay object are independent: setting one neither loads nor drops the other.
 */
#pragma once
#include "game/core/runtime/GameModule.h"
#include "game/match/replay/ksReplay.h"

#include <cstdint>
#include <memory>
#include <string>

// The opponent the back end chose: the fields of the "selectOpponent" answer, in its order.
class ksOpponentModule : public GameModule
{
public:
    const std::string& playFabId() const { return m_PlayFabId; }
    void SetPlayFabId(std::string i_Value) { m_PlayFabId = std::move(i_Value); }
    const std::string& displayName() const { return m_DisplayName; }
    void SetDisplayName(std::string i_Value) { m_DisplayName = std::move(i_Value); }
    // 0 until a level is set, which tells an unfilled module from the level 1 that ksModuleFiller
    // writes.
    int32_t level() const { return m_Level; }
    void SetLevel(int32_t i_Value) { m_Level = i_Value; }
    int32_t matchPlayed() const { return m_MatchPlayed; }
    void SetMatchPlayed(int32_t i_Value) { m_MatchPlayed = i_Value; }
    int32_t matchWon() const { return m_MatchWon; }
    void SetMatchWon(int32_t i_Value) { m_MatchWon = i_Value; }
    int32_t perfectHit() const { return m_PerfectHit; }
    void SetPerfectHit(int32_t i_Value) { m_PerfectHit = i_Value; }
    int32_t targetHit() const { return m_TargetHit; }
    void SetTargetHit(int32_t i_Value) { m_TargetHit = i_Value; }
    int32_t totalShot() const { return m_TotalShot; }
    void SetTotalShot(int32_t i_Value) { m_TotalShot = i_Value; }
    int32_t xpPoints() const { return m_XpPoints; }
    void SetXpPoints(int32_t i_Value) { m_XpPoints = i_Value; }
    const std::string& profileImageUrl() const { return m_ProfileImageUrl; }
    void SetProfileImageUrl(std::string i_Value) { m_ProfileImageUrl = std::move(i_Value); }
    const std::string& replayFileName() const { return m_ReplayFileName; }
    void SetReplayFileName(std::string i_Value) { m_ReplayFileName = std::move(i_Value); }
    // Null until a replay is set. The module shares ownership, so a reader that must keep the
    // replay beyond Clear or the next SetReplay has to copy the pointer and not hold the
    // reference.
    const std::shared_ptr<ksReplay>& replay() const { return m_Replay; }
    void SetReplay(std::shared_ptr<ksReplay> i_Value) { m_Replay = std::move(i_Value); }

    // Assigning a new module resets each field to its initializer below, so a field added later is
    // covered without a change here.
    void Clear() { *this = ksOpponentModule(); }

private:
    std::string m_PlayFabId;
    std::string m_DisplayName;
    int32_t m_Level = 0;
    int32_t m_MatchPlayed = 0;
    int32_t m_MatchWon = 0;
    int32_t m_PerfectHit = 0;
    int32_t m_TargetHit = 0;
    int32_t m_TotalShot = 0;
    int32_t m_XpPoints = 0;
    std::string m_ProfileImageUrl;
    std::string m_ReplayFileName;
    std::shared_ptr<ksReplay> m_Replay;
};
