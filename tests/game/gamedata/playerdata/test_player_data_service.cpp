/*
 * Round-trips a player's account through the backend: each test logs in as a guest, seeds stored
 * texts and numbers, downloads them into the in-memory mirrors and compares what the mirrors hold
 * with what was stored. Seed and Load turn callback-driven requests into plain return values by
 * running engine frames until an answer lands. The catalogue has to be parsed before a load,
 * because weapon stat ids are worked out from it. The mirrors keep their values between loads, so
 * the round-trip test clears the player data before its second download.
 */
#include "game/backend/fixtures/BackendFixture.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabData.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"

#include <gtest/gtest.h>

using nlohmann::json;
using nlohmann::ordered_json;
using Kestrune::AchievementState;
using Kestrune::GameCategory;

namespace
{
// An account seeded over the service's web API in the stored layouts, then downloaded.
class PlayerDataService : public BackendFixture
{
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        PlayFabData::InitializeMain();
        ksPlayFabManager::InitializeMain();
        const auto ids = [](std::initializer_list<const char*> i_Ids) {
            json list = json::array();
            for (const char* id : i_Ids)
                list.push_back({{"id", id}});
            return list.dump();
        };
        // Holds just the tables the seeded weapon needs. Its precision runs from Prec01 to Prec03,
        // so step 1 lands on Prec02; its zoom starts and ends at Zoom01, so step 3 still gives
        // Zoom01.
        const std::vector<PlayFabEntry> catalogue = {
            {"Weapons", json::array({{{"id", "Weap01_Iron"}, {"category", "iron"}, {"maintenance", "20"}, {"precisionmin", "Prec01"},
                                      {"precisionmax", "Prec03"}, {"zoommin", "Zoom01"}, {"zoommax", "Zoom01"}}})
                            .dump()},
            {"WeaponPrecision", ids({"Prec01", "Prec02", "Prec03"})},
            {"WeaponZoom", ids({"Zoom01"})},
        };
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // catalogue that did not parse.
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->ParseTitleData(catalogue));
    }

    // Stores the data and, when there are any, the statistics, then waits for the answers. True
    // only when each request sent has succeeded; a failure or a missing answer gives false.
    bool Seed(const std::map<std::string, std::string>& i_Data, const std::map<std::string, int32_t>& i_Statistics)
    {
        // Shared, so an answer arriving after the wait still finds its counters.
        auto done = std::make_shared<int>(0);
        auto failed = std::make_shared<int>(0);
        PlayFabData::SetPlayerDataMain(i_Data, [done] { ++*done; }, [failed](const BackendError*) { ++*failed; });
        if (!i_Statistics.empty())
            PlayFabData::UpdatePlayerStatisticsMain(i_Statistics, [done] { ++*done; }, [failed](const BackendError*) { ++*failed; });
        // One answer per request: without statistics only one request goes out, and a wait for two
        // could not be met.
        const int expected = i_Statistics.empty() ? 1 : 2;
        // Failures count towards the total too, so a refused request ends the wait instead of
        // holding it open.
        WaitFrames(m_Engine, [&] { return *done + *failed >= expected; });
        return *failed == 0 && *done == expected;
    }

    // Downloads the player data, then the statistics, and returns "ok" or "fail " followed by the
    // error's message. When the first download fails, the statistics are not requested and the
    // text tells of that first failure.
    std::string Load()
    {
        std::string outcome;
        PlayerData().RefreshData([&] { outcome = "ok"; }, [&](const BackendError* i_Error) { outcome = "fail " + (i_Error ? i_Error->message : ""); });
        WaitFrames(m_Engine, [&] { return !outcome.empty(); });
        if (outcome != "ok")
            return outcome;
        // The wait below takes a non-empty text as its signal, so the old "ok" would end it before
        // the statistics arrive.
        outcome.clear();
        Statistics().RefreshData([&] { outcome = "ok"; }, [&](const BackendError* i_Error) { outcome = "fail " + (i_Error ? i_Error->message : ""); });
        WaitFrames(m_Engine, [&] { return !outcome.empty(); });
        return outcome;
    }

    static ksPlayFabPlayerData& PlayerData() { return *ksPlayFabManager::playerDataMain(); }
    static ksPlayFabStatistics& Statistics() { return *ksPlayFabManager::statisticsMain(); }
};

// The stored texts exactly as the writers produce them.
std::map<std::string, std::string> SeededAccount()
{
    // ordered_json keeps members in the order they are added, where plain json would sort them by
    // name. The round trip compares whole texts, so this order must match the writer's.
    ordered_json weapon;
    for (const auto& [member, value] : std::vector<std::pair<std::string, std::string>>{
             {"id", "Weap01_Iron"}, {"weaponId", "Weap01_Iron"}, {"name", "Weap01_Iron"}, {"maintenance", "7"}, {"precisionId", "Prec02"},
             {"rangeId", ""}, {"zoomId", "Zoom01"}, {"reliabilityId", ""}, {"precisionStep", "1"}, {"rangeStep", "0"}, {"zoomStep", "3"},
             {"reliabilityStep", "0"}, {"timeStep", "2"}})
        weapon[member] = value;
    ordered_json weapons;
    weapons["playerweapon"] = ordered_json::array({weapon});

    ordered_json stats = ordered_json::object();
    // Five families by four suffixes give twenty counters, all "1" except Centri_X_tele. Its 9
    // exposes a Tele lookup that lands on another category's counter.
    for (const char* family : {"Vinto_X_Sfide", "Vinto_X_Sfide_Consecutive", "Centri_X", "Sblocca_X_Armi", "Esegui_X_Manutenzioni"})
        for (const char* suffix : {"", "_iron", "_acog", "_tele"})
            stats[std::string(family) + suffix] = std::string(family) == "Centri_X" && std::string(suffix) == "_tele" ? "9" : "1";
    stats["Raggiungi_Il_Livello_X"] = "4";
    stats["CompletaTurorial"] = "1";
    // Scenario02 stands before Scenario01, so a reader or writer that sorted the ids would change
    // the text and fail the comparison.
    stats["Vinto_X_Sfide_Scenario_Y"] = R"({"Scenario02":"3","Scenario01":"1"})";
    stats["Vinto_X_Sfide_con_Z_Scarto"] = R"({"5":"2"})";
    stats["Vinto_X_Sfide_con_Z_Scarto_iron"] = "{}";
    stats["Vinto_X_Sfide_con_Z_Scarto_acog"] = R"({"10":"1","2":"4"})";
    stats["Vinto_X_Sfide_con_Z_Scarto_tele"] = "{}";

    // The counts agree with each other: 3 wins, 1 draw and 1 loss make 5 matches, split 4 and 1
    // over the two sceneries.
    const std::string victories =
        R"({"match":"5","win":"3","draw":"1","lose":"1","categories":[{"id":"Iron","match":"5","win":"3","draw":"1","lose":"1"},)"
        R"({"id":"Acog","match":"0","win":"0","draw":"0","lose":"0"},{"id":"Tele","match":"0","win":"0","draw":"0","lose":"0"}],)"
        R"("sceneries":[{"id":"Scenario02","match":"4","win":"3","draw":"1","lose":"0"},{"id":"Scenario01","match":"1","win":"0","draw":"0","lose":"1"}],)"
        R"("weapons":[{"id":"Weap01_Iron","match":"5","win":"3","draw":"1","lose":"1"}]})";

    return {
        {"profileImageUrl", "http://127.0.0.1/pictures/ada.png"},
        {"playerweapon", weapons.dump()},
        {"achievement", R"([{"id":"Ach029","state":"1"},{"id":"Ach001","state":"0"},{"id":"Ach002","state":"2"}])"},
        {"AchievementStats", stats.dump()},
        {"EquippedWeapon", "Weap01_Iron"},
        {"Victories", victories},
        {"PlayerName", "Ada"},
    };
}
}

TEST_F(PlayerDataService, ASeededAccountRoundTripsThroughTheReadersAndWriters)
{
    LoginGuest("playerdata-roundtrip");
    const std::map<std::string, std::string> seeded = SeededAccount();
    const std::map<std::string, int32_t> statistics = {{"level", 4}, {"xpPoint", 35}, {"matchPlayed", 5}, {"matchWon", 3}, {"targhetHit", 40},
                                                       {"perfectHit", 2}, {"totalShoot", 60}, {"globalChartPoint", 1200}};
    ASSERT_TRUE(Seed(seeded, statistics));
    // Beside the written keys, ones the download recognises and skips.
    ASSERT_TRUE(Seed({{"LastUnlockedAchievements", R"([{"id":"Ach001"},{"id":"Ach029"}])"}, {"TournamentStats", R"({"currentStat":"4"})"}}, {}));

    ASSERT_EQ(Load(), "ok");
    const ksPlayFabPlayerData& data = PlayerData();
    ASSERT_EQ(data.playerWeapons().weaponCount(), 1);
    EXPECT_EQ(data.playerWeapons().GetWeapon(0)->zoomStep(), 3);
    EXPECT_EQ(data.equippedWeapon().weaponId(), "Weap01_Iron");
    EXPECT_EQ(data.achievements().GetAchievement("Ach002")->state(), AchievementState::Collected);
    EXPECT_EQ(data.achievementStats().GetCenters(GameCategory::Tele), 9);
    // The _acog object is searched by number: key "2" holds 4, although "10" is stored ahead of
    // it.
    EXPECT_EQ(data.achievementStats().GetHandicapWins(GameCategory::Acog, 2), 4);
    EXPECT_EQ(data.victories().GetWinForScenery("Scenario02"), 3);
    EXPECT_EQ(data.lastUnlockedAchievements().achievementCount(), 2);
    // The stored currentStat is 4, so the 0 shows that the key was passed over.
    EXPECT_EQ(data.tournamentStats().currentStat(), 0);
    EXPECT_EQ(Statistics().level(), 4);
    EXPECT_EQ(Statistics().targetHit(), 40);
    EXPECT_EQ(Statistics().globalChartPoints(), 1200);

    // Every written key comes back as the text that was stored; the weapon's stat ids are
    // derived again from its steps and the catalogue.
    EXPECT_EQ(data.SerializeData(), seeded);
    EXPECT_EQ(Statistics().SerializeData(), statistics);

    // Written back through the mirror's own save and downloaded again, nothing moves.
    PlayerData().victories().AddWin(GameCategory::Iron, "Scenario03", "Weap01_Iron");
    int saved = 0;
    PlayerData().onSavedEvent().Subscribe([&] { ++saved; });
    std::string outcome;
    PlayerData().Save([&] { outcome = "ok"; }, [&](const BackendError*) { outcome = "fail"; });
    WaitFrames(m_Engine, [&] { return !outcome.empty(); });
    ASSERT_EQ(outcome, "ok");
    EXPECT_EQ(saved, 1);
    // Taken before the mirror is cleared, so the reloaded data is compared with what was saved and
    // not with itself.
    const std::map<std::string, std::string> written = PlayerData().SerializeData();
    // With the mirror emptied, equal values afterwards can only have come from the download.
    PlayerData().ClearData();
    ASSERT_EQ(Load(), "ok");
    EXPECT_EQ(PlayerData().SerializeData(), written);
    // The seed has no Scenario03: AddWin made the entry, and a win counts as a match played.
    EXPECT_EQ(PlayerData().victories().GetMatchForScenery("Scenario03"), 1);

    int statisticsSaved = 0;
    Statistics().onSavedEvent().Subscribe([&] { ++statisticsSaved; });
    outcome.clear();
    // The callbacks append instead of assigning, so a second answer would leave "okok" and be
    // noticed.
    Statistics().Save([&] { outcome += "ok"; }, [&](const BackendError*) { outcome += "fail"; });
    WaitFrames(m_Engine, [&] { return !outcome.empty(); });
    // Five more frames give a late duplicate answer the chance to arrive before the checks.
    m_Engine.RunFrames(5, 1.0f / 60.0f);
    EXPECT_EQ(outcome, "ok") << "one save, one answer";
    EXPECT_EQ(statisticsSaved, 1);
}

TEST_F(PlayerDataService, AStoredValueThatCannotBeReadFailsTheLoad)
{
    LoginGuest("playerdata-bad-value");
    // The Victories text breaks off after its first colon, so it is not valid JSON, while the
    // other two values can be read.
    ASSERT_TRUE(Seed({{"PlayerName", "Ada"}, {"Victories", "{\"match\":"}, {"profileImageUrl", "http://127.0.0.1/p.png"}}, {}));
    const std::string outcome = Load();
    // rfind from position 0 can match only at the start, which makes this a prefix check and
    // leaves the rest of the message open.
    EXPECT_EQ(outcome.rfind("fail player data: \"Victories\"", 0), 0u) << outcome;
    EXPECT_EQ(PlayerData().playerName().playerName(), "Ada") << "read before the bad key";
    // The unreadable value leaves the victories at zero.
    EXPECT_EQ(PlayerData().victories().match(), 0);
}
