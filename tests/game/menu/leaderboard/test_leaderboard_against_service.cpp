/*
 * Tests the leaderboard screen against a running service, from the first page to the inspector
 * that opens over it. The fixture seeds the board through a cloud function, opens the menu, pushes
 * the leaderboard and waits for the first page, so every fixture test starts with loaded rows. Row
 * and Rows look at the list from two sides: the entries the board holds, and the active objects in
 * its grid, which differ once the player's own place has been loaded. A derived fixture swaps the
 * page function for one that fails twice, and the last test checks the win percentage on its own.
 */
#include "engine/scene/SceneObject.h"
#include "game/menu/leaderboard/ksMenuLeaderboardStates.h"
#include "game/menu/store/StoreServiceFixture.h"
#include "game/screens/leaderboard/ksPnlLeaderboard.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"
#include "game/screens/leaderboard/ksPnlRankingNavbar.h"
#include "service/CloudFunctions.h"
#include "service/PlayerStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using State = ksMainMenuFSMState;

// The main menu over the service, with a board of other players: "Rival 00" leads with 1000
// points, each next one has 10 fewer. The player holds 905 points, so they stand 11th of 26.
class LeaderboardAgainstService : public StoreServiceFixture
{
protected:
    // With the player this makes 26 places, numbered 0 to 25, which arrive as pages of 10, 10 and
    // 6.
    static constexpr int kRivals = 25;

    void ReplaceFunctions(CloudFunctionRegistry& io_Functions) override
    {
        // Seeding runs as a cloud function because that is where the store and the caller's own id
        // are at hand. The other accounts are created there, but the player's points go to the
        // account that is logged in.
        io_Functions.Register("TestSeedLeaderboard", [](CloudContext& i_Context, const nlohmann::json&) {
            for (int i = 0; i < kRivals; ++i)
            {
                const std::string account = i_Context.store.CreateAccount();
                // Padded to two digits, so index 3 becomes "Rival 03".
                i_Context.store.SetDisplayName(account, "Rival " + std::string(i < 10 ? "0" : "") + std::to_string(i));
                // Rival 09 gets 910 points and Rival 10 gets 900, so the player's 905 fall between
                // them, at place 10 counted from 0.
                i_Context.store.SetStatistic(account, "globalChartPoint", 1000 - 10 * i);
                // Rival 00 never played; Rival 01 won 7 of 9.
                i_Context.store.SetStatistic(account, "matchPlayed", i == 0 ? 0 : 9);
                i_Context.store.SetStatistic(account, "matchWon", i == 0 ? 0 : 7);
                i_Context.store.SetStatistic(account, "totalShoot", 40);
                // The key has to be spelled exactly like this, since the inspector's "30/40" is
                // made from this value and the shots above.
                i_Context.store.SetStatistic(account, "targhetHit", 30);
                i_Context.store.SetStatistic(account, "perfectHit", 12);
            }
            i_Context.store.SetStatistic(i_Context.playFabId, "globalChartPoint", 905);
            return nlohmann::json("ok");
        });
    }

    void SetUp() override
    {
        StoreServiceFixture::SetUp();
        // The board has to be filled before the menu opens, or the first page would come back
        // without the rivals.
        ASSERT_EQ(Call("TestSeedLeaderboard"), "ok");
        OpenMenu();
        menu()->Push(State::Leaderboard);
        // Checks for the data as well as the loading flag, so the wait cannot end before a page
        // has been requested.
        ASSERT_TRUE(Wait([this] { return Board() && Board()->leaderboardData() && !Board()->isLoading(); }));
        Frame();
    }

    ksPnlLeaderboard* Board() { return menu()->m_Pnl_Leaderboard.Get(); }
    ksPnlPlayerInspector* Inspector() { return menu()->m_Pnl_PlayerInspector.Get(); }

    // Names of the rows as they stand in the grid.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        const Transform& grid = Board()->m_Grid->transform();
        for (int i = 0; i < grid.childCount(); ++i)
            if (SceneObject* row = &grid.GetChild(i)->gameObject(); row->activeSelf() && !row->IsPendingDestroy())
                rows.push_back(row->name());
        return rows;
    }
    // The index is into the entries the board holds, not the grid, so it still finds the player's
    // own row after that has been hidden.
    ksUIRankingEntry* Row(int i_Index) { return Board()->rankingEntries()[static_cast<size_t>(i_Index)].Get(); }
    static std::string Text(const WeakRef<UILabel>& i_Label) { return i_Label->text(); }
    static std::string Name(const ksUIRankingEntry& i_Row) { return i_Row.m_Player->m_PlayerName->text(); }

    // What the row shows: place (medal sprite or label), name, score and whether it can be inspected.
    static std::string Shown(const ksUIRankingEntry& i_Row)
    {
        // The first three places show a medal sprite instead of a number, so the fourth row reads
        // "# 4 row_default Rival 03 970 inspect".
        const bool medal = i_Row.m_PositionIcon->gameObject()->activeSelf();
        return (medal ? i_Row.m_PositionIcon->spriteName : i_Row.m_PositionLabel->text()) + " " + i_Row.m_Back->spriteName + " " + Name(i_Row) +
               " " + i_Row.m_Score->text() + (i_Row.m_MainButton->gameObject()->activeSelf() ? " inspect" : "");
    }

    // Drags the list with its end in view until the next page has come in.
    void DragPastTheBottom()
    {
        UIScrollView* view = Board()->m_ScrollView.Get();
        view->OnDragStart();
        // A value of 1 is the end of the list. The drag is still held during the next frame, and
        // that is when the board starts to load.
        view->verticalScrollBar->SetValue(1.0f);
        Frame();
        ASSERT_TRUE(Board()->isAddingData());
        view->OnDragEnd();
        // An empty page ends the loading too, so this also works once the whole list has been
        // fetched.
        ASSERT_TRUE(Wait([this] { return !Board()->isAddingData(); }));
    }
};

TEST_F(LeaderboardAgainstService, ShowsTheLeadersAndThePlayersOwnPlace)
{
    EXPECT_EQ(state(), State::Leaderboard);
    EXPECT_TRUE(Board()->gameObject()->activeSelf());
    EXPECT_TRUE(Board()->m_ContentRanking->activeSelf());
    EXPECT_FALSE(Board()->m_ContentLoading->activeSelf());
    ASSERT_EQ(Board()->rankingEntries().size(), 10u);
    EXPECT_EQ(Shown(*Row(0)), "medal_gold row_gold Rival 00 1000 inspect");
    EXPECT_EQ(Shown(*Row(1)), "medal_silver row_silver Rival 01 990 inspect");
    EXPECT_EQ(Shown(*Row(2)), "medal_bronze row_bronze Rival 02 980 inspect");
    EXPECT_EQ(Shown(*Row(3)), "# 4 row_default Rival 03 970 inspect");
    // The object name counts places from 0 and the label from 1: the row named "9 - ..." is the
    // tenth.
    EXPECT_EQ(Row(9)->gameObject()->name(), "9 - " + Row(9)->playerPlayFabId());
    EXPECT_EQ(Rows().front(), "0 - " + Row(0)->playerPlayFabId());
    // The list opens at its top: the second row is centred.
    EXPECT_EQ(Board()->m_Grid->gameObject()->GetComponent<UICenterOnChild>()->centeredObject(), Row(1)->gameObject());

    // The own row: 11th with the player background, and no inspecting oneself.
    ksUIRankingEntry* own = Board()->playerEntry();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject()->name(), "Player");
    EXPECT_EQ(own->gameObject()->parent(), Board()->m_PlayerSlot.Get());
    // The display name is read from the row itself, because the test does not set one for the
    // player.
    EXPECT_EQ(Shown(*own), "# 11 row_player " + Name(*own) + " 905");
}

TEST_F(LeaderboardAgainstService, PagesGrowDownwardsFromTheLastPlaceHeldAndNeverTwice)
{
    DragPastTheBottom();
    ASSERT_EQ(Board()->rankingEntries().size(), 20u);
    // Place 11, arriving with the second page, is the player's own: it stays in its slot above
    // the list and the list closes up over it.
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 19u);
    // The rows carry the numbers 0 to 9 and then 11 to 19; 10 is the player's hidden row, so from
    // index 10 on the expected number is one higher.
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(rows[static_cast<size_t>(i)].substr(0, rows[static_cast<size_t>(i)].find(' ')), std::to_string(i < 10 ? i : i + 1));
    EXPECT_EQ(Shown(*Row(10)), "# 11 row_player " + Name(*Row(10)) + " 905");
    // The row stays among the entries and is only switched off, which is why 20 entries give 19
    // visible rows.
    EXPECT_FALSE(Row(10)->gameObject()->activeSelf());

    DragPastTheBottom();
    // The last page holds only the six places that are left: 10 + 10 + 6 = 26.
    EXPECT_EQ(Board()->rankingEntries().size(), 26u);
    // Past the end the answer is empty and the list stays as it is.
    DragPastTheBottom();
    EXPECT_EQ(Rows().size(), 25u);
    // Places count from 0, so the last of 26 is 25, and the empty page did not move it.
    EXPECT_EQ(Board()->leaderboardData()->maxPosition(), 25);
}

TEST_F(LeaderboardAgainstService, ShowingTheBoardAgainRefreshesItWithOneSetOfRows)
{
    // Loads a second page first, so that finding 10 rows later proves the old ones were dropped
    // and not merely kept.
    DragPastTheBottom();
    menu()->Back();
    Frame();
    EXPECT_FALSE(Board()->gameObject()->activeSelf());
    // Leaving the screen discards the data, so showing it again has to start a new request.
    EXPECT_EQ(Board()->leaderboardData(), nullptr);
    menu()->Push(State::Leaderboard);
    Frame();
    EXPECT_TRUE(Board()->isLoading());
    ASSERT_TRUE(Wait([this] { return !Board()->isLoading(); }));
    Frame();
    EXPECT_EQ(Rows().size(), 10u);
    EXPECT_EQ(Board()->rankingEntries().size(), 10u);
}

TEST_F(LeaderboardAgainstService, InspectingAPlayerShowsTheirRecordOverTheHiddenBoard)
{
    struct Case
    {
        int row;
        const char* won;
        const char* percentage;
    };
    // Rival 00 has never played: no wins, so 0 %, not 100 %.
    for (const Case& c : {Case{1, "7", "78 %"}, Case{0, "0", "0 %"}})
    {
        Row(c.row)->m_MainButton->OnClick();
        Frame();
        // Only the content root is switched off. The panel itself stays active, so it keeps its
        // loaded pages for when the inspector closes.
        EXPECT_FALSE(Board()->m_Root->activeSelf()) << c.row;
        EXPECT_TRUE(Board()->gameObject()->activeSelf()) << "hidden, not closed";
        ASSERT_TRUE(Inspector()->gameObject()->activeSelf());
        EXPECT_EQ(Inspector()->m_Player->m_PlayerName->text(), Name(*Row(c.row)));
        EXPECT_EQ(Text(Inspector()->m_Won), c.won);
        EXPECT_EQ(Text(Inspector()->m_WinPercentage), c.percentage);
        EXPECT_EQ(Text(Inspector()->m_PerfectHit), "12");
        // Hits over shots fired, both from the seeded statistics.
        EXPECT_EQ(Text(Inspector()->m_TargetHit), "30/40");

        Inspector()->m_CloseButton->OnClick();
        Frame();
        EXPECT_FALSE(Inspector()->gameObject()->activeSelf());
        EXPECT_TRUE(Board()->m_Root->activeSelf());
        EXPECT_EQ(Board()->rankingEntries().size(), 10u) << "the pages stay";
    }
    // The back button leaves for the home screen.
    Board()->m_BackButton->OnClick();
    Frame();
    EXPECT_EQ(state(), State::MainMenu);
}

TEST_F(LeaderboardAgainstService, AnInspectionWithoutARecordChangesNothing)
{
    // Calls the handler directly with a null record; it has to return before it hides the board,
    // or the player would be left without either panel.
    menu()->GetStates<ksMenuLeaderboardStates>()->On_Leaderboard_PlayerInspectionRequested(nullptr);
    Frame();
    EXPECT_TRUE(Board()->m_Root->activeSelf());
    EXPECT_FALSE(Inspector()->gameObject()->activeSelf());
}

// The first answers are a refusal and a page of the wrong shape (numbers where the page has
// decimal text); the screen asks again until the third, good one comes.
class LeaderboardAfterBadAnswers : public LeaderboardAgainstService
{
protected:
    void ReplaceFunctions(CloudFunctionRegistry& io_Functions) override
    {
        // The base version still has to run, because SetUp calls the seeding function it
        // registers.
        LeaderboardAgainstService::ReplaceFunctions(io_Functions);
        io_Functions.Register("GetDefaultLeaderboard", [this](CloudContext& i_Context, const nlohmann::json& i_Parameters) -> nlohmann::json {
            // Recorded before any answer is chosen, so the refused request is counted and the size
            // tells which answer is due.
            m_Asked.push_back(i_Parameters);
            if (m_Asked.size() == 1)
                throw std::runtime_error("busy");
            // player_position is a number here instead of decimal text, so the page has to be
            // rejected as a whole even though its other fields look right.
            if (m_Asked.size() == 2)
                return {{"statistic_name", "globalChartPoint"}, {"player_position", 3}, {"player_stat_value", "1"}, {"leaderboard", nlohmann::json::array()}};
            return {{"statistic_name", "globalChartPoint"},
                    {"player_position", "0"},
                    {"player_stat_value", "905"},
                    {"leaderboard", {{{"playfab_id", i_Context.playFabId}, {"display_name", "Me"}, {"stat_value", "905"}, {"position", "0"},
                                      {"is_local_player", "true"}}}}};
        });
    }
    std::vector<nlohmann::json> m_Asked;
};

TEST_F(LeaderboardAfterBadAnswers, RepeatsTheRequestUntilAPageComes)
{
    // SetUp has already waited for a loaded board, so all three requests were made before the test
    // body starts.
    ASSERT_EQ(m_Asked.size(), 3u);
    // A repeated request must ask for the same page, with its numbers sent as text.
    for (const nlohmann::json& asked : m_Asked)
    {
        EXPECT_EQ(asked.value("maxResultCount", ""), "10");
        EXPECT_EQ(asked.value("startPosition", ""), "0");
        EXPECT_EQ(asked.value("direction", ""), "down");
    }
    ASSERT_EQ(Board()->rankingEntries().size(), 1u);
    EXPECT_EQ(Shown(*Row(0)), "medal_gold row_gold Me 905");
    // Compares only the first 20 characters, the medal and the background, and so leaves the
    // player's name out.
    EXPECT_EQ(Shown(*Board()->playerEntry()).substr(0, 20), "medal_gold row_gold ");
    // One row: nothing to bring to the top.
    EXPECT_EQ(Board()->m_Grid->gameObject()->GetComponent<UICenterOnChild>()->centeredObject(), nullptr);
}

TEST_F(LeaderboardAgainstService, TheRankingBarReportsItsPressesAndStaysClosedOnTheBoard)
{
    ksPnlRankingNavbar* bar = menu()->m_Pnl_RankingNavbar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // The bar is closed on this screen, so the test opens it by hand to press its buttons.
    bar->gameObject()->SetActive(true);
    std::vector<std::string> pressed;
    bar->onTournamentSelectedEvent.Subscribe([&] { pressed.push_back("tournament"); });
    bar->onLeaderboardSelectedEvent.Subscribe([&] { pressed.push_back("leaderboard"); });
    bar->onBackRequestedEvent.Subscribe([&] { pressed.push_back("back"); });
    // The disabled button must swallow its press: three clicks give only "tournament" and "back",
    // and "leaderboard" comes last, after it has been enabled again.
    bar->SetLeaderboardButtonInteractable(false);
    for (UIButton* button : {bar->m_TournamentButton.Get(), bar->m_LeaderboardButton.Get(), bar->m_BackButton.Get()})
        button->OnClick();
    bar->SetLeaderboardButtonInteractable(true);
    bar->m_LeaderboardButton->OnClick();
    EXPECT_EQ(pressed, (std::vector<std::string>{"tournament", "back", "leaderboard"}));
}

TEST(PlayerInspectorWinRate, WholePercentHalvesToEvenAndNoneBeforeTheFirstMatch)
{
    struct Case
    {
        int won, played, expected;
    };
    // 1 of 8 is 12.5 and goes down to the even 12, while 3 of 8 is 37.5 and goes up to the even
    // 38. With no matches played the result is 0, without dividing by zero.
    for (const Case& c : {Case{0, 0, 0}, Case{7, 9, 78}, Case{1, 8, 12}, Case{3, 8, 38}, Case{5, 5, 100}, Case{0, 4, 0}})
        EXPECT_EQ(ksPnlPlayerInspector::WinPercentage(c.won, c.played), c.expected) << c.won << "/" << c.played;
}
}
