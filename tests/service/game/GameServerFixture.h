/*
 * Runs the service with the game's cloud functions over a small set of title data, so that tests
 * can play, buy and win with known results. Configure writes the data files into the test's own
 * directory before the service is built, and RegisterFunctions then ties the rules to the test's
 * clock and scripted draws. Test bodies log a player in, call functions by name and read the
 * player's state back over HTTP. Execute underlies both Result, which expects success, and Fails,
 * which reports a refusal; Snapshot lets a test compare the state before and after a call.
 */
#pragma once
#include "service/ServiceFixture.h"
#include "service/game/GameFunctions.h"

#include "game/core/zip/ZipUtils.h"

#include <deque>
#include <fstream>
#include "BuildConfig.h"

// The local service with the game's server rules over a small title data of its own, a
// clock the test sets and random draws the test scripts (0 once the script is used up).
class GameServerFixture : public ServiceFixture
{
protected:
    using json = nlohmann::json;

    // In milliseconds, as is every time derived from it.
    static constexpr int64_t kDay = 24 * 3600 * 1000;
    // Comes to 1,728,036,000,000 ms. Ten hours into a UTC day, a test can move the clock on by
    // almost 14 hours before the date changes.
    static constexpr int64_t kStart = 20000 * kDay + 10 * 3600 * 1000; // 10:00 UTC

    // Title-data documents by key; tests may change them before the service starts.
    static json TitleDocuments()
    {
        // The target set's name is derived from the id: Scenario01 points to TargetSet_Scenario01,
        // which has to match the key of a document at the end of the list.
        auto range = [](const char* i_Id, const char* i_Category, const char* i_Bet, const char* i_Prize, const char* i_Level, const char* i_Training) {
            return json{{"id", i_Id}, {"weaponscat", i_Category}, {"bet", i_Bet}, {"prize", i_Prize}, {"win_xp", "50"}, {"lose_xp", "10"},
                        {"pareggio_xp", "20"}, {"level", i_Level}, {"training", i_Training}, {"targetset", std::string("TargetSet_") + i_Id}};
        };
        // P1 and P3 are ids of rows in the WeaponPrecision document below, so a change of those
        // ids has to be made in both places.
        auto weapon = [](const char* i_Id, const char* i_Category, const char* i_Rarity, const char* i_Maintenance, const char* i_Coins, const char* i_Bucks,
                         const char* i_Basic) {
            return json{{"id", i_Id}, {"category", i_Category}, {"rarity", i_Rarity}, {"maintenance", i_Maintenance}, {"coinsfullrecharge", i_Coins},
                        {"bucksfullrecharge", i_Bucks}, {"basicweapon", i_Basic}, {"precisionmin", "P1"}, {"precisionmax", "P3"},
                        {"precisiontotstep", "2"}, {"timetotstep", "0"}};
        };
        // Each pair starts with a string, so the JSON library reads the whole list as one object
        // keyed by document name. Tests assert values from here: a new account's Weap01_Iron has
        // the maintenance of 10 given below, and its achievements come in the order of the
        // Achievements rows.
        return {
            {"Scenario", json::array({range("Scenario01", "iron", "100", "200", "1", "0"), range("Scenario02", "acog", "300", "600", "5", "0"),
                                      range("ScenarioTrainIron", "iron", "0", "0", "1", "1"), range("ScenarioTutorial", "iron", "0", "0", "0", "0")})},
            {"Weapons", json::array({weapon("Weap01_Iron", "iron", "Rar01", "10", "50", "0", "0"), weapon("Weap02_Iron", "iron", "Rar01", "8", "80", "1", "0"),
                                     weapon("Weap01_Acog", "acog", "Rar02", "6", "0", "2", "0"), weapon("Weap00_Basic", "iron", "Rar01", "0", "0", "0", "1")})},
            {"WeaponPrecision", json::array({{{"id", "P1"}}, {{"id", "P2"}}, {{"id", "P3"}}})},
            {"Crate", json::array({{{"id", "Crate01"}, {"coins", "100"}, {"bucks", "0"}, {"raritychance", "70;60-30;40"}, {"chanceweapon", "50"},
                                    {"chanceupgrade", "30"}, {"chancerecharge", "20"}, {"chancefullrecharge", "0"}},
                                   {{"id", "CrateGold"}, {"coins", "0"}, {"bucks", "10"}, {"raritychance", "0;0-100;100"}, {"chanceweapon", "100"}}})},
            {"Ads", json::array({{{"id", "Ads_Scenario"}, {"sequence", "2"}, {"frequency", "600"}, {"reward", "25"}},
                                 {{"id", "Ads_Winner"}, {"sequence", "3"}, {"frequency", "600"}, {"reward", "10"}},
                                 {{"id", "Ads_FreeCoins"}, {"sequence", "2"}, {"frequency", "3600"}, {"reward", "40"}}})},
            {"DailyBonus", json::array({{{"id", "B1"}, {"type", "Coins"}, {"quantity", "100"}}, {{"id", "B2"}, {"type", "Bucks"}, {"quantity", "2"}},
                                        {{"id", "B3"}, {"type", "Crate"}, {"crateid", "Crate01"}}, {{"id", "B4"}, {"type", "Respin"}}})},
            {"DailyBonus_extra", json::array({{{"numerospin", "2"}, {"bonus01_id", "B1"}, {"bonus02_id", "B2"}}})},
            {"FreeCoins", json::array({{{"quantity", "150"}, {"time", "7200"}}})},
            {"CreditShop2", json::array({{{"id", "C1"}, {"quantity", "1000"}, {"currency_type", "Coins"}, {"pricevalue", "5"}},
                                         {{"id", "K1"}, {"quantity", "10"}, {"currency_type", "Bucks"}, {"pricevalue", "1"}}})},
            {"Achievements", json::array({{{"id", "Ach001"}, {"category", "Vinto_X_Sfide"}, {"weaponcat", "all"}, {"quantity", "1"},
                                           {"rewardcoins", "100"}, {"rewardbucks", "1"}},
                                          {{"id", "Ach002"}, {"category", "Sblocca_X_Armi"}, {"weaponcat", "all"}, {"quantity", "1"}, {"rewardcoins", "10"}},
                                          {{"id", "Ach029"}, {"category", "CompletaTurorial"}, {"quantity", "1"}}})},
            {"PlayerLevel", json::array({{{"level", "2"}, {"xp", "100"}, {"coins", "50"}, {"bucks", "1"}},
                                         {{"level", "3"}, {"xp", "200"}, {"coins", "100"}, {"bucks", "2"}}})},
            {"ClientVersion", {{"android", "1.2.0"}, {"ios", "1.3"}}},
            {"Target", json::array({{{"id", "T1"}, {"zone1color", "FF0000"}, {"zone1point", "10"}, {"zone2color", "00FF00"}, {"zone2point", "5"}},
                                    {{"id", "T2"}, {"decimalpoints", "1"}, {"zone1color", "FF0000"}, {"zone1point", "10"}}})},
            // Two rounds on Scenario01 (a best of 10 each), one on Scenario02 (10.99 with decimals).
            {"TargetSet_Scenario01", {{"targets", json::array({Placement("T1", 25), Placement("T1", 50)})}}},
            {"TargetSet_Scenario02", {{"targets", json::array({Placement("T2", 80)})}}},
        };
    }

    // One target of a target set. Only the target and its z differ between placements:
    // Placement("T1", 25) stands at x 0, y 1.5, z 25, at normal scale.
    static json Placement(const char* i_Target, int i_Distance)
    {
        return {{"targetid", i_Target}, {"x", "0"}, {"y", "1.5"}, {"z", std::to_string(i_Distance)}, {"scalex", "1"}, {"scaley", "1"}, {"scalez", "1"}};
    }

    // Seed replays the service loads at start; none unless a test says so.
    virtual json SeedReplays() { return nullptr; }

    // SetUp calls this once, after m_Dir is made and before the first service is built, so the
    // files are in place when the service starts.
    void Configure(BackendService::Config& io_Config) override
    {
        const std::filesystem::path data = m_Dir / "data";
        std::filesystem::create_directories(data / "Service");
        std::filesystem::create_directories(data / "PlayFab" / "TitleData");
        // The content file is the project's own, not a test version; this overload of copy_file
        // throws if it is absent.
        std::filesystem::copy_file(std::filesystem::path(KS_DATA_DIR) / "Service" / "ServiceContent.json", data / "Service" / "ServiceContent.json");
        // Title data maps each key to the document's text, so each document is dumped to a string
        // first and the whole object is dumped again when written.
        json titleData = json::object();
        // Kept in a named variable because items() only refers to its object; called on the
        // temporary, it would leave the loop reading a destroyed value.
        const json documents = TitleDocuments();
        for (const auto& [key, document] : documents.items())
            titleData[key] = document.dump();
        // Both the service's own copy and the client's file, wherever the service reads it.
        for (const auto& path : {data / "Service" / "TitleData.json", data / "PlayFab" / "TitleData" / "TitleData-Live.json"})
            std::ofstream(path) << titleData.dump();
        // A null answer writes no seed file at all.
        if (json seeds = SeedReplays(); !seeds.is_null())
            std::ofstream(data / "Service" / "SeedReplays.json") << seeds.dump();
        io_Config.dataDir = data.string();
        // Replaces the true that SetUp has just stored. m_ClientWrites is read only here, so a
        // derived fixture sets it in its constructor; a change in a test body comes too late, even
        // for RestartService, which reuses m_Config.
        io_Config.allowClientEconomyWrites = m_ClientWrites;
    }

    // StartService calls this for each service it builds, before starting it, so a restarted
    // service gets the same functions, clock and remaining draws.
    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        auto environment = std::make_shared<GameEnvironment>();
        // The lambdas read the fixture's members at each call, so a test can move m_Now or refill
        // m_Draws while the service runs. They hold a bare this, which stays valid because
        // TearDown destroys the service before the fixture goes.
        environment->now = [this] { return m_Now; };
        // The argument is ignored and a scripted value is returned as it stands, so a test has to
        // script values that suit each draw. With {10, 70, 0} the calls get 10, 70, 0, and then 0
        // from there on.
        environment->random = [this](uint64_t) -> uint64_t {
            if (m_Draws.empty())
                return 0;
            const uint64_t value = m_Draws.front();
            m_Draws.pop_front();
            return value;
        };
        RegisterGameServerFunctions(o_Registry, environment);
        // The test's own way to set a player's statistics while clients may not.
        o_Registry.Register("Test_SetStatistics", [](CloudContext& i_Context, const json& i_Parameters) {
            // One statistic for each member: {"level": 5} stores 5 as the level of the calling
            // player, whose id comes from the context and not from the parameters.
            for (const auto& [name, value] : i_Parameters.items())
                i_Context.store.SetStatistic(i_Context.playFabId, name, value.get<int64_t>());
            return json::object();
        });
    }

    // The whole cloud-function answer data (FunctionResult, or Error for a refused call).
    json Execute(const std::string& i_Name, const json& i_Parameters, const std::string& i_Ticket)
    {
        json answer = Call("ExecuteCloudScript", {{"FunctionName", i_Name}, {"FunctionParameter", i_Parameters}}, i_Ticket);
        // A script that refuses still answers 200 and carries its Error inside the data, so this
        // expectation holds for refused calls too. Calls turned away before the script runs, such
        // as those without a ticket, are checked with ErrorOf instead.
        EXPECT_EQ(answer["code"], 200) << i_Name << ": " << answer.dump();
        return answer["data"];
    }

    // The function's own answer, which may itself be a "FAIL" or a code other than "0"; only a
    // script error fails the test here.
    json Result(const std::string& i_Name, const json& i_Parameters, const std::string& i_Ticket)
    {
        json data = Execute(i_Name, i_Parameters, i_Ticket);
        EXPECT_FALSE(data.contains("Error")) << i_Name << ": " << data.dump();
        return data["FunctionResult"];
    }

    // True when the call was refused with a script error.
    bool Fails(const std::string& i_Name, const json& i_Parameters, const std::string& i_Ticket)
    {
        json data = Execute(i_Name, i_Parameters, i_Ticket);
        // Both conditions count: an error beside a result is not a clean refusal. A FunctionResult
        // that is absent reads as null here, because data is not const.
        return data.contains("Error") && data["FunctionResult"].is_null();
    }

    // A player whose account CheckUser has set up.
    Session NewPlayer(const std::string& i_Id)
    {
        Session s = Login(i_Id);
        EXPECT_EQ(Result("CheckUser", nullptr, s.ticket), "CHECK_COMPLETED");
        return s;
    }

    // The code is the currency's key in the inventory, "01" or "02" in these tests. A code the
    // inventory lacks reads as null, and the conversion to a number then throws.
    int64_t Balance(const Session& i_Session, const char* i_Code)
    {
        return Ok("GetUserInventory", json::object(), i_Session.ticket)["VirtualCurrency"][i_Code].get<int64_t>();
    }

    // Entries by key, each an object whose Value is a string.
    json Data(const Session& i_Session) { return Ok("GetUserData", json::object(), i_Session.ticket)["Data"]; }

    // A stored value's JSON document.
    json Stored(const Session& i_Session, const std::string& i_Key)
    {
        // Value holds JSON as text, hence the second parse. A key that is absent gives null. Plain
        // values such as EquippedWeapon are not JSON and would make the parse throw; read those
        // through Data.
        json data = Data(i_Session);
        return data.contains(i_Key) ? json::parse(data[i_Key]["Value"].get<std::string>()) : json();
    }

    int64_t Statistic(const Session& i_Session, const std::string& i_Name)
    {
        const json statistics = Ok("GetPlayerStatistics", json::object(), i_Session.ticket)["Statistics"];
        for (const json& entry : statistics)
            if (entry["StatisticName"] == i_Name)
                return entry["Value"].get<int64_t>();
        // Tells a statistic that was never stored from one that is stored as 0.
        return -1;
    }

    // Everything a call could change, to check that a refused call changed nothing.
    json Snapshot(const Session& i_Session)
    {
        json inventory = Ok("GetUserInventory", json::object(), i_Session.ticket);
        json data = Data(i_Session);
        // The time of writing is dropped, so two snapshots are equal when all the values are.
        for (auto& [key, entry] : data.items())
            entry.erase("LastUpdated");
        return {{"currencies", inventory["VirtualCurrency"]}, {"data", data},
                {"statistics", Ok("GetPlayerStatistics", json::object(), i_Session.ticket)["Statistics"]}};
    }

    // The transport form of a replay text whose turns end with these scores.
    static std::string ReplayFile(const std::vector<double>& i_TurnScores)
    {
        // The weapon and its upgrade steps, carried as JSON text in the value of each turn's first
        // point.
        const char* kSteps = R"({"weaponId":"Weap01_Iron","precisionStep":"0","rangeStep":"0","zoomStep":"0","reliabilityStep":"0","timeStep":"0"})";
        json turns = json::array();
        // Each score makes a turn of two points: a type 2 point at time 10 with the weapon, then a
        // type 4 point at time 8 with the score. The time falls because a replay's clock runs
        // down. {9, 8} gives two turns, 17 in all.
        for (size_t i = 0; i < i_TurnScores.size(); ++i)
            turns.push_back(json::array({{{"id", "0"}, {"type", "2"}, {"x", "0.00"}, {"y", "0.00"}, {"z", "0.00"}, {"value", kSteps}, {"wind", "0.000"},
                                          {"score", 0}, {"time", 10}},
                                         {{"id", "12"}, {"type", "4"}, {"x", "0.00"}, {"y", "0.00"}, {"z", "0.00"}, {"value", "{}"}, {"wind", "0.000"},
                                          {"score", i_TurnScores[i]}, {"time", 8}}}));
        return ZipUtils::Zip(json{{"ticks", turns}}.dump());
    }

    // A seed replay with its owner. The level is used for both the replay and the owner, and the
    // owner's other figures are fixed. The owner's id is what selectOpponent returns as opponentId
    // when this replay is drawn.
    static json Seed(const std::string& i_Scenery, int i_Level, const std::string& i_Owner, const std::vector<double>& i_Scores)
    {
        return {{"scenery", i_Scenery}, {"level", i_Level}, {"file", ReplayFile(i_Scores)},
                {"owner", {{"id", i_Owner}, {"displayName", "Bot " + i_Owner}, {"level", i_Level}, {"matchPlayed", 40}, {"matchWon", 21},
                           {"perfectHit", 12}, {"targetHit", 150}, {"totalShot", 200}, {"xpPoints", 30}, {"profileImageUrl", ""}}}};
    }

    // Whether clients may write their currencies, statistics and server-owned data (as the
    // service's tests seed players); a cheating client meets a service that refuses them.
    bool m_ClientWrites = true;
    // The service's time stands still until a test changes this.
    int64_t m_Now = kStart;
    // Taken from the front. Draws a call leaves over go to the next call, so tests assign a whole
    // new list before each call that they script.
    std::deque<uint64_t> m_Draws;
};
