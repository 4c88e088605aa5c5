/*
 * Runs the settings service against a shared key-value store kept in a JSON file. The service is
 * reached through its instance or through static twins ending in Main, and it must be initialised
 * before reads and writes get through to the store. Before that, and after its object is
 * destroyed, writes are dropped and queries give zero, empty or false. The store has one entry per
 * key whatever the kind, so typed queries interpret that entry, and booleans are kept as the texts
 * ON and OFF.
 */
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/settings/NullGameSettingsImpl.h"
#include "game/core/settings/PrefsGameSettingsImpl.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class GameSettingsTest : public ::testing::Test
{
protected:
    // The engine is a member and so already exists here; the store is pointed at this test's file
    // before the test body touches the service.
    void SetUp() override { KeyValueStore::UseSharedFile(m_File); }
    void TearDown() override
    {
        // The engine goes first, then the shared store leaves prefs.json, and the folder is
        // removed last, so anything written along the way is removed with it.
        m_Engine.reset();
        KeyValueStore::UseSharedFile((m_Dir / "unused.json").string());
        fs::remove_all(m_Dir);
    }
    // Brings the service to its working state, initialised and then loaded. Tests of the
    // uninitialised state must not call it.
    GameSettings& Live()
    {
        GameSettings::InitializeMain();
        GameSettings::LoadMain();
        return *GameSettings::Instance();
    }

    fs::path m_Dir = fs::temp_directory_path() / ("ks_settings_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string m_File = (m_Dir / "prefs.json").string();
    ManualClock m_Clock;
    std::unique_ptr<Engine> m_Engine = std::make_unique<Engine>(Engine::Config{&m_Clock});
};

// Every query of a key answers neutrally, through the twins.
template <typename Key>
void ExpectNeutral(const Key& i_Id)
{
    EXPECT_EQ(GameSettings::GetIntMain(i_Id), 0);
    EXPECT_EQ(GameSettings::GetFloatMain(i_Id), 0.0f);
    EXPECT_EQ(GameSettings::GetStringMain(i_Id), "");
    EXPECT_FALSE(GameSettings::GetBoolMain(i_Id));
    // Each output starts away from its neutral value, so a TryGet that returns false without
    // resetting it fails below.
    int32_t i = 9;
    float f = 9.0f;
    std::string s = "stale";
    bool b = true;
    EXPECT_FALSE(GameSettings::TryGetIntMain(i_Id, i));
    EXPECT_FALSE(GameSettings::TryGetFloatMain(i_Id, f));
    EXPECT_FALSE(GameSettings::TryGetStringMain(i_Id, s));
    EXPECT_FALSE(GameSettings::TryGetBoolMain(i_Id, b));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(s, "");
    EXPECT_FALSE(b);
    EXPECT_FALSE(GameSettings::HasKeyMain(i_Id));
    EXPECT_FALSE(GameSettings::HasIntKeyMain(i_Id));
    EXPECT_FALSE(GameSettings::HasFloatKeyMain(i_Id));
    EXPECT_FALSE(GameSettings::HasStringKeyMain(i_Id));
    EXPECT_FALSE(GameSettings::HasBoolKeyMain(i_Id));
}

// Puts all four kinds under one integer id, so a later neutral answer shows that none of the four
// setters stored anything.
void WriteEveryKind(GameSettings& i_Settings, int32_t i_Id)
{
    i_Settings.SetInt(i_Id, 3);
    i_Settings.SetFloat(i_Id, 1.5f);
    i_Settings.SetString(i_Id, "x");
    i_Settings.SetBool(i_Id, true);
}
}

TEST_F(GameSettingsTest, SettingsSurviveARestart)
{
    // This reference belongs to the first engine. After the restart the test calls Live() again
    // and does not use it any more.
    GameSettings& settings = Live();
    settings.SetInt("Audio", 1);
    settings.SetFloat("Zoom", 0.25f);
    settings.SetString("LoginMethod", "Guest");
    settings.SetBool("HintShown", false);
    // A new run: a new engine and a new store over the same file.
    m_Engine.reset();
    // No save call stands between the setters and this point, so the entries must have reached the
    // file by the time the first engine and store are gone.
    KeyValueStore::UseSharedFile(m_File);
    m_Engine = std::make_unique<Engine>(Engine::Config{&m_Clock});
    int32_t audio = 0;
    EXPECT_TRUE(Live().TryGetInt("Audio", audio));
    EXPECT_EQ(audio, 1);
    EXPECT_EQ(GameSettings::GetFloatMain("Zoom"), 0.25f);
    std::string login;
    EXPECT_TRUE(GameSettings::TryGetStringMain("LoginMethod", login));
    EXPECT_EQ(login, "Guest");
    // Starts as true because the stored value is false; otherwise a call that wrote nothing would
    // look right.
    bool hint = true;
    EXPECT_TRUE(GameSettings::TryGetBoolMain("HintShown", hint));
    EXPECT_FALSE(hint);
    EXPECT_EQ(GameSettings::GetStringMain("HintShown"), "OFF");
}

TEST_F(GameSettingsTest, BooleansAreExactOnOffTexts)
{
    GameSettings& settings = Live();
    settings.SetBool("b", true);
    EXPECT_EQ(settings.GetString("b"), "ON");
    EXPECT_TRUE(settings.GetBool("b"));
    EXPECT_TRUE(settings.HasStringKey("b"));
    EXPECT_TRUE(settings.HasIntKey("b")) << "any entry of the key counts";
    EXPECT_TRUE(settings.HasFloatKey("b"));
    EXPECT_EQ(settings.GetInt("b"), 0) << "a text entry read as an integer";

    // found is expected from both TryGetBool and HasBoolKey. A text that is not a boolean has
    // value false, the same answer as OFF, so only found tells them apart.
    struct Case
    {
        std::string text;
        bool found;
        bool value;
    };
    const std::vector<Case> cases = {
        {"ON", true, true}, {"OFF", true, false}, {"on", false, false}, {"On", false, false},
        {" ON", false, false}, {"OFF ", false, false}, {"", false, false}, {"1", false, false},
    };
    for (const Case& c : cases)
    {
        settings.SetString("k", c.text);
        // Begins as the opposite of the expected value, so TryGetBool has to write it in every
        // case, found or not.
        bool value = !c.value;
        EXPECT_EQ(settings.TryGetBool("k", value), c.found) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(settings.HasBoolKey("k"), c.found) << '"' << c.text << '"';
        EXPECT_EQ(settings.GetBool("k"), c.value) << '"' << c.text << '"';
        // Texts that are no boolean, the empty one included, still count as an entry.
        EXPECT_TRUE(settings.HasKey("k"));
    }
}

TEST_F(GameSettingsTest, IntegerKeysAreIgnoredByTheLiveStore)
{
    GameSettings& settings = Live();
    WriteEveryKind(settings, 5);
    ExpectNeutral(5);
    // With a text entry "5" in place, deleting the integer 5 would remove it if integer keys were
    // turned into digits.
    settings.SetString("5", "text key");
    settings.Delete(5);
    EXPECT_EQ(settings.GetString("5"), "text key") << "an integer key is not the text of its digits";
}

TEST_F(GameSettingsTest, DeleteRemovesAnyKindTypedDeletesDoNothing)
{
    GameSettings& settings = Live();
    settings.SetInt("a", 1);
    settings.SetString("b", "x");
    // Written straight to the store, past the service, to show that DeleteAllMain clears more than
    // the service's own keys.
    KeyValueStore::Shared().SetString("other", "written elsewhere");
    GameSettings::DeleteMain("b");
    EXPECT_FALSE(settings.HasKey("b"));
    EXPECT_TRUE(settings.HasKey("a"));
    GameSettings::DeleteAllMain();
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("other")) << "every entry of the store goes";
    // Wrapped in std::string so that the template's key type is a string and not a character
    // array.
    ExpectNeutral(std::string("a"));
}

TEST_F(GameSettingsTest, TypedDeletesOfTheLiveStrategyKeepTheKey)
{
    // The facade offers no typed deletes; the strategy's own do nothing.
    GameSettings& settings = Live();
    settings.SetInt("a", 1);
    // A second strategy object works on the same shared store, so its final Delete is visible
    // through the service.
    std::unique_ptr<IGameSettingsImpl> impl = std::make_unique<PrefsGameSettingsImpl>();
    impl->DeleteInt("a");
    impl->DeleteFloat("a");
    impl->DeleteString("a");
    impl->DeleteBool("a");
    EXPECT_EQ(settings.GetInt("a"), 1);
    impl->Delete("a");
    EXPECT_FALSE(settings.HasKey("a"));
}

TEST_F(GameSettingsTest, NeutralBeforeInitializeAndWithoutTheService)
{
    // Instance() already returns an object before InitializeMain, so these calls reach a real
    // service that has no working strategy yet.
    GameSettings* settings = GameSettings::Instance();
    settings->SetInt("a", 1);
    settings->SetBool("b", true);
    ExpectNeutral(std::string("a"));
    ExpectNeutral(std::string("b"));
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("a")) << "writes before Initialize are dropped";

    GameSettings::InitializeMain();
    GameSettings::SetIntMain("a", 2);
    // The engine step carries out the destruction, so the instance is expected to be null only
    // after it.
    Object::Destroy(settings->gameObject());
    m_Engine->Step(0.1f);
    ASSERT_EQ(GameSettings::Instance(), nullptr);
    // With no instance left the twins have nothing to forward to; they must return quietly and
    // leave the store unchanged.
    GameSettings::SetIntMain("c", 3);
    ExpectNeutral(std::string("a"));
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("c"));
    EXPECT_EQ(KeyValueStore::Shared().GetInt("a"), 2) << "the entries outlive the service";
}

// Needs neither an engine nor the shared store, as this strategy stores nothing and resets every
// output.
TEST(NullGameSettingsImplTest, KeepsNothing)
{
    NullGameSettingsImpl impl;
    impl.SetInt("a", 1);
    impl.SetBool(1, true);
    int32_t i = 4;
    bool b = true;
    EXPECT_FALSE(impl.TryGetInt("a", i));
    EXPECT_FALSE(impl.TryGetBool(1, b));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(b);
    EXPECT_FALSE(impl.HasKey("a"));
    EXPECT_EQ(impl.GetString(1), "");
}
