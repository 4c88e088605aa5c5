#include "EndMatchFixture.h"

#include "game/gamedata/catalogue/metagame/ksTDAdsEntry.h"
#include "game/gamedata/rules/AdsUtils.h"
#include "game/match/endmatch/ksPnlMatchResult.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "platform/ads/MobileAds.h"

using namespace std::chrono_literals;

namespace
{
// The end of a won ranked match with the advertising stand-in started: its notices wait until
// the test releases them.
class EndMatchAds : public EndMatchFixture
{
protected:
    void SetUp() override
    {
        EndMatchFixture::SetUp();
        MobileAds::Script script;
        script.manualRelease = true;
        sdk.Reset();
        sdk.SetScript(script);
        GoogleMobileAd::InitializeMain("GoogleMobileAd/GoogleMobileAdConfig", [](std::shared_ptr<const AdInitializationStatus>) {});
        Deliver(); // the SDK starts
        Deliver(); // the units load
        ASSERT_TRUE(GoogleMobileAd::IsRewardedAdAvailableMain(ksEndMatchFSM::s_AdUnit_BonusMatch));
        const ksTDAdsEntry* entry = Kestrune::AdsUtils::GetTDAdsEntry(ksEndMatchFSM::s_AdsEntry_Winner);
        ASSERT_NE(entry, nullptr);
        m_Reward = entry->reward();
        ASSERT_EQ(entry->sequence(), 1) << "the game's title data: one ad raises the prize";

        NewPlayer("endmatch-ads", Progress());
        EnterRanked();
        m_CoinsBefore = Coins();
        FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f}, false, false);
        OpenEndMatch();
        ASSERT_TRUE(WaitFor([&] { return state() == ksEndMatchFSMState::Idle; }));
        m_Navbar = flow()->m_Pnl_MatchResultNavbar.Get();
    }
    void TearDown() override
    {
        sdk.Shutdown([this] { engine.Step(kFrame); });
        EndMatchFixture::TearDown();
    }

    // Hands every queued notice to the SDK thread and runs frames until it has delivered them.
    void Deliver()
    {
        sdk.Release();
        for (int frame = 0; frame < 1000 && !sdk.WaitUntilIdle(1ms); ++frame)
            engine.Step(kFrame);
        ASSERT_TRUE(sdk.WaitUntilIdle(1s));
        Frames(2);
    }
    void Script(const std::function<void(MobileAds::Script&)>& i_Change)
    {
        MobileAds::Script script = sdk.script();
        i_Change(script);
        sdk.SetScript(script);
    }

    virtual json Progress() const { return nullptr; }

    MobileAds& sdk = MobileAds::Get();
    ksPnlMatchResultNavbar* m_Navbar = nullptr;
    int m_Reward = 0;
    int m_CoinsBefore = 0;
};

// The same, one win short of level 3.
class EndMatchAdsLevelUp : public EndMatchAds
{
protected:
    json Progress() const override { return {{"level", 2}, {"xpPoint", 150}}; }
};
}

TEST_F(EndMatchAds, AWatchedAdRaisesThePrizeReportsItAndStartsTheCoolDown)
{
    EXPECT_TRUE(m_Navbar->m_TwoButtonLayout->activeSelf()) << "a won match, the cool-down not running";
    EXPECT_TRUE(m_Navbar->m_IncreasePrizeButtonPanel->activeSelf()) << "an ad is loaded";
    EXPECT_EQ(m_Navbar->m_IncreasePrizePercentage->text(), "+" + std::to_string(m_Reward) + "%");

    m_Navbar->m_IncreasePrizeButton->onClick.Raise();
    EXPECT_TRUE(loading->gameObject()->activeSelf()) << "the screen waits for the ad";
    Deliver(); // opened, reward, closed

    // One ad is the whole sequence: the prize shows its increase and the report goes by itself.
    ASSERT_TRUE(InScene("MainMenu"));
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    ASSERT_EQ(m_Transport->calls("MatchPlayed"), 1);
    EXPECT_EQ(m_Transport->parametersOf("MatchPlayed")[0]["adWatched"], "1");
    EXPECT_EQ(Coins(), m_CoinsBefore + 100 + 100 * m_Reward / 100);
    const std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(ksEndMatchFSM::s_AdsTimer_Winner);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isExpired());
    EXPECT_EQ(DesignEvents("SH_SINGLE:VideoPrizeIncrease"), (std::vector<std::string>{"SH_SINGLE:VideoPrizeIncrease:Scenario01:1"}));
    EXPECT_EQ(DesignEvents("SH_SINGLE:Check"), (std::vector<std::string>{"SH_SINGLE:CheckWin:VideoCollect:1"}));

    // The next won match offers no increase while the cool-down runs.
    EnterRanked();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f}, false, false);
    OpenEndMatch();
    ASSERT_TRUE(WaitFor([&] { return state() == ksEndMatchFSMState::Idle; }));
    EXPECT_FALSE(flow()->m_Pnl_MatchResultNavbar->m_TwoButtonLayout->activeSelf());
}

TEST_F(EndMatchAds, AnAdThatNeverAnswersOrFailsToShowLeavesTheCountAndTheScreenUsable)
{
    // An ad that never reports back: the wait ends on its own in game time.
    m_Navbar->m_IncreasePrizeButton->onClick.Raise();
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    Frames(static_cast<int>(ksEndMatchFSM::s_AdOpenTimeout / kFrame) + 5); // nothing released
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(flow()->increasePrizeCount(), 0);
    EXPECT_EQ(state(), ksEndMatchFSMState::Idle);
    Deliver(); // its notices, too late: given up on, they count nothing
    EXPECT_EQ(flow()->increasePrizeCount(), 0);
    Deliver(); // the unit loads again
    ASSERT_TRUE(GoogleMobileAd::IsRewardedAdAvailableMain(ksEndMatchFSM::s_AdUnit_BonusMatch));

    Script([](MobileAds::Script& s) { s.failShows = true; });
    m_Navbar->m_IncreasePrizeButton->onClick.Raise();
    Deliver();
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(flow()->increasePrizeCount(), 0);
    EXPECT_EQ(state(), ksEndMatchFSMState::Idle);

    PressProceed();
    ASSERT_TRUE(InScene("MainMenu"));
    EXPECT_EQ(m_Transport->parametersOf("MatchPlayed").at(0)["adWatched"], "0");
    EXPECT_EQ(Coins(), m_CoinsBefore + 100);
}

TEST_F(EndMatchAdsLevelUp, ALevelUpInterstitialThatNeverReportsClosingIsGivenUpOn)
{
    ASSERT_TRUE(GoogleMobileAd::IsInterstitialAdAvailableMain(ksEndMatchFSM::s_AdUnit_LevelUp));
    m_Navbar->m_ProceedButtons[1]->onClick.Raise(); // the two-button layout's proceed
    ksPnlLevelUp* levelUp = flow()->m_Pnl_LevelUp.Get();
    ASSERT_TRUE(WaitFor([&] { return levelUp->m_ProceedButton->gameObject()->activeInHierarchy(); }));
    levelUp->m_ProceedButton->onClick.Raise();
    ksPnlSceneryUnlocked* unlocked = flow()->m_Pnl_SceneryUnlocked.Get();
    ASSERT_TRUE(WaitFor([&] { return unlocked->gameObject()->activeSelf(); }));
    Frames(30);
    unlocked->m_ProceedButton->onClick.Raise();

    // The interstitial goes up; its notices are never released.
    Frames(5);
    EXPECT_EQ(ActiveScene(), "EndMatch");
    Frames(static_cast<int>(ksEndMatchFSM::s_AdOpenTimeout / kFrame) + 5);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(DesignEvents("ADS_Vid").empty());
    Deliver(); // late notices reach no flow
}
