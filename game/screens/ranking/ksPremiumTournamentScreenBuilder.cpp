/*
 * Builds the tournament ranking's object tree in code and stores its parts in the references that
 * ksPnlPremiumTournament works through. BuildPremiumTournament makes the panel, its root with the
 * list and four alternative contents, and three cards beside the root; BuildRewards makes the
 * prize card among them. Row and band templates are built once here for the panels to use later.
 * The finished panel is returned inactive, and its caller has to activate it.
 */
#include "game/screens/ranking/ksPremiumTournamentScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/match/hud/widgets/ksUIInstructions.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/ranking/ksUIPremiumTournamentInfo.h"
#include "game/screens/ranking/ksUIPremiumTournamentPrizeButton.h"
#include "game/screens/ranking/ksUIPremiumTournamentRewardLevel.h"
#include "game/screens/ranking/ksUIPremiumTournamentRewards.h"

namespace
{
using Kit = ksScreenKit;

// The list and the leader's slot are 860 wide on a 900 back, which leaves 20 on each side.
constexpr int kRowWidth = 860;
constexpr int kRowHeight = 90;
constexpr int kListHeight = 330;
// Bands of 600 on the 720-wide card leave 60 on each side.
constexpr int kBandWidth = 600;
constexpr int kBandHeight = 64;

// A card over the ranking, hidden until opened, over a dimmed screen that takes the presses
// meant for the ranking under it.
SceneObject* Card(const char* i_Name, SceneObject* i_Parent, int i_Depth)
{
    SceneObject* card = Kit::Node(i_Name, i_Parent);
    card->SetActive(false);
    // Prizes use 30, information 31 and instructions 32, so a later card lies over an earlier one
    // if both are open.
    card->AddComponent<UIPanel>()->depth = i_Depth;
    Kit::Dim(card, 0.6f);
    Kit::Sprite("spr_back", card, {}, "panel_card", 720, 480);
    return card;
}

// An amount with its currency's icon before it.
UILabel* Amount(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Icon, int i_Width)
{
    SceneObject* o = Kit::Node(i_Name, i_Parent, i_Position);
    // For a width of 110 the icon's centre is at -55 - 14 = -69. Being 26 wide it ends at -56,
    // just short of the label's left edge at -55.
    Kit::Sprite("spr_icon", o, {-i_Width * 0.5f - 14.0f, 0, 0}, i_Icon, 26, 26);
    return Kit::Label("lbl", o, {}, i_Width, 36);
}
}

ksUIPremiumTournamentRewards* ksPremiumTournamentScreenBuilder::BuildRewards(SceneObject* i_Parent)
{
    SceneObject* card = Card("rewards_panel", i_Parent, 30);
    auto* rewards = card->AddComponent<ksUIPremiumTournamentRewards>();
    Kit::Text("lbl_title", card, {0, 200, 0}, 500, 40, "lbl_tournament_prizes_title");
    rewards->m_CloseButton = Kit::GlyphButton("btn_close", card, {320, 200, 0}, "btn_close", 60, 60, "lbl_common_close");

    SceneObject* band = Kit::Node("band_template", card);
    // A pattern for bands and not a band itself, so it stays hidden.
    band->SetActive(false);
    band->AddComponent<UIWidget>()->SetDimensions(kBandWidth, kBandHeight);
    auto* level = band->AddComponent<ksUIPremiumTournamentRewardLevel>();
    level->m_Back = Kit::Sprite("spr_back", band, {}, "row_band", kBandWidth, kBandHeight);
    level->m_CurrentLevelColor = {1.0f, 0.85f, 0.3f, 1.0f};
    level->m_Players = Kit::Label("lbl_players", band, {-180, 0, 0}, 200, 36);
    // The offsets keep the columns apart: players span -280 to -80, coins with their icon -32 to
    // 105, and bucks 128 to 265, inside the band's half width of 300. Wider labels need new
    // offsets.
    level->m_Coins = Amount("coins", band, {50, 0, 0}, "icon_coins", 110);
    level->m_Bucks = Amount("bucks", band, {210, 0, 0}, "icon_bucks", 110);
    rewards->m_RewardLevelTemplate = level;

    // The step of 68 is a band's height of 64 plus a gap of 4; it has to follow kBandHeight.
    const ksLeaderboardScreenBuilder::ScrollingList list =
        ksLeaderboardScreenBuilder::BuildScrollingList(card, {0, -30, 0}, kBandWidth, 360, kBandHeight + 4);
    rewards->m_ScrollView = list.scrollView;
    rewards->m_Grid = list.grid;
    return rewards;
}

ksPnlPremiumTournament* ksPremiumTournamentScreenBuilder::BuildPremiumTournament(SceneObject* i_Parent)
{
    // Laid out like the leaderboard around the panel's origin, which the scene keeps a little
    // under the middle of the screen: the countdown, the prize and the information along the
    // top, the top player's slot, then the league's list.
    SceneObject* panelObject = Kit::Node("pnl_premium_tournament", i_Parent);
    // Made inactive before the panel component is added, because Awake and OnEnable read the
    // references that are filled in below.
    panelObject->SetActive(false);
    panelObject->AddComponent<UIPanel>();
    auto* panel = panelObject->AddComponent<ksPnlPremiumTournament>();
    // The wait between attempts in the panel's three retry loops, in place of the default that
    // would repeat a failed request on the next frame.
    panel->m_TimeBetweenRequest = 2.0f;
    // Kept apart from the panel's object so that SetVisible can hide the ranking while the panel
    // goes on running.
    SceneObject* root = Kit::Node("root", panelObject);
    panel->m_Root = root;
    Kit::Sprite("spr_back", root, {}, "panel_leaderboard", 900, 560);
    panel->m_BackButton = Kit::BackButton(root);
    panel->m_InfoButton = Kit::GlyphButton("btn_info", root, {395, 245, 0}, "btn_info", 56, 56, "lbl_tournament_info");
    // The top line is shared out by width: the countdown spans -360 to 60, the prize button 95 to
    // 325 and the information button 367 to 423.
    panel->m_Timers.push_back(Kit::Label("lbl_timer", root, {-150, 245, 0}, 420, 40));

    // Update switches this whole object on and off, so the button and both amounts are its
    // children and go with it.
    ksUIPremiumTournamentPrizeButton* prize = Kit::Node("prize_button", root, {210, 245, 0})->AddComponent<ksUIPremiumTournamentPrizeButton>();
    prize->m_Button = Kit::Button("btn_prize", prize->gameObject(), {}, "btn_prize", 230, 56);
    panel->m_PrizeButtonCoins = Amount("coins", prize->gameObject(), {-40, 0, 0}, "icon_coins", 66);
    panel->m_PrizeButtonBucks = Amount("bucks", prize->gameObject(), {70, 0, 0}, "icon_bucks", 66);
    panel->m_PrizeButton = prize;

    panel->m_TopPlayerEntryTemplate = ksLeaderboardScreenBuilder::BuildRankingEntry("top_player_template", root);
    panel->m_RankingEntryTemplate = ksLeaderboardScreenBuilder::BuildRankingEntry("row_template", root);
    // An empty frame that gives the leader's row its place and size. It hangs from the root and
    // not from a content, so ShowOnly does not hide it; the row goes when ClearContent destroys
    // it.
    panel->m_TopPlayerSlot = Kit::Node("top_player_slot", root, {0, 175, 0});
    panel->m_TopPlayerSlot->AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);

    // Each content starts hidden, and the panel's ShowOnly later shows one of the four at a time.
    SceneObject* loading = Kit::Node("content_loading", root);
    Kit::Sprite("spr_loading", loading, {}, "spinner", 80, 80);
    loading->SetActive(false);
    panel->m_ContentLoading = loading;
    SceneObject* noUsers = Kit::Node("content_no_users", root);
    Kit::Text("lbl_no_users", noUsers, {}, 600, 40, "lbl_tournament_no_users");
    noUsers->SetActive(false);
    panel->m_ContentNoUsers = noUsers;
    SceneObject* noEvent = Kit::Node("content_no_event", root);
    Kit::Text("lbl_no_event", noEvent, {}, 600, 40, "lbl_tournament_no_event");
    noEvent->SetActive(false);
    panel->m_ContentNoEvent = noEvent;

    SceneObject* ranking = Kit::Node("content_ranking", root);
    ranking->SetActive(false);
    panel->m_ContentRanking = ranking;
    const ksLeaderboardScreenBuilder::ScrollingList list =
        ksLeaderboardScreenBuilder::BuildScrollingList(ranking, {0, -75, 0}, kRowWidth, 380, kRowHeight + 6);
    panel->m_ScrollView = list.scrollView;
    panel->m_Grid = list.grid;
    // A child of the ranking content, so the small marker can appear only while the list itself is
    // shown.
    SceneObject* adding = Kit::Node("adding_entries_loading", ranking, {0, -250, 0});
    Kit::Sprite("spr_loading", adding, {}, "spinner", 40, 40);
    adding->SetActive(false);
    panel->m_AddingEntriesLoading = adding;

    // The cards are children of the panel's object and not of the root, so hiding the root leaves
    // an open card in view.
    panel->m_RewardsPanel = BuildRewards(panelObject);

    SceneObject* info = Card("info_panel", panelObject, 31);
    Kit::Text("lbl_info", info, {0, 40, 0}, 640, 300, "lbl_tournament_info_text");
    auto* infoCard = info->AddComponent<ksUIPremiumTournamentInfo>();
    // Closing this card is also what brings up the instructions on a first visit, through the
    // panel's handler.
    infoCard->m_CloseButton = Kit::GlyphButton("btn_close", info, {320, 200, 0}, "btn_close", 60, 60, "lbl_common_close");
    panel->m_InfoPanel = infoCard;

    SceneObject* instructions = Card("instructions_panel", panelObject, 32);
    Kit::Text("lbl_instructions", instructions, {0, 40, 0}, 640, 300, "lbl_tournament_instructions_text");
    auto* proceed = instructions->AddComponent<ksUIInstructions>();
    proceed->m_MainButton = Kit::TextButton("btn_proceed", instructions, {0, -170, 0}, "btn_proceed", 240, 80, "btn_Proceed");
    panel->m_InstructionsPanel = proceed;
    return panel;
}
