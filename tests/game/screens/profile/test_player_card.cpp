/*
 * Checks the player card and the profile page built on it by writing statistics and player data,
 * then reading the labels, buttons and markers that result. ksProfileScreenBuilder supplies both
 * widgets, while the fixture supplies the level table and an engine that steps time by hand. Order
 * matters: values written before the card is activated appear at once, whereas gains written while
 * it is shown are counted up as frames run. Refresh() cuts that count short. The page's fixture
 * extends the card's, so both read the same shared statistics and player data.
 */
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/match/hud/widgets/ksUIXPBar.h"
#include "game/presentation/fixtures/IconTitleDataFixture.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The card and the page over a catalogue whose levels need 100, 200 and 300 points.
class PlayerCardTest : public IconTitleDataFixture
{
protected:
    void SetUp() override
    {
        IconTitleDataFixture::SetUp();
        // Each entry holds the points needed to reach its level, so the entry for level 2 is the
        // bar's maximum at level 1: 50 points there read "50 / 100", and 20 points at level 3 read
        // "20 / 300".
        ASSERT_TRUE(TitleData().ParseTitleData(std::vector<PlayFabEntry>{
            {"PlayerLevel", R"([{"level":"2","xp":"100"},{"level":"3","xp":"200"},{"level":"4","xp":"300"}])"}}))
            << TitleData().lastParseError();
        Statistics().Initialize();
    }

    static ksPlayFabStatistics& Statistics() { return *ksPlayFabManager::statisticsMain(); }
    static ksPlayFabPlayerData& Data() { return *ksPlayFabManager::playerDataMain(); }
    // With the default step, the card's 20 points a second come to 2 points a frame; the frame
    // counts in the tests follow from that.
    void Frames(int i_Count, float i_Step = 0.1f) { engine.RunFrames(i_Count, i_Step); }

    // Builds a card and starts counting its finished level-up tweens. m_LevelUps and m_Tween mean
    // something only after this call; the page tests never make it, so m_Tween stays null there.
    ksPnlPlayerInfo* Card()
    {
        ksPnlPlayerInfo* card = ksProfileScreenBuilder::BuildPlayerInfo();
        // The cast is unchecked, so it relies on the builder putting a TweenScale in this field.
        m_Tween = static_cast<TweenScale*>(card->m_LevelUpTween.Get());
        m_TweenFinished = m_Tween->onFinished.Connect([this] { ++m_LevelUps; });
        return card;
    }
    // Joins level and points, as in "3:20 / 300", so that one comparison catches a bar that
    // updates only one of its two labels.
    static std::string Bar(ksPnlPlayerInfo* i_Card)
    {
        const ksUIXPBar* bar = i_Card->m_UIPlayer->m_XPBar.Get();
        return bar->m_Level->text() + ":" + bar->m_XP->text();
    }

    TweenScale* m_Tween = nullptr;
    ScopedConnection m_TweenFinished;
    // Counts tweens that have ended, not started, so a test must let some frames pass after the
    // last level-up before reading it.
    int m_LevelUps = 0;
};

TEST_F(PlayerCardTest, ShownCardJumpsToTheStatisticsThenGrowsThroughTwoLevelUps)
{
    Statistics().SetLevel(1);
    Statistics().SetXpPoints(50);
    Data().playerName().SetPlayerName("Rook");
    ksPnlPlayerInfo* card = Card();
    card->gameObject()->SetActive(true);
    EXPECT_EQ(card->m_UIPlayer->m_PlayerName->text(), "Rook");
    EXPECT_EQ(Bar(card), "1:50 / 100");
    EXPECT_TRUE(card->mIsUpToDate());

    // From 1:50 to 3:20 is 50 + 200 + 20 = 270 points, or 13.5 s. The frames below add up to 15.6
    // s, which leaves room for the last tween.
    Statistics().SetLevel(3);
    Statistics().SetXpPoints(20);
    EXPECT_FALSE(card->mIsUpToDate());
    // 20 points a second: 50 to finish level 1, 200 for level 2, then 20 more.
    Frames(24); // 2.4 s: 48 points
    // 50 + 48 leaves the bar at about 98 of 100, just short of the level-up that the next two
    // frames must bring.
    EXPECT_EQ(card->currentLevel(), 1);
    Frames(2);
    EXPECT_EQ(card->currentLevel(), 2);
    EXPECT_LE(card->currentXpPoints(), 2) << "the level-up starts the new level from 0";
    // 11 s is worth 220 points, enough to cover the 200 of level 2 but not to run past level 3.
    Frames(110);
    EXPECT_EQ(card->currentLevel(), 3);
    Frames(20);
    EXPECT_TRUE(card->mIsUpToDate());
    EXPECT_EQ(Bar(card), "3:20 / 300");
    Frames(5); // the level-up tween has had time to end
    EXPECT_EQ(m_LevelUps, 2);
}

TEST_F(PlayerCardTest, RefreshDuringTheAnimationJumpsToTheStatistics)
{
    Statistics().SetLevel(1);
    ksPnlPlayerInfo* card = Card();
    card->gameObject()->SetActive(true);
    Statistics().SetXpPoints(90);
    // One second adds about 20 of the 90 points, so the card is caught midway and Refresh() has a
    // running count to cut short.
    Frames(10);
    EXPECT_GT(card->currentXpPoints(), 0);
    EXPECT_LT(card->currentXpPoints(), 90);
    card->Refresh();
    EXPECT_TRUE(card->mIsUpToDate());
    EXPECT_EQ(Bar(card), "1:90 / 100");
}

TEST_F(PlayerCardTest, ATargetBelowTheShownLevelIsShownAtOnceAndTheBarKeepsFollowing)
{
    Statistics().SetLevel(3);
    Statistics().SetXpPoints(150);
    ksPnlPlayerInfo* card = Card();
    card->gameObject()->SetActive(true);
    Statistics().SetLevel(2);
    Statistics().SetXpPoints(40);
    // Two frames could count only 4 points, so arriving at 2:40 shows that the card jumped.
    Frames(2);
    EXPECT_TRUE(card->mIsUpToDate());
    EXPECT_EQ(Bar(card), "2:40 / 200");
    EXPECT_EQ(m_LevelUps, 0);
    // The routine did not stall: a later gain still animates.
    Statistics().SetXpPoints(60);
    // 40 to 60 takes 20 points, which is ten frames; the eleventh is a margin.
    Frames(11);
    EXPECT_TRUE(card->mIsUpToDate());
}

TEST_F(PlayerCardTest, HiddenCardRaisesNothingAndKeepsItsValues)
{
    Statistics().SetLevel(1);
    ksPnlPlayerInfo* card = Card();
    int requests = 0;
    card->onPlayerProfileSelectedEvent().Subscribe([&] { ++requests; });
    card->gameObject()->SetActive(true);
    card->m_PlayerProfileButton->OnClick();
    EXPECT_EQ(requests, 1);
    card->gameObject()->SetActive(false);
    card->m_PlayerProfileButton->OnClick();
    // Written after hiding, so the target must stay at the 0 it had while the card was shown.
    Statistics().SetXpPoints(70);
    Frames(10);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(card->targetXpPoints(), 0) << "statistics are not followed while hidden";
    EXPECT_FALSE(card->isUpdating());
}

TEST_F(PlayerCardTest, TheMarkerFollowsUncollectedRewards)
{
    Data().ParseAchievements(R"([{"id":"Ach001","state":"0"},{"id":"Ach002","state":"2"}])");
    ksPnlPlayerInfo* card = Card();
    card->gameObject()->SetActive(true);
    EXPECT_FALSE(card->m_Notification->activeSelf());
    // Neither state in the parsed list lit the marker. It now has to follow SetState() directly,
    // as no frame runs and no Refresh() is called between the change and the check.
    Data().achievements().GetAchievement("Ach001")->SetState(Kestrune::AchievementState::Unlocked);
    EXPECT_TRUE(card->m_Notification->activeSelf());
    Data().achievements().GetAchievement("Ach001")->SetState(Kestrune::AchievementState::Collected);
    EXPECT_FALSE(card->m_Notification->activeSelf());
}

// Adds achievements with known icons and a profile page to the card's fixture; its set-up runs on
// top of the level table.
class PlayerProfileTest : public PlayerCardTest
{
protected:
    void SetUp() override
    {
        PlayerCardTest::SetUp();
        // The second character's code picks the icon: '1' is 49, odd, so A1 gets first_shot, while
        // '2' is 50, so A2 gets bullseye. Neighbouring ids therefore differ and a shifted slot
        // shows up.
        for (const char* id : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"})
            AddAchievement(id, std::string("ach_") + (id[1] % 2 ? "first_shot" : "bullseye"), "");
        AddAchievement("Ach_first_win", "ach_first_win", "");
        m_Page = ksProfileScreenBuilder::BuildPlayerProfile();
    }
    // Reads the slots from left to right by texture name; a slot whose shownIcon() is empty is
    // listed as "default".
    std::vector<std::string> Slots() const
    {
        std::vector<std::string> shown;
        for (int i = 0; i < ksProfileScreenBuilder::s_LastAchievementSlots; ++i)
        {
            const auto& icon = m_Page->GetUIAchievementMiniature(i)->shownIcon();
            shown.push_back(icon ? icon->texture()->name : "default");
        }
        return shown;
    }
    ksPnlPlayerProfile* m_Page = nullptr;
};

TEST_F(PlayerProfileTest, RecentAchievementsFillTheSlotsNewestFirst)
{
    // Slot 0 loses its fallback icon, yet must still show the achievement that lands in it.
    m_Page->GetUIAchievementMiniature(0)->m_DefaultIcon = nullptr;
    Data().ParseLastUnlockedAchievements(R"([{"id":"A1"},{"id":"A2"},{"id":"Ach_first_win"}])");
    m_Page->gameObject()->SetActive(true);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"ach_first_win", "ach_bullseye", "ach_first_shot", "default", "default"}));

    m_Page->gameObject()->SetActive(false);
    // The list runs from oldest to newest. Seven entries meet five slots, so A1 and A2 drop out
    // and A3 ends up last.
    Data().ParseLastUnlockedAchievements(R"([{"id":"A1"},{"id":"A2"},{"id":"A3"},{"id":"A4"},{"id":"A5"},{"id":"A6"},{"id":"Ach_first_win"}])");
    m_Page->gameObject()->SetActive(true);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"ach_first_win", "ach_bullseye", "ach_first_shot", "ach_bullseye", "ach_first_shot"}));
    // Valid indices are 0 to 4; one past the end and a negative index both give null.
    EXPECT_EQ(m_Page->GetUIAchievementMiniature(5), nullptr);
    EXPECT_EQ(m_Page->GetUIAchievementMiniature(-1), nullptr);
}

TEST_F(PlayerProfileTest, StatisticsBalancesAndAccountId)
{
    struct Case
    {
        int played, won;
        const char* shown;
    };
    // 2/8 = 25, 1/8 = 12.5 (even: 12), 3/8 = 37.5 (even: 38), no match: 100.
    for (const Case& c : {Case{8, 2, "25 %"}, Case{8, 1, "12 %"}, Case{8, 3, "38 %"}, Case{0, 0, "100 %"}})
    {
        Statistics().SetMatchPlayed(c.played);
        Statistics().SetMatchWon(c.won);
        m_Page->Refresh();
        EXPECT_EQ(m_Page->m_WinPercentage->text(), c.shown) << c.played << "/" << c.won;
    }
    Statistics().SetLevel(2);
    Statistics().SetXpPoints(30);
    Statistics().SetPerfectHit(4);
    Statistics().SetTargetHit(17);
    Statistics().SetTotalShot(25);
    m_Page->Refresh();
    EXPECT_EQ(m_Page->m_TargetHit->text(), "17/25");
    EXPECT_EQ(m_Page->m_PerfectHit->text(), "4");
    EXPECT_EQ(m_Page->m_Player->m_XPBar->m_XP->text(), "30 / 200");
    EXPECT_EQ(m_Page->m_Coins->text(), "0");
    // rfind with position 0 can match only at the start, so this is a prefix test. The id's own
    // value is not compared.
    EXPECT_EQ(m_Page->m_PlayerId->text().rfind("[c3b877]", 0), 0u);
    EXPECT_NE(m_Page->m_PlayerId->text().find("[-]: "), std::string::npos);
}

TEST_F(PlayerProfileTest, ButtonsRaiseTheirEventsOnlyWhileShown)
{
    std::vector<std::string> raised;
    m_Page->onAddCoinsRequestedEvent().Subscribe([&] { raised.push_back("coins"); });
    m_Page->onAddBucksRequestedEvent().Subscribe([&] { raised.push_back("bucks"); });
    m_Page->onAchievementSelectedEvent().Subscribe([&] { raised.push_back("achievements"); });
    m_Page->onBackRequestedEvent().Subscribe([&] { raised.push_back("back"); });
    m_Page->gameObject()->SetActive(true);
    for (UIButton* button : {m_Page->m_CoinsPlusButton.Get(), m_Page->m_BucksPlusButton.Get(), m_Page->m_AchievementButton.Get(), m_Page->m_BackButton.Get()})
        button->OnClick();
    // Hiding, showing and hiding again must leave no handler behind; one left over would add a
    // second "back" to the list.
    m_Page->gameObject()->SetActive(false);
    m_Page->gameObject()->SetActive(true);
    m_Page->gameObject()->SetActive(false);
    m_Page->m_BackButton->OnClick();
    EXPECT_EQ(raised, (std::vector<std::string>{"coins", "bucks", "achievements", "back"}));
}
}
