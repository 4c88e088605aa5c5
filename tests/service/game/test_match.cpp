/*
 * Follows a match through the service: an opponent's replay is selected, the range is entered for
 * a fee, a replay may be uploaded, and the result is reported and paid. The steps depend on each
 * other, because the selection fixes the score to beat, while both the upload and the report need
 * an open match. Random choices come from m_Draws, so a test sets it right before the call that
 * should use it. Further tests cover which replays are near enough to a player's level, how
 * repeated reports are answered and what an uploaded replay must look like.
 */
#include "GameServerFixture.h"

#include "game/backend/results/ksEnterSceneryResult.h"
#include "game/backend/results/ksMatchPlayedResult.h"
#include "game/backend/results/ksSelectOpponentResult.h"
#include "base/Digest.h"
#include "service/game/ReplayCheck.h"

namespace
{
class MatchTest : public GameServerFixture
{
protected:
    json SeedReplays() override
    {
        // A replay's total is the sum of its turns: SEED-A has 9 + 8 = 17, the score most tests
        // play against. SEED-B stands at level 8, too far from a level 1 player to be drawn for
        // him.
        return {{"replays", json::array({Seed("Scenario01", 1, "SEED-A", {9, 8}), Seed("Scenario01", 8, "SEED-B", {10, 10}),
                                         Seed("Scenario02", 5, "SEED-C", {7})})}};
    }

    // The menu's way into a match: an opponent chosen for the range (unless the test chose
    // one itself), then the entry.
    json Enter(const Session& i_Session, const std::string& i_Scenery = "Scenario01", const std::string& i_Weapon = "Weap01_Iron", const char* i_Ads = "0",
               bool i_Pick = true)
    {
        // The answer is ignored on purpose, so that a test can still see how EnterScenery itself
        // treats such a range.
        if (i_Pick) // refused for a range that has no opponents
            Execute("selectOpponent", {{"scenary", i_Scenery}, {"level", 1}}, i_Session.ticket);
        return Result("EnterScenery", {{"sceneryId", i_Scenery}, {"equippedWeaponId", i_Weapon}, {"adWatched", i_Ads}}, i_Session.ticket);
    }

    // Values go as text, which MatchPlayed insists on. The defaults are consistent with each
    // other: two shots, both on target, one of them perfect, on the range and with the weapon that
    // Enter uses by default.
    static json Report(const char* i_Result, const char* i_PlayerScore, const char* i_OpponentScore, const char* i_Ads = "0", const char* i_Left = "false")
    {
        return {{"sceneryId", "Scenario01"}, {"weaponId", "Weap01_Iron"}, {"result", i_Result}, {"playerScore", i_PlayerScore},
                {"opponentScore", i_OpponentScore}, {"shots", "2"}, {"perfectHit", "1"}, {"targetHit", "2"}, {"adWatched", i_Ads},
                {"isTraining", "false"}, {"matchLeft", i_Left}};
    }

    ksMatchPlayedResult Played(const Session& i_Session, const json& i_Report)
    {
        const json answer = Result("MatchPlayed", i_Report, i_Session.ticket);
        std::optional<ksMatchPlayedResult> result = ksMatchPlayedResult::Build(&answer);
        // Records the failure and hands back a default result, so the caller's own checks still
        // run and show what else is off.
        EXPECT_TRUE(result) << answer.dump();
        return result.value_or(ksMatchPlayedResult());
    }
};
}

TEST_F(MatchTest, SelectOpponentGivesAReplayOfTheRangeNearTheLevelAsTheClientReadsIt)
{
    const Session s = NewPlayer("p");
    // The level 1 player has only SEED-A within reach, so no draw needs to be fixed here.
    const json answer = Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}, {"platform", ""}}, s.ticket);
    const std::optional<ksSelectOpponentResult> result = ksSelectOpponentResult::Build(&answer);
    ASSERT_TRUE(result) << answer.dump().substr(0, 400);
    EXPECT_EQ(result->playFabId(), "SEED-A");
    EXPECT_EQ(result->displayName(), "Bot SEED-A");
    EXPECT_EQ(result->level(), 1);
    EXPECT_EQ(result->matchWon(), 21);
    ASSERT_TRUE(result->replay());
    EXPECT_EQ(result->replay()->turnCount(), 2);
    // The first 13 characters are the range, the level and their two slashes; the rest of the name
    // is left open.
    EXPECT_EQ(result->replayFileName()->substr(0, 13), "Scenario01/1/");

    // A player of level 7 meets the level-8 replay, whatever the draw and whatever level
    // the client names.
    Ok("UpdatePlayerStatistics", {{"Statistics", json::array({{{"StatisticName", "level"}, {"Value", 7}}})}}, s.ticket);
    // SEED-B is 1 level away and SEED-A 6, so SEED-B is the only candidate and a draw of 5 wraps
    // round to it.
    m_Draws = {5};
    const json near = Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, s.ticket);
    EXPECT_EQ(near["opponentId"], "SEED-B");
}

// Replays at levels around a player's on both sides, two at one level.
class OpponentWindowTest : public MatchTest
{
protected:
    json SeedReplays() override
    {
        json replays = json::array();
        // The order of this list is the age of the replays, which settles ties. L5a comes before
        // L5b, and L8 before L6, so a level 7 player, 1 away from both L8 and L6, gets L8 first.
        for (const auto& [level, owner] : std::vector<std::pair<int, const char*>>{{3, "L3"}, {5, "L5a"}, {8, "L8"}, {5, "L5b"}, {6, "L6"}, {2, "L2"}})
            replays.push_back(Seed("Scenario01", level, owner, {9, 8}));
        return {{"replays", replays}};
    }
};

TEST_F(OpponentWindowTest, TheDrawIsAmongTheNearestLevelsWithinTwoOfTheNearestClosestFirstThenOldest)
{
    const Session s = NewPlayer("p");
    struct Case
    {
        int level;
        std::vector<const char*> drawn; // by draws 0, 1, ...; the next draw wraps to the first
    };
    // The reach is the distance of the nearest replay plus two. For level 12 the nearest is L8 at
    // 4, so distances up to 6 count: L6 is in, while the level 5 replays at 7 are out. For level 5
    // the nearest distance is 0, so L3 at 2 is in and L8 and L2 at 3 are out.
    const Case cases[] = {
        {5, {"L5a", "L5b", "L6", "L3"}},
        {1, {"L2", "L3"}},
        {7, {"L8", "L6", "L5a", "L5b"}},
        {12, {"L8", "L6"}},
    };
    for (const Case& c : cases)
    {
        Ok("UpdatePlayerStatistics", {{"Statistics", json::array({{{"StatisticName", "level"}, {"Value", c.level}}})}}, s.ticket);
        // Runs one draw past the list, so the last pass shows the wrap: with four candidates, draw
        // 4 gives the first again.
        for (size_t draw = 0; draw <= c.drawn.size(); ++draw)
        {
            m_Draws = {draw};
            EXPECT_EQ(Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, s.ticket)["opponentId"], c.drawn[draw % c.drawn.size()])
                << "level " << c.level << ", draw " << draw;
        }
    }
}

TEST_F(MatchTest, SelectOpponentRefusesBadParametersAndAnswersNoReplayForAnEmptyRange)
{
    const Session s = NewPlayer("p");
    // An unknown range, a range without opponents, a level that is no number, missing values and a
    // range of the wrong type are all refused.
    for (const json& parameters : {json{{"scenary", "Nowhere"}, {"level", 1}}, json{{"scenary", "ScenarioTrainIron"}, {"level", 1}},
                                   json{{"scenary", "Scenario01"}, {"level", "x"}}, json{{"scenary", "Scenario01"}}, json{{"level", 1}},
                                   json{{"scenary", 5}, {"level", 1}}})
        EXPECT_TRUE(Fails("selectOpponent", parameters, s.ticket)) << parameters.dump();

    // The player's own replay is never the opponent.
    const Session owner = NewPlayer("owner");
    // An upload is accepted only while a match is open, so the owner enters one first.
    Enter(owner);
    const std::string file = ReplayFile({10, 10});
    ASSERT_EQ(Result("WriteReplay", {{"scenary", "Scenario01"}, {"level", 1}, {"score", "20"}, {"fileString", file}, {"sha1", Digest::Sha1Hex(file)}},
                     owner.ticket),
              json::object());
    // Several draws are tried because a single one could miss the own replay by chance of order.
    for (int i = 0; i < 4; ++i)
    {
        m_Draws = {static_cast<uint64_t>(i)};
        EXPECT_NE(Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, owner.ticket)["opponentId"], owner.playFabId);
    }
    // For another level 1 player both replays are at distance 0, so age decides: draw 0 gives the
    // older SEED-A and draw 1 the uploaded one. This also proves that the upload was there to be
    // drawn in the loop above.
    m_Draws = {0};
    EXPECT_EQ(Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, s.ticket)["opponentId"], "SEED-A");
    m_Draws = {1};
    EXPECT_EQ(Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, s.ticket)["opponentId"], owner.playFabId);
}

TEST_F(MatchTest, EnterSceneryChargesTheFeeWithTheCappedAdDiscount)
{
    struct Case
    {
        const char* scenery;
        const char* weapon;
        const char* ads;
        int code;
        int fee;
    };
    // Each ad takes 25 off the fee of 100, and two ads are the most that count, so 40 ads still
    // cost 50. Code 0 lets the player in, 1 means he does not meet the conditions, 2 that the
    // range cannot be entered this way. Both refusals name a fee of 0.
    const Case cases[] = {
        {"Scenario01", "Weap01_Iron", "0", 0, 100},
        {"Scenario01", "Weap01_Iron", "1", 0, 75},
        {"Scenario01", "Weap01_Iron", "2", 0, 50},
        {"Scenario01", "Weap01_Iron", "40", 0, 50}, // no more than one cycle of the ad rule
        {"Nowhere", "Weap01_Iron", "0", 2, 0},
        {"ScenarioTrainIron", "Weap01_Iron", "0", 2, 0},
        {"ScenarioTutorial", "Weap01_Iron", "0", 2, 0},
        {"Scenario02", "Weap01_Iron", "0", 1, 0},  // level 5 range
        {"Scenario01", "Weap02_Iron", "0", 1, 0},  // not owned
        {"Scenario01", "Weap01_Acog", "0", 1, 0},  // not owned, and not of the range's sight
    };
    int index = 0;
    for (const Case& c : cases)
    {
        // A new player per case, so that each balance starts at 500 and no match is left open by
        // the case before.
        const Session s = NewPlayer("p" + std::to_string(index++));
        const json answer = Enter(s, c.scenery, c.weapon, c.ads);
        const std::optional<ksEnterSceneryResult> result = ksEnterSceneryResult::Build(&answer);
        ASSERT_TRUE(result) << answer.dump();
        EXPECT_EQ(result->code(), c.code) << c.scenery << " " << c.weapon << " " << c.ads;
        EXPECT_EQ(result->entryFeePayed(), c.fee) << c.scenery << " " << c.ads;
        EXPECT_EQ(Balance(s, "01"), 500 - c.fee);
    }
}

TEST_F(MatchTest, EnterSceneryRefusesABrokenWeaponAShortBalanceAndBadParameters)
{
    const Session broke = NewPlayer("broke");
    // Leaves 50 coins, less than the fee of 100.
    Ok("SubtractUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 450}}, broke.ticket);
    EXPECT_EQ(Enter(broke)["code"], "1");
    EXPECT_EQ(Balance(broke, "01"), 50);

    const Session worn = NewPlayer("worn");
    json weapons = Stored(worn, "playerweapon");
    // Changes only the maintenance in the stored weapon and writes the rest back as it was, so the
    // wear is the sole reason for the refusal.
    weapons["playerweapon"][0]["maintenance"] = "0";
    Ok("UpdateUserData", {{"Data", {{"playerweapon", weapons.dump()}}}}, worn.ticket);
    EXPECT_EQ(Enter(worn)["code"], "1");
    EXPECT_EQ(Balance(worn, "01"), 500);

    // From here on the calls themselves fail, unlike the refusals above that answer with code 1. A
    // negative count, a number instead of text and missing values must not touch the player.
    const json before = Snapshot(worn);
    for (const json& parameters : {json{{"sceneryId", "Scenario01"}, {"equippedWeaponId", "Weap01_Iron"}, {"adWatched", "-1"}},
                                   json{{"sceneryId", "Scenario01"}, {"equippedWeaponId", "Weap01_Iron"}, {"adWatched", 1}},
                                   json{{"sceneryId", "Scenario01"}, {"equippedWeaponId", "Weap01_Iron"}}, json{{"equippedWeaponId", "Weap01_Iron"}, {"adWatched", "0"}}})
        EXPECT_TRUE(Fails("EnterScenery", parameters, worn.ticket)) << parameters.dump();
    EXPECT_EQ(Snapshot(worn), before);
}

TEST_F(MatchTest, AWonMatchPaysOnceAndAReportSentAgainGetsTheSameAnswer)
{
    const Session s = NewPlayer("p");
    Enter(s, "Scenario01", "Weap01_Iron", "0"); // SEED-A scored 17
    // The score of 18.5 beats SEED-A's 17, and the two ads belong to the reward, not to the fee,
    // which was paid in full with 0 ads.
    const json report = Report("won", "18.5", "17", "2");
    const json answer = Result("MatchPlayed", report, s.ticket);
    const std::optional<ksMatchPlayedResult> result = ksMatchPlayedResult::Build(&answer);
    ASSERT_TRUE(result) << answer.dump();
    EXPECT_EQ(result->rewardCoins(), 240); // 200 and two ads of 10 %
    EXPECT_EQ(result->xpGained(), 50);
    EXPECT_EQ(result->levelUp(), 0);
    EXPECT_EQ(result->level(), 1);
    EXPECT_EQ(result->weaponMaintenance(), 9);
    EXPECT_EQ(result->equippedWeapon(), "Weap01_Iron");
    EXPECT_EQ(result->matchPlayed(), 1);
    EXPECT_EQ(result->matchWon(), 1);
    EXPECT_EQ(result->perfectHit(), 1);
    EXPECT_EQ(result->targetHit(), 2);
    EXPECT_EQ(result->shots(), 2);
    ASSERT_EQ(result->unlockedAchievementCount(), 1);
    EXPECT_EQ(result->GetUnlockedAchievement(0), "Ach001");
    // Starting coins, less the entry fee, plus the reward: 640.
    EXPECT_EQ(Balance(s, "01"), 500 - 100 + 240);
    EXPECT_EQ(Statistic(s, "xpPoint"), 50);
    EXPECT_EQ(Statistic(s, "globalChartPoint"), 3);
    EXPECT_EQ(Stored(s, "Victories")["win"], "1");
    // The match is counted three ways, in total, by category and by range, with the counters as
    // text.
    EXPECT_EQ(Stored(s, "Victories")["categories"][0], json::parse(R"({"id":"Iron","match":"1","win":"1","draw":"0","lose":"0"})"));
    EXPECT_EQ(Stored(s, "Victories")["sceneries"][0]["id"], "Scenario01");
    EXPECT_EQ(Stored(s, "playerweapon")["playerweapon"][0]["maintenance"], "9");
    EXPECT_EQ(Stored(s, "AchievementStats")["Vinto_X_Sfide_iron"], "1");
    // This counter holds JSON text of its own instead of a plain number, so it is compared as a
    // string.
    EXPECT_EQ(Stored(s, "AchievementStats")["Vinto_X_Sfide_con_Z_Scarto"], R"({"1":"1"})");
    EXPECT_EQ(Stored(s, "PlayerAdditionalData")["wins"], "1");
    EXPECT_EQ(Stored(s, "achievement")[0]["state"], "1");

    const json snapshot = Snapshot(s);
    // The first report closed the match, yet the identical one gets the stored answer back. A
    // client that lost the answer can therefore ask again without being paid twice.
    EXPECT_EQ(Result("MatchPlayed", report, s.ticket), answer);
    EXPECT_EQ(Snapshot(s), snapshot);
    // Another report without a match is an error, not an answer to book.
    EXPECT_TRUE(Fails("MatchPlayed", Report("won", "19", "1"), s.ticket));
    EXPECT_EQ(Snapshot(s), snapshot);
}

TEST_F(MatchTest, AMatchIdIsCountedOnceEvenWhenItsResendDiffersOrANewMatchIsOpen)
{
    const Session s = NewPlayer("p");
    Enter(s, "Scenario01", "Weap01_Iron", "0"); // SEED-A scored 17
    json report = Report("won", "18.5", "17", "0");
    // The id is what recognises a resend here; without one, as in the test before, the report sent
    // again was identical.
    report["matchId"] = "m-1";
    const json answer = Result("MatchPlayed", report, s.ticket);
    EXPECT_EQ(ksMatchPlayedResult::Build(&answer)->rewardCoins(), 200);
    const json snapshot = Snapshot(s);

    // The answer was lost; the player watched an ad before the resend: same answer, no pay.
    json resend = report;
    // One more ad would have raised the reward from 200 to 220 if the report were booked anew.
    resend["adWatched"] = "1";
    EXPECT_EQ(Result("MatchPlayed", resend, s.ticket), answer);
    EXPECT_EQ(Snapshot(s), snapshot);

    // A new match is open: the old id still does not take its place.
    Enter(s, "Scenario01", "Weap01_Iron", "0");
    // Taken after the second entry, so it includes that fee and the open match; the old report
    // must leave both alone.
    const json opened = Snapshot(s);
    EXPECT_EQ(Result("MatchPlayed", report, s.ticket), answer);
    EXPECT_EQ(Snapshot(s), opened);
    json next = Report("won", "18.5", "17", "0");
    next["matchId"] = "m-2";
    // Only possible if the resend of m-1 did not use up the open match. The count of 2 also shows
    // that the resends were never counted.
    EXPECT_EQ(Played(s, next).matchPlayed(), 2);
}

TEST_F(MatchTest, TheServerJudgesTheOutcomeAgainstTheReplayItChose)
{
    struct Case
    {
        const char* claimed;
        const char* score;
        const char* left;
        int coins;
        int xp;
        const char* victory; // the counter that grows
    };
    // A loss pays 0 coins and 10 xp. An equal score pays 100, half of a win's 200, and 20 xp.
    const Case cases[] = {
        {"won", "16", "false", 0, 10, "lose"},   // the opponent scored 17, whatever the client says
        {"lost", "17", "false", 100, 20, "draw"}, // a draw shares the pot
        {"won", "18", "true", 0, 10, "lose"},    // leaving loses
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const Session s = NewPlayer("p" + std::to_string(index++));
        Enter(s);
        // The reported opponent score is "0" in each case, so a service that believed it would
        // call all of these wins by score. Only the score of the selected replay may decide.
        const ksMatchPlayedResult result = Played(s, Report(c.claimed, c.score, "0", "0", c.left));
        EXPECT_EQ(result.rewardCoins(), c.coins) << c.score;
        EXPECT_EQ(result.xpGained(), c.xp) << c.score;
        EXPECT_EQ(Stored(s, "Victories")[c.victory], "1") << c.score;
        // 400 is what the entry fee leaves of the starting coins.
        EXPECT_EQ(Balance(s, "01"), 400 + c.coins);
    }
}

TEST_F(MatchTest, LevelUpsPayTheLevelRewardsAndASpinEach)
{
    const Session s = NewPlayer("p");
    // 90 xp puts the player just below the next level: the win's 50 makes 140, the level takes
    // 100, and 40 remain.
    Ok("UpdatePlayerStatistics", {{"Statistics", json::array({{{"StatisticName", "xpPoint"}, {"Value", 90}}})}}, s.ticket);
    Enter(s);
    // Set after Enter, because selecting the opponent draws as well and would take the number
    // meant for the wheel.
    m_Draws = {0}; // the wheel stops on B1, 100 coins
    const ksMatchPlayedResult result = Played(s, Report("won", "19", "1"));
    EXPECT_EQ(result.levelUp(), 1);
    EXPECT_EQ(result.level(), 2);
    EXPECT_EQ(result.levelUpRewardCoins(), 50);
    EXPECT_EQ(result.levelUpRewardBucks(), 1);
    ASSERT_TRUE(result.wheelResult());
    ASSERT_EQ(result.wheelResult()->spinResultCount(), 1);
    EXPECT_EQ(result.wheelResult()->GetSpinResult(0)->bonusId(), "B1");
    EXPECT_EQ(Statistic(s, "level"), 2);
    EXPECT_EQ(Statistic(s, "xpPoint"), 40);
    // What is left after the fee, then the win, the level reward and the wheel's prize: 750 coins.
    EXPECT_EQ(Balance(s, "01"), 400 + 200 + 50 + 100);
    EXPECT_EQ(Balance(s, "02"), 6);
    // This one stores the level reached, 2, not the number of levels gained, which is 1.
    EXPECT_EQ(Stored(s, "AchievementStats")["Raggiungi_Il_Livello_X"], "2");
}

TEST_F(MatchTest, MatchPlayedRefusesBadReportsAndKeepsTheMatchOpen)
{
    const Session s = NewPlayer("p");
    Enter(s);
    const json before = Snapshot(s);
    // Changes one field of a valid report, so that each refusal has a single cause. A null value
    // removes the field instead of sending null.
    auto with = [](const char* i_Key, json i_Value) {
        json report = Report("won", "15", "1");
        if (i_Value.is_null())
            report.erase(i_Key);
        else
            report[i_Key] = std::move(i_Value);
        return report;
    };
    // The limits follow from the range's two rounds: no more than two shots, no more perfect hits
    // than shots, and at most 20 points, which rules out 20.1 as well as 25. The range and the
    // weapon must be those of the open match.
    for (const json& report : {with("result", "victory"), with("playerScore", "1e9"), with("playerScore", "25"), with("playerScore", "abc"),
                               with("shots", "-1"), with("perfectHit", "3"), with("targetHit", nullptr), with("isTraining", "yes"),
                               with("sceneryId", "Scenario02"), with("weaponId", "Weap02_Iron"), with("shots", 2),
                               with("shots", "3"),        // two rounds on the range
                               with("playerScore", "20.1")}) // two hits of at most 10
        EXPECT_TRUE(Fails("MatchPlayed", report, s.ticket)) << report.dump();
    EXPECT_EQ(Snapshot(s), before);
    // Succeeds only because the refused reports left the match open.
    EXPECT_EQ(Played(s, Report("won", "17,5", "1")).rewardCoins(), 200); // a comma as the decimal point, above SEED-A's 17
}

// Uploads are checked before they wait for the writer where readers can check the session
// first, and in the call otherwise (a database in memory): the answers are the same.
class UploadTest : public MatchTest, public ::testing::WithParamInterface<bool>
{
protected:
    void Configure(BackendService::Config& io_Config) override
    {
        // The base configuration runs first, so the path set below is the one that stays.
        MatchTest::Configure(io_Config);
        if (GetParam())
            io_Config.databasePath = ":memory:";
    }
};

// Bool() runs each test twice: with false the fixture's own database path is kept, with true the
// database lives in memory.
INSTANTIATE_TEST_SUITE_P(OnAFileAndInMemory, UploadTest, ::testing::Bool());

TEST_P(UploadTest, WriteReplayStoresOnlyACheckedReplayOfTheOpenMatch)
{
    const Session s = NewPlayer("p");
    // The turns add up to 18.5, the score that the upload names.
    const std::string good = ReplayFile({9.5, 9});
    auto upload = [&](const std::string& i_File, const std::string& i_Sha1, const char* i_Scenery = "Scenario01") {
        return json{{"scenary", i_Scenery}, {"level", 1}, {"score", "18.5"}, {"fileString", i_File}, {"sha1", i_Sha1}, {"platform", "android"}};
    };
    // Nothing is checked for a caller without a session: the answer says so, whatever it sent.
    for (const std::string& ticket : {std::string(), s.ticket + "0"})
        EXPECT_EQ(ErrorOf("ExecuteCloudScript", {{"FunctionName", "WriteReplay"}, {"FunctionParameter", upload("AAAA", "x")}}, ticket), 1074);
    EXPECT_TRUE(Fails("WriteReplay", upload(good, Digest::Sha1Hex(good)), s.ticket)); // no match being played
    Enter(s);
    // Well-packed archives with unusable content: a turn without the steps of a replay, a text
    // that is no JSON, and a replay without turns.
    const std::string noSteps = ZipUtils::Zip(R"({"ticks":[[{"id":"0","type":"4","value":"{}","score":9,"time":1}]]})");
    const std::string notJson = ZipUtils::Zip("not a replay");
    const std::string noTurns = ZipUtils::Zip(R"({"ticks":[]})");
    // Only the first entry has a wrong digest. The others carry the right one for their file, so
    // it is the content that gets them refused.
    const std::pair<std::string, std::string> refused[] = {
        {good, std::string(40, '0')},
        {"!!!!", Digest::Sha1Hex("!!!!")},
        {"AAAA", Digest::Sha1Hex("AAAA")},
        {noSteps, Digest::Sha1Hex(noSteps)},
        {notJson, Digest::Sha1Hex(notJson)},
        {noTurns, Digest::Sha1Hex(noTurns)},
    };
    for (const auto& [file, sha1] : refused)
        EXPECT_TRUE(Fails("WriteReplay", upload(file, sha1), s.ticket)) << file.substr(0, 40);
    // The file is good, but the open match is on Scenario01, so it cannot be stored for another
    // range.
    EXPECT_TRUE(Fails("WriteReplay", upload(good, Digest::Sha1Hex(good), "Scenario02"), s.ticket));
    EXPECT_TRUE(Fails("WriteReplay", {{"scenary", "Scenario01"}, {"level", 1}, {"score", "1"}, {"fileString", 5}, {"sha1", "x"}}, s.ticket));

    // The digest is also accepted in capitals. That this upload works shows, too, that the refused
    // ones did not end the match.
    std::string upper = Digest::Sha1Hex(good);
    // The character is taken as unsigned, since std::toupper is undefined for negative values
    // other than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(Result("WriteReplay", upload(good, upper), s.ticket), json::object());

    // Another player of that level now meets it, with its owner's profile.
    Result("UpdatePlayerInfo", {{"playerName", "Uploader"}, {"profileImageUrl", ""}}, s.ticket);
    const Session other = NewPlayer("other");
    // Both candidates are of level 1; draw 0 would give the older SEED-A, draw 1 gives the upload.
    m_Draws = {1};
    const json answer = Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, other.ticket);
    EXPECT_EQ(answer["opponentId"], s.playFabId);
    // The name was set after the upload, so the profile is looked up when the opponent is selected
    // and not frozen into the replay.
    EXPECT_EQ(answer["displayName"], "Uploader");
    EXPECT_EQ(answer["replay"]["file"], good);
    // Its score decides the other player's match.
    Enter(other, "Scenario01", "Weap01_Iron", "0", false);
    // Against SEED-A's 17 a score of 18.4 would win 200. It pays nothing because the upload's 18.5
    // is the score to beat; the entry left out its own selection to keep that opponent.
    EXPECT_EQ(Played(other, Report("won", "18.4", "0")).rewardCoins(), 0);
}

TEST_F(MatchTest, AReplayStoredBeforeTotalsWereKeptIsScoredAtStart)
{
    const Session s = NewPlayer("p");
    const std::string file = ReplayFile({9.5, 9});
    Enter(s);
    Result("WriteReplay", {{"scenary", "Scenario01"}, {"level", 1}, {"score", "18.5"}, {"fileString", file}, {"sha1", Digest::Sha1Hex(file)}}, s.ticket);
    // Dropping the column leaves the replay file but not its total, as in a database from before
    // totals were kept. The restarted service has to work the score out from the file's turns.
    RestartService([](const std::string& i_Path) { Database(i_Path).Run("ALTER TABLE game_replays DROP COLUMN score"); });

    // The seeds are stored again behind it, so it is the nearest replay's first.
    const Session other = NewPlayer("other");
    // Draw 0 gives the uploaded replay here, where the tests without a restart get SEED-A, because
    // storing the seeds again makes them the younger ones.
    m_Draws = {0};
    EXPECT_EQ(Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, other.ticket)["opponentId"], s.playFabId);
    Enter(other, "Scenario01", "Weap01_Iron", "0", false);
    // 18.4 loses to its 18.5.
    EXPECT_EQ(Played(other, Report("won", "18.4", "0")).rewardCoins(), 0);
}

TEST_F(MatchTest, ReplayCheckBoundsWhatItUnpacks)
{
    // Read fills this text when it refuses a replay, so the reason can be checked and not only the
    // refusal.
    std::string error;
    // A small archive of a huge text is refused before it is all unpacked.
    const std::string bomb = ZipUtils::Zip(std::string(ReplayCheck::kMaxUnpackedBytes + 1, ' '));
    EXPECT_FALSE(ReplayCheck::Read(bomb, &error));
    EXPECT_EQ(error, "the replay unpacks past its size limit");
    // The packed text has a limit of its own, and this one is 4 characters over it.
    EXPECT_FALSE(ReplayCheck::Read(std::string(ReplayCheck::kMaxTransportBytes + 4, 'A'), &error));
    const std::optional<ReplayCheck::Replay> replay = ReplayCheck::Read(ReplayFile({9.5, 9, 0.25}), &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->turns, 3u);
    // 9.5 + 9 + 0.25. These values are exact in binary, so the sum has no rounding error.
    EXPECT_DOUBLE_EQ(replay->score, 18.75);
}
