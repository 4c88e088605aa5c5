// A client of our own that plays as a cheat would, over the web API of a service that lets
// clients write nothing the server owns: every attempt is refused and changes nothing.
#include "GameServerFixture.h"

#include "game/backend/results/ksMatchPlayedResult.h"
#include "base/Digest.h"

namespace
{
class CheatingClientTest : public GameServerFixture
{
protected:
    CheatingClientTest() { m_ClientWrites = false; }

    // Scenario01: two rounds, SEED-A scored 9 and 8. Scenario02 (acog, level 5): one round,
    // SEED-C scored 7.
    json SeedReplays() override
    {
        return {{"replays", json::array({Seed("Scenario01", 1, "SEED-A", {9, 8}), Seed("Scenario02", 5, "SEED-C", {7})})}};
    }

    json Pick(const Session& i_Session, const char* i_Scenery = "Scenario01")
    {
        return Result("selectOpponent", {{"scenary", i_Scenery}, {"level", 1}}, i_Session.ticket);
    }

    json Enter(const Session& i_Session, const char* i_Scenery = "Scenario01", const char* i_Weapon = "Weap01_Iron")
    {
        return Result("EnterScenery", {{"sceneryId", i_Scenery}, {"equippedWeaponId", i_Weapon}, {"adWatched", "0"}}, i_Session.ticket);
    }

    static json Report(const char* i_Score, const char* i_Shots = "2", const char* i_Hits = "2", const char* i_Perfect = "0",
                       const char* i_Scenery = "Scenario01", const char* i_Weapon = "Weap01_Iron")
    {
        return {{"sceneryId", i_Scenery}, {"weaponId", i_Weapon}, {"result", "won"}, {"playerScore", i_Score}, {"opponentScore", "0"},
                {"shots", i_Shots}, {"perfectHit", i_Perfect}, {"targetHit", i_Hits}, {"adWatched", "0"}, {"isTraining", "false"},
                {"matchLeft", "false"}};
    }

    void SetLevel(const Session& i_Session, int i_Level) { Result("Test_SetStatistics", {{"level", i_Level}}, i_Session.ticket); }

    static json Upload(const std::string& i_File, const char* i_Score, const char* i_Scenery = "Scenario01")
    {
        return {{"scenary", i_Scenery}, {"level", 1}, {"score", i_Score}, {"fileString", i_File}, {"sha1", Digest::Sha1Hex(i_File)}, {"platform", "android"}};
    }

    // A replay whose turns are given key point by key point: {tick, type, time, score}.
    struct Point
    {
        int tick;
        const char* type;
        double time;
        double score;
    };
    static std::string ReplayOf(const std::vector<std::vector<Point>>& i_Turns)
    {
        const char* kSteps = R"({"weaponId":"Weap01_Iron","precisionStep":"0","rangeStep":"0","zoomStep":"0","reliabilityStep":"0","timeStep":"0"})";
        json turns = json::array();
        for (const std::vector<Point>& turn : i_Turns)
        {
            json points = json::array();
            for (const Point& p : turn)
                points.push_back({{"id", std::to_string(p.tick)}, {"type", p.type}, {"x", "0.00"}, {"y", "0.00"}, {"z", "0.00"},
                                  {"value", std::string(p.type) == "2" ? kSteps : "{}"}, {"wind", "0.000"}, {"score", p.score}, {"time", p.time}});
            turns.push_back(points);
        }
        return ZipUtils::Zip(json{{"ticks", turns}}.dump());
    }
};
}

TEST_F(CheatingClientTest, UpdateUserDataRefusesEveryKeyTheServerOwnsAndChangesNothing)
{
    const Session s = NewPlayer("p");
    const json before = Snapshot(s);
    const char* owned[] = {"profileImageUrl", "playerweapon", "achievement", "AchievementStats", "LastUnlockedAchievements", "TournamentStats",
                           "PlayerAdditionalData", "PlayerCratesData", "EquippedWeapon", "Victories", "PlayerName", "PremiumTournamentData"};
    for (const char* key : owned)
    {
        // Written alone, beside a key of the client's own, and removed.
        for (const json& request : {json{{"Data", {{key, "[]"}}}}, json{{"Data", {{"notes", "x"}, {key, "{}"}}}}, json{{"KeysToRemove", {key}}}})
        {
            const json answer = Call("UpdateUserData", request, s.ticket);
            EXPECT_EQ(answer["errorCode"], 1083) << request.dump();
            EXPECT_NE(answer.value("errorMessage", "").find(key), std::string::npos) << answer.dump();
        }
    }
    EXPECT_EQ(Snapshot(s), before);

    // Every key a few weeks of play leave behind is among them.
    Pick(s);
    Enter(s);
    Result("MatchPlayed", Report("18"), s.ticket);
    m_Draws = {10, 0, 0};
    Result("PurchaseCrate", {{"crateId", "Crate01"}}, s.ticket);
    Result("UpdatePlayerInfo", {{"playerName", "Marksman"}, {"profileImageUrl", ""}}, s.ticket);
    const json data = Data(s);
    for (const auto& [key, entry] : data.items())
        EXPECT_NE(std::find(std::begin(owned), std::end(owned), key), std::end(owned)) << key << " is written by the server and not refused";

    // A key of the client's own is still written.
    EXPECT_EQ(Ok("UpdateUserData", {{"Data", {{"notes", "x"}}}}, s.ticket).contains("DataVersion"), true);
    EXPECT_EQ(Data(s)["notes"]["Value"], "x");
}

TEST_F(CheatingClientTest, AWeaponWonFromACrateIsEquippedOnTheDeviceEntersItsRangeAndIsPaid)
{
    const Session s = NewPlayer("p");
    m_Draws = {10, 70, 0}; // a new weapon of rarity Rar02: Weap01_Acog
    ASSERT_EQ(Result("PurchaseCrate", {{"crateId", "Crate01"}}, s.ticket)["weapon_id"], "Weap01_Acog");
    SetLevel(s, 5);
    const int64_t coins = Balance(s, "01");

    // A weapon of another sight, or one not owned, does not enter.
    Pick(s, "Scenario02");
    EXPECT_EQ(Enter(s, "Scenario02", "Weap01_Iron")["code"], "1");
    EXPECT_EQ(Enter(s, "Scenario02", "Weap02_Iron")["code"], "1");
    EXPECT_EQ(Balance(s, "01"), coins);

    // The server's record still equips the starting weapon; the device's choice plays.
    ASSERT_EQ(Data(s)["EquippedWeapon"]["Value"], "Weap01_Iron");
    EXPECT_EQ(Enter(s, "Scenario02", "Weap01_Acog"), json({{"code", "0"}, {"entryFee", "300"}}));
    const json answer = Result("MatchPlayed", Report("9.5", "1", "1", "1", "Scenario02", "Weap01_Acog"), s.ticket);
    const std::optional<ksMatchPlayedResult> result = ksMatchPlayedResult::Build(&answer);
    ASSERT_TRUE(result) << answer.dump();
    EXPECT_EQ(result->rewardCoins(), 600);
    EXPECT_EQ(result->equippedWeapon(), "Weap01_Acog");
    EXPECT_EQ(result->weaponMaintenance(), 5); // worn by the match
    // Past the level table every point of experience is a level, each with a spin of the wheel.
    int64_t spun = 0;
    for (const json& spin : answer.value("spinResult", json::array()))
        if (spin["type"] == "Coins")
            spun += std::stoll(spin["currency"].get<std::string>());
    EXPECT_EQ(Balance(s, "01"), coins - 300 + 600 + result->levelUpRewardCoins() + spun);
    EXPECT_EQ(Data(s)["EquippedWeapon"]["Value"], "Weap01_Acog");
    const json weapons = Stored(s, "playerweapon")["playerweapon"];
    EXPECT_EQ(weapons[1]["weaponId"], "Weap01_Acog");
    EXPECT_EQ(weapons[1]["maintenance"], "5");
    EXPECT_EQ(weapons[0]["maintenance"], "10") << "the weapon that did not play is not worn";
    EXPECT_EQ(Stored(s, "Victories")["weapons"][0]["id"], "Weap01_Acog");

    // Worn out, it enters no more until repaired.
    const Session worn = NewPlayer("worn");
    m_Draws = {10, 70, 0};
    Result("PurchaseCrate", {{"crateId", "Crate01"}}, worn.ticket);
    SetLevel(worn, 5);
    for (int i = 0; i < 6; ++i)
    {
        Pick(worn, "Scenario02");
        ASSERT_EQ(Enter(worn, "Scenario02", "Weap01_Acog")["code"], "0") << i;
        Result("MatchPlayed", Report("1", "1", "1", "0", "Scenario02", "Weap01_Acog"), worn.ticket);
    }
    Pick(worn, "Scenario02");
    EXPECT_EQ(Enter(worn, "Scenario02", "Weap01_Acog")["code"], "1");
}

TEST_F(CheatingClientTest, AnEntryNeedsTheServersOpponentAndAResendTakesOneFee)
{
    const Session s = NewPlayer("p");
    // No opponent chosen, or one chosen for another range: no match, no fee.
    EXPECT_EQ(Enter(s)["code"], "1");
    SetLevel(s, 5);
    Pick(s, "Scenario02");
    EXPECT_EQ(Enter(s)["code"], "1");
    SetLevel(s, 1);
    EXPECT_EQ(Balance(s, "01"), 500);
    EXPECT_TRUE(Fails("MatchPlayed", Report("18"), s.ticket)) << "nothing was opened";

    Pick(s);
    const json first = Enter(s);
    EXPECT_EQ(first["code"], "0");
    // The failure dialog's retry: the same answer and no second fee; another weapon is no resend.
    EXPECT_EQ(Enter(s), first);
    EXPECT_EQ(Enter(s, "Scenario01", "Weap00_Basic")["code"], "1");
    EXPECT_EQ(Balance(s, "01"), 400);

    // The match is counted; its opponent is used up, so the next entry needs a new pick.
    Result("MatchPlayed", Report("18"), s.ticket);
    const int64_t coins = Balance(s, "01");
    EXPECT_EQ(Enter(s)["code"], "1");
    EXPECT_EQ(Balance(s, "01"), coins);
    Pick(s);
    EXPECT_EQ(Enter(s)["code"], "0");
    EXPECT_EQ(Balance(s, "01"), coins - 100);
}

TEST_F(CheatingClientTest, MatchPlayedBelievesOnlyWhatTheRangeAndTheServersOpponentAllow)
{
    const Session s = NewPlayer("p");
    Pick(s); // SEED-A: 17
    Enter(s);
    const json before = Snapshot(s);
    struct Case
    {
        const char* what;
        json report;
    };
    json otherRange = Report("18");
    otherRange["sceneryId"] = "Scenario02";
    const Case refused[] = {
        {"1,000 shots on two rounds", Report("9999", "1000", "1000", "1000")},
        {"three shots on two rounds", Report("18", "3", "2")},
        {"more than two hits of 10", Report("20.1")},
        {"a score without the hits for it", Report("10.1", "2", "1")},
        {"more perfect hits than hits", Report("18", "2", "1", "2")},
        {"another range than the one entered", otherRange},
    };
    for (const Case& c : refused)
        EXPECT_TRUE(Fails("MatchPlayed", c.report, s.ticket)) << c.what;
    EXPECT_EQ(Snapshot(s), before);

    // The opponent's claimed 0 is not believed: 0.1 loses to the replay's 17.
    json low = Report("0.1", "2", "1");
    low["matchId"] = "m-1";
    const json answer = Result("MatchPlayed", low, s.ticket);
    EXPECT_EQ(answer["rewardCoins"], "0");
    EXPECT_EQ(Stored(s, "Victories")["lose"], "1");
    EXPECT_EQ(Balance(s, "01"), 400);

    // No open match: a new match id is an error, never the last answer.
    const json after = Snapshot(s);
    json stray = Report("18");
    stray["matchId"] = "m-2";
    const json refusal = Execute("MatchPlayed", stray, s.ticket);
    EXPECT_TRUE(refusal.contains("Error") && refusal["FunctionResult"].is_null()) << refusal.dump();
    EXPECT_EQ(Snapshot(s), after);
    EXPECT_EQ(Result("MatchPlayed", low, s.ticket), answer) << "the counted match's own resend";
}

TEST_F(CheatingClientTest, WriteReplayRefusesAReplayTheRangeCannotGive)
{
    const Session s = NewPlayer("p");
    Pick(s);
    Enter(s);
    auto turn = [](double i_Score) { return std::vector<Point>{{0, "2", 10, 0}, {1, "0", 9.9, 0}, {2, "1", 9.5, 0}, {3, "4", 9.5, i_Score}}; };
    struct Case
    {
        const char* what;
        json upload;
    };
    const Case refused[] = {
        {"25,000 over two rounds", Upload(ReplayOf({turn(12500), turn(12500)}), "25000")},
        {"one round above its target's 10", Upload(ReplayOf({turn(10.5), turn(5)}), "15.5")},
        {"one round on a two-round range", Upload(ReplayOf({turn(9)}), "9")},
        {"three rounds on a two-round range", Upload(ReplayOf({turn(9), turn(9), turn(9)}), "27")},
        {"a total that is not the rounds' sum", Upload(ReplayOf({turn(9), turn(8)}), "18")},
        {"a score below a miss", Upload(ReplayOf({turn(-3), turn(8)}), "8")},
        {"a clock that runs up", Upload(ReplayOf({{{0, "2", 10, 0}, {1, "0", 11, 0}, {2, "4", 9, 9}}, turn(8)}), "17")},
        {"a clock below 0", Upload(ReplayOf({{{0, "2", 10, 0}, {1, "3", -1, 0}}, turn(8)}), "8")},
    };
    for (const Case& c : refused)
        EXPECT_TRUE(Fails("WriteReplay", c.upload, s.ticket)) << c.what;
    // With a stored replay of the player's there would be two opponents of level 1 to draw from.
    const Session other = NewPlayer("other");
    m_Draws = {1};
    EXPECT_EQ(Pick(other)["opponentId"], "SEED-A") << "nothing of those was stored";

    // A miss (-1) counts 0; a timed-out round has no end; ticks out of order are read in order.
    const std::string good = ReplayOf({{{2, "1", 4, 0}, {0, "2", 10, 0}, {3, "4", 4, -1}}, {{0, "2", 10, 0}, {1, "3", 0, 0}}});
    EXPECT_EQ(Result("WriteReplay", Upload(good, "0"), s.ticket), json::object());
    m_Draws = {1};
    EXPECT_EQ(Pick(other)["opponentId"], s.playFabId);
}
