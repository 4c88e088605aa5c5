/*
 * Assembles the leaderboard, its row template, the player inspector and the ranking navigation bar
 * out of kit widgets. Each builder creates an object, adds the component that will run it, and
 * stores the widgets in that component's public fields; behaviour is left to those components. The
 * leaderboard builder uses the row builder twice and the scrolling list once, so a change to the
 * row size reaches the templates, the player's slot and the list together.
 */
#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/leaderboard/ksPnlLeaderboard.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"
#include "game/screens/leaderboard/ksPnlRankingNavbar.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"
#include "game/screens/ranking/ksUIRankingEntry.h"

namespace
{
using Kit = ksScreenKit;

// The list height shows just under four rows, since a cell is 90 + 6 = 96 pixels and 380 / 96 is
// about 3.96. The partly cut row hints that there is more below.
constexpr int kRowWidth = 860;
constexpr int kRowHeight = 90;
constexpr int kListHeight = 380;

// The object is deactivated before any component is added, so the panel is put together while
// inactive and its widget references are filled in before anyone activates it.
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
    // Inactive from the start, so the template itself is not shown as a row; a copy has to be
    // activated to appear.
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
    // The default background and the gold medal are placeholders that give the sprites a picture
    // and size; the names stored above are there for the row to choose from.
    row->m_Back = Kit::Sprite("spr_back", o, {}, row->m_DefaultBack, kRowWidth, kRowHeight);
    row->m_PositionIcon = Kit::Sprite("spr_position", o, {-370, 0, 0}, row->m_GoldMedal, 60, 60);
    // The medals are drawn without their number: the place stands on them.
    row->m_PositionIconLabel = Kit::Label("lbl_medal_position", row->m_PositionIcon->gameObject(), {}, 56, 40);
    // Shares its centre with the medal, so the two overlap if both are visible at once.
    row->m_PositionLabel = Kit::Label("lbl_position", o, {-370, 0, 0}, 100, 40);
    row->m_Player = ksProfileScreenBuilder::BuildPlayerPlate(Kit::Node("plate", o, {-140, 0, 0}), ksProfileScreenBuilder::PlateKind::LevelOnly);
    // Around their centres the caption spans 150 to 270 and the score 270 to 410, so they meet
    // without overlapping and stay inside the row's half width of 430.
    Kit::Text("lbl_score_caption", o, {210, 0, 0}, 120, 40, "lbl_ranking_points");
    row->m_Score = Kit::Label("lbl_score", o, {340, 0, 0}, 140, 40);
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
    // Centres the clip on the scroll node: a view of 860 by 380 gives -430, -190, 860, 380.
    clip->baseClipRegion = {-i_Width * 0.5f, -i_Height * 0.5f, static_cast<float>(i_Width), static_cast<float>(i_Height)};
    UIScrollView* view = scroll->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    // The bar hangs on the parent and not on the scroll node, because it lies 20 pixels past the
    // view's right edge, where the clip would cut it off. For a view 860 wide at x 0 its centre is
    // at x 450.
    SceneObject* barObject = Kit::Node("scroll_bar", i_Parent, {i_Position.x + i_Width * 0.5f + 20, i_Position.y, 0});
    auto* bar = barObject->AddComponent<UIScrollBar>();
    bar->foreground = Kit::Sprite("spr_bar", barObject, {}, "bar_scroll", 12, i_Height);
    view->verticalScrollBar = bar;
    // Puts the first row's centre half a cell below the top of the view. With a height of 380 and
    // cells of 96 that is 190 - 48 = 142, so the cell's upper edge meets the view's at 190.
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
    // Laid out around the panel's origin, which the scene keeps a little under the middle of
    // the screen: the title, the player's own place, then the list of the leaders.
    SceneObject* panelObject = PanelRoot("pnl_leaderboard", i_Parent);
    auto* panel = panelObject->AddComponent<ksPnlLeaderboard>();
    SceneObject* root = Kit::Node("root", panelObject);
    panel->m_Root = root;
    Kit::Sprite("spr_back", root, {}, "panel_leaderboard", 900, 560);
    Kit::Text("lbl_title", root, {0, 245, 0}, 500, 40, "lbl_leaderboard_title")->fontSize = 28;
    // Pinned to the corner of the screen, so unlike the other pieces it does not follow the layout
    // around root.
    panel->m_BackButton = Kit::BackButton(root);
    // Two separate templates, so the player's own row can be changed without touching the rows of
    // the list.
    panel->m_PlayerEntryTemplate = BuildRankingEntry("player_template", root);
    panel->m_RankingEntryTemplate = BuildRankingEntry("row_template", root);
    // The heights are tied together: the title covers y 225 to 265, this slot 130 to 220 and the
    // list -265 to 115, all within the background's 280 either way. Moving or enlarging one means
    // checking its neighbours.
    panel->m_PlayerSlot = Kit::Node("player_slot", root, {0, 175, 0});
    panel->m_PlayerSlot->AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);

    // The spinner and the ranking are sibling nodes that both start inactive, so neither shows
    // until the panel turns one on.
    SceneObject* loading = Kit::Node("content_loading", root);
    Kit::Sprite("spr_loading", loading, {}, "spinner", 80, 80);
    loading->SetActive(false);
    panel->m_ContentLoading = loading;

    SceneObject* ranking = Kit::Node("content_ranking", root);
    ranking->SetActive(false);
    panel->m_ContentRanking = ranking;
    // The 6 added to the row height is the gap between neighbouring rows.
    const ScrollingList list = BuildScrollingList(ranking, {0, -75, 0}, kRowWidth, kListHeight, kRowHeight + 6);
    panel->m_ScrollView = list.scrollView;
    panel->m_Grid = list.grid;
    // The player's own row is kept out of the list (its place has the slot above): the rows
    // close up over it.
    list.grid->hideInactive = true;
    // A child of the ranking content but not of the scroll view: it disappears with the list, yet
    // stays at the bottom while the rows move.
    SceneObject* adding = Kit::Node("adding_entries_loading", ranking, {0, -250, 0});
    Kit::Sprite("spr_loading", adding, {}, "spinner", 40, 40);
    adding->SetActive(false);
    panel->m_AddingEntriesLoading = adding;
    return panel;
}

ksPnlPlayerInspector* ksLeaderboardScreenBuilder::BuildPlayerInspector(SceneObject* i_Parent)
{
    SceneObject* root = PanelRoot("pnl_player_inspector", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerInspector>();
    Kit::Dim(root, 0.6f);
    Kit::Sprite("spr_back", root, {}, "panel_profile", 700, 460);
    panel->m_CloseButton = Kit::GlyphButton("btn_close", root, {310, 190, 0}, "btn_close", 60, 60, "lbl_common_close");
    // Uses the default plate kind, where the ranking rows ask for the level only.
    panel->m_Player = ksProfileScreenBuilder::BuildPlayerPlate(Kit::Node("plate", root, {-80, 140, 0}));
    // Adds one line of the statistics and returns only the value label, as the caption never
    // changes afterwards. The caption spans x -230 to 10 and the value 30 to 190. Lines are 36
    // high and placed 50 apart, which leaves 14 pixels between them.
    auto statistic = [&](const std::string& i_Name, const std::string& i_CaptionId, float i_Y) {
        Kit::Text("lbl_" + i_Name + "_caption", root, {-110, i_Y, 0}, 240, 36, i_CaptionId);
        return Kit::Label("lbl_" + i_Name, root, {110, i_Y, 0}, 160, 36);
    };
    panel->m_Won = statistic("won", "lbl_profile_won", 40);
    panel->m_WinPercentage = statistic("win_percentage", "lbl_profile_win_percentage", -10);
    panel->m_PerfectHit = statistic("perfect_hit", "lbl_profile_perfect_hits", -60);
    panel->m_TargetHit = statistic("target_hit", "lbl_profile_target_hits", -110);
    return panel;
}

ksPnlRankingNavbar* ksLeaderboardScreenBuilder::BuildRankingNavbar(SceneObject* i_Parent)
{
    // A row of three buttons: back on the left, then the two rankings.
    SceneObject* root = PanelRoot("pnl_ranking_navbar", i_Parent);
    auto* panel = root->AddComponent<ksPnlRankingNavbar>();
    // Made with GlyphButton because BackButton would pin it to the screen's corner, while here it
    // has to stay in the row with the other two.
    panel->m_BackButton = Kit::GlyphButton("btn_back", root, {-300, 0, 0}, "btn_back", 80, 80, "lbl_common_back");
    panel->m_TournamentButton = Kit::TextButton("btn_tournament", root, {-80, 0, 0}, "btn_tab_tournament", 200, 70, "lbl_ranking_tab_tournament");
    panel->m_LeaderboardButton = Kit::TextButton("btn_leaderboard", root, {140, 0, 0}, "btn_tab_leaderboard", 200, 70, "lbl_ranking_tab_leaderboard");
    return panel;
}
