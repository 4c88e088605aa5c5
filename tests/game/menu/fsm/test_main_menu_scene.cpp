/*
 * Opens the real menu scene and compares text dumps of its UI tree with the balances, owned
 * weapons and catalogue that were put in place beforehand. SceneStates chooses the panels for each
 * state and counts equip requests, while the fixture seeds the player and hands those states to
 * the menu through Open. The tests then push, go back or raise button events, and read the result
 * with Dump, cut down by Lines. Seeding has to come before Open, because the panels take their
 * values from that data when they are shown.
 */
#include "game/menu/fixtures/MainMenuFixture.h"

#include "game/backend/economy/PlayFabEconomy.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapon.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/weapons/ksPnlInventory.h"
#include "game/screens/weapons/ksPnlWeaponNavbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace
{
using namespace Kestrune;
using State = ksMainMenuFSMState;

// The weapon grid and the home bars of the real scene, shown by stand-in states that follow
// the group convention.
class SceneStates : public ksMainMenuStates
{
    // Only Inventory has an Exit handler, because it is the only state here that subscribes to
    // anything.
    KS_MENU_STATE_HANDLERS(SceneStates, MainMenu_Enter, Inventory_Enter, Inventory_Exit, Shop_Enter)

public:
    using ksMainMenuStates::ksMainMenuStates;
    // Grows only while the Inventory subscription is alive, so it also shows whether
    // Inventory_Exit removed it.
    int equipRequests = 0;

private:
    // The last flag is what differs from Shop_Enter: the home dump lists the weapon navbar and the
    // currency bar, the shop dump only the currency bar.
    void MainMenu_Enter() { menu().ShowScreen({}, false, true, true); }
    void Inventory_Enter()
    {
        menu().ShowScreen({menu().m_Pnl_Inventory.panel()}, false, true, false);
        if (ksPnlInventory* grid = menu().m_Pnl_Inventory.Get())
        {
            grid->SetLayout(ksPnlInventory::LayoutType::Inventory, true);
            grid->FilterWeapons(GameCategory::All);
            // The tokens are kept so that Inventory_Exit can remove exactly these two
            // subscriptions. Without that, a second entry would add another pair and one press
            // would count twice.
            m_Equip = grid->onEquipWeaponSelectedEvent.Subscribe([this](const std::string&) { ++equipRequests; });
            m_Back = grid->onBackRequestedEvent.Subscribe([this] { menu().Back(); });
        }
    }
    // The grid object outlives the state, so its events can still be raised after leaving; the
    // shop step of the weapon test relies on nobody listening by then.
    void Inventory_Exit()
    {
        if (ksPnlInventory* grid = menu().m_Pnl_Inventory.Get())
        {
            grid->onEquipWeaponSelectedEvent.Unsubscribe(m_Equip);
            grid->onBackRequestedEvent.Unsubscribe(m_Back);
        }
    }
    void Shop_Enter() { menu().ShowScreen({}, false, true, false); }

    // Valid from Inventory_Enter to Inventory_Exit, and overwritten on the next entry.
    EventToken m_Equip, m_Back;
};

class MainMenuSceneTest : public MainMenuFixture
{
protected:
    // Null until the callback in Open has run.
    SceneStates* states = nullptr;

    void SetUp() override
    {
        MainMenuFixture::SetUp();
        PlayFabEconomy::InitializeMain();
        PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, 1250);
        PlayFabEconomy::SetLocalCurrencyMain(Currency::s_BucksCode, 12);
        ksPDPlayerWeapons& owned = ksPlayFabManager::playerDataMain()->playerWeapons();
        // One weapon for each button case: Weap01_Iron is equipped below, Weap02_Iron at
        // maintenance 0 is broken and offers Repair, and Weap04_Acog at 80 offers Equip.
        for (const auto& [id, maintenance] : std::vector<std::pair<std::string, int>>{{"Weap01_Iron", 100}, {"Weap02_Iron", 0}, {"Weap04_Acog", 80}})
        {
            auto weapon = std::make_unique<ksPDPlayerWeapon>(id);
            weapon->SetMaintenance(maintenance);
            owned.AddWeapon(std::move(weapon));
        }
        WeaponUtils::SetEquippedWeaponId("Weap01_Iron");
    }

    void Open(State i_Start)
    {
        // The states are added in the callback rather than after OpenMenu, so that the start
        // state's Enter handler exists when the menu opens on it.
        OpenMenu(i_Start, [this](ksMainMenuSceneContext& io_Context) { states = io_Context.menu->AddStates<SceneStates>(); });
    }

    // The lines of the dump that hold one of the needles.
    static std::vector<std::string> Lines(const std::string& i_Dump, std::initializer_list<const char*> i_Needles)
    {
        std::vector<std::string> found;
        std::istringstream in(i_Dump);
        for (std::string line; std::getline(in, line);)
            for (const char* needle : i_Needles)
                if (line.find(needle) != std::string::npos)
                {
                    // Indentation is cut off, so the expected lines do not depend on how deep an
                    // object lies in the tree.
                    found.push_back(line.substr(line.find_first_not_of(' ')));
                    // A line that holds several needles is still listed once.
                    break;
                }
        return found;
    }
};

TEST_F(MainMenuSceneTest, TheSceneRegistersItsPanelsAndHidesThemAtCreation)
{
    Open(State::None);
    EXPECT_NE(menu()->m_Pnl_Currency.Get(), nullptr);
    EXPECT_NE(menu()->m_Pnl_Inventory.Get(), nullptr);
    EXPECT_NE(menu()->m_Pnl_WeaponNavbar.Get(), nullptr);
    EXPECT_NE(menu()->m_Pnl_Shop.panel(), nullptr);
    // Only the backdrop that stands behind every screen stays.
    EXPECT_EQ(Dump(), "Panel 'UI Root'\n  Panel 'pnl_menu_backdrop'\n    Sprite 'spr_backdrop' sprite=\"bg_menu\"\n");
}

// Opened on the weapon grid: the catalogue's weapons in order, each as the player holds it,
// with the currency bar; a push to the shop and back returns to the same screen.
TEST_F(MainMenuSceneTest, TheWeaponGridShowsTheCatalogueAndThePlayersWeapons)
{
    Open(State::Inventory);
    ASSERT_EQ(state(), State::Inventory);
    const std::string dump = Dump();
    EXPECT_EQ(Lines(dump, {"Panel '"}),
              (std::vector<std::string>{"Panel 'UI Root'", "Panel 'pnl_menu_backdrop'", "Panel 'pnl_currency'", "Panel 'pnl_inventory'", "Panel 'scroll_view'"}));
    // Each card's stats are filled on the first showing.
    EXPECT_EQ(Lines(dump, {"'lbl_stat_level' text=\"\""}).size(), 0u);
    EXPECT_EQ(Lines(dump, {"'lbl_coins'", "'lbl_bucks'"}),
              (std::vector<std::string>{"Label 'lbl_coins' text=\"1250\"", "Label 'lbl_bucks' text=\"12\""}));

    std::vector<std::string> names;
    const ksTDWeapons& catalogue = ksPlayFabManager::titleDataMain()->weapons();
    // The expected text leaves out the closing quote, since the lines are compared only by how
    // they begin and may carry more after the name.
    for (int i = 0; i < catalogue.weaponCount(); ++i)
        names.push_back("Label 'lbl_name' text=\"" + catalogue.GetWeapon(i)->name());
    std::vector<std::string> shownNames = Lines(dump, {"'lbl_name'"});
    // Must stop the test on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(shownNames.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(shownNames[i].rfind(names[i], 0), 0u) << shownNames[i];

    // The three owned weapons: equipped, broken (repair) and ready to equip; the rest locked.
    EXPECT_EQ(Lines(dump, {"'lbl_main'", "'lbl_main_button'", "'lbl_band'"}),
              (std::vector<std::string>{"Label 'lbl_main' text=\"Equipped\"", "Label 'lbl_band' text=\"Broken\"",
                                        "Label 'lbl_main_button' text=\"Repair\"", "Label 'lbl_main_button' text=\"Equip\""}));
    EXPECT_EQ(Lines(dump, {"'mask_lock'"}).size(), static_cast<size_t>(catalogue.weaponCount() - 3));

    ksPnlInventory* grid = menu()->m_Pnl_Inventory.Get();
    grid->GetUIWeapon("Weap04_Acog")->m_MainButton->onClick.Raise();
    EXPECT_EQ(states->equipRequests, 1);

    menu()->Push(State::Shop);
    EXPECT_EQ(Lines(Dump(), {"Panel '"}), (std::vector<std::string>{"Panel 'UI Root'", "Panel 'pnl_menu_backdrop'", "Panel 'pnl_currency'"}));
    // The grid is hidden now but its cards still exist. The count must stay at 1, which proves
    // that leaving Inventory unsubscribed.
    grid->GetUIWeapon("Weap04_Acog")->m_MainButton->onClick.Raise();
    EXPECT_EQ(states->equipRequests, 1);
    menu()->Back();
    EXPECT_EQ(state(), State::Inventory);
    // Comparing the whole dump also shows that a second Inventory_Enter leaves no doubled cards or
    // changed labels.
    EXPECT_EQ(Dump(), dump);

    // The grid's own back button goes back past the start: the stack is empty.
    grid->m_BackButton->onClick.Raise();
    EXPECT_EQ(state(), State::None);
}

TEST_F(MainMenuSceneTest, TheHomeBarsShowTheBalancesAndTheEquippedWeapon)
{
    Open(State::MainMenu);
    EXPECT_EQ(Lines(Dump(), {"Panel '"}), (std::vector<std::string>{"Panel 'UI Root'", "Panel 'pnl_menu_backdrop'", "Panel 'pnl_weapon_navbar'", "Panel 'pnl_currency'"}));
    ksPnlWeaponNavbar* navbar = menu()->m_Pnl_WeaponNavbar.Get();
    EXPECT_EQ(navbar->m_WeaponButton->m_Weapon->textureName, "ic_weap01_iron");
    EXPECT_TRUE(navbar->notificationVisible()); // the broken iron weapon and the new Acog one
}
}
