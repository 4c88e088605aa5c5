/*
 * Checks the coin store panel against small catalogues: where the cells land in the grid, what
 * discount each pack shows and which clicks are reported. The free helpers write the title-data
 * documents, and the fixture builds the panel by hand with its templates. Order matters: a test
 * parses its documents first and then calls Store, because the panel makes its cells from that
 * data and Store has already shown it when it returns.
 */
#include "StoreTitleData.h"

#include "game/screens/store/ksPnlStoreCoins.h"

#include <array>
#include <tuple>

namespace
{
using nlohmann::json;

// The bucks entry goes in just before the second pack, so a list of fewer than two packs has none.
// Two packs give Coins_0, Bucks_10, Coins_1. Numbers are written as strings and the flag as 1 or
// 0.
json Packs(const std::vector<std::tuple<int, int, bool>>& i_Packs)
{
    json list = json::array();
    int n = 0;
    for (const auto& [quantity, price, discount] : i_Packs)
    {
        // A bucks entry between the coin packs does not count as a pack.
        if (n == 1)
            list.push_back({{"id", "Bucks_10"}, {"quantity", "10"}, {"currency_type", "bucks"}, {"pricevalue", "1"}});
        list.push_back({{"id", "Coins_" + std::to_string(n++)}, {"icon", "ic_coins_s"}, {"quantity", std::to_string(quantity)}, {"currency_type", "coins"},
                        {"pricevalue", std::to_string(price)}, {"showdiscount", discount ? "1" : "0"}});
    }
    return list;
}

// A null action leaves the rule list empty, and the free coins cell then shows. With a rule for
// Payers, a segment the player is not in, exclude keeps the cell and include hides it.
json Segments(const char* i_Action)
{
    json settings = {{"coins_visibility_segments", json::array()}};
    if (i_Action)
        settings["coins_visibility_segments"].push_back({{"segment_name", "Payers"}, {"action", i_Action}});
    return settings;
}

class CoinStore : public StoreTitleData
{
protected:
    // Fills the panel while NewPanel still has it inactive. i_PerRow is passed on as given, so a
    // test can try 0.
    ksPnlStoreCoins* Store(int i_PerRow = 3)
    {
        ksPnlStoreCoins* store = NewPanel<ksPnlStoreCoins>("pnl_store_coins");
        SceneObject* root = store->gameObject();
        SceneObject* templates = SceneObject::Create("templates", root);
        templates->SetActive(false);
        SceneObject* free = SceneObject::Create("free_template", templates);
        free->AddComponent<UIWidget>();
        ksUIStoreEntry* freeEntry = free->AddComponent<ksUIStoreEntry>();
        freeEntry->m_Button = free->AddComponent<UIButton>();
        store->m_FreeCoinsTemplate = freeEntry;

        SceneObject* pack = SceneObject::Create("pack_template", templates);
        pack->AddComponent<UIWidget>();
        ksUICoins* coins = pack->AddComponent<ksUICoins>();
        coins->m_Button = pack->AddComponent<UIButton>();
        coins->m_ContentIcon = Part<UITexture>("tex_icon", pack);
        coins->m_ContentValue = Part<UILabel>("lbl_value", pack);
        coins->m_Price = Part<UILabel>("lbl_price", pack);
        coins->m_DiscountPanel = SceneObject::Create("discount", pack);
        coins->m_Discount = Part<UILabel>("lbl_discount", coins->m_DiscountPanel.Get());
        store->m_CoinsTemplate = coins;

        store->m_Content = SceneObject::Create("content", root);
        store->m_BackButton = Part<UIButton>("btn_back", root);
        store->m_ItemPerRow = i_PerRow;
        // Showing comes last: the cells are built from the templates and the row length set above.
        root->SetActive(true);
        return store;
    }

    // Left, right, bottom and top fractions of a cell.
    static std::array<float, 4> Cell(SceneObject* i_Cell)
    {
        const UIWidget* w = i_Cell->GetComponent<UIWidget>();
        return {w->leftAnchor.relative, w->rightAnchor.relative, w->bottomAnchor.relative, w->topAnchor.relative};
    }
    // Rows count from the top but anchors from the bottom, hence the flip. Column 1 of row 0, with
    // 3 per row and 2 rows, gives left 1/3, right 2/3, bottom 1/2 and top 1. The arrays are
    // compared exactly, without a tolerance.
    static std::array<float, 4> Expected(int i_Column, int i_Row, int i_PerRow, int i_Rows)
    {
        const float p = static_cast<float>(i_PerRow);
        const float r = static_cast<float>(i_Rows);
        return {i_Column / p, (i_Column + 1) / p, (i_Rows - 1 - i_Row) / r, (i_Rows - i_Row) / r};
    }
};
}

TEST_F(CoinStore, LaysThePacksOutBehindTheFreeCoinsCell)
{
    for (int packs : {5, 7})
    {
        Parse({{"CreditShop2", Packs(std::vector<std::tuple<int, int, bool>>(static_cast<size_t>(packs), {100, 10, false}))},
               {"TapjoySettings", Segments("exclude")}});
        ksPnlStoreCoins* store = Store();
        // Rounds up, with the free cell counted: 5 packs make 6 cells and (5 + 1 + 2) / 3 = 2 full
        // rows; 7 make 8 cells and 3 rows, the last with a gap.
        const int rows = (packs + 1 + 2) / 3;
        ASSERT_TRUE(store->freeCoinsEntry());
        EXPECT_EQ(store->freeCoinsEntry()->gameObject()->name(), "FreeCoins");
        EXPECT_EQ(Cell(store->freeCoinsEntry()->gameObject()), Expected(0, 0, 3, rows));
        ASSERT_EQ(static_cast<int>(store->m_StoreEntries.size()), packs);
        for (int i = 0; i < packs; ++i)
        {
            ksUICoins* pack = store->GetUICoins(i);
            EXPECT_EQ(pack->m_Id, "Coins_" + std::to_string(i));
            EXPECT_EQ(pack->gameObject()->parent(), store->m_Content.Get());
            // Pack i takes cell i + 1, since the free cell holds the first: pack 2 opens row 1 at
            // column 0.
            EXPECT_EQ(Cell(pack->gameObject()), Expected((i + 1) % 3, (i + 1) / 3, 3, rows)) << packs << " packs, pack " << i;
        }
    }
}

TEST_F(CoinStore, WithoutTheFreeCoinsCellThePacksStartAtTheTopLeft)
{
    // Nobody is in a segment here, so an Include rule hides the cell.
    Parse({{"CreditShop2", Packs({{100, 10, false}, {200, 20, false}, {300, 30, false}})}, {"TapjoySettings", Segments("include")}});
    // A row length of 0 is raised to 1, so the three packs stack in full-width rows.
    ksPnlStoreCoins* store = Store(0);
    EXPECT_EQ(store->itemPerRow(), 1);
    EXPECT_FALSE(store->freeCoinsEntry());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cell(store->GetUICoins(i)->gameObject()), Expected(0, i, 1, 3));
}

TEST_F(CoinStore, EmptyStoreHasOnlyItsBackButton)
{
    Parse({{"CreditShop2", json::array()}, {"TapjoySettings", Segments("include")}});
    ksPnlStoreCoins* store = Store();
    EXPECT_FALSE(store->freeCoinsEntry());
    EXPECT_TRUE(store->m_StoreEntries.empty());
    EXPECT_EQ(store->m_Content->transform().childCount(), 0);
}

TEST_F(CoinStore, DiscountsCompareCoinsPerBuckWithTheReferencePack)
{
    struct Case
    {
        std::vector<ksPnlStoreCoins::Pack> packs;
        std::vector<int> discounts;
    };
    // In the first case the packs give 10, 11 and 12 coins per buck, so against the first they
    // gain 0, 10 and 20 percent. In the second, 5 against 10 is -50: there the reference is the
    // last pack, so its position is not fixed. The other two cases have a zero quantity or price
    // and still expect whole figures.
    for (const Case& c : {Case{{{100, 10}, {550, 50}, {1200, 100}}, {0, 10, 20}}, Case{{{100, 20}, {50, 5}}, {-50, 0}},
                          Case{{{0, 10}, {100, 10}}, {-100, 900}}, Case{{{100, 0}, {200, 10}}, {9900, 19900}}})
        EXPECT_EQ(ksPnlStoreCoins::ComputeDiscounts(c.packs), c.discounts);

    Parse({{"CreditShop2", Packs({{100, 20, true}, {50, 5, false}})}, {"TapjoySettings", Segments(nullptr)}});
    ksPnlStoreCoins* store = Store();
    ksUICoins* first = store->GetUICoins("Coins_0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_Discount->text(), "+-50%");
    // The showdiscount flag decides whether this panel is visible; the label gets its text for
    // both packs.
    EXPECT_TRUE(first->m_DiscountPanel->activeSelf());
    EXPECT_EQ(first->m_ContentValue->text(), "100");
    EXPECT_EQ(first->m_Price->text(), "20");
    EXPECT_EQ(first->m_ContentIcon->mainTexture, Icon("ic_coins_s"));
    ksUICoins* second = store->GetUICoins(1);
    EXPECT_EQ(second->m_Discount->text(), "+0%");
    EXPECT_FALSE(second->m_DiscountPanel->activeSelf());
    // Lookups see coin packs alone: the bucks entry has no cell and index 2 is past the two packs,
    // so both give null.
    EXPECT_FALSE(store->GetUICoins("Bucks_10"));
    EXPECT_FALSE(store->GetUICoins(2));
}

TEST_F(CoinStore, ReportsPackFreeCoinsAndBackOnlyWhileShown)
{
    Parse({{"CreditShop2", Packs({{100, 10, false}, {200, 20, false}})}, {"TapjoySettings", Segments(nullptr)}});
    ksPnlStoreCoins* store = Store();
    std::vector<std::string> packs;
    int free = 0, backs = 0;
    ScopedConnection a = store->onPurchaseRequested().Connect([&](const std::string& i_Id) { packs.push_back(i_Id); });
    ScopedConnection b = store->onFreeCoinsRequested().Connect([&] { ++free; });
    ScopedConnection c = store->onBackRequested().Connect([&] { ++backs; });
    store->GetUICoins(1)->m_Button->OnClick();
    store->freeCoinsEntry()->m_Button->OnClick();
    store->m_BackButton->OnClick();
    EXPECT_EQ(packs, std::vector<std::string>{"Coins_1"});
    EXPECT_EQ(free, 1);
    EXPECT_EQ(backs, 1);
    store->gameObject()->SetActive(false);
    store->GetUICoins(0)->m_Button->OnClick();
    store->freeCoinsEntry()->m_Button->OnClick();
    store->m_BackButton->OnClick();
    // The sum stays at the three clicks made while shown; one more from the hidden panel would
    // make it 4.
    EXPECT_EQ(packs.size() + static_cast<size_t>(free + backs), 3u);
}
