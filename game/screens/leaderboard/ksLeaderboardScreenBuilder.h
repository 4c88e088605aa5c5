#pragma once
#include "engine/core/Math.h"

class SceneObject;
class UIGrid;
class UIScrollView;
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
    struct ScrollingList
    {
        UIScrollView* scrollView = nullptr;
        UIGrid* grid = nullptr;
    };
    // A vertical list of rows of that width, scrolled in a view of that height; the grid's
    // cells are i_CellHeight apart.
    static ScrollingList BuildScrollingList(SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height, int i_CellHeight);
    static ksUIRankingEntry* BuildRankingEntry(const char* i_Name, SceneObject* i_Parent);
    static ksPnlLeaderboard* BuildLeaderboard(SceneObject* i_Parent = nullptr);
    static ksPnlPlayerInspector* BuildPlayerInspector(SceneObject* i_Parent = nullptr);
    static ksPnlRankingNavbar* BuildRankingNavbar(SceneObject* i_Parent = nullptr);
};
