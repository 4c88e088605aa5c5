/*
 * Exercises attribution from its settings to the events the SDK records. A test builds or loads
 * settings, initialises the helper with them, switches sending on and raises events by name, then
 * reads back the SDK's start configuration, its event list and the log on disk. The SDK object is
 * shared by the whole process and outlives each engine, so the tests reset it themselves, whereas
 * the helper begins anew with a new engine.
 */
#include "game/presentation/attribution/AdjustHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
class Attribution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("ks_attribution_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
        sdk.Reset();
        // The default path follows XDG_STATE_HOME, so it must be read after the variable is set;
        // otherwise the log would land outside the test directory.
        sdk.SetLogPath(AttributionSdk::DefaultLogPath());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

public:
    // Public and static because the plain TEST further down, which does not derive from the
    // fixture, calls it too.
    static std::shared_ptr<AdjustHelperSettings> Settings(std::vector<AdjustHelperSettings::EventMapEntry> i_Entries,
                                                          AttributionLogLevel i_Level = AttributionLogLevel::Info)
    {
        auto settings = std::make_shared<AdjustHelperSettings>();
        AttributionComponent component;
        component.appToken = "abcdefgh1234";
        // The template asks for sandbox, yet the event log is expected to say production, so the
        // helper must override this value.
        component.environment = AttributionEnvironment::Sandbox;
        component.logLevel = i_Level;
        component.eventBuffering = true;
        settings->m_AdjustTemplate = component;
        settings->m_EventMap.m_Entries = std::move(i_Entries);
        return settings;
    }

protected:
    std::filesystem::path dir;
    AttributionSdk& sdk = AttributionSdk::Get();
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(Attribution, NothingIsSetOrSentBeforeInitialisation)
{
    // Values set before initialisation are dropped, not kept for later: both getters still give
    // their defaults.
    AdjustHelper::SetbSendEventsMain(true);
    AdjustHelper::SetCallbackIdMain("account");
    EXPECT_FALSE(AdjustHelper::bSendEventsMain());
    EXPECT_EQ(AdjustHelper::callbackIdMain(), "");
    AdjustHelper::NewSimpleEventMain("ADS_Vid", "");

    // Settings without a component template leave it uninitialised too.
    auto settings = Settings({{"ADS_Vid", "tok"}});
    settings->m_AdjustTemplate.reset();
    AdjustHelper::InitializeMain(settings);
    AdjustHelper::InitializeMain(nullptr);
    EXPECT_FALSE(AdjustHelper::bInitializedMain());
    EXPECT_EQ(sdk.starts(), 0);
    EXPECT_TRUE(sdk.events().empty());
}

TEST_F(Attribution, TheSdkStartsOnceInProductionFromTheShippedSettings)
{
    std::shared_ptr<const AdjustHelperSettings> shipped = AdjustHelperSettings::Load();
    ASSERT_TRUE(shipped && shipped->adjustTemplate());
    EXPECT_EQ(shipped->adjustTemplate()->environment, AttributionEnvironment::Sandbox);
    AdjustHelper::InitializeMain(shipped);
    // The second call brings other settings and must change nothing: the start count stays at 1
    // and the token is still compared with the shipped one.
    AdjustHelper::InitializeMain(Settings({}));
    ASSERT_TRUE(AdjustHelper::bInitializedMain());
    EXPECT_EQ(sdk.starts(), 1);
    const AttributionConfig& config = *sdk.startConfig();
    EXPECT_EQ(config.environment, AttributionEnvironment::Production);
    EXPECT_EQ(config.appToken, shipped->adjustTemplate()->appToken);
    EXPECT_EQ(config.appToken.size(), 12u);
    EXPECT_FALSE(config.allowSuppressLogLevel);
    // The helper sets this flag on its own component. The pair of checks fails if it writes
    // through to the shared template.
    EXPECT_TRUE(AdjustHelper::Instance()->adjustComponent()->startManually);
    EXPECT_FALSE(shipped->adjustTemplate()->startManually) << "the template is left as it was";
    // An event whose name is not in the map is not sent, so a renamed entry would otherwise go
    // unnoticed.
    for (const char* name : {"TUT_AdjustInit", "TUT_Start", "TUT_End", "ADS_RewVid", "ADS_Vid", "LVL_02", "LVL_10"})
        EXPECT_TRUE(AdjustHelper::Instance()->FindEventMapEntry(name)) << name;
}

TEST(AttributionStart, OnlyTheSuppressLevelAllowsSuppressingTheLog)
{
    AttributionSdk& sdk = AttributionSdk::Get();
    sdk.SetLogPath("");
    for (auto [level, allowed] : {std::pair{AttributionLogLevel::Suppress, true}, {AttributionLogLevel::Assert, false}, {AttributionLogLevel::Verbose, false}})
    {
        ManualClock clock;
        Engine run{Engine::Config{&clock}}; // a fresh run: the service starts again
        // The SDK keeps its last start when an engine goes away, so it is cleared here to make the
        // configuration below belong to this level.
        sdk.Reset();
        AdjustHelper::InitializeMain(Attribution::Settings({}, level));
        ASSERT_TRUE(sdk.startConfig());
        EXPECT_EQ(sdk.startConfig()->allowSuppressLogLevel, allowed);
        EXPECT_EQ(sdk.startConfig()->logLevel, level);
        EXPECT_TRUE(sdk.startConfig()->eventBuffering);
    }
}

TEST_F(Attribution, EventsGoByNameWithTheRightCallbackIdAndOnlyWhileSendingIsOn)
{
    // The odd entries each test a rule: of two equal names the first wins, a known name with an
    // empty token sends nothing, and a token without a name must not be picked up by an event
    // without one.
    AdjustHelper::InitializeMain(Settings({{"ADS_Vid", "vid001"}, {"ADS_Vid", "vid002"}, {"TUT_End", ""}, {"", "orphan"}, {"LVL_07", "lvl007"}}));
    AdjustHelper::NewSimpleEventMain("ADS_Vid", "");
    EXPECT_TRUE(sdk.events().empty()) << "sending is off";
    AdjustHelper::SetbSendEventsMain(true);
    AdjustHelper::SetbPrintEventsMain(true);
    EXPECT_TRUE(AdjustHelper::bPrintEventsMain());

    struct Case
    {
        std::string setDefault;
        std::string event;
        std::string explicitId;
        std::optional<std::string> token;      // nothing: not sent
        std::optional<std::string> callbackId; // nothing: none attached
    };
    // An explicit id beats the default, and if both are empty the key is left out. The fourth row
    // also shows that an empty default clears the one set by the rows before it.
    const std::vector<Case> cases = {
        {"", "ADS_Vid", "", "vid001", std::nullopt},
        {"PF-ACCOUNT-1", "ADS_Vid", "", "vid001", "PF-ACCOUNT-1"},
        {"PF-ACCOUNT-1", "LVL_07", "explicit", "lvl007", "explicit"},
        {"", "LVL_07", "", "lvl007", std::nullopt},
        {"", "TUT_End", "x", std::nullopt, std::nullopt},
        {"", "UNKNOWN", "", std::nullopt, std::nullopt},
        {"", "", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        sdk.ClearEvents();
        AdjustHelper::SetCallbackIdMain(c.setDefault);
        AdjustHelper::NewSimpleEventMain(c.event, c.explicitId);
        const auto events = sdk.events();
        ASSERT_EQ(events.size(), c.token ? 1u : 0u) << c.event;
        if (!c.token)
            continue;
        EXPECT_EQ(events[0]["token"], *c.token);
        EXPECT_EQ(events[0].contains("callbackId"), c.callbackId.has_value()) << c.event;
        if (c.callbackId)
        {
            EXPECT_EQ(events[0]["callbackId"], *c.callbackId);
        }
    }

    // Every sent event is one line of the log in the state directory.
    std::ifstream log(dir / "kestrune" / "attribution.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(nlohmann::json::parse(line));
    // The first four rows have a token, which makes four lines. ClearEvents empties only the list
    // in memory, not the file, and the event raised while sending was off left no line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["callbackId"], "PF-ACCOUNT-1");
    EXPECT_EQ(lines[1]["environment"], "production");
}
