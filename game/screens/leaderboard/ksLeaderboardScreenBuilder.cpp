#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/leaderboard/ksPnlLeaderboard.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"
#include "game/screens/leaderboard/ksPnlRankingNavbar.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"
#include "game/screens/ranking/ksUIRankingEntry.h"

namespace
{
using Kit = ksUIBuilder;

constexpr int kRowWidth = 900;
constexpr int kRowHeight = 90;
constexpr int kListHeight = 400;

SceneObject* PanelRoot(const char* i_Name, SceneObject* i_Parent)
{
    SceneObject* root = Kit::Node(i_Name, i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    return root;
}
}

ksUIRankingEntry* ksLeaderboardScreenBuilder::BuildRankingEntry(const char* i_Name, SceneObject* i_Parent)
{
    SceneObject* o = Kit::Node(i_Name, i_Parent);
    o->SetActive(false);
    o->AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);
    auto* row = o->AddComponent<ksUIRankingEntry>();
    row->m_GoldBack = "row_gold";
    row->m_SilverBack = "row_silver";
    row->m_BronzeBack = "row_bronze";
    row->m_DefaultBack = "row_default";
    row->m_LocalPlayerBack = "row_player";
    row->m_GoldMedal = "medal_gold";
    row->m_SilverMedal = "medal_silver";
    row->m_BronzeMedal = "medal_bronze";
    // The button lies under the row's pieces, so a tap anywhere on another player's row inspects them.
    row->m_MainButton = Kit::Button("btn_inspect", o, {}, "row_button", kRowWidth, kRowHeight);
    row->m_Back = Kit::Sprite("spr_back", o, {}, row->m_DefaultBack, kRowWidth, kRowHeight);
    row->m_PositionIcon = Kit::Sprite("spr_position", o, {-390, 0, 0}, row->m_GoldMedal, 60, 60);
    row->m_PositionLabel = Kit::Label("lbl_position", o, {-390, 0, 0}, 100, 40);
    row->m_Player = ksProfileScreenBuilder::BuildPlayerPlate(Kit::Node("plate", o, {-120, 0, 0}));
    row->m_Score = Kit::Label("lbl_score", o, {340, 0, 0}, 180, 40);
    return row;
}

ksLeaderboardScreenBuilder::ScrollingList ksLeaderboardScreenBuilder::BuildScrollingList(SceneObject* i_Parent, Vector3 i_Position, int i_Width,
                                                                                          int i_Height, int i_CellHeight)
{
    // A clipped vertical view with its bar on the right, and the grid that lays the rows out
    // from the top of the view down; the grid centres a row only when asked.
    SceneObject* scroll = Kit::Node("scroll_view", i_Parent, i_Position);
    UIPanel* clip = scroll->AddComponent<UIPanel>();
    clip->depth = 11;
    clip->clipping = true;
    clip->baseClipRegion = {-i_Width * 0.5f, -i_Height * 0.5f, static_cast<float>(i_Width), static_cast<float>(i_Height)};
    UIScrollView* view = scroll->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    SceneObject* barObject = Kit::Node("scroll_bar", i_Parent, {i_Position.x + i_Width * 0.5f + 20, i_Position.y, 0});
    auto* bar = barObject->AddComponent<UIScrollBar>();
    bar->foreground = Kit::Sprite("spr_bar", barObject, {}, "bar_scroll", 12, i_Height);
    view->verticalScrollBar = bar;
    SceneObject* gridObject = Kit::Node("grid", scroll, {0, i_Height * 0.5f - i_CellHeight * 0.5f, 0});
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellWidth = static_cast<float>(i_Width);
    grid->cellHeight = static_cast<float>(i_CellHeight);
    gridObject->AddComponent<UICenterOnChild>()->SetEnabled(false);
    return {view, grid};
}

ksPnlLeaderboard* ksLeaderboardScreenBuilder::BuildLeaderboard(SceneObject* i_Parent)
{
    SceneObject* panelObject = PanelRoot("pnl_leaderboard", i_Parent);
    auto* panel = panelObject->AddComponent<ksPnlLeaderboard>();
    SceneObject* root = Kit::Node("root", panelObject);
    panel->m_Root = root;
    Kit::Sprite("spr_back", root, {}, "panel_leaderboard", 1000, 640);
    panel->m_BackButton = Kit::Button("btn_back", root, {-450, 270, 0}, "btn_back", 80, 80);
    panel->m_PlayerEntryTemplate = BuildRankingEntry("player_template", root);
    panel->m_RankingEntryTemplate = BuildRankingEntry("row_template", root);
    panel->m_PlayerSlot = Kit::Node("player_slot", root, {0, 180, 0});
    panel->m_PlayerSlot->AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);

    SceneObject* loading = Kit::Node("content_loading", root);
    Kit::Sprite("spr_loading", loading, {}, "spinner", 80, 80);
    loading->SetActive(false);
    panel->m_ContentLoading = loading;

    SceneObject* ranking = Kit::Node("content_ranking", root);
    ranking->SetActive(false);
    panel->m_ContentRanking = ranking;
    const ScrollingList list = BuildScrollingList(ranking, {0, -90, 0}, kRowWidth, kListHeight, kRowHeight + 6);
    panel->m_ScrollView = list.scrollView;
    panel->m_Grid = list.grid;
    SceneObject* adding = Kit::Node("adding_entries_loading", ranking, {0, -300, 0});
    Kit::Sprite("spr_loading", adding, {}, "spinner", 40, 40);
    adding->SetActive(false);
    panel->m_AddingEntriesLoading = adding;
    return panel;
}

ksPnlPlayerInspector* ksLeaderboardScreenBuilder::BuildPlayerInspector(SceneObject* i_Parent)
{
    SceneObject* root = PanelRoot("pnl_player_inspector", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerInspector>();
    Kit::Sprite("spr_back", root, {}, "panel_profile", 800, 500);
    panel->m_CloseButton = Kit::Button("btn_close", root, {360, 210, 0}, "btn_close", 70, 70);
    panel->m_Player = ksProfileScreenBuilder::BuildPlayerPlate(Kit::Node("plate", root, {-100, 150, 0}));
    panel->m_Won = Kit::Label("lbl_won", root, {0, 40, 0}, 300, 36);
    panel->m_WinPercentage = Kit::Label("lbl_win_percentage", root, {0, -10, 0}, 300, 36);
    panel->m_PerfectHit = Kit::Label("lbl_perfect_hit", root, {0, -60, 0}, 300, 36);
    panel->m_TargetHit = Kit::Label("lbl_target_hit", root, {0, -110, 0}, 300, 36);
    return panel;
}

ksPnlRankingNavbar* ksLeaderboardScreenBuilder::BuildRankingNavbar(SceneObject* i_Parent)
{
    // A row of three buttons: back on the left, then the two rankings.
    SceneObject* root = PanelRoot("pnl_ranking_navbar", i_Parent);
    auto* panel = root->AddComponent<ksPnlRankingNavbar>();
    panel->m_BackButton = Kit::Button("btn_back", root, {-300, 0, 0}, "btn_back", 80, 80);
    panel->m_TournamentButton = Kit::Button("btn_tournament", root, {-80, 0, 0}, "btn_tab_tournament", 200, 70);
    panel->m_LeaderboardButton = Kit::Button("btn_leaderboard", root, {140, 0, 0}, "btn_tab_leaderboard", 200, 70);
    return panel;
}
