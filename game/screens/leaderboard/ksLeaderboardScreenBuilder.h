#pragma once

class SceneObject;
class ksPnlLeaderboard;
class ksPnlPlayerInspector;
class ksPnlRankingNavbar;
class ksUIRankingEntry;

// Builds the global leaderboard, its rows and the player inspector: each an inactive panel
// object laid out around its origin, which the scene puts at the screen's centre.
class ksLeaderboardScreenBuilder
{
public:
    // An inactive row (background, place, plate, score, inspection button) to copy rows from.
    static ksUIRankingEntry* BuildRankingEntry(const char* i_Name, SceneObject* i_Parent);
    static ksPnlLeaderboard* BuildLeaderboard(SceneObject* i_Parent = nullptr);
    static ksPnlPlayerInspector* BuildPlayerInspector(SceneObject* i_Parent = nullptr);
    static ksPnlRankingNavbar* BuildRankingNavbar(SceneObject* i_Parent = nullptr);
};
