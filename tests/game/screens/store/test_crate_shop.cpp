/*
 * Checks the crate shop: how an entry shows a crate's price, rarities and band, how the shop lists
 * the visible crates and reports a purchase, and how the opening panel shows a crate and loops its
 * sound. Entry tests fill a lone template through SetData. Shop tests build a panel that is still
 * hidden, connect or change what they need and then show it, which makes the entries. The
 * catalogue is parsed before either, as the crates are looked up in it.
 */
#include "StoreTitleData.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/math/ColorUtils.h"
#include "game/gamedata/rules/CrateUtils.h"
#include "game/screens/store/ksPnlOpeningCrate.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksUICrate.h"

namespace
{
using nlohmann::json;

// i_Chances joins the rarities with a dash, rarity 1 first; of the two numbers in a group the
// entry shows the first, so 60;55-40;45 reads as 60% and 40%. Prices are strings, and a special
// text left empty means no band.
json Crate(const std::string& i_Id, const std::string& i_Coins, const std::string& i_Bucks, const std::string& i_Chances, const std::string& i_Show = "1",
           const std::string& i_Special = "")
{
    return {{"id", i_Id}, {"icon", "ic_crate01"}, {"coins", i_Coins}, {"bucks", i_Bucks}, {"raritychance", i_Chances}, {"showinmenu", i_Show},
            {"specialtext", i_Special}, {"specialcolor", "1E88E5"}};
}

// Rarities are numbered from 1. The names stop at the fifth, so rarities 6 to 10 share
// lbl_rarity_05 and differ by colour.
json Rarities(int i_Count)
{
    // Ten colours, so i_Count must not go beyond 10.
    static const char* kColors[] = {"9E9E9E", "4CAF50", "2196F3", "9C27B0", "FF9800", "000001", "000002", "000003", "000004", "00000A"};
    json list = json::array();
    for (int n = 1; n <= i_Count; ++n)
        list.push_back({{"id", ksTDCrate::GetRarityId(n)}, {"name", "lbl_rarity_0" + std::to_string(std::min(n, 5))}, {"color", kColors[n - 1]}});
    return list;
}

// Builds entries on their own or inside a shop from one template, so both kinds of test work with
// the same parts.
class CrateShop : public StoreTitleData
{
protected:
    // An entry template with every part.
    ksUICrate* CrateTemplate(SceneObject* i_Parent)
    {
        // i_Parent may be null: the entry tests use a template that belongs to no shop.
        SceneObject* row = SceneObject::Create("crate_template", i_Parent);
        row->SetActive(false);
        row->AddComponent<UIWidget>();
        ksUICrate* crate = row->AddComponent<ksUICrate>();
        crate->m_BuyButton = Part<UIButton>("btn_buy", row);
        crate->m_InfoLabel = Part<UILabel>("lbl_info", row);
        crate->m_Band = Part<UIWidget>("band", row);
        crate->m_BandLabel = Part<UILabel>("lbl_band", crate->m_Band->gameObject());
        crate->m_CrateIcon = Part<UITexture>("tex_crate", row);
        crate->m_PriceCurrencyIcon = Part<UITexture>("tex_currency", row);
        crate->m_Price = Part<UILabel>("lbl_price", row);
        return crate;
    }

    // Returns the shop still hidden, so that a test can connect signals or take a field away
    // before the entries are made.
    ksPnlShop* Shop()
    {
        ksPnlShop* shop = NewPanel<ksPnlShop>("pnl_shop");
        SceneObject* root = shop->gameObject();
        shop->m_ScrollView = Part<UIScrollView>("scroll", root);
        shop->m_Grid = Part<UIGrid>("grid", shop->m_ScrollView->gameObject());
        shop->m_BackButton = Part<UIButton>("btn_back", root);
        shop->m_CrateTemplate = CrateTemplate(root);
        // The two paddings differ in size and sign, so swapped anchors would show.
        shop->m_BottomPadding = 12;
        shop->m_TopPadding = -8;
        return shop;
    }
};

// The colour tag opens the line and [-] closes it, with a space before the closing tag, as in
// [4CAF50]name 40% [-].
std::string Line(const std::string& i_Color, const std::string& i_NameId, int i_Chance)
{
    return "[" + i_Color + "]" + TextManager::GetLocalizedTextMain(i_NameId) + " " + std::to_string(i_Chance) + "% [-]";
}
}

TEST_F(CrateShop, EntryShowsThePriceInTheCurrencyItIsSoldFor)
{
    // Bucks win when a crate has both prices. With neither above zero the price reads 0 and has no
    // currency icon, so -5 shows as 0 too.
    Parse({{"Crate", json::array({Crate("Coins", "50", "0", "60;60"), Crate("Both", "50", "20", "60;60"), Crate("Free", "0", "0", "60;60"),
                                  Crate("Negative", "-5", "0", "60;60")})}});
    const std::shared_ptr<Texture> coins = ksGameData::GetCurrencyDataMain(Kestrune::CurrencyType::Coins)->icon();
    const std::shared_ptr<Texture> bucks = ksGameData::GetCurrencyDataMain(Kestrune::CurrencyType::Bucks)->icon();
    // If an icon failed to load, null would match null below and the icon checks would prove
    // nothing.
    ASSERT_TRUE(coins && bucks);
    struct Case
    {
        const char* crate;
        const char* price;
        std::shared_ptr<Texture> icon;
    };
    for (const Case& c : {Case{"Coins", "50", coins}, Case{"Both", "20", bucks}, Case{"Free", "0", nullptr}, Case{"Negative", "0", nullptr}})
    {
        ksUICrate* entry = CrateTemplate(nullptr);
        entry->SetData(Kestrune::CrateUtils::GetTDCrate(c.crate));
        EXPECT_EQ(entry->m_CrateId, c.crate);
        EXPECT_EQ(entry->m_Price->text(), c.price) << c.crate;
        EXPECT_EQ(entry->m_PriceCurrencyIcon->mainTexture, c.icon) << c.crate;
        EXPECT_EQ(entry->m_CrateIcon->mainTexture, Icon("ic_crate01"));
    }
}

TEST_F(CrateShop, RarityLinesPutTheLastRarityOnTopInItsColour)
{
    // In Two the numbers of a group differ, 60 from 55 and 40 from 45, so showing the wrong one
    // fails.
    Parse({{"Rarity", Rarities(10)},
           {"Crate", json::array({Crate("Two", "1", "0", "60;55-40;45"), Crate("Ten", "1", "0", "1;1-2;2-3;3-4;4-5;5-6;6-7;7-8;8-9;9-10;10")})}});
    EXPECT_EQ(ksUICrate::BuildRarityInfo(Kestrune::CrateUtils::GetTDCrate("Two")),
              Line("4CAF50", "lbl_rarity_02", 40) + "\n" + Line("9E9E9E", "lbl_rarity_01", 60));
    const std::string ten = ksUICrate::BuildRarityInfo(Kestrune::CrateUtils::GetTDCrate("Ten"));
    // Rarity 9 has the same name, so the colour 00000A and the chance are what identify rarity 10
    // here.
    EXPECT_EQ(ten.substr(0, ten.find('\n')), Line("00000A", "lbl_rarity_05", 10)) << "Rar10 heads the list";
    // Ten lines need nine separators, so no newline follows the last line.
    EXPECT_EQ(std::count(ten.begin(), ten.end(), '\n'), 9);
    EXPECT_EQ(ksUICrate::BuildRarityInfo(nullptr), "");
}

TEST_F(CrateShop, ARarityMissingFromTheListIsSkipped)
{
    json rarities = Rarities(2);
    // Removes the record of rarity 1 while the crate still gives that rarity a chance.
    rarities.erase(0);
    Parse({{"Rarity", rarities}, {"Crate", json::array({Crate("Two", "1", "0", "60;55-40;45")})}});
    // The first line is the one missing, so the text keeps the separator it would have had.
    EXPECT_EQ(ksUICrate::BuildRarityInfo(Kestrune::CrateUtils::GetTDCrate("Two")), Line("4CAF50", "lbl_rarity_02", 40) + "\n");
}

TEST_F(CrateShop, BandShowsOnlyForASpecialText)
{
    // Both crates carry a special colour; the text alone brings up the band.
    Parse({{"Crate", json::array({Crate("Plain", "1", "0", "60;60"), Crate("Special", "1", "0", "60;60", "1", "lbl_crate_special_popular")})}});
    ksUICrate* plain = CrateTemplate(nullptr);
    plain->SetData(Kestrune::CrateUtils::GetTDCrate("Plain"));
    EXPECT_FALSE(plain->m_Band->gameObject()->activeSelf());
    ksUICrate* special = CrateTemplate(nullptr);
    special->SetData(Kestrune::CrateUtils::GetTDCrate("Special"));
    EXPECT_TRUE(special->m_Band->gameObject()->activeSelf());
    EXPECT_EQ(special->m_BandLabel->text(), TextManager::GetLocalizedTextMain("lbl_crate_special_popular"));
    // The colour went from hex text to the widget, and is turned back to compare it as six digits.
    EXPECT_EQ(ColorUtils::ColorToHex(special->m_Band->color, false), "1E88E5");
}

TEST_F(CrateShop, ListsTheVisibleCratesInCatalogueOrderAndReportsTheChosenOne)
{
    Parse({{"Crate", json::array({Crate("A", "1", "0", "60;60"), Crate("Hidden", "1", "0", "60;60", "0"), Crate("B", "0", "3", "60;60")})}});
    ksPnlShop* shop = Shop();
    std::vector<std::string> requested;
    int backs = 0;
    ScopedConnection purchase = shop->onCratePurchaseRequestedEvent().Connect([&](const std::string& i_Id) { requested.push_back(i_Id); });
    ScopedConnection back = shop->onBackRequested().Connect([&] { ++backs; });
    // The entries are made here. Hidden has showinmenu 0, so it gets no entry and takes no index,
    // which puts B at 1.
    shop->gameObject()->SetActive(true);

    ASSERT_EQ(shop->crateCount(), 2);
    EXPECT_EQ(shop->GetCrate(0)->m_CrateId, "A");
    EXPECT_EQ(shop->GetCrate(1)->m_CrateId, "B");
    EXPECT_EQ(shop->GetCrate(1)->gameObject()->name(), "B");
    EXPECT_EQ(shop->GetCrate(1)->gameObject()->parent(), shop->m_Grid->gameObject());
    for (int i = 0; i < 2; ++i)
    {
        SceneObject* row = shop->GetCrate(i)->gameObject();
        // A drag that starts on a row has to move the list, so the row is tied to the shop's
        // scroll view.
        ASSERT_TRUE(row->GetComponent<UIDragScrollView>());
        EXPECT_EQ(row->GetComponent<UIDragScrollView>()->scrollView.Get(), shop->m_ScrollView.Get());
        const UIWidget* widget = row->GetComponent<UIWidget>();
        // The row spans the height of the view less the paddings: its bottom lies 12 above the
        // view's bottom edge and its top 8 below the top edge, which is relative 1.
        EXPECT_EQ(widget->bottomAnchor.target.Get(), shop->m_ScrollView->gameObject());
        EXPECT_EQ(widget->bottomAnchor.absolute, 12);
        EXPECT_EQ(widget->topAnchor.absolute, -8);
        EXPECT_EQ(widget->topAnchor.relative, 1.0f);
    }

    shop->GetCrate(1)->m_BuyButton->OnClick();
    shop->m_BackButton->OnClick();
    EXPECT_EQ(requested, std::vector<std::string>{"B"});
    EXPECT_EQ(backs, 1);

    // Hidden, the shop raises nothing.
    shop->gameObject()->SetActive(false);
    shop->GetCrate(0)->m_BuyButton->OnClick();
    shop->m_BackButton->OnClick();
    EXPECT_EQ(requested.size(), 1u);
    EXPECT_EQ(backs, 1);
}

TEST_F(CrateShop, WithoutATemplateNothingIsBuilt)
{
    Parse({{"Crate", json::array({Crate("A", "1", "0", "60;60")})}});
    ksPnlShop* shop = Shop();
    // Taken away before the shop is shown, the moment at which entries would be made; the shop
    // must come up empty.
    shop->m_CrateTemplate = nullptr;
    shop->gameObject()->SetActive(true);
    EXPECT_EQ(shop->crateCount(), 0);
}

TEST_F(CrateShop, OpeningPanelShowsTheCrateAndLoopsItsSoundWhileShown)
{
    Parse({{"Crate", json::array({Crate("A", "1", "0", "60;60")})}});
    ksPnlOpeningCrate* panel = NewPanel<ksPnlOpeningCrate>("pnl_opening_crate");
    panel->m_Crate = Part<UITexture>("tex_crate", panel->gameObject());
    panel->m_LoopingAudioSource = panel->gameObject()->AddComponent<AudioSource>();
    panel->m_LoopingAudioSource->clip = AudioClip::Create("loop", 0.1f);
    panel->gameObject()->SetActive(true);
    // The test sets neither flag. The panel makes the source loop and keeps it from playing on
    // awake, so that the panel itself starts the sound.
    EXPECT_TRUE(panel->m_LoopingAudioSource->loop);
    EXPECT_FALSE(panel->m_LoopingAudioSource->playOnAwake);

    panel->SetCrate("A");
    EXPECT_EQ(panel->m_Crate->mainTexture, Icon("ic_crate01"));
    panel->SetCrate("Unknown");
    EXPECT_FALSE(panel->m_Crate->mainTexture);

    // Hiding and showing again checks that the sound starts on a later showing too; the frame
    // gives it time to do so.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    engine.RunFrames(1, 1.0f / 60.0f);
    EXPECT_TRUE(panel->m_LoopingAudioSource->isPlaying());
    // Hiding must stop the sound at once, as no frame runs before the check.
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(panel->m_LoopingAudioSource->isPlaying());
}
