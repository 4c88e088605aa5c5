#pragma once
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

// What the player inspector shows of another player, taken from a ranking row's entry.
class ksPlayerInspectorData
{
public:
    std::string m_PlayerName;
    // A picture at hand; the ranking screens give none and the plate downloads m_PlayerIconUrl.
    std::shared_ptr<Sprite> m_PlayerIcon;
    std::string m_PlayerIconUrl;
    int m_Level = 0;
    int m_CurrentXp = 0;
    int m_MatchPlayed = 0;
    int m_MatchWon = 0;
    int m_TotalShots = 0;
    int m_TargetHit = 0;
    int m_PerfectHit = 0;

    const std::string& playerName() const { return m_PlayerName; }
    const std::shared_ptr<Sprite>& playerIcon() const { return m_PlayerIcon; }
    const std::string& playerIconUrl() const { return m_PlayerIconUrl; }
    int level() const { return m_Level; }
    int currentXp() const { return m_CurrentXp; }
    int matchPlayed() const { return m_MatchPlayed; }
    int matchWon() const { return m_MatchWon; }
    int totalShots() const { return m_TotalShots; }
    int targetHit() const { return m_TargetHit; }
    int perfectHit() const { return m_PerfectHit; }

    // From a row of any leaderboard page: its entries share one shape.
    template <typename Entry>
    static ksPlayerInspectorData FromEntry(const Entry& i_Entry)
    {
        ksPlayerInspectorData data;
        data.m_PlayerName = i_Entry.displayName().value_or("");
        data.m_PlayerIconUrl = i_Entry.profileImageUrl().value_or("");
        data.m_Level = i_Entry.statLevel();
        data.m_CurrentXp = i_Entry.statXpPoints();
        data.m_MatchPlayed = i_Entry.statMatchPlayed();
        data.m_MatchWon = i_Entry.statMatchWon();
        data.m_TotalShots = i_Entry.statTotalShots();
        data.m_TargetHit = i_Entry.statTargetHit();
        data.m_PerfectHit = i_Entry.statPerfectHit();
        return data;
    }
};
