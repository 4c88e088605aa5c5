#include "game/screens/store/ksStoreScreenBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksPnlOpeningCrate.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksPnlStoreBucks.h"
#include "game/screens/store/ksPnlStoreCoins.h"
#include "game/screens/weapons/ksUIWeapon.h"
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

namespace
{
UITexture* Picture(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    UITexture* picture = ksUIBuilder::Node(i_Name, i_Parent, i_Position)->AddComponent<UITexture>();
    picture->SetDimensions(i_Width, i_Height);
    return picture;
}

UIButton* BackButton(SceneObject* i_Panel) { return ksUIBuilder::Button("btn_back", i_Panel, {60, 660, 0}, "btn_back", 80, 80); }

// Templates are kept switched off under the panel; the lists are built from copies.
SceneObject* Templates(SceneObject* i_Panel)
{
    SceneObject* templates = ksUIBuilder::Node("templates", i_Panel);
    templates->SetActive(false);
    return templates;
}
}

ksPnlShop* ksStoreScreenBuilder::BuildShop(SceneObject* i_Parent)
{
    ksPnlShop* shop = ksUIBuilder::Panel<ksPnlShop>(i_Parent, "pnl_shop", 10);
    SceneObject* o = shop->gameObject();
    ksUIBuilder::Label("lbl_title", o, {640, 660, 0}, 500, 50);
    shop->m_BackButton = BackButton(o);

    // A horizontal strip of crate cards between the top bar and the bottom edge.
    SceneObject* scrollObject = ksUIBuilder::Node("scroll", o, {640, 330, 0});
    UIPanel* clip = scrollObject->AddComponent<UIPanel>();
    clip->depth = 11;
    UIWidget* area = scrollObject->AddComponent<UIWidget>();
    area->SetDimensions(1200, 520);
    UIScrollView* scroll = scrollObject->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Horizontal;
    shop->m_ScrollView = scroll;
    SceneObject* gridObject = ksUIBuilder::Node("grid", scrollObject, {-420, 0, 0});
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->cellWidth = 290;
    grid->cellHeight = 480;
    shop->m_Grid = grid;
    shop->m_BottomPadding = 20;
    shop->m_TopPadding = -20;

    SceneObject* row = ksUIBuilder::Node("crate_template", Templates(o));
    UISprite* card = row->AddComponent<UISprite>();
    card->spriteName = "card_crate";
    card->SetDimensions(270, 460);
    ksUICrate* crate = row->AddComponent<ksUICrate>();
    crate->m_CrateIcon = Picture("tex_crate", row, {0, 90, 0}, 200, 200);
    SceneObject* band = ksUIBuilder::Sprite("spr_band", row, {0, 200, 0}, "band", 270, 40)->gameObject();
    crate->m_Band = band->GetComponent<UISprite>();
    crate->m_BandLabel = ksUIBuilder::Label("lbl_band", band, {}, 250, 36);
    crate->m_InfoLabel = ksUIBuilder::Label("lbl_info", row, {0, -80, 0}, 250, 140);
    UIButton* buy = ksUIBuilder::Button("btn_buy", row, {0, -190, 0}, "btn_green", 230, 70);
    crate->m_BuyButton = buy;
    crate->m_PriceCurrencyIcon = Picture("tex_currency", buy->gameObject(), {-60, 0, 0}, 40, 40);
    crate->m_Price = ksUIBuilder::Label("lbl_price", buy->gameObject(), {20, 0, 0}, 120, 50);
    shop->m_CrateTemplate = crate;
    return shop;
}

ksPnlOpeningCrate* ksStoreScreenBuilder::BuildOpeningCrate(SceneObject* i_Parent)
{
    ksPnlOpeningCrate* panel = ksUIBuilder::Panel<ksPnlOpeningCrate>(i_Parent, "pnl_opening_crate", 35);
    SceneObject* o = panel->gameObject();
    ksUIBuilder::Sprite("spr_back", o, ksUIBuilder::s_Centre, "mask", 1280, 720)->alpha = 0.8f;
    panel->m_Crate = Picture("tex_crate", o, ksUIBuilder::s_Centre, 300, 300);
    AudioSource* loop = o->AddComponent<AudioSource>();
    loop->playOnAwake = false;
    panel->m_LoopingAudioSource = loop;
    return panel;
}

ksPnlCrateResult* ksStoreScreenBuilder::BuildCrateResult(SceneObject* i_Parent)
{
    ksPnlCrateResult* panel = ksUIBuilder::Panel<ksPnlCrateResult>(i_Parent, "pnl_crate_result", 35);
    SceneObject* o = panel->gameObject();
    ksUIBuilder::Sprite("spr_back", o, ksUIBuilder::s_Centre, "mask", 1280, 720)->alpha = 0.85f;
    panel->m_Glow = ksUIBuilder::Sprite("spr_glow", o, {640, 400, 0}, "glow", 700, 700)->gameObject();

    UISprite* flash = ksUIBuilder::Sprite("spr_flash", o, ksUIBuilder::s_Centre, "flash", 1280, 720);
    TweenAlpha* fade = flash->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.35f;
    fade->SetEnabled(false);
    panel->m_Flash = flash;
    UITexture* crate = Picture("tex_crate", o, {640, 420, 0}, 220, 220);
    TweenPosition* slide = crate->gameObject()->AddComponent<TweenPosition>();
    slide->from = {640, 420, 0};
    slide->to = {260, 420, 0};
    slide->duration = 0.4f;
    slide->SetEnabled(false);
    panel->m_Crate = crate;

    panel->m_Title = ksUIBuilder::Label("lbl_title", o, {640, 660, 0}, 700, 60);
    panel->m_Subtitle = ksUIBuilder::Label("lbl_subtitle", o, {640, 610, 0}, 700, 40);
    SceneObject* iconSubtitle = ksUIBuilder::Node("subtitle_icon", o, {640, 610, 0});
    ksIconLabel* iconLabel = iconSubtitle->AddComponent<ksIconLabel>();
    iconLabel->m_IconTexture = Picture("tex_icon", iconSubtitle, {-120, 0, 0}, 40, 40);
    iconLabel->m_Label = ksUIBuilder::Label("lbl", iconSubtitle, {40, 0, 0}, 300, 40);
    panel->m_SubtitleWithIcon = iconLabel;

    // The panel's weapon card, a copy of the template, fills this area.
    SceneObject* content = ksUIBuilder::Node("content", o, {720, 390, 0});
    content->AddComponent<UIWidget>()->SetDimensions(560, 320);
    panel->m_Content = content;
    panel->m_UIWeaponTemplate = ksWeaponScreensBuilder::BuildCardTemplate(Templates(o));

    SceneObject* one = ksUIBuilder::Node("one_button_layout", o);
    UIButton* ok = ksUIBuilder::Button("btn_proceed", one, {640, 110, 0}, "btn_green", 300, 90);
    ksUIBuilder::Label("lbl_proceed", ok->gameObject(), {}, 280, 60);
    SceneObject* two = ksUIBuilder::Node("two_button_layout", o);
    UIButton* later = ksUIBuilder::Button("btn_proceed", two, {460, 110, 0}, "btn_grey", 300, 90);
    ksUIBuilder::Label("lbl_proceed", later->gameObject(), {}, 280, 60);
    UIButton* equip = ksUIBuilder::Button("btn_equip", two, {820, 110, 0}, "btn_green", 300, 90);
    ksUIBuilder::Label("lbl_equip", equip->gameObject(), {}, 280, 60);
    panel->m_OneButtonLayout = one;
    panel->m_TwoButtonLayout = two;
    panel->m_ProceedButtons = {ok, later};
    panel->m_EquipButton = equip;
    return panel;
}

ksPnlStoreCoins* ksStoreScreenBuilder::BuildStoreCoins(SceneObject* i_Parent)
{
    ksPnlStoreCoins* store = ksUIBuilder::Panel<ksPnlStoreCoins>(i_Parent, "pnl_store_coins", 10);
    SceneObject* o = store->gameObject();
    ksUIBuilder::Label("lbl_title", o, {640, 660, 0}, 500, 50);
    store->m_BackButton = BackButton(o);
    SceneObject* content = ksUIBuilder::Node("content", o, {640, 320, 0});
    content->AddComponent<UIWidget>()->SetDimensions(1100, 540);
    store->m_Content = content;
    store->m_ItemPerRow = 3;

    SceneObject* templates = Templates(o);
    SceneObject* free = ksUIBuilder::Node("free_coins_template", templates);
    UISprite* freeCard = free->AddComponent<UISprite>();
    freeCard->spriteName = "card_free_coins";
    ksUIStoreEntry* freeEntry = free->AddComponent<ksUIStoreEntry>();
    freeEntry->m_Button = free->AddComponent<UIButton>();
    ksUIBuilder::Label("lbl_free", free, {}, 300, 60);
    store->m_FreeCoinsTemplate = freeEntry;

    SceneObject* pack = ksUIBuilder::Node("coins_template", templates);
    UISprite* packCard = pack->AddComponent<UISprite>();
    packCard->spriteName = "card_coins";
    ksUICoins* coins = pack->AddComponent<ksUICoins>();
    coins->m_Button = pack->AddComponent<UIButton>();
    coins->m_ContentIcon = Picture("tex_icon", pack, {0, 40, 0}, 120, 120);
    coins->m_ContentValue = ksUIBuilder::Label("lbl_coins", pack, {0, -50, 0}, 260, 40);
    coins->m_Price = ksUIBuilder::Label("lbl_price", pack, {0, -100, 0}, 200, 40);
    SceneObject* discount = ksUIBuilder::Sprite("spr_discount", pack, {110, 100, 0}, "badge", 90, 50)->gameObject();
    coins->m_DiscountPanel = discount;
    coins->m_Discount = ksUIBuilder::Label("lbl_discount", discount, {}, 90, 40);
    store->m_CoinsTemplate = coins;
    return store;
}

ksPnlStoreBucks* ksStoreScreenBuilder::BuildStoreBucks(SceneObject* i_Parent)
{
    ksPnlStoreBucks* store = ksUIBuilder::Panel<ksPnlStoreBucks>(i_Parent, "pnl_store_bucks", 10);
    SceneObject* o = store->gameObject();
    ksUIBuilder::Label("lbl_title", o, {640, 660, 0}, 500, 50);
    store->m_BackButton = BackButton(o);
    store->m_FreeBucksButton = ksUIBuilder::Button("btn_free_bucks", o, {640, 360, 0}, "card_free_bucks", 340, 300);
    return store;
}
