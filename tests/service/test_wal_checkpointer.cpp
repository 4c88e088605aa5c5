#include "DatabaseFiles.h"
#include "service/Database.h"
#include "service/WalCheckpointer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace
{
std::filesystem::path TempDb(const char* i_Name)
{
    const auto path = std::filesystem::temp_directory_path() / ("ks_wal_" + std::to_string(::getpid()) + "_" + i_Name + ".db");
    RemoveDatabaseFiles(path);
    return path;
}

// Each commit writes at least one page of its own.
void CommitRows(Database& io_Db, int i_Count)
{
    for (int i = 0; i < i_Count; ++i)
    {
        Database::Transaction tx(io_Db);
        io_Db.Prepare("INSERT INTO rows(value) VALUES(?)").Bind(1, std::string(3000, static_cast<char>('a' + i % 26))).Run();
        tx.Commit();
    }
}

// The pages the WAL holds, as another connection sees it.
int64_t WalPages(const std::string& i_Path)
{
    Database other(i_Path);
    auto q = other.Prepare("PRAGMA wal_checkpoint(PASSIVE)");
    return q.Step() ? q.Int(1) : -1;
}
}

TEST(WalCheckpointer, TheWalStartsOverWhileTheWriterOnlyCommits)
{
    const std::filesystem::path path = TempDb("restart");
    {
        Database writer(path.string());
        writer.Run("CREATE TABLE rows(value TEXT)");
        std::optional<WalCheckpointer> checkpointer(std::in_place, writer, path.string(), 16);
        CommitRows(writer, 100);
        checkpointer->WaitIdle();
        EXPECT_GE(checkpointer->checkpoints(), 1);
        // The WAL was copied back while it held the rows, so the next commit starts it over.
        CommitRows(writer, 1);
        EXPECT_LT(WalPages(path.string()), 16);

        // Without the checkpointer the writer checkpoints by itself again, and commits go on.
        checkpointer.reset();
        CommitRows(writer, 3);
        auto count = writer.Prepare("SELECT count(*) FROM rows");
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Int(0), 104);
    }
    RemoveDatabaseFiles(path);
}
