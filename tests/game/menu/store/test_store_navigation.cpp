/*
 * Drives the main menu's coin and bucks stores by raising their panels' events, then checks which
 * screen and popups the menu shows. The tests run one frame after an event that should change the
 * screen and read state() after that. Going back is checked against the menu's state stack: the
 * two stores take each other's place, and the screen that opened the first one stays underneath.
 */
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/menu/fixtures/MainMenuFixture.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/currency/ksUICurrency.h"
#include "game/screens/store/ksPnlStoreBucks.h"
#include "game/screens/store/ksPnlStoreCoins.h"

namespace
{
using State = ksMainMenuFSMState;

class StoreNavigation : public MainMenuFixture
{
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        PlayFabEconomy::InitializeMain();
        ksPlayFabEconomy::InitializeMain();
    }
    ksPnlCurrency* bar() const { return menu()->m_Pnl_Currency.Get(); }
    // activeInHierarchy() is also false when a parent of the button is inactive, so a hidden bar
    // counts as showing no plus.
    bool PlusShown(WeakRef<ksUICurrency> i_Counter) const { return i_Counter->m_PlusButton->gameObject()->activeInHierarchy(); }
};
}

TEST_F(StoreNavigation, TheStoresLeadToEachOtherAndBackToTheirOpener)
{
    OpenMenu(State::Options);
    menu()->Push(State::StoreCoins);
    Frames(1);
    ASSERT_EQ(state(), State::StoreCoins);
    EXPECT_TRUE(PlusShown(bar()->m_Bucks));
    EXPECT_FALSE(PlusShown(bar()->m_Coins)) << "only the other currency's plus";

    bar()->onAddBucksRequestedEvent.Raise();
    Frames(1);
    ASSERT_EQ(state(), State::StoreBucks);
    EXPECT_FALSE(PlusShown(bar()->m_Bucks));
    EXPECT_TRUE(PlusShown(bar()->m_Coins));

    bar()->onAddCoinsRequestedEvent.Raise();
    Frames(1);
    ASSERT_EQ(state(), State::StoreCoins);
    // Two hops lie behind this point, coins to bucks and back to coins. Had they been pushed, back
    // would lead to StoreBucks; instead it pops Options and leaves the stack empty.
    menu()->m_Pnl_StoreCoins->onBackRequested().Raise();
    Frames(1);
    EXPECT_EQ(state(), State::Options);
    EXPECT_EQ(menu()->m_StateStack.count(), 0);
}

TEST_F(StoreNavigation, AnUnknownEntryIsIgnored)
{
    OpenMenu(State::StoreCoins);
    // With bucks in hand, an empty balance cannot be what decides the outcome; the entry's name
    // does.
    PlayFabEconomy::SetLocalCurrencyMain("02", 100);
    menu()->m_Pnl_StoreCoins->onPurchaseRequested().Raise("NoSuchPack");
    Frames(1);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST_F(StoreNavigation, APackTheBucksCannotPayOffersTheBucksStoreWithoutGrowingTheStack)
{
    OpenMenu(State::MainMenu);
    menu()->Push(State::StoreCoins);
    Frames(1);
    PlayFabEconomy::SetLocalCurrencyMain("02", 0);
    menu()->m_Pnl_StoreCoins->onPurchaseRequested().Raise("Coins_1000");
    // The dialog is up within the raise itself, with no frame in between.
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->m_Message->text(), TextManager::GetLocalizedTextMain("btn_NoCur2"));
    PressDialog(0);
    Frames(1);
    EXPECT_EQ(state(), State::StoreBucks);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    menu()->m_Pnl_StoreBucks->onBackRequested().Raise();
    Frames(1);
    EXPECT_EQ(state(), State::MainMenu);
}
