/*
 * Runs a JSON-backed key-value store against real files: round trips, an interrupted write,
 * damaged input, an unwritable folder and the choice of default directory. The fixture gives each
 * test its own temporary path, and two stores on that path share data only through the file, so
 * one has to save or be destroyed before the next can see its changes. The last two tests change
 * environment variables of the whole process and copy the old values first.
 */
#include "base/UserDirs.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class KeyValueStoreTest : public ::testing::Test
{
protected:
    // Runs after the test body, so stores local to the body are already destroyed and cannot write
    // into the folder again.
    void TearDown() override { fs::remove_all(m_Dir); }

    std::string ReadFile(const fs::path& i_Path)
    {
        std::ifstream in(i_Path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Creates missing folders and replaces old content. The stream is a temporary, so the file is
    // closed and complete when this returns.
    void WriteFile(const fs::path& i_Path, const std::string& i_Text)
    {
        fs::create_directories(i_Path.parent_path());
        std::ofstream(i_Path, std::ios::binary) << i_Text;
    }

    // Process id and test name keep parallel runs and different tests apart. m_File is built from
    // this path, so m_Dir has to be declared first.
    fs::path m_Dir = fs::temp_directory_path() / ("ks_kv_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The fixture does not create "sub", so a first save works only if the store makes the folder
    // itself.
    std::string m_File = (m_Dir / "sub" / "prefs.json").string();
};
}

TEST_F(KeyValueStoreTest, EntriesSurviveARestartWithTheirKinds)
{
    // The float right next to 0.1f: written with too few digits, it would read back as 0.1f and
    // fail the exact comparison below.
    const float tiny = std::nextafter(0.1f, 1.0f);
    {
        KeyValueStore store(m_File);
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetFloat("f", tiny);
        // JSON has no number for infinity, so this needs a form of its own in the file.
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("s", "line\n\"quoted\" é");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // Destruction saves: the game never asks to.
    }
    KeyValueStore again(m_File);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(again.GetFloat("f"), tiny);
    EXPECT_EQ(again.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetString("s"), "line\n\"quoted\" é");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_FALSE(again.HasKey("gone"));
    // A read of another kind than the entry holds gives the default.
    EXPECT_EQ(again.GetInt("s", 7), 7);
    EXPECT_EQ(again.GetString("min", "d"), "d");
    // Not even an int is converted to float: the default comes back instead of 2147483647 as a
    // float.
    EXPECT_EQ(again.GetFloat("max", 2.5f), 2.5f);
    again.DeleteAll();
    // An explicit save is needed here, because again is still alive when the next line opens a
    // second store on the file.
    EXPECT_TRUE(again.Save());
    EXPECT_FALSE(KeyValueStore(m_File).HasKey("min"));
}

TEST_F(KeyValueStoreTest, LeftoverTemporaryFileNeverReplacesTheData)
{
    {
        KeyValueStore store(m_File);
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
    }
    // A write interrupted before its rename leaves this behind, possibly cut short.
    WriteFile(m_File + ".tmp", R"({"format": "kestrune-kv", "version": 1, "entries": {"coins": {"type": "int", "val)");
    LogCapture log;
    KeyValueStore store(m_File);
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Opening the store is enough to remove the leftover; no save has happened yet.
    EXPECT_FALSE(fs::exists(m_File + ".tmp"));
    store.SetInt("coins", 6);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(m_File + ".tmp")) << "a finished write leaves no temporary file";
    EXPECT_EQ(KeyValueStore(m_File).GetInt("coins"), 6);
}

TEST_F(KeyValueStoreTest, DamagedFileReadsEmptyAndIsKept)
{
    // Each text fails for its own reason. The first lacks its last closing brace; 4294967296 is
    // 2^32 and does not fit an int32; the last nests 100000 arrays, which could exhaust the stack
    // of a parser that recursed without a limit.
    const std::vector<std::string> damaged = {
        "{\"format\": \"kestrune-kv\", \"version\": 1, \"entries\": {\"a\": {\"type\": \"int\", \"value\": 1}",
        "",
        "[1, 2]",
        R"({"format": "other", "version": 1, "entries": {}})",
        R"({"format": "kestrune-kv", "version": 1, "entries": {"a": {"type": "int", "value": 4294967296}}})",
        R"({"format": "kestrune-kv", "version": 1, "entries": {"a": {"type": "float", "value": "fast"}}})",
        R"({"format": "kestrune-kv", "version": 1, "entries": {"a": {"type": "blob", "value": 1}}})",
        R"({"format": "kestrune-kv", "version": 1, "entries": {"a": 3}})",
        // Members of another kind, and nesting no store of ours has.
        R"({"format": 1})",
        R"({"format": "kestrune-kv", "version": "1", "entries": {}})",
        R"({"format": "kestrune-kv", "version": 1, "entries": []})",
        R"({"format": "kestrune-kv", "version": 1, "entries": {}, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : damaged)
    {
        // Removes the copy kept in the previous pass, so the checks below can only see the one
        // made from this text.
        fs::remove(m_File + ".corrupt");
        WriteFile(m_File, text);
        LogCapture log;
        {
            // The inner scope destroys the store before the files are checked, so those checks
            // cover its destructor too: with no change made, it must not save.
            KeyValueStore store(m_File);
            EXPECT_FALSE(store.HasKey("a")) << text;
            EXPECT_TRUE(log.Contains(".corrupt")) << text;
        }
        EXPECT_EQ(ReadFile(m_File + ".corrupt"), text) << "the damaged file is kept as it was";
        EXPECT_FALSE(fs::exists(m_File)) << "nothing is written over it without a change";
    }
    KeyValueStore store(m_File);
    store.SetString("a", "fresh");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(m_File).GetString("a"), "fresh");
}

TEST_F(KeyValueStoreTest, UnwritableFolderFailsCleanlyAndKeepsChangesPending)
{
    // A regular file in the folder's place makes creating the folder fail even for a user whom
    // permission bits would not stop.
    WriteFile(m_Dir / "blocker", "a file where the folder should be");
    LogCapture log;
    KeyValueStore store((m_Dir / "blocker" / "prefs.json").string());
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("failed"));
    // The failed save leaves the value readable in memory.
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, DefaultDirectoryFollowsXdgDataHome)
{
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied, because later setenv calls may invalidate the pointer from getenv. Whether it was
    // null is still needed at the end, to tell an unset variable from an empty one.
    const std::string saved = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", m_Dir.c_str(), 1);
    EXPECT_EQ(KeyValueStore::DefaultDirectory(), (m_Dir / "kestrune").string());
    ::setenv("XDG_DATA_HOME", "relative/path", 1);
    // A relative XDG_DATA_HOME is ignored, and the path falls back to the one under HOME.
    EXPECT_EQ(KeyValueStore::DefaultDirectory(), (fs::path(std::getenv("HOME")) / ".local/share/kestrune").string());
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(KeyValueStoreTest, WithoutAHomeTheDefaultDirectoryIsAClearErrorNotTheWorkingFolder)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    ::unsetenv("HOME");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);
    // With HOME unset and the XDG path relative, neither source is usable, so the call throws.
    // EXPECT_THROW does not leave the test on failure, so the lines that set the variables again
    // still run.
    EXPECT_THROW(KeyValueStore::DefaultDirectory(), UserDirs::NotFound);
    ::setenv("HOME", home.c_str(), 1);
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
