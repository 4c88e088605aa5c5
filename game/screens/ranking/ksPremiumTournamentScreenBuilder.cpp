#include "game/screens/ranking/ksPremiumTournamentScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/match/hud/widgets/ksUIInstructions.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/ranking/ksUIPremiumTournamentInfo.h"
#include "game/screens/ranking/ksUIPremiumTournamentPrizeButton.h"
#include "game/screens/ranking/ksUIPremiumTournamentRewardLevel.h"
#include "game/screens/ranking/ksUIPremiumTournamentRewards.h"

namespace
{
using Kit = ksUIBuilder;

constexpr int kRowWidth = 900;
constexpr int kRowHeight = 90;
constexpr int kListHeight = 330;
constexpr int kBandWidth = 600;
constexpr int kBandHeight = 64;

// A card over the ranking, hidden until opened.
SceneObject* Card(const char* i_Name, SceneObject* i_Parent, int i_Depth)
{
    SceneObject* card = Kit::Node(i_Name, i_Parent);
    card->SetActive(false);
    card->AddComponent<UIPanel>()->depth = i_Depth;
    Kit::Sprite("spr_back", card, {}, "panel_card", 720, 480);
    return card;
}
}

ksUIPremiumTournamentRewards* ksPremiumTournamentScreenBuilder::BuildRewards(SceneObject* i_Parent)
{
    SceneObject* card = Card("rewards_panel", i_Parent, 30);
    auto* rewards = card->AddComponent<ksUIPremiumTournamentRewards>();
    Kit::Label("lbl_title", card, {0, 200, 0}, 500, 40)->SetText("Prizes");
    rewards->m_CloseButton = Kit::Button("btn_close", card, {320, 200, 0}, "btn_close", 70, 70);

    SceneObject* band = Kit::Node("band_template", card);
    band->SetActive(false);
    band->AddComponent<UIWidget>()->SetDimensions(kBandWidth, kBandHeight);
    auto* level = band->AddComponent<ksUIPremiumTournamentRewardLevel>();
    level->m_Back = Kit::Sprite("spr_back", band, {}, "row_band", kBandWidth, kBandHeight);
    level->m_CurrentLevelColor = {1.0f, 0.85f, 0.3f, 1.0f};
    level->m_Players = Kit::Label("lbl_players", band, {-190, 0, 0}, 200, 36);
    level->m_Coins = Kit::Label("lbl_coins", band, {40, 0, 0}, 160, 36);
    level->m_Bucks = Kit::Label("lbl_bucks", band, {210, 0, 0}, 160, 36);
    rewards->m_RewardLevelTemplate = level;

    const ksLeaderboardScreenBuilder::ScrollingList list =
        ksLeaderboardScreenBuilder::BuildScrollingList(card, {0, -30, 0}, kBandWidth, 360, kBandHeight + 4);
    rewards->m_ScrollView = list.scrollView;
    rewards->m_Grid = list.grid;
    return rewards;
}

ksPnlPremiumTournament* ksPremiumTournamentScreenBuilder::BuildPremiumTournament(SceneObject* i_Parent)
{
    SceneObject* panelObject = Kit::Node("pnl_premium_tournament", i_Parent);
    panelObject->SetActive(false);
    panelObject->AddComponent<UIPanel>();
    auto* panel = panelObject->AddComponent<ksPnlPremiumTournament>();
    panel->m_TimeBetweenRequest = 2.0f;
    SceneObject* root = Kit::Node("root", panelObject);
    panel->m_Root = root;
    Kit::Sprite("spr_back", root, {}, "panel_leaderboard", 1000, 640);
    panel->m_BackButton = Kit::Button("btn_back", root, {-450, 270, 0}, "btn_back", 80, 80);
    panel->m_InfoButton = Kit::Button("btn_info", root, {450, 270, 0}, "btn_info", 70, 70);
    panel->m_Timers.push_back(Kit::Label("lbl_timer", root, {0, 275, 0}, 400, 40));

    ksUIPremiumTournamentPrizeButton* prize = Kit::Node("prize_button", root, {330, 270, 0})->AddComponent<ksUIPremiumTournamentPrizeButton>();
    prize->m_Button = Kit::Button("btn_prize", prize->gameObject(), {}, "btn_prize", 160, 70);
    panel->m_PrizeButtonCoins = Kit::Label("lbl_coins", prize->gameObject(), {-40, 0, 0}, 70, 36);
    panel->m_PrizeButtonBucks = Kit::Label("lbl_bucks", prize->gameObject(), {40, 0, 0}, 70, 36);
    panel->m_PrizeButton = prize;

    panel->m_TopPlayerEntryTemplate = ksLeaderboardScreenBuilder::BuildRankingEntry("top_player_template", root);
    panel->m_RankingEntryTemplate = ksLeaderboardScreenBuilder::BuildRankingEntry("row_template", root);
    panel->m_TopPlayerSlot = Kit::Node("top_player_slot", root, {0, 180, 0});
    panel->m_TopPlayerSlot->AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);

    SceneObject* loading = Kit::Node("content_loading", root);
    Kit::Sprite("spr_loading", loading, {}, "spinner", 80, 80);
    loading->SetActive(false);
    panel->m_ContentLoading = loading;
    SceneObject* noUsers = Kit::Node("content_no_users", root);
    Kit::Label("lbl_no_users", noUsers, {}, 600, 40)->SetText("Nobody has scored yet: be the first.");
    noUsers->SetActive(false);
    panel->m_ContentNoUsers = noUsers;
    SceneObject* noEvent = Kit::Node("content_no_event", root);
    Kit::Label("lbl_no_event", noEvent, {}, 600, 40)->SetText("No tournament to show.");
    noEvent->SetActive(false);
    panel->m_ContentNoEvent = noEvent;

    SceneObject* ranking = Kit::Node("content_ranking", root);
    ranking->SetActive(false);
    panel->m_ContentRanking = ranking;
    const ksLeaderboardScreenBuilder::ScrollingList list =
        ksLeaderboardScreenBuilder::BuildScrollingList(ranking, {0, -60, 0}, kRowWidth, kListHeight, kRowHeight + 6);
    panel->m_ScrollView = list.scrollView;
    panel->m_Grid = list.grid;
    SceneObject* adding = Kit::Node("adding_entries_loading", ranking, {0, -260, 0});
    Kit::Sprite("spr_loading", adding, {}, "spinner", 40, 40);
    adding->SetActive(false);
    panel->m_AddingEntriesLoading = adding;

    panel->m_RewardsPanel = BuildRewards(panelObject);

    SceneObject* info = Card("info_panel", panelObject, 31);
    Kit::Label("lbl_info", info, {0, 40, 0}, 640, 300)
        ->SetText("Pay the buy-in, play ranked matches on the event's ranges with its weapons, and climb the league's table before the "
                  "countdown ends. Every place in a prize band wins that band's prize.");
    auto* infoCard = info->AddComponent<ksUIPremiumTournamentInfo>();
    infoCard->m_CloseButton = Kit::Button("btn_close", info, {320, 200, 0}, "btn_close", 70, 70);
    panel->m_InfoPanel = infoCard;

    SceneObject* instructions = Card("instructions_panel", panelObject, 32);
    Kit::Label("lbl_instructions", instructions, {0, 40, 0}, 640, 300)
        ->SetText("Your place is highlighted in the list; drag past either end to see more players.");
    auto* proceed = instructions->AddComponent<ksUIInstructions>();
    proceed->m_MainButton = Kit::Button("btn_proceed", instructions, {0, -170, 0}, "btn_proceed", 240, 80);
    panel->m_InstructionsPanel = proceed;
    return panel;
}
