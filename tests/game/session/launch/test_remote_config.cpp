/*
 * Checks the launch step that downloads lines of the form key=value and stores the accepted ones
 * as preferences. Parsing, the key rule and the address format are tested through static functions
 * on fixed input. The download runs against a service started inside the test, whose address goes
 * into a static base URL before the step executes. Completion says nothing about success, so the
 * tests also read the preferences.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/session/launch/ksVogRemoteConfig.h"
#include "service/BackendService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace
{
class RemoteConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("ks_remote_config_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        KeyValueStore::Shared().DeleteAll();
    }
    void TearDown() override
    {
        // The base URL is static and would otherwise still name this test's service when the next
        // test runs.
        ksVogRemoteConfig::s_StorageBaseUrl.clear();
        std::filesystem::remove_all(m_Dir);
    }

    // Runs the step against the local service with the shipped data, the configuration read
    // below the given path.
    bool RunStep(const std::string& i_Path)
    {
        BackendService::Config config;
        config.databasePath = (m_Dir / "service.db").string();
        // The service is local to this call, so the step has to finish before the function
        // returns.
        BackendService service(config);
        std::string error;
        EXPECT_TRUE(service.Start(&error)) << error;
        // The address is taken from the running service, so the URL can only be put together after
        // Start.
        ksVogRemoteConfig::s_StorageBaseUrl = service.address() + i_Path;
        auto* step = SceneObject::Create("rc")->AddComponent<ksVogRemoteConfig>();
        bool completed = false;
        step->Subscribe_onCompletedEvent([&] { completed = true; });
        step->OnExecute();
        return engine.StepUntil(
            [&] {
                // The answer takes real time while frames take almost none. One millisecond a
                // frame gives the download at least three seconds over 3000 frames.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return completed;
            },
            3000);
    }

    std::filesystem::path m_Dir;
    Engine engine;
};
}

TEST_F(RemoteConfig, StoresOnlyTheKeysTheGameReadsAsTheyStand)
{
    const std::string text =
        "PRIVACY_SHOW=YES\r\nPRIVACY_LINK=https://example.org/p?a=b\n\nno equals here\nPRIVACY_TITLEPT-BR= Título \n"
        "PRIVACY_ACCEPTED_VERSION=9\nSESSION_TICKET=stolen\n=empty key\nPRIVACY_REMOTE_VERSION=1\nPRIVACY_REMOTE_VERSION=2";
    const std::vector<std::string> stored = ksVogRemoteConfig::Apply(text);
    KeyValueStore& store = KeyValueStore::Shared();
    EXPECT_EQ(store.GetString("PRIVACY_SHOW"), "YES\r") << "a carriage return stays part of the value";
    EXPECT_EQ(store.GetString("PRIVACY_LINK"), "https://example.org/p?a=b") << "everything after the first equals sign";
    EXPECT_EQ(store.GetString("PRIVACY_TITLEPT-BR"), " Título ") << "nothing is trimmed";
    EXPECT_EQ(store.GetString("PRIVACY_REMOTE_VERSION"), "2") << "the last line of a key wins";
    // A downloaded PRIVACY_ACCEPTED_VERSION equal to the remote version would suppress the notice
    // without the player accepting it, so that key is refused along with unrelated ones.
    for (const char* refused : {"PRIVACY_ACCEPTED_VERSION", "SESSION_TICKET", "", "no equals here"})
        EXPECT_FALSE(store.HasKey(refused)) << refused;
    // Four different keys were stored but five entries are returned, because
    // PRIVACY_REMOTE_VERSION counts once for each of its two lines.
    EXPECT_EQ(stored.size(), 5u);
}

TEST(RemoteConfigKeys, PrivacyTextsOnlyForTheGamesLanguages)
{
    for (const char* key : {"PRIVACY_TEXTEN", "PRIVACY_TEXTPT-BR", "PRIVACY_LINKLABELJA", "PRIVACY_ACCEPTLABELTR", "PRIVACY_SHOW"})
        EXPECT_TRUE(ksVogRemoteConfig::IsAcceptedKey(key)) << key;
    // A text key is a known prefix plus a language code in capitals: PRIVACY_TEXT with EN passes,
    // while the bare prefix, the unknown XX and the lower case en do not.
    for (const char* key : {"PRIVACY_TEXT", "PRIVACY_TEXTXX", "PRIVACY_TEXTen", "PRIVACY_ACCEPTED_VERSION", "LoginWithFacebook"})
        EXPECT_FALSE(ksVogRemoteConfig::IsAcceptedKey(key)) << key;
    EXPECT_EQ(ksVogRemoteConfig::FindConfigUrl("http://h/x", "google"), "http://h/x/cfg_google.txt");
}

TEST_F(RemoteConfig, DownloadedFromTheLocalServiceIntoThePreferences)
{
    // A true result only means that the step completed, which a 404 gives too. The values below
    // show that the file arrived.
    ASSERT_TRUE(RunStep(ksVogRemoteConfig::s_RemoteConfigPath));
    EXPECT_EQ(KeyValueStore::Shared().GetString("PRIVACY_SHOW"), "YES");
    EXPECT_EQ(KeyValueStore::Shared().GetString("PRIVACY_REMOTE_VERSION"), "1");
    EXPECT_EQ(KeyValueStore::Shared().GetString("PRIVACY_ACCEPTLABELEN"), "Accept");
}

TEST_F(RemoteConfig, MissingFileOrAddressCompletesAndKeepsEarlierValues)
{
    KeyValueStore::Shared().SetString("PRIVACY_SHOW", "YES");
    ASSERT_TRUE(RunStep("/file/nowhere")) << "a 404 still completes the step";
    EXPECT_EQ(KeyValueStore::Shared().GetString("PRIVACY_SHOW"), "YES");

    // RunStep has just set the URL, so it is cleared again to leave the step no address at all. It
    // must then complete within two frames.
    ksVogRemoteConfig::s_StorageBaseUrl.clear();
    auto* step = SceneObject::Create("rc")->AddComponent<ksVogRemoteConfig>();
    bool completed = false;
    step->Subscribe_onCompletedEvent([&] { completed = true; });
    step->OnExecute();
    engine.RunFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(completed);
}
