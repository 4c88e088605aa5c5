#include "game/screens/events/ksGameEventsScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/events/ksUIEvent.h"
#include "game/screens/events/ksUIEventDetails.h"
#include "game/screens/events/ksUIEventDetailsPrizePool.h"

namespace
{
using Kit = ksUIBuilder;

constexpr int kCardWidth = 300;
constexpr int kCardHeight = 420;
constexpr int kListWidth = 1000;
constexpr int kListHeight = 460;

constexpr const char* kIconCoins = "icon_coins";
constexpr const char* kIconBucks = "icon_bucks";

UITexture* Picture(const char* i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    SceneObject* o = Kit::Node(i_Name, i_Parent, i_Position);
    auto* picture = o->AddComponent<UITexture>();
    picture->SetDimensions(i_Width, i_Height);
    return picture;
}

SceneObject* Marker(const char* i_Name, SceneObject* i_Parent, Vector3 i_Position, const char* i_Sprite, int i_Size)
{
    SceneObject* o = Kit::Node(i_Name, i_Parent, i_Position);
    Kit::Sprite("spr", o, {}, i_Sprite, i_Size, i_Size);
    return o;
}

ksUIEventDetails::CategoryRules BuildRules(const char* i_Name, SceneObject* i_Parent, Vector3 i_Position)
{
    ksUIEventDetails::CategoryRules rules;
    SceneObject* o = Kit::Node(i_Name, i_Parent, i_Position);
    auto* root = o->AddComponent<UIWidget>();
    root->SetDimensions(260, 200);
    rules.m_Root = root;
    SceneObject* allowed = Kit::Node("allowed", o);
    rules.m_AllowedWeapons = Kit::Label("lbl_weapons", allowed, {0, 50, 0}, 250, 60);
    rules.m_AllowedWeaponRarities = Kit::Label("lbl_rarities", allowed, {0, 0, 0}, 250, 40);
    rules.m_AllowedSceneries = Kit::Label("lbl_sceneries", allowed, {0, -50, 0}, 250, 60);
    rules.m_AllowedContent = allowed;
    SceneObject* notAllowed = Kit::Node("not_allowed", o);
    Kit::Sprite("spr_not_allowed", notAllowed, {}, "icon_not_allowed", 80, 80);
    notAllowed->SetActive(false);
    rules.m_NotAllowedContent = notAllowed;
    return rules;
}
}

ksUIEvent* ksGameEventsScreenBuilder::BuildEventCard(const char* i_Name, SceneObject* i_Parent)
{
    SceneObject* o = Kit::Node(i_Name, i_Parent);
    o->SetActive(false);
    o->AddComponent<UIWidget>()->SetDimensions(kCardWidth, kCardHeight);
    auto* card = o->AddComponent<ksUIEvent>();
    card->m_IconCoins = kIconCoins;
    card->m_IconBucks = kIconBucks;
    card->m_DefaultWallpaper = ksGameData::premiumTournamentsDefaultEventIconMain();
    // The button lies under the card's pieces, so a tap anywhere on the card opens it.
    card->m_SelectionButton = Kit::Button("btn_select", o, {}, "card_button", kCardWidth, kCardHeight);
    card->m_Back = Kit::Sprite("spr_back", o, {}, "card_event", kCardWidth, kCardHeight);
    card->m_Title = Kit::Label("lbl_title", o, {0, 180, 0}, 280, 40);
    card->m_Wallpaper = Picture("tex_wallpaper", o, {0, 90, 0}, 280, 140);
    card->m_CategoryIcon_Iron = Marker("icon_iron", o, {-80, 0, 0}, "icon_category_iron", 50);
    card->m_CategoryIcon_Acog = Marker("icon_acog", o, {0, 0, 0}, "icon_category_acog", 50);
    card->m_CategoryIcon_Tele = Marker("icon_tele", o, {80, 0, 0}, "icon_category_tele", 50);
    card->m_MinRequiredLevel = Kit::Label("lbl_min_level", o, {-100, -50, 0}, 80, 36);
    card->m_MaxReward = Kit::Label("lbl_max_reward", o, {40, -50, 0}, 140, 36);
    card->m_CurrencySprites.push_back(Kit::Sprite("spr_currency_reward", o, {120, -50, 0}, "", 36, 36));
    card->m_StartDateLabel = Kit::Label("lbl_start_date", o, {0, -95, 0}, 280, 30);
    card->m_EndDateLabel = Kit::Label("lbl_end_date", o, {0, -125, 0}, 280, 30);
    card->m_Duration = Kit::Label("lbl_duration", o, {0, -155, 0}, 280, 30);
    card->m_StartCountdown = Kit::Label("lbl_start_countdown", o, {-60, -190, 0}, 160, 30);
    SceneObject* buyIn = Kit::Node("buy_in", o, {80, -190, 0});
    card->m_BuyIn = Kit::Label("lbl_buy_in", buyIn, {-20, 0, 0}, 100, 30);
    card->m_CurrencySprites.push_back(Kit::Sprite("spr_currency_buy_in", buyIn, {45, 0, 0}, "", 30, 30));
    card->m_BuyInRoot = buyIn;
    card->m_RegisteredRoot = Marker("registered", o, {80, -190, 0}, "icon_registered", 40);
    card->m_RegisteredRoot->SetActive(false);
    card->m_LockMask = Marker("lock_mask", o, {}, "mask_lock", 120);
    card->m_LockMask->SetActive(false);
    return card;
}

ksUIEventDetails* ksGameEventsScreenBuilder::BuildEventDetails(SceneObject* i_Parent)
{
    SceneObject* o = Kit::Node("event_details", i_Parent);
    o->SetActive(false);
    o->AddComponent<UIPanel>()->depth = 20;
    auto* popup = o->AddComponent<ksUIEventDetails>();
    popup->m_IconCoins = kIconCoins;
    popup->m_IconBucks = kIconBucks;
    popup->m_DefaultWallpaper = ksGameData::premiumTournamentsDefaultEventIconMain();
    Kit::Sprite("spr_back", o, {}, "panel_event_details", 1100, 640);
    popup->m_CloseButton = Kit::Button("btn_close", o, {510, 280, 0}, "btn_close", 70, 70);
    popup->m_Title = Kit::Label("lbl_title", o, {0, 280, 0}, 600, 44);
    popup->m_Wallpaper = Picture("tex_wallpaper", o, {-360, 160, 0}, 320, 160);
    popup->m_StartDateLabel = Kit::Label("lbl_start_date", o, {0, 210, 0}, 300, 30);
    popup->m_EndDateLabel = Kit::Label("lbl_end_date", o, {0, 175, 0}, 300, 30);
    popup->m_Duration = Kit::Label("lbl_duration", o, {0, 140, 0}, 300, 30);
    popup->m_StartCountdown = Kit::Label("lbl_start_countdown", o, {0, 105, 0}, 300, 30);
    popup->m_PlayerLevels = Kit::Label("lbl_player_levels", o, {330, 210, 0}, 200, 30);
    popup->m_BuyIn = Kit::Label("lbl_buy_in", o, {310, 160, 0}, 140, 36);
    popup->m_CurrencySprites.push_back(Kit::Sprite("spr_currency", o, {400, 160, 0}, "", 36, 36));

    SceneObject* poolObject = Kit::Node("prize_pool", o, {330, 90, 0});
    auto* pool = poolObject->AddComponent<ksUIEventDetailsPrizePool>();
    pool->m_IconCoins = kIconCoins;
    pool->m_IconBucks = kIconBucks;
    SceneObject* content = Kit::Node("content", poolObject);
    pool->m_PlayerCount = Kit::Label("lbl_player_count", content, {0, 20, 0}, 260, 30);
    pool->m_TotalPrize = Kit::Label("lbl_total_prize", content, {-20, -20, 0}, 160, 36);
    pool->m_CurrencyIcon = Kit::Sprite("spr_currency", content, {80, -20, 0}, "", 36, 36);
    content->SetActive(false);
    pool->m_ContentRoot = content;
    pool->m_LoadingRoot = Marker("loading", poolObject, {}, "spinner", 40);
    popup->m_PrizePool = pool;

    popup->m_IronRules = BuildRules("rules_iron", o, {-340, -120, 0});
    popup->m_AcogRules = BuildRules("rules_acog", o, {0, -120, 0});
    popup->m_TeleRules = BuildRules("rules_tele", o, {340, -120, 0});
    popup->m_RegistrationButton = Kit::Button("btn_register", o, {0, -270, 0}, "btn_register", 260, 70);
    return popup;
}

ksPnlGameEvents* ksGameEventsScreenBuilder::BuildGameEvents(SceneObject* i_Parent)
{
    SceneObject* panelObject = Kit::Node("pnl_game_events", i_Parent);
    panelObject->SetActive(false);
    panelObject->AddComponent<UIPanel>();
    auto* panel = panelObject->AddComponent<ksPnlGameEvents>();
    panel->m_CoinsIcon = kIconCoins;
    panel->m_BucksIcon = kIconBucks;
    Kit::Sprite("spr_back", panelObject, {}, "panel_game_events", 1200, 640);
    panel->m_BackButton = Kit::Button("btn_back", panelObject, {-560, 270, 0}, "btn_back", 80, 80);
    panel->m_EventTemplate = BuildEventCard("event_template", panelObject);

    panel->m_LoadingRoot = Marker("loading", panelObject, {}, "spinner", 80);
    SceneObject* noEvents = Kit::Node("no_events", panelObject);
    Kit::Label("lbl_no_events", noEvents, {}, 600, 40)->SetText(TextManager::GetLocalizedTextMain("lbl_no_events"));
    noEvents->SetActive(false);
    panel->m_NoEventsRoot = noEvents;

    SceneObject* content = Kit::Node("content", panelObject);
    content->SetActive(false);
    panel->m_ContentRoot = content;
    SceneObject* scroll = Kit::Node("scroll_view", content, {0, -30, 0});
    UIPanel* clip = scroll->AddComponent<UIPanel>();
    clip->depth = 11;
    clip->clipping = true;
    clip->baseClipRegion = {-kListWidth * 0.5f, -kListHeight * 0.5f, static_cast<float>(kListWidth), static_cast<float>(kListHeight)};
    UIScrollView* view = scroll->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Horizontal;
    panel->m_ScrollView = view;
    SceneObject* gridObject = Kit::Node("grid", scroll, {-kListWidth * 0.5f + kCardWidth * 0.5f, 0, 0});
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Horizontal;
    grid->cellWidth = static_cast<float>(kCardWidth + 20);
    grid->cellHeight = static_cast<float>(kCardHeight);
    panel->m_Grid = grid;
    panel->m_BottomPadding = 20;
    panel->m_TopPadding = -20;

    panel->m_DetailsPopup = BuildEventDetails(panelObject);
    return panel;
}
