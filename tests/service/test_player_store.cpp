/*
 * Tests the player store directly on a database file, mainly its ranking of players by a
 * statistic. A plain in-memory sort of the same scores is the reference, and the store's pages,
 * ranks and windows are compared with it after rounds of random changes. Raw SQL reaches past the
 * store to recount its block table, to put it in an old state and to age sessions. CreateSchema is
 * both the first setup and the repair step, so it is called again on a filled database.
 */
#include "DatabaseFiles.h"
#include "service/Database.h"
#include "service/PlayerStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// The store over a fresh database file, without the HTTP layer.
class PlayerStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep tests running side by side off each other's file.
        m_Path = std::filesystem::temp_directory_path() / ("ks_store_" + std::to_string(::getpid()) + "_" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        RemoveFiles();
        m_Content.statistics = {"Score", "Other"};
        m_Db = std::make_unique<Database>(m_Path.string());
        m_Store = std::make_unique<PlayerStore>(*m_Db, m_Content);
        m_Store->CreateSchema();
    }

    void TearDown() override
    {
        // The store was built on the database object, so it goes first, and the files go once the
        // database is closed.
        m_Store.reset();
        m_Db.reset();
        RemoveFiles();
    }

    void RemoveFiles() { RemoveDatabaseFiles(m_Path); }

    int64_t Count(const std::string& i_Sql)
    {
        auto q = m_Db->Prepare(i_Sql);
        // -1 marks a query without a row, so it can't pass for a count of zero.
        return q.Step() ? q.Int(0) : -1;
    }

    std::filesystem::path m_Path;
    ServiceContent m_Content;
    std::unique_ptr<Database> m_Db;
    std::unique_ptr<PlayerStore> m_Store;
};

struct Player
{
    std::string id;
    // Empty means never set and off the board, which differs from a score of 0.
    std::optional<int64_t> score;
    int order; // creation order breaks ties
};

// The board as a plain sort of every player with a score.
std::vector<const Player*> Board(const std::vector<Player>& i_Players)
{
    std::vector<const Player*> board;
    for (const Player& p : i_Players)
        if (p.score)
            board.push_back(&p);
    std::sort(board.begin(), board.end(), [](const Player* a, const Player* b) {
        return *a->score != *b->score ? *a->score > *b->score : a->order < b->order;
    });
    return board;
}

void ExpectRanksAgree(PlayerStore& io_Store, const std::vector<Player>& i_Players)
{
    const std::vector<const Player*> board = Board(i_Players);
    ASSERT_EQ(io_Store.PlayerCount("Score"), static_cast<int64_t>(board.size()));
    // Every page from every position, past the end included, is the plain sort's slice.
    for (int64_t start = 0; start <= static_cast<int64_t>(board.size()) + 1; ++start)
        for (int64_t count : {1, 3, 7})
        {
            const std::vector<PlayerStore::BoardEntry> page = io_Store.BoardPage("Score", start, count);
            // With 10 on the board, start 8 and count 3 give 2 entries; start 11 gives -1, clamped
            // to an empty page.
            ASSERT_EQ(static_cast<int64_t>(page.size()), std::clamp<int64_t>(static_cast<int64_t>(board.size()) - start, 0, count)) << start;
            for (size_t i = 0; i < page.size(); ++i)
            {
                ASSERT_EQ(page[i].account, board[static_cast<size_t>(start) + i]->id) << start << " + " << i;
                ASSERT_EQ(page[i].position, start + static_cast<int64_t>(i));
                ASSERT_EQ(page[i].value, *board[static_cast<size_t>(start) + i]->score);
            }
        }
    for (const Player& p : i_Players)
    {
        // The board points into i_Players, so the address finds the player. One without a score
        // gives end(), so the expected rank is the board's size.
        const auto at = std::find(board.begin(), board.end(), &p);
        const int64_t rank = at - board.begin();
        ASSERT_EQ(io_Store.RankOf(p.id, "Score"), rank) << p.id;
        for (int64_t count : {1, 2, 5, 10})
        {
            // Rank 4 and count 5 start at 2; rank 1 and count 10 start at 0. The window isn't
            // moved back at the bottom, so it may come out short there.
            const int64_t start = std::max<int64_t>(0, rank - count / 2);
            const nlohmann::json around = io_Store.LeaderboardAround(p.id, "Score", count, p.id);
            ASSERT_EQ(around, io_Store.Leaderboard("Score", start, count, p.id)) << p.id << " count " << count;
            ASSERT_EQ(static_cast<int64_t>(around.size()), std::min<int64_t>(count, static_cast<int64_t>(board.size()) - start));
            for (const nlohmann::json& entry : around)
                ASSERT_EQ(*board[entry["Position"].get<size_t>()]->score, entry["StatValue"]);
        }
    }
}
}

TEST_F(PlayerStoreTest, RanksAndTheBoardAroundAPlayerAgreeWithAPlainSort)
{
    // Few distinct values for many ties, both signs, both ends of the range, players without
    // a score, and values that move within and across blocks.
    std::mt19937 random(17);
    const int64_t values[] = {std::numeric_limits<int32_t>::min(), -4097, -17, -16, -1, 0, 1, 15, 16, 255, 256, 70000,
                              std::numeric_limits<int32_t>::max()};
    std::vector<Player> players;
    for (int i = 0; i < 60; ++i)
    {
        // A gap in the creation order puts tied players in blocks of the counts far apart.
        if (i == 30)
            m_Db->Run("INSERT INTO accounts(rowid, id, created) VALUES(70000, 'gap', 0)");
        // The order is i, not the row number, so the gap leaves the expected tie order alone.
        players.push_back({m_Store->CreateAccount(), std::nullopt, i});
    }
    for (int round = 0; round < 3; ++round)
    {
        for (Player& p : players)
        {
            // About one in five sits out: unscored at first, in later rounds keeping any old
            // score.
            if (random() % 5 == 0)
                continue;
            // The last round also shifts by -1, 0 or 1, so 256 may become 255. The clamp then
            // keeps both ends of the range inside 32 bits.
            p.score = values[random() % std::size(values)] + (round == 2 ? static_cast<int64_t>(random() % 3) - 1 : 0);
            p.score = std::clamp<int64_t>(*p.score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
            m_Store->SetStatistic(p.id, "Score", *p.score);
            m_Store->SetStatistic(p.id, "Other", -*p.score / 2);
        }
        SCOPED_TRACE(round);
        ExpectRanksAgree(*m_Store, players);
        // The kept counts are exactly the blocks in use: a block a move empties goes.
        auto rows = [this](const std::string& i_Sql) {
            std::vector<std::vector<int64_t>> out;
            for (auto q = m_Db->Prepare(i_Sql); q.Step();)
                out.push_back({q.Int(0), q.Int(1), q.Int(2), q.Int(3)});
            return out;
        };
        // Comparing the name gives 1 or 0, so all four columns can be read as integers.
        const auto kept = rows("SELECT name = 'Score', level, bucket, players FROM statistic_ranks ORDER BY 1, 2, 3");
        // Counts each score once per level, where a level drops 8 more bits of the key: 0x1234
        // falls in bucket 0x12 at level 1 and in 0 at level 2.
        const auto recounted = rows("WITH levels(level) AS (VALUES (1), (2), (3), (4), (5), (6), (7))"
                                    " SELECT name = 'Score', level, rank_key >> (level * 8), COUNT(*) FROM statistics, levels"
                                    " GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
        ASSERT_EQ(kept, recounted);
    }

    // A database whose moves left empty blocks behind loses them at start.
    m_Db->Run("INSERT INTO statistic_ranks(name, level, bucket, players) VALUES('Score', 1, 12345, 0), ('Other', 7, 3, 0)");
    m_Store->CreateSchema();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM statistic_ranks WHERE players <= 0"), 0);
    ExpectRanksAgree(*m_Store, players);

    // A database from before the board's key and counts were kept gets them at start.
    m_Db->Run("DROP INDEX statistics_board");
    // SQLite won't drop a column that an index uses, so the index goes first.
    m_Db->Run("ALTER TABLE statistics DROP COLUMN rank_key");
    m_Db->Run("DELETE FROM statistic_ranks");
    m_Store->CreateSchema();
    ExpectRanksAgree(*m_Store, players);
}

TEST_F(PlayerStoreTest, LoginsSweepExpiredSessionsInBatchesAndKeepLiveOnes)
{
    const std::string account = m_Store->CreateAccount();
    // Two more than one sweep removes, so the first login after the expiry leaves 2 and the second
    // clears them.
    const int64_t expired = PlayerStore::kSessionSweepBatch + 2;
    for (int64_t i = 0; i < expired; ++i)
        m_Store->CreateSession(account);
    m_Db->Run("UPDATE sessions SET expires = 1");
    const std::string live = m_Store->CreateSession(account);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sessions WHERE expires <= 1"), 2);
    m_Store->CreateSession(account);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sessions WHERE expires <= 1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sessions"), 2);
    EXPECT_EQ(m_Store->SessionAccount(live), account);
}
