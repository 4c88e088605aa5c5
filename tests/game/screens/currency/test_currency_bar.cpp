/*
 * Checks the currency bar through its visible labels, effects and buttons, with no screen around
 * it. A fresh engine on a manual clock, an effects panel, a local economy and a bar are built for
 * each test. Balances are set in the economy, which is how a change reaches the bar; time moves by
 * stepping the engine, so the counting labels can be compared frame by frame. Balances set before
 * the bar opens appear at once, while those set on an open bar start a count or an effect.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/UIPanelId.h"
#include "game/presentation/effects/ksEffectPlayer.h"
#include "game/presentation/ui/ksPnlEffects.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/currency/ksCurrencyBarBuilder.h"
#include "game/screens/currency/ksPnlCurrency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Kestrune::Currency;

class CurrencyBarTest : public ::testing::Test
{
protected:
    ManualClock clock;
    // Must stay declared after the clock whose address it takes: members are built in this order
    // and destroyed in reverse, so the clock outlives the engine.
    Engine engine{Engine::Config{&clock}};
    ksPnlEffects* effects = nullptr;
    ksPnlCurrency* bar = nullptr;

    // The effects panel is registered before the bar is built, because the bar's effects are
    // parented to it. Both flags are set here so that a test starts from known behaviour and
    // changes just the one it is about.
    void SetUp() override
    {
        SceneObject* layer = SceneObject::Create("pnl_effects");
        effects = layer->AddComponent<ksPnlEffects>();
        ksStaticUI::InitializeMain();
        ksStaticUI::RegisterPanelMain(Kestrune::UIPanelId::s_PnlId_Effects, effects);
        ksEffectPlayer::InitializeMain();
        PlayFabEconomy::InitializeMain();
        SceneObject* ui = SceneObject::Create("UI Root");
        bar = ksCurrencyBarBuilder::Build(ui);
        bar->m_RefreshOnOpen = true;
        bar->m_DoCurrencyChangeAnimation = true;
    }

    // The balances go in before the bar opens, so opening shows them directly and no count is
    // running when a test makes its own change.
    void Show(int i_Coins, int i_Bucks)
    {
        PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, i_Coins);
        PlayFabEconomy::SetLocalCurrencyMain(Currency::s_BucksCode, i_Bucks);
        ksUI::Open(bar);
    }
    std::string Coins() const { return bar->m_Coins->m_Quantity->text(); }
    std::string Bucks() const { return bar->m_Bucks->m_Quantity->text(); }
    // The labels shown after each of i_Frames frames of i_Step seconds.
    std::vector<std::string> Count(int i_Frames, float i_Step, bool i_Coins = true)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < i_Frames; ++i)
        {
            engine.Step(i_Step);
            shown.push_back(i_Coins ? Coins() : Bucks());
        }
        return shown;
    }
};

TEST_F(CurrencyBarTest, ShowsBothBalancesWhenOpened)
{
    Show(1200, 35);
    EXPECT_EQ(Coins(), "1200");
    EXPECT_EQ(Bucks(), "35");
}

TEST_F(CurrencyBarTest, ARewardCountsUpLinearlyAndPlaysTheEffectAtTheCoinsAnchor)
{
    Show(100, 0);
    PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, 250);
    EXPECT_EQ(Coins(), "100");
    Effect* effect = bar->currentCoinsUpEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &effects->transform());
    EXPECT_EQ(effect->transform().localPosition, bar->coinsAnchor()->transform().localPosition);
    EXPECT_EQ(bar->currentBucksUpEffect(), nullptr);
    // The count takes one second here, so each step adds a quarter of the 150 coins and fractions
    // are cut off: 137.5 shows as 137, 175, 212.5 as 212, then exactly 250.
    EXPECT_EQ(Count(4, 0.25f), (std::vector<std::string>{"137", "175", "212", "250"}));
    // Once popped, its picture leaves the counter.
    EXPECT_EQ(bar->currentCoinsUpEffect(), nullptr);
    EXPECT_EQ(effects->transform().childCount(), 0);
}

TEST_F(CurrencyBarTest, APaymentCountsDownWithoutEffect)
{
    Show(0, 30);
    PlayFabEconomy::SetLocalCurrencyMain(Currency::s_BucksCode, 20);
    // Half of the way from 30 down to 20 is 25; the second half second reaches the target.
    EXPECT_EQ(Count(2, 0.5f, false), (std::vector<std::string>{"25", "20"}));
    EXPECT_EQ(bar->currentBucksUpEffect(), nullptr);
}

TEST_F(CurrencyBarTest, ADurationBelowTheMinimumStillTakesATenthOfASecond)
{
    for (float duration : {0.0f, -3.0f})
    {
        // Zero would divide by nothing and a negative value would run backwards, so both must act
        // as 0.1 seconds: a step of 0.05 is then half of the count, 50 of 100.
        bar->m_CurrencyChangeAnimationDuration = duration;
        Show(0, 0);
        PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, 100);
        EXPECT_EQ(Count(2, 0.05f), (std::vector<std::string>{"50", "100"})) << duration;
        // Closed again so that the next round's Show sets its zero balances on a hidden bar
        // instead of starting a count down from 100.
        ksUI::Close(bar);
    }
}

TEST_F(CurrencyBarTest, WithoutAnimationTheCounterJumpsAndTheEffectStillPlays)
{
    bar->m_DoCurrencyChangeAnimation = false;
    Show(10, 0);
    PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, 60);
    EXPECT_EQ(Coins(), "60");
    ASSERT_NE(bar->currentCoinsUpEffect(), nullptr);
    EXPECT_TRUE(bar->currentCoinsUpEffect()->isPlaying());
}

TEST_F(CurrencyBarTest, TwoQuickIncreasesReplaceTheEffectAndEndOnTheLaterTarget)
{
    Show(0, 0);
    PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, 100);
    Effect* first = bar->currentCoinsUpEffect();
    engine.Step(0.25f);
    PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, 300);
    Effect* second = bar->currentCoinsUpEffect();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    // Two seconds, longer than the one-second count, so the label has settled whatever value the
    // second count started from.
    Count(8, 0.25f);
    EXPECT_EQ(Coins(), "300");
}

TEST_F(CurrencyBarTest, OtherCurrencyCodesAndAHiddenBarChangeNothing)
{
    Show(5, 6);
    PlayFabEconomy::SetLocalCurrencyMain("03", 500);
    engine.Step(2.0f);
    EXPECT_EQ(Coins(), "5");
    EXPECT_EQ(Bucks(), "6");
    EXPECT_EQ(bar->currentCoinsUpEffect(), nullptr);

    ksUI::Close(bar);
    PlayFabEconomy::SetLocalCurrencyMain(Currency::s_CoinsCode, 70);
    engine.Step(2.0f);
    // A hidden bar keeps its old label even though the economy has moved on; the refresh on
    // opening is what catches up to 70.
    EXPECT_EQ(Coins(), "5");
    ksUI::Open(bar);
    EXPECT_EQ(Coins(), "70");
}

TEST_F(CurrencyBarTest, WithoutABucksCounterTheBucksEffectStillPlays)
{
    Object::Destroy(bar->m_Bucks->gameObject());
    // A frame passes between destroying the counter and opening the bar, so the bar opens with the
    // counter already gone. Bucks() must not be called in this test, as it reads that counter.
    engine.Step(0.01f);
    Show(0, 0);
    PlayFabEconomy::SetLocalCurrencyMain(Currency::s_BucksCode, 40);
    ASSERT_NE(bar->currentBucksUpEffect(), nullptr);
    EXPECT_EQ(bar->currentBucksUpEffect()->transform().localPosition, bar->bucksAnchor()->transform().localPosition);
    // The count runs out with no counter to show it, and the effect goes when it ends.
    engine.Step(2.0f);
    EXPECT_EQ(bar->currentBucksUpEffect(), nullptr);
}

TEST_F(CurrencyBarTest, PlusButtonsAskForTheStoresOnlyWhileShown)
{
    std::vector<std::string> asked;
    bar->SubscribeAddCoinsRequested([&] { asked.push_back("coins"); });
    bar->SubscribeAddBucksRequested([&] { asked.push_back("bucks"); });
    Show(0, 0);
    bar->m_Coins->m_PlusButton->onClick.Raise();
    bar->m_Bucks->m_PlusButton->onClick.Raise();
    ksUI::Close(bar);
    bar->m_Coins->m_PlusButton->onClick.Raise();
    // Three presses but two entries: the one made after closing the bar must not reach the
    // subscribers.
    EXPECT_EQ(asked, (std::vector<std::string>{"coins", "bucks"}));

    ksUI::Open(bar);
    // The first argument is for the bucks button and the second for the coins button, the reverse
    // of the order used elsewhere in these tests.
    bar->ShowPlusButtons(true, false);
    EXPECT_TRUE(bar->m_Bucks->m_PlusButton->gameObject()->activeSelf());
    EXPECT_FALSE(bar->m_Coins->m_PlusButton->gameObject()->activeSelf());
}
}
