/*
 * Builds the screen on which the player picks a range. It makes one hidden card as a template, a
 * clipped view that scrolls sideways, and three hidden grids inside that view, one per sight
 * category. The selection panel receives the template, the view and the grids paired with their
 * categories, so it has what it needs to fill and switch the lists.
 */
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/ranges/ksPnlScenerySelection.h"
#include "game/screens/ranges/ksUIScenerySelector.h"

namespace
{
// The card every range's card is copied from.
ksUIScenery* CardTemplate(SceneObject* i_Parent)
{
    using Kit = ksMenuSceneKit;
    SceneObject* o = Kit::Node("card_template", i_Parent);
    // The template itself stays hidden; it exists to be copied.
    o->SetActive(false);
    UISprite* back = o->AddComponent<UISprite>();
    back->spriteName = "card_button";
    back->SetDimensions(300, 420);
    ksUIScenery* card = o->AddComponent<ksUIScenery>();
    card->m_SelectionButton = o->AddComponent<UIButton>();
    card->m_Thumbnail = Kit::Node("tex_thumbnail", o, {0, 80, 0})->AddComponent<UITexture>();
    card->m_Thumbnail->SetDimensions(280, 200);
    card->m_SceneryName = Kit::Label("lbl_name", o, {0, 190, 0}, 280, 36);
    card->m_CategoryIcon = Kit::Node("tex_category", o, {-120, 190, 0})->AddComponent<UITexture>();
    card->m_CategoryIcon->SetDimensions(36, 36);
    // Prize, bet and distance hang under one node, so they can be shown or hidden together through
    // m_InfoContent.
    SceneObject* info = Kit::Node("info", o);
    card->m_InfoContent = info;
    card->m_Prize = Kit::Label("lbl_prize", info, {60, -60, 0}, 140, 36);
    Kit::Sprite("spr_prize", info, {-40, -60, 0}, "icon_coins", 32, 32);
    card->m_Bet = Kit::Label("lbl_bet", info, {0, -110, 0}, 260, 36);
    card->m_Distance = Kit::Label("lbl_distance", info, {0, -160, 0}, 260, 32);
    SceneObject* discount = Kit::Sprite("spr_discount", o, {120, 160, 0}, "badge_discount", 80, 40)->gameObject();
    card->m_DiscountRoot = discount;
    card->m_Discount = Kit::Label("lbl_discount", discount, {}, 80, 36);
    // The mask has the card's full size of 300 by 420. The required level is its child, so it
    // appears and disappears with the mask.
    SceneObject* blocked = Kit::Sprite("spr_blocked", o, {}, "mask_locked", 300, 420)->gameObject();
    card->m_BlockedMask = blocked;
    card->m_RequiredLevel = Kit::Label("lbl_required_level", blocked, {0, -110, 0}, 260, 36);
    blocked->SetActive(false);
    card->m_Notification = Kit::Sprite("spr_new", o, {130, 200, 0}, "badge_new", 30, 30)->gameObject();
    card->m_Notification->SetActive(false);
    // The band's object, sprite and label are kept separately, so that the band can be switched on
    // and its look and text set without a search.
    UISprite* band = Kit::Sprite("spr_event_band", o, {0, 130, 0}, "band_event", 300, 36);
    card->m_EventBand = band->gameObject();
    card->m_EventBandBack = band;
    card->m_EventBandLabel = Kit::Label("lbl_event_band", band->gameObject(), {}, 280, 32);
    card->m_EventBand->SetActive(false);
    // The bet has green colours for a reduced price, a bright one for the text and a dark one for
    // its shadow, and black as the shadow's default.
    card->m_ReducedBetColor = {0.45f, 1.0f, 0.45f, 1.0f};
    card->m_ReducedBetShadowColor = {0.0f, 0.25f, 0.0f, 1.0f};
    card->m_DefaultBetShadowColor = {0.0f, 0.0f, 0.0f, 1.0f};
    return card;
}
}

// One horizontal list of cards per sight category in one clipped scroll view across the middle
// of the screen; the centred card stands out and is the only one that can be pressed.
void ksBuildPnlScenerySelection(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    using Kestrune::GameCategory;
    ksPnlScenerySelection* selection = Kit::Panel<ksPnlScenerySelection>(io_Context.uiRoot, "pnl_scenery_selection", 10);
    SceneObject* o = selection->gameObject();
    selection->m_SceneryTemplate = CardTemplate(o);

    // As wide as the narrowest screen allows, in the middle under the top strip. (The scroll
    // view moves its own object: the node held in place is its parent.)
    SceneObject* scroll = Kit::Node("scroll_view", Kit::Pinned("middle", o, Kit::s_Middle, {0.0f, -40.0f}));
    // The scroll view has a panel of its own because the clipping belongs to the panel. Its depth
    // of 11 is one above the selection panel's 10, so change the two together.
    UIPanel* clip = scroll->AddComponent<UIPanel>();
    clip->depth = 11;
    clip->clipping = true;
    // The region is given as left, bottom, width and height: it runs from -460 to 460 across and
    // from -220 to 220 upwards. A card 420 high therefore has 10 to spare above and below.
    clip->baseClipRegion = {-460, -220, 920, 440};
    UIScrollView* view = scroll->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Horizontal;
    selection->m_ScrollView = view;
    selection->m_RefreshOnOpen = true;
    selection->m_BottomPadding = 10;
    selection->m_TopPadding = -10;
    for (const auto& [category, name] : {std::pair{GameCategory::Iron, "grid_iron"}, std::pair{GameCategory::Acog, "grid_acog"},
                                         std::pair{GameCategory::Tele, "grid_tele"}})
    {
        SceneObject* gridObject = Kit::Node(name, scroll);
        UIGrid* grid = gridObject->AddComponent<UIGrid>();
        // Cards are 300 wide, so a cell of 340 leaves 40 between two cards at full size. With one
        // card centred, its neighbours' centres are 340 to each side; scaled to 0.85 they are 255
        // wide and reach from 212.5 to 467.5, so they lie almost wholly inside the clip edge at
        // 460.
        grid->cellWidth = 340;
        gridObject->AddComponent<UICenterOnChild>();
        ksUIScenerySelector* selector = gridObject->AddComponent<ksUIScenerySelector>();
        selector->m_NotSelectedScale = {0.85f, 0.85f, 1.0f};
        // The three grids share one scroll view and would lie on top of each other, so each starts
        // hidden.
        gridObject->SetActive(false);
        // Each grid is stored with its category, so the pair and not the object's name tells which
        // list it is.
        selection->m_Grids.push_back({category, grid});
    }
    io_Context.menu->m_Pnl_ScenerySelection = selection;
}
