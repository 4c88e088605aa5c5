/*
 * Builds the weapon screens in code: a card template, the inventory panel that holds it, and the
 * weapon navbar. Each builder creates a node, switches it off, adds the component and then stores
 * the child widgets in its fields, so the object is fully wired before it can be shown. None of
 * them switches its root on again; that is left to the code that uses the result. The helpers
 * below make the parts that repeat.
 */
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

#include "engine/scene/SceneObject.h"
#include "game/screens/ksScreenKit.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/screens/weapons/ksPnlInventory.h"
#include "game/screens/weapons/ksPnlWeaponNavbar.h"
#include "game/screens/weapons/ksUIWeapon.h"
#include "game/screens/weapons/ksUIWeaponButton.h"
#include "game/screens/weapons/ksUIWeaponStat.h"

#include <string>

using namespace Kestrune;

namespace
{
using Ui = ksScreenKit;




// Sets only place and size. The image comes later, for instance from ksUIWeapon::ShowWeaponPicture
// when a weapon is set.
UITexture* Picture(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    UITexture* texture = Ui::Node(i_Name, i_Parent, i_Position)->AddComponent<UITexture>();
    texture->SetDimensions(i_Width, i_Height);
    return texture;
}


// One pass fades from full to 0.3 opacity in a quarter of a second. The tween is left disabled so
// nothing blinks on creation, and because it starts at 1, rewinding it restores full opacity.
TweenAlpha* Blink(SceneObject* i_Object)
{
    TweenAlpha* blink = i_Object->AddComponent<TweenAlpha>();
    blink->from = 1.0f;
    blink->to = 0.3f;
    blink->duration = 0.25f;
    blink->SetEnabled(false);
    return blink;
}

// i_Id is the id stored on the stat, while i_Kind only builds names: "precision" gives the node
// "stat_precision" and the text id "lbl_wea_stat_precision". The two must describe the same stat,
// as nothing here compares them.
ksUIWeaponStat* Stat(SceneObject* i_Parent, const std::string& i_Id, const std::string& i_Kind, float i_Y)
{
    SceneObject* root = Ui::Node("stat_" + i_Kind, i_Parent, {0, i_Y, 0});
    ksUIWeaponStat* stat = root->AddComponent<ksUIWeaponStat>();
    stat->m_StatId = i_Id;
    stat->m_StatName = Ui::Label("lbl_stat_name", root, {-78, 0, 0}, 116, 24);
    stat->m_StatName->fontSize = 16;
    stat->m_StatName->SetText(TextManager::GetLocalizedTextMain("lbl_wea_stat_" + i_Kind));
    stat->m_StatLevel = Ui::Sprite("spr_stat_level", root, {20, 0, 0}, "bar_stat", 90, 10);
    stat->m_StatLevelLabel = Ui::Label("lbl_stat_level", root, {105, 0, 0}, 60, 24);
    stat->m_StatLevelLabel->fontSize = 16;
    // The tween sits on the level sprite's object, so the filled bar fades while the name and
    // level text stay steady.
    stat->m_Blink = Blink(stat->m_StatLevel->gameObject());
    return stat;
}
}

// The fields point at the template's own widgets. A copy takes over those references and moves
// them to its own parts at first use, so each widget the card needs must lie below this root.
ksUIWeapon* ksWeaponScreensBuilder::BuildCardTemplate(SceneObject* i_Parent)
{
    SceneObject* root = Ui::Node("card", i_Parent);
    // Off before the card component is added, since its fields are filled only in the lines that
    // follow.
    root->SetActive(false);
    ksUIWeapon* card = root->AddComponent<ksUIWeapon>();
    card->m_BackPanels = {{GameCategory::Iron, "card_back_iron"}, {GameCategory::Acog, "card_back_acog"}, {GameCategory::Tele, "card_back_tele"}};
    card->m_BackPanel = Ui::Sprite("spr_back", root, {}, "", 280, 420);
    // The equipped weapon's card stands out behind its contents.
    card->m_EquippedOverlay = Ui::Sprite("overlay_equipped", root, {}, "card_equipped", 284, 424)->gameObject();
    card->m_EquippedOverlay->SetActive(false);
    // The name (two lines at most) beside the sight category's icon in the top left corner.
    card->m_CategoryIcon = Picture("tex_category", root, {-118, 188, 0}, 28, 28);
    card->m_WeaponName = Ui::Label("lbl_name", root, {14, 178, 0}, 236, 44);
    card->m_WeaponName->fontSize = 16;
    card->m_Thumbnail = Picture("tex_weapon", root, {0, 110, 0}, 240, 90);

    SceneObject* stats = Ui::Node("stats", root, {0, 0, 0});
    // Rows run from top to bottom 25 units apart, from 40 down to -60; a sixth row at -85 would
    // come close to the maintenance bar at -95.
    card->m_Stats = {Stat(stats, WeaponUtils::s_StatId_Precision, "precision", 40), Stat(stats, WeaponUtils::s_StatId_Range, "range", 15),
                     Stat(stats, WeaponUtils::s_StatId_Zoom, "zoom", -10), Stat(stats, WeaponUtils::s_StatId_Reliability, "reliability", -35),
                     Stat(stats, WeaponUtils::s_StatId_Time, "time", -60)};

    UISprite* bar = Ui::Sprite("maintenance", root, {0, -95, 0}, "bar_maintenance_back", 240, 12);
    card->m_MaintenanceBar = bar->gameObject();
    // A child of the bar's back, so hiding m_MaintenanceBar hides the level too. At 236 by 8
    // inside 240 by 12 it leaves a rim of 2 units on every side.
    card->m_MaintenanceLevel = Ui::Sprite("spr_maintenance_level", bar->gameObject(), {}, "bar_maintenance", 236, 8);
    card->m_MaintenanceBlinkTween = Blink(card->m_MaintenanceLevel->gameObject());
    ksUIBarAppearance appearance;
    // Fractions in ascending order, each with its colour: red for 0.25, amber for 0.5 and green
    // for 1.0.
    appearance.m_Levels = {{0.25f, {0.85f, 0.15f, 0.1f, 1}}, {0.5f, {0.95f, 0.7f, 0.1f, 1}}, {1.0f, {0.3f, 0.8f, 0.3f, 1}}};
    card->m_MaintenanceBarAppearance = appearance;

    // Sprite and label share one node, so switching m_Band shows or hides both together. The event
    // band below is built the same way, but also keeps its back sprite in a field so that the card
    // can reach it.
    SceneObject* band = Ui::Node("band", root, {0, 60, 0});
    Ui::Sprite("spr_band", band, {}, "band", 280, 30);
    card->m_BandLabel = Ui::Label("lbl_band", band, {}, 260, 26);
    card->m_Band = band;
    band->SetActive(false);

    SceneObject* eventBand = Ui::Node("event_band", root, {0, -120, 0});
    card->m_EventBandBack = Ui::Sprite("spr_event_band", eventBand, {}, "band_event", 280, 28);
    card->m_EventBandLabel = Ui::Label("lbl_event_band", eventBand, {}, 260, 24);
    card->m_EventBand = eventBand;
    eventBand->SetActive(false);

    // Same size as the back panel, so the whole card darkens; at 0.6 opacity the weapon stays
    // visible underneath.
    card->m_BlackMask = Ui::Sprite("mask_lock", root, {}, "card_lock", 280, 420);
    card->m_BlackMask->color = Color::black();
    card->m_BlackMask->alpha = 0.6f;
    card->m_BlackMask->gameObject()->SetActive(false);
    card->m_Notification = Ui::Sprite("dot", root, {125, 195, 0}, "dot_notification", 20, 20)->gameObject();
    card->m_Notification->SetActive(false);

    // Button and plain label share the position (0, -170) because they are alternatives for one
    // slot. Both start hidden until the card is told which to show.
    card->m_MainButton = Ui::Button("btn_main", root, {0, -170, 0}, "btn_card", 200, 50);
    card->m_MainButtonLabel = Ui::Label("lbl_main_button", card->m_MainButton->gameObject(), {}, 190, 40);
    card->m_MainButton->gameObject()->SetActive(false);
    card->m_MainLabel = Ui::Label("lbl_main", root, {0, -170, 0}, 200, 40);
    card->m_MainLabel->gameObject()->SetActive(false);

    // Each currency has its own node with icon and amount, so one can be hidden without the other,
    // while the parent hides the whole price.
    SceneObject* price = Ui::Node("price", root, {0, -140, 0});
    SceneObject* bucks = Ui::Node("bucks", price, {-50, 0, 0});
    Ui::Sprite("spr_bucks", bucks, {-25, 0, 0}, "icon_bucks", 24, 24);
    card->m_BucksLabel = Ui::Label("lbl_price_bucks", bucks, {20, 0, 0}, 60, 24);
    SceneObject* coins = Ui::Node("coins", price, {50, 0, 0});
    Ui::Sprite("spr_coins", coins, {-25, 0, 0}, "icon_coins", 24, 24);
    card->m_CoinsLabel = Ui::Label("lbl_price_coins", coins, {20, 0, 0}, 60, 24);
    card->m_PricePanel = price;
    card->m_BucksPanel = bucks;
    card->m_CoinsPanel = coins;
    price->SetActive(false);
    return card;
}

// Returns the panel switched off and with an empty grid; the only card made here is the template.
ksPnlInventory* ksWeaponScreensBuilder::BuildInventory(SceneObject* i_Root, int i_Depth)
{
    SceneObject* object = SceneObject::Create("pnl_inventory", i_Root);
    object->SetActive(false);
    object->AddComponent<UIPanel>()->depth = i_Depth;
    ksPnlInventory* inventory = object->AddComponent<ksPnlInventory>();
    inventory->m_RefreshDataOnOpen = true;

    // A clipped strip of cards across the middle, as wide as the narrowest screen allows.
    // (The scroll view moves its own object: the node held in place is its parent.)
    SceneObject* view = Ui::Node("scroll_view", Ui::Pinned("middle", object, Ui::s_Middle, {0.0f, -30.0f}));
    UIPanel* clip = view->AddComponent<UIPanel>();
    clip->clipping = true;
    // The 900 units of width hold three cells of 300, and the height of 440 leaves 10 units above
    // and below a card 420 high. Change these together with the card size.
    clip->baseClipRegion = {-450, -220, 900, 440};
    inventory->m_ScrollView = view->AddComponent<UIScrollView>();
    SceneObject* gridObject = Ui::Node("grid", view);
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    // Cards are 280 wide, which leaves a gap of 20 between neighbours.
    grid->cellWidth = 300;
    // Added disabled, so it does not centre a card until something enables it.
    gridObject->AddComponent<UICenterOnChild>()->SetEnabled(false);
    inventory->m_Grid = grid;

    // The holder is off as well as the card in it, so the template stays hidden even if the card
    // itself is switched on.
    SceneObject* templates = Ui::Node("templates", object);
    templates->SetActive(false);
    inventory->m_UIWeaponTemplate = BuildCardTemplate(templates);

    inventory->m_BackButton = Ui::BackButton(object);
    // The crate shop at the bottom left; the training's proceed at the bottom right.
    SceneObject* bottomLeft = Ui::Pinned("bottom_left", object, Ui::s_BottomLeft, {65.0f, 65.0f});
    inventory->m_ShopButton = Ui::GlyphButton("btn_shop", bottomLeft, {}, "btn_shop", 90, 90, "lbl_navbar_shop");
    SceneObject* bottomRight = Ui::Pinned("bottom_right", object, Ui::s_BottomRight, {-110.0f, 60.0f});
    inventory->m_ProceedButton = Ui::TextButton("btn_proceed", bottomRight, {}, "btn_proceed", 180, 70, "btn_Proceed");
    inventory->m_ProceedButton->gameObject()->SetActive(false);
    return inventory;
}

// Like the inventory, the navbar comes back switched off. The weapon shown on its button is not
// chosen here; that takes a call to SetWeapon.
ksPnlWeaponNavbar* ksWeaponScreensBuilder::BuildNavbar(SceneObject* i_Root, int i_Depth)
{
    SceneObject* object = SceneObject::Create("pnl_weapon_navbar", i_Root);
    object->SetActive(false);
    object->AddComponent<UIPanel>()->depth = i_Depth;
    ksPnlWeaponNavbar* navbar = object->AddComponent<ksPnlWeaponNavbar>();
    navbar->m_RefreshOnOpen = true;
    navbar->m_RefreshOnWeaponChanges = true;
    // The equipped weapon and the crate shop at the bottom right.
    SceneObject* corner = Ui::Pinned("bottom_right", object, Ui::s_BottomRight, {-65.0f, 65.0f});
    navbar->m_ShopButton = Ui::GlyphButton("btn_shop", corner, {}, "btn_shop", 90, 90, "lbl_navbar_shop");

    // The centres lie 160 apart: half the weapon button (100) and half the shop button (45) leave
    // 15 units between them.
    SceneObject* weaponObject = Ui::Node("btn_weapon", corner, {-160, 0, 0});
    ksUIWeaponButton* weapon = weaponObject->AddComponent<ksUIWeaponButton>();
    weapon->m_BackPanel = Ui::Sprite("spr_back", weaponObject, {}, "btn_weapon_back", 200, 90);
    // The button goes on the back sprite's own object, so m_BackPanel has to be set first.
    // ksUIWeaponButton connects to m_Button when it is enabled, and without it clicks would go
    // nowhere.
    weapon->m_Button = weapon->m_BackPanel->gameObject()->AddComponent<UIButton>();
    weapon->m_Weapon = Picture("tex_weapon", weaponObject, {0, 0, 0}, 180, 50);
    weapon->m_WeaponName = Ui::Label("lbl_weapon_name", weaponObject, {10, 24, 0}, 150, 28);
    weapon->m_WeaponName->fontSize = 16;
    weapon->m_CategoryIcon = Picture("tex_category", weaponObject, {-85, 30, 0}, 28, 28);
    UISprite* bar = Ui::Sprite("maintenance", weaponObject, {0, -35, 0}, "bar_maintenance_back", 180, 8);
    weapon->m_MaintenanceBar = bar->gameObject();
    // Nested in the bar as on the card, so when SetWeapon hides the bar for a basic weapon the
    // level goes with it.
    weapon->m_MaintenanceLevel = Ui::Sprite("spr_maintenance_level", bar->gameObject(), {}, "bar_maintenance", 176, 6);
    weapon->m_Notification = Ui::Sprite("dot", weaponObject, {90, 40, 0}, "dot_notification", 20, 20)->gameObject();
    weapon->m_Notification->SetActive(false);
    navbar->m_WeaponButton = weapon;
    return navbar;
}
