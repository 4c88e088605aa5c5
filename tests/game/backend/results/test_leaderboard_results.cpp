/*
 * Checks leaderboard pages: reading them from JSON, sorting them, merging later pages into them
 * and refusing malformed answers. Page and StatisticPage turn short row lists into JSON and then
 * into a result, and Rows flattens a result back into tuples so that whole pages compare at once.
 * Sorting orders rows by falling value and hands out new consecutive positions from the lowest one
 * present. Merging matches rows by account id and may leave the page unsorted until Sort is
 * called. The premium page follows the same rules but holds its top player outside the rows.
 */
#include "game/backend/results/ksGetPremiumTournamentLeaderboardResult.h"
#include "game/backend/results/ksGetStatisticLeaderboardResult.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;

// The id is a borrowed pointer, so the text behind it must stay alive and unmoved until Page has
// copied it into JSON.
struct Row
{
    const char* id;
    int position;
    int value;
};

// Numbers are written as decimal text because Build refuses JSON numbers in these fields. Only the
// first row can be the local player, and its flag is spelled "TRUE" to show that upper case is
// accepted. The player's own position 4 and value 12 are fixed and do not depend on the rows.
json Page(const std::vector<Row>& i_Rows, bool i_LocalFirst = false)
{
    // Starting from an explicit array makes an empty row list come out as [] and not as null.
    json rows = json::array();
    for (size_t i = 0; i < i_Rows.size(); ++i)
        rows.push_back({{"playfab_id", i_Rows[i].id}, {"position", std::to_string(i_Rows[i].position)},
            {"stat_value", std::to_string(i_Rows[i].value)}, {"display_name", std::string("N") + i_Rows[i].id},
            {"is_local_player", i_LocalFirst && i == 0 ? "TRUE" : "false"}});
    return {{"statistic_name", "xp"}, {"player_position", "4"}, {"player_stat_value", "12"}, {"leaderboard", rows}};
}

// A refused answer makes value() throw, so callers get a built page or the test fails there.
ksGetStatisticLeaderboardResult StatisticPage(const std::vector<Row>& i_Rows, bool i_LocalFirst = false)
{
    const json answer = Page(i_Rows, i_LocalFirst);
    return ksGetStatisticLeaderboardResult::Build(&answer).value();
}

// Works on both page types, as it needs just the entry count and access by index. A row without an
// account id shows as "?".
template <typename T>
std::vector<std::tuple<std::string, int, int>> Rows(const T& i_Page)
{
    std::vector<std::tuple<std::string, int, int>> rows;
    for (int i = 0; i < i_Page.leaderboardEntryCount(); ++i)
    {
        const auto& entry = *i_Page.GetLeaderboardEntry(i);
        rows.emplace_back(entry.playFabId().value_or("?"), entry.position(), entry.statValue());
    }
    return rows;
}
}

TEST(LeaderboardResults, PagesSortByValueAndRenumber)
{
    using R = std::vector<std::tuple<std::string, int, int>>;
    struct Case
    {
        std::vector<Row> rows;
        R sorted;
    };
    // Positions restart from the smallest on the page, whatever gaps there were: 10, 11, 12 are
    // dealt out again as 10, 11, 12, while 3, 0, 7 become 0, 1, 2. In the tie case a stable sort
    // would give P3, P1, P2 and fail.
    const Case cases[] = {
        {{{"A", 10, 5}, {"B", 11, 9}, {"C", 12, 7}}, R{{"B", 10, 9}, {"C", 11, 7}, {"A", 12, 5}}},
        // The exchange order for equal values: P1, P2, P3 (5, 5, 9) end P3, P2, P1.
        {{{"P1", 0, 5}, {"P2", 1, 5}, {"P3", 2, 9}}, R{{"P3", 0, 9}, {"P2", 1, 5}, {"P1", 2, 5}}},
        {{{"A", 3, 1}, {"B", 0, 2}, {"C", 7, 3}}, R{{"C", 0, 3}, {"B", 1, 2}, {"A", 2, 1}}},
    };
    for (const Case& c : cases)
    {
        const auto page = StatisticPage(c.rows);
        EXPECT_TRUE(page.isSorted());
        EXPECT_EQ(Rows(page), c.sorted);
    }
    const auto page = StatisticPage({{"A", 3, 1}, {"B", 0, 2}}, true);
    EXPECT_EQ(page.statisticName(), "xp");
    EXPECT_EQ(page.playerPosition(), 4);
    EXPECT_EQ(page.playerStatValue(), 12);
    // The local flag moves with its row: A was given first but sorts behind B.
    EXPECT_TRUE(page.GetLeaderboardEntry("A")->isLocalPlayer());
    EXPECT_EQ(page.GetLeaderboardEntry("A")->displayName(), "NA");
    EXPECT_EQ(page.FindIndexOf("B"), 0);
    EXPECT_EQ(page.FindIndexOf("Z"), -1);
    EXPECT_EQ(page.GetLeaderboardEntry("Z"), nullptr);
    EXPECT_EQ(page.GetLeaderboardEntry(-1), nullptr);
    EXPECT_EQ(page.minPosition(), 0);
    // The bounds follow the new numbering, so A's original position 3 is gone and the highest is
    // 1.
    EXPECT_EQ(page.maxPosition(), 1);
}

TEST(LeaderboardResults, LaterPagesMergeByAccount)
{
    std::vector<Row> first, second;
    for (int i = 0; i < 10; ++i)
        first.push_back({nullptr, i, 100 - i});
    for (int i = 10; i < 20; ++i)
        second.push_back({nullptr, i, 100 - i});
    // The ids are complete before any c_str() is taken, since a growing vector can move its
    // strings and leave the stored pointers dangling. That is why the rows above start with null
    // ids.
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i)
        ids.push_back("P" + std::to_string(i));
    for (int i = 0; i < 10; ++i)
    {
        first[static_cast<size_t>(i)].id = ids[static_cast<size_t>(i)].c_str();
        second[static_cast<size_t>(i)].id = ids[static_cast<size_t>(i + 10)].c_str();
    }
    auto page = StatisticPage(first);
    const auto next = StatisticPage(second, true);
    // The second argument asks for the page to be sorted after merging; with false, as further
    // down, the caller has to call Sort.
    page.MergeWith(&next, true);
    ASSERT_EQ(page.leaderboardEntryCount(), 20);
    EXPECT_EQ(page.minPosition(), 0);
    EXPECT_EQ(page.maxPosition(), 19);
    // A merged row that was the local one elsewhere is not local here.
    EXPECT_FALSE(page.GetLeaderboardEntry("P10")->isLocalPlayer());
    const auto before = Rows(page);
    // Merging the same page again finds each account already present, so no row is added and
    // nothing moves.
    page.MergeWith(&next, true);
    EXPECT_EQ(Rows(page), before);

    // An account already present is updated in place, keeping its own local flag.
    auto local = StatisticPage({{"A", 0, 5}, {"B", 1, 3}}, true);
    const auto update = StatisticPage({{"A", 4, 1}});
    local.MergeWith(&update, false);
    // A keeps index 0 although its value fell from 5 to 1, below B's 3, so the page no longer
    // counts as sorted.
    EXPECT_FALSE(local.isSorted());
    EXPECT_EQ(local.leaderboardEntryCount(), 2);
    EXPECT_EQ(local.GetLeaderboardEntry(0)->statValue(), 1);
    EXPECT_TRUE(local.GetLeaderboardEntry(0)->isLocalPlayer());
    local.Sort();
    // The update also moved A to position 4, leaving 1 and 4; the lowest is now B's 1, so
    // numbering runs 1, 2 and not from 0.
    EXPECT_EQ(Rows(local), (std::vector<std::tuple<std::string, int, int>>{{"B", 1, 3}, {"A", 2, 1}}));

    // Nothing to merge changes nothing, not even the sorted flag.
    local.AddLeaderboardEntry(std::nullopt, false);
    EXPECT_TRUE(local.isSorted());
    local.MergeWith(nullptr, false);
    const auto emptyPage = StatisticPage({});
    local.MergeWith(&emptyPage, false);
    EXPECT_TRUE(local.isSorted());
}

TEST(LeaderboardResults, PremiumPageKeepsItsTopPlayerApart)
{
    const json answer = json::parse(
        R"({"statistic_name":"pt_l1","tournament_id":"t","event_id":"e","league_id":"l",)"
        R"("top_player":{"playfab_id":"TOP","stat_value":"99","position":"0"},)"
        R"("leaderboard":[null, 5, {"playfab_id":"P","stat_value":"3","position":"7"}]})");
    auto page = ksGetPremiumTournamentLeaderboardResult::Build(&answer).value();
    EXPECT_EQ(page.statisticName(), "pt_l1");
    EXPECT_EQ(page.leagueId(), "l");
    ASSERT_TRUE(page.topPlayer());
    EXPECT_EQ(page.topPlayer()->statValue(), 99);
    // The null and the 5 are skipped, and the top player is not counted among the rows.
    EXPECT_EQ(page.leaderboardEntryCount(), 1);
    // Statistic pages merge into the premium page; the top player stays as it was.
    const auto more = StatisticPage({{"Q", 8, 10}});
    page.MergeWith(&more, true);
    // P came with position 7 and Q with 8; Q has the higher value, so it takes 7 and P moves to 8.
    EXPECT_EQ(Rows(page), (std::vector<std::tuple<std::string, int, int>>{{"Q", 7, 10}, {"P", 8, 3}}));
    EXPECT_EQ(page.topPlayer()->playFabId(), "TOP");

    const json bare = json::parse(R"({"tournament_id":"t"})");
    const auto empty = ksGetPremiumTournamentLeaderboardResult::Build(&bare).value();
    EXPECT_FALSE(empty.topPlayer());
    EXPECT_FALSE(empty.isSorted());
    // Without rows there is no lowest or highest position, and both read -1.
    EXPECT_EQ(empty.minPosition(), -1);
    EXPECT_EQ(empty.maxPosition(), -1);
}

TEST(LeaderboardResults, EmptyAndRefusedAnswers)
{
    // A missing list leaves the page unsorted, whereas an empty list counts as sorted.
    const json noRows = json::parse(R"({"statistic_name":"xp"})");
    EXPECT_FALSE(ksGetStatisticLeaderboardResult::Build(&noRows)->isSorted());
    const json emptyRows = json::parse(R"({"leaderboard":[]})");
    EXPECT_TRUE(ksGetStatisticLeaderboardResult::Build(&emptyRows)->isSorted());

    const json nullText = "null";
    const json null = nullptr;
    // One field of the wrong kind refuses the whole page: a number where decimal text is read, a
    // boolean for the local flag, or an object for the list.
    const json refused[] = {
        json::parse(R"({"leaderboard":[{"playfab_id":"P","stat_value":3}]})"),
        json::parse(R"({"leaderboard":[{"playfab_id":"P","is_local_player":true}]})"),
        json::parse(R"({"leaderboard":{}})"),
        json::parse(R"({"player_position":4})"),
        null,
        nullText,
        json::array(),
    };
    for (const json& answer : refused)
    {
        EXPECT_FALSE(ksGetStatisticLeaderboardResult::Build(&answer).has_value()) << answer.dump();
        // The premium page reads no player position.
        if (!answer.is_object() || !answer.contains("player_position"))
        {
            EXPECT_FALSE(ksGetPremiumTournamentLeaderboardResult::Build(&answer).has_value()) << answer.dump();
        }
    }
    EXPECT_FALSE(ksGetStatisticLeaderboardResult::Build(nullptr).has_value());
    EXPECT_FALSE(ksGetPremiumTournamentLeaderboardResult::Build(nullptr).has_value());
    // A top player of the wrong kind refuses the page, unlike a row of the wrong kind, which is
    // skipped.
    const json badTop = json::parse(R"({"top_player":[]})");
    EXPECT_FALSE(ksGetPremiumTournamentLeaderboardResult::Build(&badTop).has_value());
    // A number where an account id is read is no text, not a refusal.
    const json numericId = json::parse(R"({"leaderboard":[{"playfab_id":5,"stat_value":"3"}]})");
    EXPECT_FALSE(ksGetStatisticLeaderboardResult::Build(&numericId)->GetLeaderboardEntry(0)->playFabId().has_value());
}
