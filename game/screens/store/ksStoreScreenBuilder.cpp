/*
 * Creates the node trees of the store's five panels in code and hands each panel the widgets it
 * works with. Each Build method makes the panel through ksScreenKit, adds its parts, stores them
 * in the panel's public fields and returns the panel. The shop and the coin store read their
 * templates once, in Awake, so a panel must not wake before its Build method has filled those
 * fields. Subscribing to the panels' events and feeding them data is left to the caller.
 */
#include "game/screens/store/ksStoreScreenBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksPnlOpeningCrate.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksPnlStoreBucks.h"
#include "game/screens/store/ksPnlStoreCoins.h"
#include "game/screens/weapons/ksUIWeapon.h"
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

namespace
{
// Only the size is fixed here and no texture is set; the panels do that at run time, as
// ksPnlOpeningCrate::SetCrate does with the crate's picture.
UITexture* Picture(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    UITexture* picture = ksScreenKit::Node(i_Name, i_Parent, i_Position)->AddComponent<UITexture>();
    picture->SetDimensions(i_Width, i_Height);
    return picture;
}


// Templates are kept switched off under the panel; the lists are built from copies.
SceneObject* Templates(SceneObject* i_Panel)
{
    SceneObject* templates = ksScreenKit::Node("templates", i_Panel);
    templates->SetActive(false);
    return templates;
}
}

ksPnlShop* ksStoreScreenBuilder::BuildShop(SceneObject* i_Parent)
{
    ksPnlShop* shop = ksScreenKit::Panel<ksPnlShop>(i_Parent, "pnl_shop", 10);
    SceneObject* o = shop->gameObject();
    ksScreenKit::Title(o, "lbl_shop_title");
    shop->m_BackButton = ksScreenKit::BackButton(o);

    // A horizontal strip of crate cards between the title and the bottom edge, three cards
    // wide, in the middle of the screen.
    // (The scroll view moves its own object: the node held in place is its parent.)
    SceneObject* scrollObject = ksScreenKit::Node("scroll", ksScreenKit::Pinned("middle", o, ksScreenKit::s_Middle, {0.0f, -60.0f}));
    UIPanel* clip = scrollObject->AddComponent<UIPanel>();
    clip->depth = 11;
    UIWidget* area = scrollObject->AddComponent<UIWidget>();
    area->SetDimensions(900, 480);
    UIScrollView* scroll = scrollObject->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Horizontal;
    shop->m_ScrollView = scroll;
    // Starts one cell width left of the centre, so the first three cards are centred at -290, 0
    // and 290. At 270 wide each they span 850 of the area's 900.
    SceneObject* gridObject = ksScreenKit::Node("grid", scrollObject, {-290, 0, 0});
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->cellWidth = 290;
    grid->cellHeight = 460;
    shop->m_Grid = grid;
    // Taken from the area's height of 480, these leave 440, the height of the card below; change
    // the three together.
    shop->m_BottomPadding = 20;
    shop->m_TopPadding = -20;

    SceneObject* row = ksScreenKit::Node("crate_template", Templates(o));
    UISprite* card = row->AddComponent<UISprite>();
    card->spriteName = "card_crate";
    // Each side is 20 less than the grid's cell of 290 x 460, which leaves the gap between
    // neighbouring cards.
    card->SetDimensions(270, 440);
    ksUICrate* crate = row->AddComponent<ksUICrate>();
    crate->m_CrateIcon = Picture("tex_crate", row, {0, 90, 0}, 180, 180);
    SceneObject* band = ksScreenKit::Sprite("spr_band", row, {0, 195, 0}, "band", 270, 40)->gameObject();
    crate->m_Band = band->GetComponent<UISprite>();
    crate->m_BandLabel = ksScreenKit::Label("lbl_band", band, {}, 250, 36);
    crate->m_InfoLabel = ksScreenKit::Label("lbl_info", row, {0, -70, 0}, 250, 140);
    crate->m_InfoLabel->fontSize = 16;
    UIButton* buy = ksScreenKit::Button("btn_buy", row, {0, -180, 0}, "btn_green", 230, 64);
    crate->m_BuyButton = buy;
    // The currency icon and the price are children of the button, so their positions count from
    // its centre and they move with it.
    crate->m_PriceCurrencyIcon = Picture("tex_currency", buy->gameObject(), {-60, 0, 0}, 40, 40);
    crate->m_Price = ksScreenKit::Label("lbl_price", buy->gameObject(), {20, 0, 0}, 120, 50);
    shop->m_CrateTemplate = crate;
    return shop;
}

ksPnlOpeningCrate* ksStoreScreenBuilder::BuildOpeningCrate(SceneObject* i_Parent)
{
    ksPnlOpeningCrate* panel = ksScreenKit::Panel<ksPnlOpeningCrate>(i_Parent, "pnl_opening_crate", 35);
    SceneObject* o = panel->gameObject();
    ksScreenKit::Dim(o, 0.8f);
    panel->m_Crate = Picture("tex_crate", ksScreenKit::Pinned("middle", o, ksScreenKit::s_Middle), {}, 300, 300);
    AudioSource* loop = o->AddComponent<AudioSource>();
    // Looping is switched on in the panel's Awake, and OnEnable starts the sound.
    loop->playOnAwake = false;
    panel->m_LoopingAudioSource = loop;
    return panel;
}

ksPnlCrateResult* ksStoreScreenBuilder::BuildCrateResult(SceneObject* i_Parent)
{
    using Kit = ksScreenKit;
    ksPnlCrateResult* panel = Kit::Panel<ksPnlCrateResult>(i_Parent, "pnl_crate_result", 35);
    SceneObject* o = panel->gameObject();
    Kit::Dim(o, 0.85f);
    // Laid out around the middle of the screen: the opened crate on the left, the weapon card
    // on the right, the titles above and the buttons below.
    SceneObject* middle = Kit::Pinned("middle", o, Kit::s_Middle);
    // Shares its centre with the card area below but is 340 x 480 against 280 x 420, so it shows
    // 30 units beyond the card on each side.
    panel->m_Glow = Kit::Sprite("spr_glow", middle, {140, -50, 0}, "glow", 340, 480)->gameObject();

    UISprite* flash = Kit::ScreenSprite("spr_flash", o, "flash");
    TweenAlpha* fade = flash->gameObject()->AddComponent<TweenAlpha>();
    // Fades from opaque to clear, so the flash covers nothing once it has ended. The tween is
    // created switched off, as is the crate's slide, because PlayEffect is what starts them.
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.35f;
    fade->SetEnabled(false);
    panel->m_Flash = flash;
    UITexture* crate = Picture("tex_crate", middle, {0, -40, 0}, 200, 200);
    TweenPosition* slide = crate->gameObject()->AddComponent<TweenPosition>();
    // The start equals the position the crate is created at, so the slide begins without a jump.
    // The card area covers x from 0 to 280; the 200 wide crate overlaps it at first and ends
    // between -350 and -150, clear of it.
    slide->from = {0, -40, 0};
    slide->to = {-250, -40, 0};
    slide->duration = 0.4f;
    slide->SetEnabled(false);
    panel->m_Crate = crate;

    panel->m_Title = Kit::Label("lbl_title", middle, {0, 220, 0}, 700, 50);
    panel->m_Title->fontSize = 30;
    panel->m_Subtitle = Kit::Label("lbl_subtitle", middle, {0, 178, 0}, 700, 36);
    // Stands at the same spot as the plain subtitle, so only one of the two can be shown at a time
    // without overlapping.
    SceneObject* iconSubtitle = Kit::Node("subtitle_icon", middle, {0, 178, 0});
    ksIconLabel* iconLabel = iconSubtitle->AddComponent<ksIconLabel>();
    iconLabel->m_IconTexture = Picture("tex_icon", iconSubtitle, {-120, 0, 0}, 40, 40);
    iconLabel->m_Label = Kit::Label("lbl", iconSubtitle, {40, 0, 0}, 300, 36);
    panel->m_SubtitleWithIcon = iconLabel;

    // The panel's weapon card, a copy of the template, fills this area, which is the card's size.
    SceneObject* content = Kit::Node("content", middle, {140, -50, 0});
    content->AddComponent<UIWidget>()->SetDimensions(280, 420);
    panel->m_Content = content;
    // The template stays under the switched-off node; the card the player sees is the panel's own
    // copy of it.
    panel->m_UIWeaponTemplate = ksWeaponScreensBuilder::BuildCardTemplate(Templates(o));

    SceneObject* one = Kit::Node("one_button_layout", middle);
    UIButton* ok = Kit::TextButton("btn_proceed", one, {0, -310, 0}, "btn_green", 280, 80, "btn_Proceed");
    // The two layouts share one height and overlap, so one has to be hidden while the other shows.
    // The pair is centred at -160 and 160, and with a width of 280 each that leaves 40 between the
    // buttons.
    SceneObject* two = Kit::Node("two_button_layout", middle);
    UIButton* later = Kit::TextButton("btn_proceed", two, {-160, -310, 0}, "btn_grey", 280, 80, "btn_Proceed");
    UIButton* equip = Kit::TextButton("btn_equip", two, {160, -310, 0}, "btn_green", 280, 80, "btn_ecquip");
    panel->m_OneButtonLayout = one;
    panel->m_TwoButtonLayout = two;
    // Each layout has its own proceed button; both go in this list so that either one can raise
    // the same proceed event.
    panel->m_ProceedButtons = {ok, later};
    panel->m_EquipButton = equip;
    return panel;
}

ksPnlStoreCoins* ksStoreScreenBuilder::BuildStoreCoins(SceneObject* i_Parent)
{
    ksPnlStoreCoins* store = ksScreenKit::Panel<ksPnlStoreCoins>(i_Parent, "pnl_store_coins", 10);
    SceneObject* o = store->gameObject();
    ksScreenKit::Title(o, "lbl_store_coins_title");
    store->m_BackButton = ksScreenKit::BackButton(o);
    // The packs share this area, three to a row, between the title and the bottom edge.
    SceneObject* content = ksScreenKit::Pinned("content", o, ksScreenKit::s_Middle, {0.0f, -70.0f});
    // ksPnlStoreCoins divides this area by the number of cells per row and by the number of rows:
    // 900 / 3 is 300 wide, and two rows give 420 / 2, or 210 high. Another number of rows changes
    // the cell's height, while the parts placed in the pack template keep their offsets.
    content->AddComponent<UIWidget>()->SetDimensions(900, 420);
    store->m_Content = content;
    store->m_ItemPerRow = 3;

    SceneObject* templates = Templates(o);
    SceneObject* free = ksScreenKit::Node("free_coins_template", templates);
    // No size is set on this card or on the pack's, because PlaceInCell anchors each copy's widget
    // to its cell.
    UISprite* freeCard = free->AddComponent<UISprite>();
    freeCard->spriteName = "card_free_coins";
    ksUIStoreEntry* freeEntry = free->AddComponent<ksUIStoreEntry>();
    freeEntry->m_Button = free->AddComponent<UIButton>();
    ksScreenKit::Text("lbl_free", free, {}, 260, 60, "lbl_store_free_coins");
    store->m_FreeCoinsTemplate = freeEntry;

    SceneObject* pack = ksScreenKit::Node("coins_template", templates);
    UISprite* packCard = pack->AddComponent<UISprite>();
    packCard->spriteName = "card_coins";
    ksUICoins* coins = pack->AddComponent<ksUICoins>();
    // The button sits on the card's own node, so it belongs to the whole cell and not to one part
    // of it.
    coins->m_Button = pack->AddComponent<UIButton>();
    // A cell is 300 x 210: the coins' picture and amount, and the price in bucks under them.
    coins->m_ContentIcon = Picture("tex_icon", pack, {-70, 25, 0}, 100, 100);
    ksScreenKit::Sprite("spr_coins", pack, {40, 25, 0}, "icon_coins", 32, 32);
    coins->m_ContentValue = ksScreenKit::Label("lbl_coins", pack, {95, 25, 0}, 90, 40);
    ksScreenKit::Sprite("spr_bucks", pack, {-40, -60, 0}, "icon_bucks", 32, 32);
    coins->m_Price = ksScreenKit::Label("lbl_price", pack, {30, -60, 0}, 110, 40);
    SceneObject* discount = ksScreenKit::Sprite("spr_discount", pack, {100, 75, 0}, "badge", 80, 40)->gameObject();
    coins->m_DiscountPanel = discount;
    // The label hangs under the badge, so switching m_DiscountPanel on or off takes the text with
    // it.
    coins->m_Discount = ksScreenKit::Label("lbl_discount", discount, {}, 80, 36);
    store->m_CoinsTemplate = coins;
    return store;
}

ksPnlStoreBucks* ksStoreScreenBuilder::BuildStoreBucks(SceneObject* i_Parent)
{
    ksPnlStoreBucks* store = ksScreenKit::Panel<ksPnlStoreBucks>(i_Parent, "pnl_store_bucks", 10);
    SceneObject* o = store->gameObject();
    ksScreenKit::Title(o, "lbl_store_bucks_title");
    store->m_BackButton = ksScreenKit::BackButton(o);
    SceneObject* middle = ksScreenKit::Pinned("middle", o, ksScreenKit::s_Middle, {0.0f, -60.0f});
    // One large button makes up the whole free-bucks cell. The panel looks it up on each enable to
    // connect its click, so it must be set before the panel is first enabled.
    store->m_FreeBucksButton = ksScreenKit::TextButton("btn_free_bucks", middle, {}, "card_free_bucks", 340, 300, "lbl_store_free_bucks");
    return store;
}
