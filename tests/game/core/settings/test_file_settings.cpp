/*
 * Checks a settings strategy that holds ints, floats, bools and strings side by side in memory and
 * moves them to and from Settings.sav in a folder given at construction. Setters and deletes
 * change memory alone; Save writes the file and Load replaces memory with its content. A missing
 * file empties memory, while a file that cannot be read leaves memory as it was, and several tests
 * turn on that difference. Log lines are part of the checked behaviour, both their text and their
 * order. The last test covers the plain records that carry the values.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/settings/DxGameSettingsImpl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class FileSettings : public ::testing::Test
{
protected:
    // Declared before the engine, which keeps its address: members are built in this order and
    // destroyed in reverse.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // The process id and the test name give each test a folder of its own, so parallel runs do not
    // share a Settings.sav. It must stand before settings, which is built from it.
    fs::path dir = fs::temp_directory_path() / ("kestrune-settings-" + std::to_string(::getpid()) + "-"
                                                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DxGameSettingsImpl settings{dir.string()};

    void TearDown() override { fs::remove_all(dir); }

    // Gives the position of the first captured line holding the fragment, or npos. As npos is the
    // largest size_t, a missing line on the left of EXPECT_LT fails the check.
    size_t IndexOf(const LogCapture& i_Log, std::string_view i_Fragment) const
    {
        for (size_t i = 0; i < i_Log.lines().size(); ++i)
            if (i_Log.lines()[i].text.find(i_Fragment) != std::string::npos)
                return i;
        return std::string::npos;
    }
};
}

TEST_F(FileSettings, OneKeyMayHoldOneValuePerKindAndDeletesAreScoped)
{
    settings.SetInt("a", 1);
    EXPECT_FALSE(settings.HasFloatKey("a"));
    EXPECT_TRUE(settings.HasKey("a"));
    settings.SetString("a", "x");
    settings.SetBool("a", true);
    settings.SetFloat("a", 0.5f);
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(settings.GetString("a"), "x");
    // The value was set under the text "a" and is fetched here by the integer hash of that text,
    // so both forms of key reach one entry.
    EXPECT_TRUE(settings.GetBool(StringUtils::GetHashCode("a"))) << "text keys are their hashes";

    // A typed delete drops one kind and leaves the others under the key; Delete drops the key from
    // every kind.
    settings.DeleteString("a");
    EXPECT_FALSE(settings.HasStringKey("a"));
    EXPECT_TRUE(settings.HasIntKey("a"));
    settings.Delete("a");
    EXPECT_FALSE(settings.HasKey("a"));

    // The outputs start with values other than the defaults, so a failing TryGet that left them
    // untouched would be noticed.
    int32_t i = 7;
    float f = 7;
    std::string s = "keep";
    bool b = true;
    EXPECT_FALSE(settings.TryGetInt("a", i));
    EXPECT_FALSE(settings.TryGetFloat("a", f));
    EXPECT_FALSE(settings.TryGetString("a", s));
    EXPECT_FALSE(settings.TryGetBool("a", b));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(s, "");
    EXPECT_FALSE(b);
    EXPECT_EQ(settings.GetFloat("missing"), 0.0f);
}

TEST_F(FileSettings, SaveAndLoadRoundTripEveryKindAndLogEachStep)
{
    settings.SetInt("a", 1);
    // The key "a" is used for an int and a string, so the file has to keep the kind along with the
    // key.
    settings.SetString("a", "x");
    settings.SetFloat("volume", 0.1f);
    settings.SetBool("music", false);
    settings.SetString("name", "ünïcode, \"quoted\"");
    LogCapture log;
    settings.Save();
    const std::string path = (dir / "Settings.sav").string();
    ASSERT_TRUE(fs::exists(path));
    // No file with the .tmp suffix may stay beside the settings once Save has returned.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(log.Contains("[SAVES][DxGameSettingsImpl]["));
    EXPECT_TRUE(log.Contains("Start create save."));
    EXPECT_TRUE(log.Contains("File created at '" + path + "'. The saved will be writed."));
    // Log lines show the hash of a key and not its text, so the expected lines are built from the
    // hash.
    const std::string aKey = std::to_string(StringUtils::GetHashCode("a"));
    EXPECT_TRUE(log.Contains("(int) " + aKey + " --> 1"));
    EXPECT_TRUE(log.Contains("(bool) " + std::to_string(StringUtils::GetHashCode("music")) + " --> False"));
    EXPECT_LT(IndexOf(log, "(int) "), IndexOf(log, "(float) "));
    EXPECT_LT(IndexOf(log, "(float) "), IndexOf(log, "(bool) "));
    EXPECT_LT(IndexOf(log, "(bool) "), IndexOf(log, "(string) "));

    // Memory is emptied first, so the values checked below can come only from the file. DeleteAll
    // must not touch that file.
    settings.DeleteAll();
    log.Clear();
    settings.Load();
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(settings.GetString("a"), "x");
    // 0.1f has no exact binary form, so equality holds only if the number in the file has enough
    // digits to give the same float back.
    EXPECT_EQ(settings.GetFloat("volume"), 0.1f) << "bit for bit";
    // GetBool answers false for a missing key too; HasBoolKey is what proves that the stored false
    // was loaded.
    EXPECT_TRUE(settings.HasBoolKey("music"));
    EXPECT_FALSE(settings.GetBool("music"));
    EXPECT_EQ(settings.GetString("name"), "ünïcode, \"quoted\"");
    EXPECT_TRUE(log.Contains("Found file at '" + path + "'. The file will be loaded."));
    EXPECT_TRUE(log.Contains("Loaded: (int)" + aKey + " --> 1"));
    EXPECT_LT(IndexOf(log, "Loaded: (int)"), IndexOf(log, "Loaded: (string)" + aKey + " --> x"));
    EXPECT_EQ(IndexOf(log, "Save loaded."), log.lines().size() - 1);

    // A second strategy over the same folder reads the same settings.
    DxGameSettingsImpl other{dir.string()};
    other.Load();
    EXPECT_EQ(other.GetString("name"), "ünïcode, \"quoted\"");
}

TEST_F(FileSettings, LoadWithoutAFileEmptiesTheMaps)
{
    // Unlike an unreadable file, a missing one counts as having no settings, so this value must be
    // gone after Load.
    settings.SetInt("a", 1);
    LogCapture log;
    settings.Load();
    EXPECT_TRUE(log.Contains("Cannot load from '" + (dir / "Settings.sav").string() + "'. File not found."));
    EXPECT_TRUE(log.Contains("Start load save."));
    EXPECT_FALSE(log.Contains("Save loaded."));
    EXPECT_FALSE(settings.HasKey("a"));
}

TEST_F(FileSettings, AnUnreadableFileLoadsNothingAndKeepsTheSettingsInMemory)
{
    // Nothing is saved before the first write here, and an ofstream does not create folders.
    fs::create_directories(dir);
    const std::string path = (dir / "Settings.sav").string();
    // The brackets are balanced and the header is right, so the depth of 100000 arrays is the only
    // thing that makes this text unreadable.
    const std::string deep = R"({"format":"kestrune-settings","version":1,"settings":[],"x":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    // One bad member refuses the whole file. Among the cases, 99999999999 exceeds a 32-bit id
    // (largest 2147483647) and 18446744073709551615 exceeds even a signed 64-bit number.
    for (const std::string& text : {std::string("not json at all"), std::string(R"({"format":"other","settings":[]})"),
                                    std::string(R"({"format":"kestrune-settings","version":1,"settings":[{"id":1,"type":"Int","value":"1"}]})"),
                                    std::string(R"({"format":"kestrune-settings","version":1,"settings":[{"id":99999999999,"type":"Int","value":1}]})"),
                                    // Members of another kind than the format's.
                                    std::string(R"({"format":1,"settings":[]})"),
                                    std::string(R"({"format":"kestrune-settings","version":1,"settings":[{"id":"1","type":"Int","value":1}]})"),
                                    std::string(R"({"format":"kestrune-settings","version":1,"settings":[{"id":1,"type":2,"value":1}]})"),
                                    std::string(R"({"format":"kestrune-settings","version":1,"settings":[{"id":18446744073709551615,"type":"Int","value":1}]})"),
                                    std::string(R"({"format":"kestrune-settings","version":1,"settings":[{"id":1,"type":"Int","value":18446744073709551615}]})"),
                                    deep})
    {
        // Shortened because the nested text is over 200000 characters long.
        SCOPED_TRACE(text.substr(0, 120));
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load opens it.
        std::ofstream(path) << text;
        settings.SetInt("kept", 5);
        LogCapture log;
        settings.Load();
        EXPECT_TRUE(log.Contains("is not a readable settings file"));
        EXPECT_EQ(settings.GetInt("kept"), 5);
        EXPECT_EQ(fs::file_size(path), text.size()) << "the file is left for inspection";
    }

    // Unknown kinds are skipped, the rest loads.
    std::ofstream(path) << R"({"format":"kestrune-settings","version":1,"settings":[)"
                        << R"({"id":1,"type":"Colour","value":3},{"id":2,"type":"Int","value":4}]})";
    // A readable file replaces memory and is not merged into it: "kept", set in the loop above,
    // disappears, id 2 arrives with 4, and id 1 is left out for its unknown kind.
    settings.Load();
    EXPECT_EQ(settings.GetInt(2), 4);
    EXPECT_FALSE(settings.HasKey(1));
    EXPECT_FALSE(settings.HasKey("kept"));
}

TEST_F(FileSettings, SettingRecords)
{
    const DxSetting none;
    EXPECT_EQ(none.id(), Hash::s_NULL());
    EXPECT_EQ(none.type(), SettingType::None);
    DxSettingsSave save;
    save.AddString(3, "t");
    save.AddFloat(4, 2.5f);
    // Records keep the order in which they were added. Asking one for another kind gives that
    // kind's default, as 0 for the string record, and an index outside 0 to count - 1 gives
    // nullptr.
    EXPECT_EQ(save.settingsCount(), 2);
    EXPECT_EQ(save.GetSetting(0)->stringValue(), "t");
    EXPECT_EQ(save.GetSetting(0)->intValue(), 0);
    EXPECT_EQ(save.GetSetting(1)->type(), SettingType::Float);
    EXPECT_EQ(save.GetSetting(2), nullptr);
    EXPECT_EQ(save.GetSetting(-1), nullptr);
    save.Clear();
    EXPECT_EQ(save.settingsCount(), 0);
}
