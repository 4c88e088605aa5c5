/*
 * Holds one row of the replay-upload table as plain values. The constructor takes only the range
 * id; level, distances and score start at 0 and come in through setters that check nothing.
 * ksTDReplayConfig files each entry under its range id, then its player level.
 */
#pragma once
#include <string>

// Minimum score for which a replay of one range and player level is uploaded.
class ksTDReplayConfigEntry
{
public:
    explicit ksTDReplayConfigEntry(std::string i_SceneryId) : m_SceneryId(std::move(i_SceneryId)) {}

    const std::string& sceneryId() const { return m_SceneryId; }
    void SetSceneryId(std::string i_SceneryId) { m_SceneryId = std::move(i_SceneryId); }
    int playerLevel() const { return m_PlayerLevel; }
    void SetPlayerLevel(int i_PlayerLevel) { m_PlayerLevel = i_PlayerLevel; }
    int minRange() const { return m_MinRange; }
    void SetMinRange(int i_MinRange) { m_MinRange = i_MinRange; }
    int maxRange() const { return m_MaxRange; }
    void SetMaxRange(int i_MaxRange) { m_MaxRange = i_MaxRange; }
    float minScore() const { return m_MinScore; }
    void SetMinScore(float i_MinScore) { m_MinScore = i_MinScore; }

private:
    std::string m_SceneryId;
    // The default 0 is a storable level, because ksTDReplayConfig drops only negative ones.
    int m_PlayerLevel = 0;
    int m_MinRange = 0;
    int m_MaxRange = 0;
    float m_MinScore = 0.0f;
};
