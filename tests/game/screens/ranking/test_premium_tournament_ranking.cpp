#include "engine/storage/KeyValueStore.h"
#include "game/core/settings/GameSettings.h"
#include "game/backend/results/ksRegisterForPremiumTournamentResult.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/screens/events/EventsFixture.h"
#include "game/screens/events/ksPremiumTournamentSnapshot.h"
#include "game/screens/ranking/PremiumTournamentRewardUtils.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/ranking/ksPremiumTournamentScreenBuilder.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "service/CloudFunctions.h"

#include <gtest/gtest.h>

#include <atomic>

#include <string>
#include <vector>

using Utils = Kestrune::PremiumTournamentUtils;

namespace
{
// The ranking of tomorrow's daily event in the bronze league, over the game's server: the
// player registered, 25 rivals seeded in the league ("Rival 00" leads with 1000 points, each
// next one has 10 fewer) and the player at 905 points, so 11th of 26. The league's 26
// registered competitors make a pool of 26 x 100 coins, shared by three percentage zones:
// "Top" (10 % of the places, 50 % of the pool), "Mid" (20 %, 30 %) and "Rest" (30 %, 20 %).
class RankingTest : public EventsFixture
{
protected:
    static constexpr int kRivals = 25;

    void Configure(BackendService::Config& io_Config) override
    {
        EventsFixture::Configure(io_Config);
        json calendar = Calendar();
        json& reward = calendar["tournaments"][0]["event_config"]["reward"];
        reward["coins"]["threshold_buy_in_multiplier"] = "100";
        auto zone = [](const char* i_Id, double i_Players, double i_Coins) {
            return json{{"zone_id", i_Id}, {"min_buy_in_multiplier", 0}, {"max_buy_in_multiplier", 0}, {"coins_percentage", i_Coins},
                        {"bucks_percentage", 0}, {"player_percentage", i_Players}};
        };
        reward["split_rules"]["percentage_zones"] = json::array({zone("Top", 0.1, 0.5), zone("Mid", 0.2, 0.3), zone("Rest", 0.3, 0.2)});
        const std::filesystem::path data = io_Config.dataDir;
        for (const auto& path : {data / "Service" / "TitleData.json", data / "PlayFab" / "TitleData" / "TitleData-Live.json"})
        {
            json titleData = json::parse(std::ifstream(path));
            titleData["PremiumTournamentsConfig"] = calendar.dump();
            std::ofstream(path) << titleData.dump();
        }
    }

    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        EventsFixture::RegisterFunctions(o_Registry);
        o_Registry.Register("TestSeedLeague", [](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
            const std::string statistic = i_Parameters.at("statistic").get<std::string>();
            for (int i = 0; i < kRivals; ++i)
            {
                const std::string account = i_Context.store.CreateAccount();
                i_Context.store.SetDisplayName(account, "Rival " + std::string(i < 10 ? "0" : "") + std::to_string(i));
                i_Context.store.SetServerStatistic(account, statistic, 1000 - 10 * i);
                i_Context.store.SetStatistic(account, "matchPlayed", 9);
                i_Context.store.SetStatistic(account, "matchWon", i == 0 ? 8 : 3);
            }
            i_Context.store.SetServerStatistic(i_Context.playFabId, statistic, 905);
            return nlohmann::json("ok");
        });
    }

    void SetUp() override
    {
        EventsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TextManager::AddSupportedLanguageMain("en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                                                        {"lbl_event_ending", "Ending"}, {"bl_zone_pos", "Pos"}, {"lbl_tr_d", "d"},
                                                        {"lbl_tr_h", "h"}, {"lbl_tr_m", "m"}, {"lbl_tr_s", "s"}}));
        m_EventId = DailyEventId(1);
        ASSERT_EQ(Call("RegisterForPremiumTournament",
                       {{"premiumTournamentId", "PT_Daily"}, {"premiumTournamentEventId", m_EventId}, {"premiumTournamentEventLeagueId", "Bronze"}})
                      .value("code", ""),
                  "ok");
        ASSERT_EQ(Call("TestSeedLeague", {{"statistic", "pt_daily_" + Lower(m_EventId) + "_Bronze"}}), "ok");
        // The calendar as the events list leaves it, fetched once the league is full, so that it
        // counts the 26 registered competitors.
        auto fetched = std::make_shared<bool>(false);
        CoroutineHandle fetch = m_Runner->StartCoroutine(ksPremiumTournamentSnapshot::Request("Test", fetched));
        ASSERT_TRUE(StepUntil([&] { return !fetch.IsRunning(); }));
        ASSERT_TRUE(*fetched);
        // The device's settings, where the instructions are marked as seen.
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        ksPlayerUtils::SetShowTournamentInstructions(false);
        // Game and real time go on with the frames (the retries wait), the server's clock stays.
        m_Clock.SetFollowFrames(true);
        m_Screen = ksPremiumTournamentScreenBuilder::BuildPremiumTournament();
        m_Screen->gameObject()->SetActive(true);
    }

    void TearDown() override
    {
        KeyValueStore::UseSharedFile("");
        EventsFixture::TearDown();
    }

    static std::string Lower(std::string i_Text)
    {
        for (char& c : i_Text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return i_Text;
    }

    nlohmann::json Call(const std::string& i_Name, nlohmann::json i_Parameters)
    {
        nlohmann::json result;
        bool done = false;
        ksPlayFabManager::ExecuteCloudScriptMain(
            i_Name, std::move(i_Parameters), [&](const nlohmann::json& i_Result) { result = i_Result, done = true; },
            [&](const BackendError*) { done = true; }, "");
        EXPECT_TRUE(StepUntil([&] { return done; })) << i_Name;
        return result;
    }

    // The menu's way in: the event, then a refresh, then frames until the page is shown.
    void Open(const std::string& i_LeagueId = "Bronze")
    {
        m_Screen->SetData("PT_Daily", m_EventId, i_LeagueId);
        m_Screen->Refresh();
        ASSERT_TRUE(StepUntil([this] { return !m_Screen->isLoading(); }));
        m_Engine.Step(1.0f / 60.0f);
    }

    // Drags the list with one end in view until the further page has come in.
    void DragPast(float i_End)
    {
        UIScrollView* view = m_Screen->m_ScrollView.Get();
        view->OnDragStart();
        view->verticalScrollBar->SetValue(i_End);
        m_Engine.Step(1.0f / 60.0f);
        view->OnDragEnd();
        ASSERT_TRUE(StepUntil([this] { return !m_Screen->isAddingData(); }));
    }

    // The rows as they stand in the grid: their names.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const Transform& grid = m_Screen->m_Grid->transform();
        for (int i = 0; i < grid.childCount(); ++i)
            if (SceneObject* row = &grid.GetChild(i)->gameObject(); row->activeSelf() && !row->IsPendingDestroy())
                rows.push_back(row->name());
        return rows;
    }
    ksUIRankingEntry* Row(const std::string& i_Name) const
    {
        for (const WeakRef<ksUIRankingEntry>& ref : m_Screen->rankingEntries())
            if (ksUIRankingEntry* row = ref.Get(); row && row->m_Player->m_PlayerName->text() == i_Name)
                return row;
        return nullptr;
    }
    // What a row shows: place (medal or label), background, name, score and whether it can be inspected.
    static std::string Shown(const ksUIRankingEntry& i_Row)
    {
        const bool medal = i_Row.m_PositionIcon->gameObject()->activeSelf();
        return (medal ? i_Row.m_PositionIcon->spriteName : i_Row.m_PositionLabel->text()) + " " + i_Row.m_Back->spriteName + " " +
               i_Row.m_Player->m_PlayerName->text() + " " + i_Row.m_Score->text() + (i_Row.m_MainButton->gameObject()->activeSelf() ? " inspect" : "");
    }
    // The names in the held page, best first.
    std::vector<std::string> PageNames() const
    {
        std::vector<std::string> names;
        const ksGetPremiumTournamentLeaderboardResult* page = m_Screen->leaderboardData();
        for (int i = 0; page && i < page->leaderboardEntryCount(); ++i)
            names.push_back(std::to_string(page->GetLeaderboardEntry(i)->position()) + " " + page->GetLeaderboardEntry(i)->displayName().value_or(""));
        return names;
    }
    std::string Prize() const { return m_Screen->m_PrizeButtonCoins->text() + " " + m_Screen->m_PrizeButtonBucks->text(); }
    UICenterOnChild* Centre() const { return m_Screen->m_Grid->gameObject()->GetComponent<UICenterOnChild>(); }

    ksPnlPremiumTournament* m_Screen = nullptr;
    std::string m_EventId;
};

TEST_F(RankingTest, ShowsTheLeaderAndAPageAroundThePlayerCentredOnTheirRow)
{
    Open();
    EXPECT_TRUE(m_Screen->m_ContentRanking->activeSelf());
    EXPECT_FALSE(m_Screen->m_ContentLoading->activeSelf());
    EXPECT_FALSE(m_Screen->m_ContentNoUsers->activeSelf());
    // The back end's first page stands around the player's place: places 6 to 15.
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().substr(0, 4), "5 - ");
    EXPECT_EQ(rows.back().substr(0, 5), "14 - ");
    EXPECT_EQ(Shown(*Row("Rival 05")), "# 6 row_default Rival 05 950 inspect");
    ksUIRankingEntry* own = nullptr;
    for (const WeakRef<ksUIRankingEntry>& ref : m_Screen->rankingEntries())
        if (ref->playerPlayFabId() == PlayFabManager::currentUserPlayFabIdMain())
            own = ref.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject()->name(), "10 - " + PlayFabManager::currentUserPlayFabIdMain());
    EXPECT_EQ(Shown(*own).substr(0, 15), "# 11 row_player");
    EXPECT_EQ(Shown(*own).find("inspect"), std::string::npos) << "nobody inspects themself";
    EXPECT_EQ(Centre()->centeredObject(), own->gameObject());
    EXPECT_FALSE(Centre()->enabled()) << "the list stays free to drag";

    ksUIRankingEntry* top = m_Screen->topPlayerEntry();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject()->name(), "TopPlayer");
    EXPECT_EQ(top->gameObject()->parent(), m_Screen->m_TopPlayerSlot.Get());
    EXPECT_EQ(Shown(*top), "medal_gold row_gold Rival 00 1000 inspect");

    // Inspecting: a row's competitor, and the leader from the slot of their own.
    std::vector<std::string> inspected;
    m_Screen->onPlayerInspectionRequestedEvent.Subscribe(
        [&](const ksPlayerInspectorData* i_Data) { inspected.push_back(i_Data->playerName() + " " + std::to_string(i_Data->matchWon())); });
    Row("Rival 05")->m_MainButton->OnClick();
    top->m_MainButton->OnClick();
    EXPECT_EQ(inspected, (std::vector<std::string>{"Rival 05 3", "Rival 00 8"}));
}

TEST_F(RankingTest, PagesUpAndDownWhenDraggedPastAnEndWithNoPlaceLeftOut)
{
    Open();
    DragPast(0.0f);
    // Places 1 to 5 above the list, in order, with no gap before the first place held.
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 15u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].substr(0, rows[i].find(' ')), std::to_string(i));
    EXPECT_EQ(PageNames()[4], "4 Rival 04");
    EXPECT_EQ(Shown(*Row("Rival 00")), "medal_gold row_gold Rival 00 1000 inspect");
    EXPECT_EQ(Shown(*Row("Rival 02")), "medal_bronze row_bronze Rival 02 980 inspect");

    // At the top of the table the list asks for nothing more above it.
    UIScrollView* view = m_Screen->m_ScrollView.Get();
    view->OnDragStart();
    view->verticalScrollBar->SetValue(0.0f);
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(m_Screen->isAddingData());
    view->OnDragEnd();

    DragPast(1.0f);
    EXPECT_EQ(Rows().size(), 25u);
    DragPast(1.0f);
    rows = Rows();
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(PageNames().back(), "25 Rival 24");
    // Past the end the answer is empty and the list stays as it is, one row per player.
    DragPast(1.0f);
    EXPECT_EQ(Rows().size(), 26u);
    EXPECT_EQ(m_Screen->rankingEntries().size(), 26u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].substr(0, rows[i].find(' ')), std::to_string(i));
}

TEST_F(RankingTest, ThePrizeBandsFollowTheEventsZonesAndMarkThePlayersBand)
{
    Open();
    ASSERT_EQ(m_Screen->rewardLevels().size(), 3u);
    ksUIPremiumTournamentRewards* rewards = m_Screen->m_RewardsPanel.Get();
    std::vector<std::string> bands;
    for (const WeakRef<ksUIPremiumTournamentRewardLevel>& ref : rewards->premiumTournamentRewardLevels())
        bands.push_back(ref->gameObject()->name() + ": " + ref->m_Players->text() + " " + ref->m_Coins->text() + " " + ref->m_Bucks->text() +
                        (ref->m_Back->color == ref->m_CurrentLevelColor ? " current" : ""));
    // 2600 coins: half for 2 places, 30 % for 5, 20 % for 7 stretched to the 26th place, where
    // the player's 11th place falls.
    EXPECT_EQ(bands, (std::vector<std::string>{"Top: Pos 1 - 2 +650 +0", "Mid: Pos 3 - 7 +156 +0", "Rest: Pos 8 - 26 +74 +0 current"}));
    EXPECT_EQ(Prize(), "74 0");
    EXPECT_TRUE(m_Screen->m_PrizeButton->gameObject()->activeSelf());

    // The prize button opens the bands, and tells the analytics.
    AnalyticsSdk::Get().ClearEvents();
    m_Screen->m_PrizeButton->m_Button->OnClick();
    EXPECT_TRUE(rewards->gameObject()->activeSelf());
    EXPECT_TRUE(m_Screen->hasAnyPanelOpened());
    bool sent = false;
    for (const nlohmann::json& event : AnalyticsSdk::Get().events())
        sent |= event.value("id", "") == "NEWTOURNAMENT:ZoneHelp:PT_Daily:1";
    EXPECT_TRUE(sent);
    rewards->m_CloseButton->OnClick();
    EXPECT_FALSE(rewards->gameObject()->activeSelf());
    EXPECT_FALSE(m_Screen->isRewardPanelOpened());

    // Shown again, the prize reads "???" until a refresh decides; hidden, the band rows go.
    m_Screen->gameObject()->SetActive(false);
    EXPECT_TRUE(rewards->premiumTournamentRewardLevels().empty());
    m_Screen->gameObject()->SetActive(true);
    EXPECT_EQ(Prize(), "??? ???");
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(m_Screen->m_PrizeButton->gameObject()->activeSelf());
}

TEST_F(RankingTest, TheCountdownRunsToTheEventsEnd)
{
    // The clock follows the frames, and loading takes as many frames as the service's answers
    // need, so the time is set once the page is in: one frame later 90 s are left, however busy
    // the machine was.
    Open();
    m_Clock.SetUtcNow(DateTime::FromUnixMilliseconds(kMidnight + 2 * kDay - 90 * 1000));
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_Screen->m_Timers[0]->text(), Kestrune::Countdown::BuildString(90));
    EXPECT_NE(m_Screen->m_Timers[0]->text(), "");
    m_Clock.SetUtcNow(DateTime::FromUnixMilliseconds(kMidnight + 2 * kDay));
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_Screen->m_Timers[0]->text(), "Ending");
    // Without an event there is no countdown.
    m_Screen->Clear();
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_Screen->m_Timers[0]->text(), "");
}

TEST_F(RankingTest, WithoutAnEventOnlyTheNoEventContentShowsAndNothingIsAsked)
{
    m_Screen->SetData("PT_Daily", "", "Bronze");
    m_Screen->Refresh();
    EXPECT_FALSE(m_Screen->isLoading());
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(m_Screen->m_ContentNoEvent->activeSelf());
    EXPECT_FALSE(m_Screen->m_ContentRanking->activeSelf());
    EXPECT_FALSE(m_Screen->m_ContentLoading->activeSelf());
    EXPECT_EQ(m_Screen->leaderboardData(), nullptr);
    EXPECT_FALSE(m_Screen->m_PrizeButton->gameObject()->activeSelf());
    EXPECT_EQ(Prize(), "??? ???");
}

TEST_F(RankingTest, TheInformationCardOpensWhileTheInstructionsAreDueThenTheInstructions)
{
    ksPlayerUtils::SetShowTournamentInstructions(true);
    m_Screen->gameObject()->SetActive(false);
    m_Screen->gameObject()->SetActive(true);
    EXPECT_TRUE(m_Screen->isInfoPanelOpened());
    m_Screen->m_InfoPanel->m_CloseButton->OnClick();
    EXPECT_FALSE(m_Screen->isInfoPanelOpened());
    EXPECT_TRUE(m_Screen->isInstructionPanelOpened());
    m_Screen->m_InstructionsPanel->m_MainButton->OnClick();
    EXPECT_FALSE(m_Screen->hasAnyPanelOpened());
    EXPECT_FALSE(ksPlayerUtils::showTournamentInstructions());
    // Seen: the information card now opens only from its button, and closes alone.
    m_Screen->gameObject()->SetActive(false);
    m_Screen->gameObject()->SetActive(true);
    EXPECT_FALSE(m_Screen->hasAnyPanelOpened());
    m_Screen->m_InfoButton->OnClick();
    m_Screen->m_InfoPanel->m_CloseButton->OnClick();
    EXPECT_FALSE(m_Screen->hasAnyPanelOpened());
    // The back button.
    int back = 0;
    m_Screen->onBackEvent.Subscribe([&] { ++back; });
    m_Screen->m_BackButton->OnClick();
    EXPECT_EQ(back, 1);
}

// The league's pages are the test's: each answer in turn (a null one refuses the call), the
// last one again for every later call.
class RankingOverScriptedPages : public RankingTest
{
protected:
    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        RankingTest::RegisterFunctions(o_Registry);
        o_Registry.Register("GetPremiumTournamentLeaderboard", [this](CloudContext&, const nlohmann::json& i_Parameters) -> nlohmann::json {
            m_Asked.push_back(i_Parameters);
            ++m_Calls;
            const nlohmann::json& answer = m_Answers[std::min(m_Asked.size(), m_Answers.size()) - 1];
            if (answer.is_null())
                throw std::runtime_error("busy");
            return answer;
        });
    }

    static nlohmann::json Entry(const std::string& i_Id, int i_Value)
    {
        return {{"playfab_id", i_Id}, {"display_name", i_Id}, {"stat_value", std::to_string(i_Value)}, {"position", "0"}};
    }
    static nlohmann::json Page(const nlohmann::json& i_Entries) { return {{"statistic_name", "pt"}, {"leaderboard", i_Entries}}; }

    std::vector<nlohmann::json> m_Answers;
    std::vector<nlohmann::json> m_Asked;
    std::atomic<int> m_Calls{0}; // read while the server may still be answering
};

TEST_F(RankingOverScriptedPages, RepeatsTheRequestUntilAPageComesAndShowsAnEmptyLeague)
{
    // A refusal, a page of the wrong shape (numbers where the page has decimal text), then a
    // league with nobody in it yet.
    m_Answers = {nullptr, {{"statistic_name", 3}, {"leaderboard", {{{"playfab_id", 7}, {"stat_value", 12}}}}}, Page(nlohmann::json::array())};
    m_Screen->SetData("PT_Daily", m_EventId, "Bronze");
    m_Screen->Refresh();
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(m_Screen->isLoading());
    EXPECT_TRUE(m_Screen->m_ContentLoading->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return !m_Screen->isLoading(); }));
    m_Engine.Step(1.0f / 60.0f);
    ASSERT_EQ(m_Asked.size(), 3u);
    for (const nlohmann::json& asked : m_Asked)
        EXPECT_EQ(asked, (nlohmann::json{{"maxResultCount", "10"},
                                         {"premiumTournamentId", "PT_Daily"},
                                         {"premiumTournamentEventId", m_EventId},
                                         {"premiumTournamentEventLeagueId", "Bronze"},
                                         {"appVersion", asked.value("appVersion", "")}}));
    EXPECT_TRUE(m_Screen->m_ContentNoUsers->activeSelf());
    EXPECT_FALSE(m_Screen->m_ContentRanking->activeSelf());
    EXPECT_TRUE(m_Screen->rankingEntries().empty());
    EXPECT_EQ(m_Screen->topPlayerEntry(), nullptr);
    // The event and league are known: the bands stand, and the player has no place in them.
    EXPECT_EQ(m_Screen->rewardLevels().size(), 3u);
    EXPECT_EQ(Prize(), "0 0");
}

TEST_F(RankingOverScriptedPages, WithoutThePlayersRowTheListOpensAtItsTopAndShortListsStayPut)
{
    m_Answers = {Page({Entry("a", 30), Entry("b", 20), Entry("c", 10)})};
    Open();
    ASSERT_EQ(m_Screen->rankingEntries().size(), 3u);
    EXPECT_EQ(Centre()->centeredObject(), m_Screen->rankingEntries()[1]->gameObject());
    EXPECT_EQ(Prize(), "0 0") << "the player has no entry";

    m_Answers = {Page({Entry("a", 30), Entry("b", 20)})};
    m_Asked.clear();
    Open();
    ASSERT_EQ(m_Screen->rankingEntries().size(), 2u);
    EXPECT_EQ(Centre()->centeredObject(), nullptr);
}

// The calendar has gone stale and the back end refuses the first call for a new one.
class RankingWithAStaleCalendar : public RankingTest
{
protected:
    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        RankingTest::RegisterFunctions(o_Registry);
        CloudFunction real = *o_Registry.Find("GetPremiumTournamentTitleData");
        o_Registry.Register("GetPremiumTournamentTitleData", [this, real](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
            if (m_RefuseCalendar && m_RefuseCalendar--)
                throw std::runtime_error("busy");
            return real(i_Context, i_Parameters);
        });
    }
    std::atomic<int> m_RefuseCalendar{0};
};

TEST_F(RankingWithAStaleCalendar, TheCalendarIsAskedForAgainUntilItComesThenTheTable)
{
    // The running event has ended: the ranking brings the calendar up to date first, and
    // the player's event is now the running one.
    m_RefuseCalendar = 2;
    SetNow(kMidnight + kDay + 1000);
    Open();
    EXPECT_EQ(m_RefuseCalendar, 0);
    const ksTDPremiumTournament* daily = ksPlayFabManager::titleDataMain()->premiumTournamentsConfig().GetTournament("PT_Daily");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->runningEvent().id(), m_EventId);
    EXPECT_EQ(Rows().size(), 10u);
}

TEST_F(RankingOverScriptedPages, HidingTheScreenStopsAWaitingRefresh)
{
    m_Answers = {nullptr};
    m_Screen->SetData("PT_Daily", m_EventId, "Bronze");
    m_Screen->Refresh();
    ASSERT_TRUE(StepUntil([this] { return m_Calls > 0; }));
    m_Screen->gameObject()->SetActive(false);
    EXPECT_FALSE(m_Screen->isLoading());
    for (int i = 0; i < 300; ++i)
        m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_Calls, 1) << "no retry once hidden";
    EXPECT_EQ(m_Screen->leaderboardData(), nullptr);
    EXPECT_TRUE(m_Screen->rankingEntries().empty());
}

// The event pictures cannot be fetched: the event keeps the default picture and the table comes.
class RankingWithMissingPictures : public RankingTest
{
protected:
    std::string PictureName() const override { return "missing_cup"; }
};

TEST_F(RankingWithMissingPictures, AFailedPictureLeavesTheDefaultAndTheTableComes)
{
    Open();
    EXPECT_GT(m_PictureRequests.load(), 0);
    const ksTDPremiumTournamentEvent* event = Utils::GetEvent("PT_Daily", m_EventId);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->image(), ksGameData::premiumTournamentsDefaultEventIconMain());
    EXPECT_EQ(Rows().size(), 10u);
}

// The bands on their own, from hand-made events.
class RewardBands : public ::testing::Test
{
protected:
    struct Zone
    {
        const char* id;
        float size; // players, or a share of them
        float coins = 0.5f;
        float minMultiplier = 0.0f;
        float maxMultiplier = 0.0f;
    };
    static ksTDPremiumTournamentEvent Event(const std::vector<Zone>& i_Zones, bool i_Percentage, float i_GiveBack = 1.0f)
    {
        ksTDPremiumTournamentEvent event;
        ksTDPremiumTournamentEventRewardConfig& reward = event.reward();
        reward.SetCoinsGiveBackFactor(i_GiveBack);
        reward.SetCoinsThresholdBuyInMultiplier(0.0f);
        for (const Zone& z : i_Zones)
        {
            auto set = [&](ksTDPremiumTournamentEventRewardZone& o_Zone) {
                o_Zone.SetZoneId(z.id);
                o_Zone.SetCoinsPercentage(z.coins);
                o_Zone.SetMinBuyInMultiplier(z.minMultiplier);
                o_Zone.SetMaxBuyInMultiplier(z.maxMultiplier);
            };
            if (i_Percentage)
            {
                auto zone = std::make_unique<ksTDPremiumTournamentEventRewardPercentageZone>();
                set(*zone);
                zone->SetPlayerPercentage(z.size);
                reward.AddPercentageFixedZone(std::move(zone));
            }
            else
            {
                auto zone = std::make_unique<ksTDPremiumTournamentEventRewardFixedZone>();
                set(*zone);
                zone->SetPlayerCount(static_cast<int32_t>(z.size));
                reward.AddRewardFixedZone(std::move(zone));
            }
        }
        return event;
    }
    static ksTDPremiumTournamentEventLeague League(int32_t i_Competitors, int32_t i_CoinsBuyIn)
    {
        ksTDPremiumTournamentEventLeague league;
        league.SetCompetitors(i_Competitors);
        league.SetCoinsBuyIn(i_CoinsBuyIn);
        return league;
    }
    static std::string Bands(const ksTDPremiumTournamentEvent& i_Event, const ksTDPremiumTournamentEventLeague& i_League)
    {
        std::string text;
        for (const ksPremiumTournamentRewardLevel& level : Kestrune::PremiumTournamentRewardUtils::BuildRewardLevels(&i_Event, &i_League))
            text += (text.empty() ? "" : " ") + level.id() + ":" + std::to_string(level.minPosition()) + "-" + std::to_string(level.maxPosition()) +
                    "=" + std::to_string(level.coins());
        return text;
    }
};

TEST_F(RewardBands, ZonesLaidOverTheLeaguesPlaces)
{
    struct Case
    {
        const char* name;
        ksTDPremiumTournamentEvent event;
        ksTDPremiumTournamentEventLeague league;
        const char* bands;
    };
    std::vector<Case> cases;
    // 12 x 100 = 1200 coins; the last band stretched from 3 places to 9, its prize still for 3.
    cases.push_back({"percentage zones", Event({{"A", 0.25f}, {"B", 0.25f}, {"C", 0.25f}}, true), League(12, 100), "A:0-2=200 B:3-5=200 C:6-11=200"});
    cases.push_back({"fixed zones stop at the last place", Event({{"A", 1}, {"B", 1}, {"C", 1}}, false), League(2, 100), "A:0-0=100 B:1-1=100"});
    // 0.05 x 12 rounds down to no place: no band, and the next starts where it would have.
    cases.push_back({"a zone of no place", Event({{"A", 0.25f}, {"Z", 0.05f}, {"C", 0.25f}}, true), League(12, 100), "A:0-2=200 C:3-11=200"});
    cases.push_back({"a final zone of no place", Event({{"A", 0.25f}, {"Z", 0.05f}}, true), League(12, 100), "A:0-2=200"});
    // Alone with a pool of half the buy-in: the buy-in back.
    cases.push_back({"a league of one", Event({{"A", 1}}, false, 0.5f), League(1, 100), "A:0-0=100"});
    cases.push_back({"no competitors counts one", Event({{"A", 1}}, false), League(0, 100), "A:0-0=100"});
    cases.push_back({"no pool", Event({{"A", 1}}, false), League(5, 0), ""});
    // Lower multiple of the buy-in lifts the prize, the upper one caps it and wins.
    cases.push_back({"multipliers", Event({{"A", 1, 0.9f, 0, 2}, {"B", 1, 0.01f, 3, 0}, {"C", 1, 0.01f, 3, 2}}, false), League(3, 100),
                     "A:0-0=200 B:1-1=300 C:2-2=200"});
    // Huge amounts saturate rather than wrap round.
    cases.push_back({"a huge buy-in", Event({{"A", 1, 0.5f, 1e6f, 0}}, false), League(3, 2'000'000'000), "A:0-2=2147483647"});
    for (const Case& c : cases)
        EXPECT_EQ(Bands(c.event, c.league), c.bands) << c.name;
}

TEST_F(RewardBands, ThePlayersBand)
{
    using Rewards = Kestrune::PremiumTournamentRewardUtils;
    const ksTDPremiumTournamentEvent event = Event({{"A", 0.25f}, {"B", 0.25f}, {"C", 0.05f}}, true);
    const ksTDPremiumTournamentEventLeague league = League(12, 100);
    const std::vector<ksPremiumTournamentRewardLevel> levels = Rewards::BuildRewardLevels(&event, &league);
    ASSERT_EQ(levels.size(), 2u);
    auto current = [&](bool i_HasEntry, int i_Value, int i_Position, const ksTDPremiumTournamentEventLeague& i_League) {
        const ksPremiumTournamentRewardLevel* level = Rewards::FindCurrentRewardLevel(levels, &i_League, i_HasEntry, i_Value, i_Position);
        return level ? level->id() : std::string("none");
    };
    EXPECT_EQ(current(true, 5, 0, league), "A");
    EXPECT_EQ(current(true, 5, 5, league), "B");
    EXPECT_EQ(current(true, 5, 6, league), "none") << "after the last band";
    EXPECT_EQ(current(false, 5, 0, league), "none") << "no entry";
    EXPECT_EQ(current(true, 0, 0, league), "none") << "no score yet";
    // Alone with a buy-in and no score yet: the first band, the buy-in back.
    EXPECT_EQ(current(true, 0, 0, League(1, 100)), "A");
    EXPECT_EQ(current(true, 0, 0, League(1, 0)), "none");
}
}
