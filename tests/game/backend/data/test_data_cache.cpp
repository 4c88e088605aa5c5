/*
 * Exercises the local cache of title data, player data and statistics: when a read is answered
 * from it, how downloads merge into it, and when a write reaches it. A responder serves the
 * fixture's JSON members, so a test changes what the service holds by assigning them, or makes
 * requests fail with one flag. Service answers need engine frames, so tests step the engine before
 * looking at results, whereas an answer from the cache arrives inside the call. The last two tests
 * use the stores on their own, and the service before initialisation and after destruction.
 */
#include "game/backend/fixtures/ScriptedBackend.h"
#include "engine/time/Clock.h"
#include "game/backend/data/PlayFabData.h"
#include "game/backend/facade/PlayFabManager.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace
{
class DataCache : public ::testing::Test
{
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        PlayFabData::InitializeMain();
        // The members are read when a request is answered, so an assignment made in a test applies
        // from the next answer on. The failure flag is tested first and so covers reads and writes
        // alike. Operations not named here, such as writes, succeed with an empty object.
        m_Backend.SetResponder([this](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
            if (m_Fail)
                return ScriptedBackend::Error(1123, "ServiceUnavailable", 503);
            if (i_Sent.operation == "GetTitleData")
                return ScriptedBackend::Ok({{"Data", m_TitleData}});
            if (i_Sent.operation == "GetPlayerStatistics")
                return ScriptedBackend::Ok({{"Statistics", m_Statistics}});
            return ScriptedBackend::Ok(json::object());
        });
    }

    // Keeps the order of the entries, so comparisons check order as well as content. The values
    // must be JSON strings, since get throws on another type.
    std::vector<std::string> Names(const std::vector<PlayFabEntry>& i_Entries)
    {
        std::vector<std::string> names;
        for (const PlayFabEntry& e : i_Entries)
            names.push_back(e.name() + "=" + e.value().get<std::string>());
        return names;
    }
    // Forced title-data read; waits for its answer.
    std::vector<PlayFabEntry> Download(PlayFabData::Keys i_Keys = std::nullopt)
    {
        std::vector<PlayFabEntry> entries;
        bool done = false;
        // Both callbacks end the wait, so a failed read gives an empty list, the same as an empty
        // answer.
        PlayFabData::GetTitleDataMain(
            std::move(i_Keys),
            [&](const std::vector<PlayFabEntry>& i_Entries) {
                entries = i_Entries;
                done = true;
            },
            [&](const BackendError*) { done = true; }, true);
        m_Engine.StepUntil([&] { return done; }, 10, kDt);
        return entries;
    }

    // The order of these members matters: the engine is built with the address of the clock and
    // the backend with the engine. Members are constructed from top to bottom and destroyed in
    // reverse.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ScriptedBackend m_Backend{m_Engine};
    json m_TitleData = {{"Weapons", "[w]"}, {"Crate", "[c]"}, {"Scenario", "[s]"}};
    json m_Statistics = json::array();
    bool m_Fail = false;
};
}

TEST_F(DataCache, UnforcedReadsGoToTheServiceOnlyForUncachedKeys)
{
    // Scenario is left out so that it stays uncached, which is what makes the last case below
    // download.
    m_TitleData = {{"Weapons", "[w]"}, {"Crate", "[c]"}};
    Download({{"Weapons", "Crate"}});
    ASSERT_EQ(m_Backend.sent().size(), 1u);

    struct Case
    {
        PlayFabData::Keys keys;
        bool downloads;
        std::vector<std::string> answerNow; // when answered from the cache, inside the call
    };
    // A cached answer follows the requested order and repeats a repeated key. Without forcing,
    // absent keys and an empty list both give an empty answer at once and no request. A single
    // uncached key, here Scenario, is enough to send one.
    const std::vector<Case> cases = {
        {std::vector<std::string>{"Crate", "Weapons", "Crate"}, false, {"Crate=[c]", "Weapons=[w]", "Crate=[c]"}},
        {std::nullopt, false, {}},
        {std::vector<std::string>{}, false, {}},
        {std::vector<std::string>{"Weapons", "Scenario", "Crate"}, true, {}},
    };
    for (const Case& c : cases)
    {
        // The list of sent requests keeps growing over the cases, so each case is measured against
        // its own start.
        const size_t before = m_Backend.sent().size();
        bool answered = false;
        std::vector<PlayFabEntry> entries;
        PlayFabData::GetTitleDataMain(
            c.keys,
            [&](const std::vector<PlayFabEntry>& i_Entries) {
                answered = true;
                entries = i_Entries;
            },
            {}, false);
        EXPECT_EQ(answered, !c.downloads);
        if (!c.downloads)
        {
            EXPECT_EQ(Names(entries), c.answerNow);
        }
        // Frames run for the cached cases as well, so that a request sent after the answer would
        // still be counted.
        m_Engine.RunFrames(2, kDt);
        ASSERT_EQ(m_Backend.sent().size(), before + (c.downloads ? 1 : 0));
        if (c.downloads)
        {
            EXPECT_EQ(m_Backend.sent().back().body["Keys"], json(*c.keys)) << "the whole list, cached keys included";
        }
    }
}

TEST_F(DataCache, DownloadsMergeAndNeverRemoveAKey)
{
    // The fixture lists Weapons first, but a JSON object iterates its keys in sorted order, and
    // the first download fills the cache in that order.
    EXPECT_EQ(Names(Download()), (std::vector<std::string>{"Crate=[c]", "Scenario=[s]", "Weapons=[w]"}));
    EXPECT_FALSE(m_Backend.sent().back().body.contains("Keys")) << "a forced read without keys asks for everything";
    // Crate and Scenario are missing from this answer and must stay cached. Weapons takes its new
    // value without moving, and Target, being new, goes to the end.
    m_TitleData = {{"Weapons", "[w2]"}, {"Target", "[t]"}};
    Download();
    // A default-constructed Keys holds no list, which reads the whole cache.
    const std::vector<PlayFabEntry> cached = PlayFabData::GetCachedTitleDataMain(PlayFabData::Keys());
    EXPECT_EQ(Names(cached), (std::vector<std::string>{"Crate=[c]", "Scenario=[s]", "Weapons=[w2]", "Target=[t]"}));

    m_Fail = true;
    int failures = 0;
    // Adds 1 only for an error that is present and has the scripted code. The pointer is tested
    // before it is read.
    PlayFabData::GetTitleDataMain(std::nullopt, {}, [&](const BackendError* i_Error) { failures += i_Error && i_Error->code == 1123; }, true);
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(failures, 1);
    // The four entries from the two downloads survive the failed read.
    EXPECT_EQ(PlayFabData::GetCachedTitleDataMain(PlayFabData::Keys()).size(), 4u);
    // The result follows the requested order, and a name that is not cached is left out instead of
    // giving an empty entry.
    EXPECT_EQ(Names(PlayFabData::GetCachedTitleDataMain(PlayFabData::Keys({{"Target", "Missing", "Crate"}}))),
              (std::vector<std::string>{"Target=[t]", "Crate=[c]"}));
}

TEST_F(DataCache, StatisticWritesKeepVersionsAndAnswerOnce)
{
    // The null after the valid entry stands for an absent statistic. Version 3 is remembered and
    // has to come back in the write further down.
    m_Statistics = json::array({{{"StatisticName", "level"}, {"Value", 4}, {"Version", 3}}, nullptr});
    std::vector<PlayFabStatistic> downloaded;
    PlayFabData::GetPlayerStatisticsMain(std::nullopt, [&](const std::vector<PlayFabStatistic>& i_List) { downloaded = i_List; }, {}, true);
    m_Engine.RunFrames(2, kDt);
    ASSERT_EQ(downloaded.size(), 1u) << "absent entries are skipped";

    // An entry of the wrong shape fails the whole answer and leaves the cache as it was, so the
    // load stops in its retry dialog instead of showing a stale level as loaded.
    const json malformed[] = {
        json::array({{{"StatisticName", "bad"}}}),
        json::array({"junk"}),
        json::array({{{"StatisticName", 5}, {"Value", 1}}}),
        json::array({{{"StatisticName", "level"}, {"Value", "9"}}}),
        json::array({{{"StatisticName", "level"}, {"Value", 4294967296LL}}}),
        json::array({{{"StatisticName", "level"}, {"Value", 9}, {"Version", -1}}}),
        json::object(),
    };
    // The value 4294967296 is 2 to the power 32. Cut down to 32 bits it would turn into 0, so it
    // must be refused and not narrowed. A text where a number belongs, or a number where the name
    // belongs, fails the list as well.
    for (const json& list : malformed)
    {
        m_Statistics = list;
        int answered = 0;
        int refused = 0;
        PlayFabData::GetPlayerStatisticsMain(
            std::nullopt, [&](const std::vector<PlayFabStatistic>&) { ++answered; },
            [&](const BackendError* i_Error) { refused += i_Error && i_Error->code == BackendError::kMalformedAnswer; }, true);
        m_Engine.RunFrames(2, kDt);
        EXPECT_EQ(answered, 0) << list.dump();
        EXPECT_EQ(refused, 1) << list.dump();
        // The level cached by the valid download is still 4, although some of the refused lists
        // name the same statistic.
        EXPECT_EQ(PlayFabData::Instance()->statisticsCache()->GetData("level"), 4) << list.dump();
    }

    int successes = 0;
    // Of these eight names only level has been downloaded, so it is the one update that carries a
    // version.
    std::map<std::string, int32_t> eight;
    for (const char* name : {"globalChartPoint", "level", "matchPlayed", "matchWon", "perfectHit", "targhetHit", "totalShoot", "xpPoint"})
        eight[name] = 1;
    PlayFabData::UpdatePlayerStatisticsMain(eight, [&] { ++successes; }, {});
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(successes, 1);
    const json sent = m_Backend.sent().back().body["Statistics"];
    ASSERT_EQ(sent.size(), 8u);
    for (const json& update : sent)
    {
        if (update["StatisticName"] == "level")
            EXPECT_EQ(update["Version"], 3) << "a cached name sends its cached version";
        else
            EXPECT_FALSE(update.contains("Version")) << update.dump();
    }
    const PlayFabStatistics* cache = PlayFabData::Instance()->statisticsCache();
    EXPECT_EQ(cache->GetVersion("matchWon"), 0u) << "a write without a version stores version 0";
    // The map hands over globalChartPoint before level, so index 0 shows that the write did not
    // rebuild the cache in its own order.
    EXPECT_EQ(cache->FindIndexOf("level"), 0) << "a known name keeps its position";

    // The first write left matchWon with version 0. That counts as a cached version, unlike an
    // absent one, so this second write must send it.
    PlayFabData::UpdatePlayerStatisticsMain(std::map<std::string, int32_t>{{"matchWon", 2}}, {}, {});
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(m_Backend.sent().back().body["Statistics"][0]["Version"], 0);
    EXPECT_EQ(cache->GetData("matchWon"), 2);
}

TEST_F(DataCache, PlayerDataWritesReachTheCacheOnlyWhenConfirmed)
{
    PlayFabData::SetPlayerDataMain(std::map<std::string, std::string>{{"PlayerName", "Ada"}}, {}, {});
    // No frame has run yet, so the write is still unanswered and the cache must be empty.
    EXPECT_EQ(PlayFabData::GetCachedPlayerDataMain(PlayFabData::Keys()).size(), 0u);
    m_Engine.RunFrames(2, kDt);
    // The scripted answer to the write is an empty object, so the cached name comes from the
    // request that was confirmed.
    const std::vector<PlayFabEntry> cached = PlayFabData::GetCachedPlayerDataMain(PlayFabData::Keys({{"PlayerName"}}));
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].GetValue<std::string>(), "Ada");
    // The value is stored as a JSON string, and asking for another type throws instead of
    // converting.
    EXPECT_THROW(cached[0].GetValue<int>(), json::type_error);
}

TEST(DataCacheStores, OutOfRangeLookupsGiveEmptyValues)
{
    PlayFabStatistics statistics;
    statistics.Set("level", 3, 1u);
    statistics.Set("xpPoint", 10, std::nullopt);
    // Setting a known name replaces its value and version in place. The store therefore holds two
    // entries, and index 2 used below is the first one past the end.
    statistics.Set("level", 4, 2u);
    EXPECT_EQ(statistics.GetKey(0), "level");
    EXPECT_EQ(statistics.GetData(0), 4);
    EXPECT_EQ(statistics.GetVersion(0), 2u);
    EXPECT_EQ(statistics.GetKey(-1), "");
    EXPECT_EQ(statistics.GetKey(2), "");
    // A lookup past the end returns a blank statistic: empty name, value 0 and no version, which
    // is different from version 0.
    const PlayFabStatistic empty = statistics.GetStatistic(2);
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.value(), 0);
    EXPECT_FALSE(empty.version().has_value());

    PlayFabPlayerData data;
    data.Set("b", "1");
    data.Set("a", "2");
    data.SetVersion(9u);
    // Positions follow the order of insertion, not the alphabet.
    EXPECT_EQ(data.GetKey(0), "b");
    EXPECT_EQ(data.GetKey(2), "");
    // Remove reports whether the key was there, and the entries behind it move up: "a" goes from
    // index 1 to index 0.
    EXPECT_TRUE(data.Remove("b"));
    EXPECT_FALSE(data.Remove("b"));
    EXPECT_EQ(data.GetKey(0), "a");
    // Clearing drops the version set above along with the entries.
    data.Clear();
    EXPECT_FALSE(data.version().has_value());
}

TEST(DataCacheStores, TwinsWithoutTheServiceFailAtOnceOrGiveEmptyLists)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    PlayFabData* data = PlayFabData::Instance();
    // The lambdas below add 1 only when the error pointer is null, so the final count of 3 also
    // proves that none of the failures carried an error.
    int failures = 0;
    // Before Initialize there are no caches to read or merge into.
    data->GetTitleData(std::nullopt, {}, [&](const BackendError* i_Error) { failures += i_Error == nullptr; }, true);
    // No frame has run since the call, so the failure must have been reported inside it.
    EXPECT_EQ(failures, 1);
    Object::Destroy(data->gameObject());
    engine.Step(0.1f);
    // From here on the static calls have no service object behind them, and no frame runs before
    // the count is checked.
    PlayFabData::GetPlayerStatisticsMain(std::nullopt, {}, [&](const BackendError* i_Error) { failures += i_Error == nullptr; }, false);
    PlayFabData::SetPlayerDataMain(std::nullopt, {}, [&](const BackendError* i_Error) { failures += i_Error == nullptr; });
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(PlayFabData::GetCachedPlayerStatisticsMain(PlayFabData::Keys()).empty());
}
