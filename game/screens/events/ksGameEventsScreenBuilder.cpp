/*
 * Assembles the events screen in code as a tree of scene objects. BuildGameEvents makes the panel
 * and calls BuildEventCard for the template and BuildEventDetails for the popup, which in turn
 * calls BuildRules for each sight category. The components' members are filled while the tree
 * grows, and ksPnlGameEvents later reaches its widgets through those references. The roots of
 * panel, card and popup are switched off before components are added to them, so none is enabled
 * while its members are still empty. Positions are relative to the parent object.
 */
#include "game/screens/events/ksGameEventsScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/events/ksUIEvent.h"
#include "game/screens/events/ksUIEventDetails.h"
#include "game/screens/events/ksUIEventDetailsPrizePool.h"

namespace
{
using Kit = ksScreenKit;

// Sizes of a card and of the visible part of the list. The grid's start and cell size follow the
// card's size, but the pieces inside a card sit at fixed offsets and have to be moved by hand when
// it changes.
constexpr int kCardWidth = 300;
constexpr int kCardHeight = 420;
constexpr int kListWidth = 880;
constexpr int kListHeight = 440;

// Shared by the card, the popup, its prize pool and the panel, so a currency has the same picture
// in all of them.
constexpr const char* kIconCoins = "icon_coins";
constexpr const char* kIconBucks = "icon_bucks";

// Gives the texture widget a size but no image; the caller keeps the pointer to fill it.
UITexture* Picture(const char* i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    SceneObject* o = Kit::Node(i_Name, i_Parent, i_Position);
    auto* picture = o->AddComponent<UITexture>();
    picture->SetDimensions(i_Width, i_Height);
    return picture;
}

// A caption and, right of it, the label of its value; the value is returned.
UILabel* Captioned(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_CaptionId, int i_CaptionWidth,
                   int i_ValueWidth, int i_FontSize = 16)
{
    // The position is the middle of caption and value together. At x = 0 with widths 150 and 110,
    // the left edge is -130, the caption is centred at -55 and the value at 75.
    const float left = i_Position.x - (i_CaptionWidth + i_ValueWidth) * 0.5f;
    UILabel* caption = Kit::Text("lbl_" + i_Name + "_caption", i_Parent, {left + i_CaptionWidth * 0.5f, i_Position.y, 0}, i_CaptionWidth, 28, i_CaptionId);
    caption->fontSize = i_FontSize;
    caption->color = {0.76f, 0.72f, 0.47f, 1.0f};
    UILabel* value = Kit::Label("lbl_" + i_Name, i_Parent, {left + i_CaptionWidth + i_ValueWidth * 0.5f, i_Position.y, 0}, i_ValueWidth, 28);
    value->fontSize = i_FontSize;
    return value;
}

// Returns the node and not the sprite below it, so the caller can switch the whole marker with one
// SetActive.
SceneObject* Marker(const char* i_Name, SceneObject* i_Parent, Vector3 i_Position, const char* i_Sprite, int i_Size)
{
    SceneObject* o = Kit::Node(i_Name, i_Parent, i_Position);
    Kit::Sprite("spr", o, {}, i_Sprite, i_Size, i_Size);
    return o;
}

// Builds two alternatives on the same spot: the three rule labels and the "not allowed" sign. The
// labels start visible and the sign hidden; code that changes one has to change the other, or they
// overlap.
ksUIEventDetails::CategoryRules BuildRules(const char* i_Name, SceneObject* i_Parent, Vector3 i_Position)
{
    ksUIEventDetails::CategoryRules rules;
    SceneObject* o = Kit::Node(i_Name, i_Parent, i_Position);
    auto* root = o->AddComponent<UIWidget>();
    root->SetDimensions(260, 200);
    rules.m_Root = root;
    SceneObject* allowed = Kit::Node("allowed", o);
    rules.m_AllowedWeapons = Kit::Label("lbl_weapons", allowed, {0, 55, 0}, 250, 60);
    rules.m_AllowedWeaponRarities = Kit::Label("lbl_rarities", allowed, {0, 0, 0}, 250, 40);
    rules.m_AllowedSceneries = Kit::Label("lbl_sceneries", allowed, {0, -55, 0}, 250, 60);
    // Get() is used without a test because the three labels were created just above and are still
    // there.
    for (UILabel* label : {rules.m_AllowedWeapons.Get(), rules.m_AllowedWeaponRarities.Get(), rules.m_AllowedSceneries.Get()})
        label->fontSize = 16;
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
    // The template stays off. AddEvent copies it and activates the copy.
    o->SetActive(false);
    o->AddComponent<UIWidget>()->SetDimensions(kCardWidth, kCardHeight);
    auto* card = o->AddComponent<ksUIEvent>();
    card->m_IconCoins = kIconCoins;
    card->m_IconBucks = kIconBucks;
    card->m_DefaultWallpaper = ksGameData::premiumTournamentsDefaultEventIconMain();
    // The button lies under the card's pieces, so a tap anywhere on the card opens it.
    card->m_SelectionButton = Kit::Button("btn_select", o, {}, "card_button", kCardWidth, kCardHeight);
    card->m_Back = Kit::Sprite("spr_back", o, {}, "card_event", kCardWidth, kCardHeight);
    card->m_Title = Kit::Label("lbl_title", o, {0, 188, 0}, 280, 34);
    card->m_Wallpaper = Picture("tex_wallpaper", o, {0, 115, 0}, 280, 110);
    card->m_CategoryIcon_Iron = Marker("icon_iron", o, {-80, 35, 0}, "icon_category_iron", 40);
    card->m_CategoryIcon_Acog = Marker("icon_acog", o, {0, 35, 0}, "icon_category_acog", 40);
    card->m_CategoryIcon_Tele = Marker("icon_tele", o, {80, 35, 0}, "icon_category_tele", 40);
    // Each number under its caption's word: the level that may join, the best prize, the
    // dates and the length, then the countdown to the start and the buy-in.
    card->m_MinRequiredLevel = Captioned("min_level", o, {0, -10, 0}, "lbl_event_min_level", 150, 110);
    // Moved 15 to the left to make room for the currency picture: the value ends at 100, and the
    // 26 wide sprite centred at 120 begins at 107.
    card->m_MaxReward = Captioned("max_reward", o, {-15, -38, 0}, "lbl_event_max_reward", 150, 80);
    // The reward's and the buy-in's pictures go into one list, the form SetSprites takes, so both
    // can be changed together.
    card->m_CurrencySprites.push_back(Kit::Sprite("spr_currency_reward", o, {120, -38, 0}, "", 26, 26));
    card->m_StartDateLabel = Captioned("start_date", o, {0, -70, 0}, "lbl_event_start", 80, 190);
    card->m_EndDateLabel = Captioned("end_date", o, {0, -98, 0}, "lbl_event_end", 80, 190);
    card->m_Duration = Captioned("duration", o, {0, -126, 0}, "lbl_event_duration", 80, 190);
    card->m_StartCountdown = Captioned("start_countdown", o, {0, -154, 0}, "lbl_event_starts_in", 130, 140);
    // The buy-in and the "registered" mark below share the place at y = -186, so only one of the
    // two roots should be active at a time. The card begins with the buy-in.
    SceneObject* buyIn = Kit::Node("buy_in", o, {0, -186, 0});
    card->m_BuyIn = Captioned("buy_in", buyIn, {-15, 0, 0}, "lbl_event_buy_in", 150, 80);
    card->m_CurrencySprites.push_back(Kit::Sprite("spr_currency_buy_in", buyIn, {120, 0, 0}, "", 26, 26));
    card->m_BuyInRoot = buyIn;
    SceneObject* registered = Kit::Node("registered", o, {0, -186, 0});
    Kit::Sprite("spr", registered, {-70, 0, 0}, "icon_registered", 30, 30);
    Kit::Text("lbl_registered", registered, {30, 0, 0}, 170, 28, "lbl_event_registered")->fontSize = 16;
    card->m_RegisteredRoot = registered;
    card->m_RegisteredRoot->SetActive(false);
    card->m_LockMask = Marker("lock_mask", o, {}, "mask_lock", 120);
    card->m_LockMask->SetActive(false);
    return card;
}

ksUIEventDetails* ksGameEventsScreenBuilder::BuildEventDetails(SceneObject* i_Parent)
{
    // A pop-up over the whole menu, the currency bar and player card included, on a dimmed
    // screen that takes the presses meant for what lies under it.
    // It stands at the screen's middle, not at its list's place under the top strip, so the
    // whole card and its register button stay on screen.
    SceneObject* o = Kit::Node("event_details", i_Parent);
    // Stays off until OpenDetailsPopup has given the popup its event.
    o->SetActive(false);
    // Higher than the depth of 11 given to the list's clipping panel, so the cards stay beneath
    // the popup.
    o->AddComponent<UIPanel>()->depth = 45;
    o->AddComponent<UIScreenAnchor>()->Set(Kit::s_Middle);
    auto* popup = o->AddComponent<ksUIEventDetails>();
    popup->m_IconCoins = kIconCoins;
    popup->m_IconBucks = kIconBucks;
    popup->m_DefaultWallpaper = ksGameData::premiumTournamentsDefaultEventIconMain();
    Kit::Dim(o, 0.7f);
    Kit::Sprite("spr_back", o, {}, "panel_event_details", 920, 660);
    popup->m_CloseButton = Kit::GlyphButton("btn_close", o, {420, 290, 0}, "btn_close", 60, 60, "lbl_common_close");
    popup->m_Title = Kit::Label("lbl_title", o, {0, 290, 0}, 600, 44);
    popup->m_Title->fontSize = 28;
    // The picture on the left; the dates beside it; the levels, buy-in and prize pool on the right.
    popup->m_Wallpaper = Picture("tex_wallpaper", o, {-300, 170, 0}, 280, 150);
    // In each of these four rows the caption and value widths add up to 290, so the rows share
    // their left and right edges although the countdown's caption is wider. Keep the sum when
    // changing one of them.
    popup->m_StartDateLabel = Captioned("start_date", o, {0, 225, 0}, "lbl_event_start", 90, 200);
    popup->m_EndDateLabel = Captioned("end_date", o, {0, 195, 0}, "lbl_event_end", 90, 200);
    popup->m_Duration = Captioned("duration", o, {0, 165, 0}, "lbl_event_duration", 90, 200);
    popup->m_StartCountdown = Captioned("start_countdown", o, {0, 135, 0}, "lbl_event_starts_in", 130, 160);
    popup->m_PlayerLevels = Captioned("player_levels", o, {310, 225, 0}, "lbl_event_levels", 110, 110);
    popup->m_BuyIn = Captioned("buy_in", o, {290, 180, 0}, "lbl_event_buy_in", 110, 90);
    popup->m_CurrencySprites.push_back(Kit::Sprite("spr_currency", o, {410, 180, 0}, "", 28, 28));

    // The prize pool is a component of its own below the popup, with its own icons and its own
    // loading state, so it can wait for its figures while the rest of the popup is already filled.
    SceneObject* poolObject = Kit::Node("prize_pool", o, {310, 115, 0});
    auto* pool = poolObject->AddComponent<ksUIEventDetailsPrizePool>();
    pool->m_IconCoins = kIconCoins;
    pool->m_IconBucks = kIconBucks;
    SceneObject* content = Kit::Node("content", poolObject);
    pool->m_PlayerCount = Kit::Label("lbl_player_count", content, {0, 20, 0}, 260, 28);
    pool->m_PlayerCount->fontSize = 16;
    pool->m_TotalPrize = Captioned("total_prize", content, {-20, -12, 0}, "lbl_event_prize_pool", 110, 90);
    pool->m_CurrencyIcon = Kit::Sprite("spr_currency", content, {100, -12, 0}, "", 28, 28);
    // The pool begins in its loading state, with the figures hidden and the spinner below left on.
    content->SetActive(false);
    pool->m_ContentRoot = content;
    pool->m_LoadingRoot = Marker("loading", poolObject, {}, "spinner", 40);
    popup->m_PrizePool = pool;

    // What counts in the event, one column per sight category.
    for (const auto& [x, id] : {std::pair{-300.0f, "lbl_Iron"}, std::pair{0.0f, "lbl_Acog"}, std::pair{300.0f, "lbl_Tele"}})
        Kit::Text(std::string("lbl_rules_") + id, o, {x, 30, 0}, 260, 30, id);
    // The x values repeat those of the headings above, so a column is moved in both places. Each
    // block is 200 high and reaches from 10 down to -190, between the headings' lower edge at 15
    // and the register button's upper edge at -240.
    popup->m_IronRules = BuildRules("rules_iron", o, {-300, -90, 0});
    popup->m_AcogRules = BuildRules("rules_acog", o, {0, -90, 0});
    popup->m_TeleRules = BuildRules("rules_tele", o, {300, -90, 0});
    popup->m_RegistrationButton = Kit::TextButton("btn_register", o, {0, -275, 0}, "btn_register", 260, 70, "lbl_event_register");
    return popup;
}

ksPnlGameEvents* ksGameEventsScreenBuilder::BuildGameEvents(SceneObject* i_Parent)
{
    SceneObject* panelObject = Kit::Node("pnl_game_events", i_Parent);
    // ksPnlGameEvents starts a refresh when it is enabled, which needs the template, the grid and
    // the popup. Keeping the object off holds that back until they are in place.
    panelObject->SetActive(false);
    panelObject->AddComponent<UIPanel>();
    auto* panel = panelObject->AddComponent<ksPnlGameEvents>();
    panel->m_CoinsIcon = kIconCoins;
    panel->m_BucksIcon = kIconBucks;
    // Laid out around the panel's origin, which the scene keeps under the middle of the
    // screen, below the player card and the currency bar.
    Kit::Sprite("spr_back", panelObject, {}, "panel_game_events", 920, 480);
    panel->m_BackButton = Kit::BackButton(panelObject);
    // The template hangs on the panel and not on the grid, so it takes up no cell among the copies
    // that AddEvent puts there.
    panel->m_EventTemplate = BuildEventCard("event_template", panelObject);

    // Loading, no_events and content are the three roots that ShowOnly switches between. They
    // begin as Clear leaves them, with only the loading one on.
    panel->m_LoadingRoot = Marker("loading", panelObject, {}, "spinner", 80);
    SceneObject* noEvents = Kit::Node("no_events", panelObject);
    Kit::Text("lbl_no_events", noEvents, {}, 600, 40, "lbl_no_events");
    noEvents->SetActive(false);
    panel->m_NoEventsRoot = noEvents;

    SceneObject* content = Kit::Node("content", panelObject);
    content->SetActive(false);
    panel->m_ContentRoot = content;
    SceneObject* scroll = Kit::Node("scroll_view", content);
    // The list gets a panel of its own because clipping applies to what lies below it. The back
    // button and the popup hang on the outer panel and are not cut off.
    UIPanel* clip = scroll->AddComponent<UIPanel>();
    clip->depth = 11;
    clip->clipping = true;
    clip->baseClipRegion = {-kListWidth * 0.5f, -kListHeight * 0.5f, static_cast<float>(kListWidth), static_cast<float>(kListHeight)};
    UIScrollView* view = scroll->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Horizontal;
    panel->m_ScrollView = view;
    // The first card is centred on the grid's origin, so half a card is added to the list's left
    // edge: -440 + 150 = -290, and that card spans -440 to -140.
    SceneObject* gridObject = Kit::Node("grid", scroll, {-kListWidth * 0.5f + kCardWidth * 0.5f, 0, 0});
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Horizontal;
    // A cell of 320 for a card of 300 leaves a gap of 20. In the 880 wide list two cards are whole
    // and the third shows 240 of its 300, up to the right edge.
    grid->cellWidth = static_cast<float>(kCardWidth + 20);
    grid->cellHeight = static_cast<float>(kCardHeight);
    panel->m_Grid = grid;
    // AddEvent uses these as offsets for a card's lower and upper anchors. Both count upward, so a
    // positive bottom and a negative top each pull the edge 20 inward.
    panel->m_BottomPadding = 20;
    panel->m_TopPadding = -20;

    // As a child of the panel, the popup disappears together with it.
    panel->m_DetailsPopup = BuildEventDetails(panelObject);
    return panel;
}
