#include "game/backend/economy/PlayFabEconomy.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "platform/ads/MobileAds.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/fixtures/ScreenFixtures.h"
#include "game/screens/freecoins/ksFreeCoinsScreenBuilder.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const std::string kAd = "Rew_FreeCoins";

// The free-coins screen against the game's server rules: 150 timer coins every 7200 s, and
// 40 coins per video, two videos per cycle, then 3600 s of cool-down.
class FreeCoinsTest : public ClientServiceFixture
{
protected:
    void SetUp() override
    {
        ClientServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        TextManager::AddSupportedLanguageMain("en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                                                        {"lblTimerCollect", "Collect!"}, {"lbl_tr_h", "h"}, {"lbl_tr_m", "m"}, {"lbl_tr_s", "s"}}));
        // The ad service's stand-in, quick: its ads load, show and close within a few frames.
        MobileAds::Script script;
        script.stepMilliseconds = 1;
        script.initSteps = 1;
        script.loadSteps = 2;
        script.showSteps = 3;
        ChangeScript(script);
        m_Dialog = BuildTestDialog();
        SignInNewPlayer("free-coins-player");
        if (HasFatalFailure())
            return;
        // A new account's timer coins are ready at once.
        m_FreeCoinTimer = std::make_shared<ksTimer>("T_FreeCoins", 0.0f, true);
        m_AdsTimer = std::make_shared<ksTimer>("Ads_FreeCoins_Timer", 3600.0f, false);
        ksTimers::AddTimerMain(m_FreeCoinTimer);
        ksTimers::AddTimerMain(m_AdsTimer);
        m_Engine.RunFrames(1, 1.0f / 60.0f);
        GoogleMobileAd::InitializeMain(std::string("GoogleMobileAd/GoogleMobileAdConfig"), GoogleMobileAdInitCallback());
        ASSERT_TRUE(StepUntil([] { return GoogleMobileAd::IsRewardedAdAvailableMain(kAd); }));
        m_Panel = ksFreeCoinsScreenBuilder::BuildFreeCoins();
        // The ad service's thread may be slow on a busy machine: only the test of an ad that
        // never opens relies on the give-up time.
        m_Panel->m_VideoOpenTimeout = 600.0f;
        m_Panel->gameObject()->SetActive(true);
        m_Engine.RunFrames(1, 1.0f / 60.0f);
    }

    int32_t LocalCoins() const { return PlayFabEconomy::GetCurrencyMain("01"); }
    ksUIFreeCoinPanel* Sub() const { return m_Panel->m_MainPanel.Get(); }
    ksUIFreeCoinPopUp* PopUp() const { return m_Panel->m_PopUp.Get(); }
    bool VideoButtonShown() const { return Sub()->m_VideoButton->gameObject()->activeSelf(); }
    std::string TimerText() const { return m_Panel->m_TimerLabels[0]->text(); }

    void Open()
    {
        m_Panel->m_Button->m_Button->OnClick();
        ASSERT_TRUE(m_Panel->panelOpened());
    }
    void WaitForAnswer()
    {
        ASSERT_TRUE(StepUntil([&] { return !m_Panel->loadingOpened(); }));
    }
    void Collect()
    {
        Sub()->m_FreeCoinButton->OnClick();
        EXPECT_TRUE(m_Panel->loadingOpened());
        WaitForAnswer();
    }
    static void ChangeScript(const MobileAds::Script& i_Script)
    {
        MobileAds::Get().Reset();
        MobileAds::Get().SetScript(i_Script);
    }
    static void Script(const std::function<void(MobileAds::Script&)>& i_Change)
    {
        MobileAds::Script script = MobileAds::Get().script();
        i_Change(script);
        MobileAds::Get().SetScript(script);
    }
    static void Notice(AdUnitEvent GoogleMobileAd::*i_Event, const std::string& i_Name = kAd) { (GoogleMobileAd::Instance()->*i_Event).Raise(i_Name, "unit"); }
    // One watched video, its reward notice before or after its closed notice; waits for the
    // redemption's answer and the next ad to load.
    void WatchVideo(bool i_RewardFirst)
    {
        Script([&](MobileAds::Script& io_Script) { io_Script.rewardBeforeClose = i_RewardFirst; });
        ASSERT_TRUE(StepUntil([] { return GoogleMobileAd::IsRewardedAdAvailableMain(kAd); }));
        Sub()->m_VideoButton->OnClick();
        EXPECT_TRUE(m_Panel->loadingOpened());
        ASSERT_TRUE(StepUntil([&] { return m_Panel->popUpOpened() || m_Dialog->gameObject()->activeSelf(); }));
    }
    void ClosePopUp()
    {
        ASSERT_TRUE(m_Panel->popUpOpened());
        PopUp()->m_CloseButton->OnClick();
        EXPECT_FALSE(m_Panel->popUpOpened());
    }

    ksPnlDialog* m_Dialog = nullptr;
    ksPnlFreeCoins* m_Panel = nullptr;
    std::shared_ptr<ksTimer> m_FreeCoinTimer;
    std::shared_ptr<ksTimer> m_AdsTimer;
};

TEST_F(FreeCoinsTest, TimerCoinsAreRedeemedWhenTheTimerHasRunOutAndBookedWhenThePopUpCloses)
{
    EXPECT_TRUE(m_Panel->m_Notification->activeSelf());
    EXPECT_EQ(TimerText(), "Collect!");
    EXPECT_EQ(m_Panel->m_TimerLabels[1]->text(), "Collect!");
    Open();
    ASSERT_TRUE(Sub()->m_FreeCoinButton->isEnabled());
    const int32_t before = LocalCoins();
    Collect();
    EXPECT_EQ(ServerCoins(), before + 150);
    EXPECT_EQ(LocalCoins(), before) << "the local balance moves when the pop-up closes";
    EXPECT_EQ(PopUp()->m_Coins->text(), "+150");
    EXPECT_FALSE(PopUp()->m_BucksPanel->activeSelf());
    EXPECT_FALSE(m_Panel->m_Notification->activeSelf());
    EXPECT_FALSE(Sub()->m_FreeCoinButton->isEnabled());
    EXPECT_NEAR(m_FreeCoinTimer->current(), 7200.0f, 1.0f);
    ClosePopUp();
    EXPECT_EQ(LocalCoins(), before + 150);
    const std::vector<std::string> events = DesignEvents();
    EXPECT_EQ(events.front(), "MONEY:FreeCoins:View");
    EXPECT_EQ(events.back(), "MONEY:FreeCoins:TimerCoins:150:1");
    m_Engine.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(TimerText(), "2h") << "the countdown runs again";

    // The timer runs out on both sides: the server's clock and the client's timer.
    m_Now += 7200 * 1000;
    m_Engine.RunFrames(1, 7200.0f);
    EXPECT_TRUE(m_FreeCoinTimer->isExpired());
    EXPECT_TRUE(Sub()->m_FreeCoinButton->isEnabled());
    EXPECT_EQ(TimerText(), "Collect!");
    Collect();
    ClosePopUp();
    EXPECT_EQ(ServerCoins(), before + 300);
    EXPECT_EQ(LocalCoins(), before + 300);
}

TEST_F(FreeCoinsTest, VideoCoinsStopAtTheCyclesLimitUntilTheCoolDownEnds)
{
    Open();
    const int32_t before = LocalCoins();
    WatchVideo(true);
    ClosePopUp();
    EXPECT_EQ(m_Panel->currentSequence(), 1);
    WatchVideo(false);
    EXPECT_EQ(PopUp()->m_Coins->text(), "+40");
    ClosePopUp();
    EXPECT_EQ(ServerCoins(), before + 80);
    EXPECT_EQ(LocalCoins(), before + 80);
    EXPECT_EQ(DesignEvents().back(), "MONEY:FreeCoins:Video:40:1");
    // Two in a row: the cool-down starts and the video button goes away.
    EXPECT_EQ(m_Panel->currentSequence(), 0);
    EXPECT_TRUE(m_AdsTimer->isActive());
    EXPECT_FALSE(VideoButtonShown());

    // Showing the panel again starts the count afresh, but not the cool-down.
    m_Panel->gameObject()->SetActive(false);
    m_Panel->gameObject()->SetActive(true);
    Open();
    EXPECT_FALSE(VideoButtonShown());

    // The service refuses a third video within the cycle, whatever the client believes.
    Sub()->m_VideoButton->gameObject()->SetActive(true);
    WatchVideo(true);
    EXPECT_FALSE(m_Panel->popUpOpened());
    EXPECT_TRUE(m_Dialog->gameObject()->activeSelf()) << "a refused video shows the error dialog";
    EXPECT_EQ(DialogEntries(m_Dialog), (std::vector<std::string>{"lbl_common_retry"}));
    EXPECT_EQ(ServerCoins(), before + 80);
    m_Dialog->closeCallback()();
    EXPECT_FALSE(m_Dialog->gameObject()->activeSelf());
    EXPECT_EQ(LocalCoins(), before + 80);

    // After the cool-down on both sides the videos come back.
    m_Now += 3600 * 1000;
    m_Engine.RunFrames(1, 3600.0f);
    EXPECT_TRUE(VideoButtonShown());
    WatchVideo(true);
    ClosePopUp();
    EXPECT_EQ(ServerCoins(), before + 120);
}

TEST_F(FreeCoinsTest, AVideoRedeemsOnceAndAFailedOrIgnoredOneRedeemsNothing)
{
    Open();
    const int64_t before = ServerCoins();
    // A viewer who closes the ad early earns nothing.
    Script([](MobileAds::Script& io_Script) { io_Script.watchToEnd = false; });
    Sub()->m_VideoButton->OnClick();
    EXPECT_TRUE(m_Panel->loadingOpened());
    ASSERT_TRUE(StepUntil([&] { return !m_Panel->loadingOpened(); }));
    m_Engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(m_Panel->popUpOpened());
    // Notices of another ad are not this panel's business.
    Notice(&GoogleMobileAd::onRewardedAdUserEarnedRewardEvent, "Rew_Scenario");
    Notice(&GoogleMobileAd::onRewardedAdClosedEvent, "Rew_Scenario");
    EXPECT_FALSE(m_Panel->loadingOpened());
    EXPECT_EQ(ServerCoins(), before);
    // A watched video, then a stray second closed notice: one redemption.
    Script([](MobileAds::Script& io_Script) { io_Script.watchToEnd = true; });
    WatchVideo(false);
    Notice(&GoogleMobileAd::onRewardedAdClosedEvent);
    Notice(&GoogleMobileAd::onRewardedAdUserEarnedRewardEvent);
    m_Engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(m_Panel->loadingOpened()) << "repeated notices redeem nothing more";
    EXPECT_EQ(ServerCoins(), before + 40);
    ClosePopUp();
    // A show that fails ends the request and redeems nothing.
    Script([](MobileAds::Script& io_Script) { io_Script.failShows = true; });
    ASSERT_TRUE(StepUntil([] { return GoogleMobileAd::IsRewardedAdAvailableMain(kAd); }));
    Sub()->m_VideoButton->OnClick();
    EXPECT_TRUE(m_Panel->loadingOpened());
    ASSERT_TRUE(StepUntil([&] { return !m_Panel->loadingOpened(); }));
    m_Engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(m_Panel->popUpOpened());
    EXPECT_EQ(ServerCoins(), before + 40);
}

TEST_F(FreeCoinsTest, AVideoThatNeverOpensGivesTheRequestUp)
{
    Open();
    // The unit is known but its next load never answers, so the adapter shows nothing and
    // says nothing.
    Script([](MobileAds::Script& io_Script) { io_Script.answerLoads = false; });
    WatchVideo(true);
    ClosePopUp();
    m_Panel->m_VideoOpenTimeout = 8.0f;
    Sub()->m_VideoButton->gameObject()->SetActive(true);
    Sub()->m_VideoButton->OnClick();
    EXPECT_TRUE(m_Panel->loadingOpened());
    m_Engine.RunFrames(70, 0.1f);
    EXPECT_TRUE(m_Panel->loadingOpened()) << "an ad may take a moment to open";
    m_Engine.RunFrames(20, 0.1f);
    EXPECT_FALSE(m_Panel->loadingOpened());
}

TEST_F(FreeCoinsTest, AFailedCallRetriesWithoutAnotherVideoAndAGrantIsBookedEvenWhenTheScreenIsLeft)
{
    Open();
    const int32_t before = LocalCoins();
    BackendClient::SetServiceAddress("http://127.0.0.1:1"); // nothing listens there
    WatchVideo(true);
    ASSERT_TRUE(m_Dialog->gameObject()->activeSelf());
    EXPECT_FALSE(m_Panel->loadingOpened());
    BackendClient::SetServiceAddress(m_Service->address());
    // Retry: the same redemption again, no new ad shown.
    m_Dialog->GetEntry(0)->m_Button->OnClick();
    EXPECT_FALSE(m_Dialog->gameObject()->activeSelf());
    WaitForAnswer();
    ASSERT_TRUE(m_Panel->popUpOpened());
    // The player leaves the home screen with the pop-up still up.
    m_Panel->gameObject()->SetActive(false);
    EXPECT_EQ(LocalCoins(), before + 40);
    EXPECT_EQ(ServerCoins(), before + 40);
}
}
