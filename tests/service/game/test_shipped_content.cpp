// The game's server rules over the content the game ships: its title data and seed replays.
#include "service/ServiceFixture.h"

#include "game/backend/results/ksSelectOpponentResult.h"
#include "service/ServiceContent.h"
#include "service/game/GameFunctions.h"
#include "service/game/GameTitleData.h"
#include "service/game/ReplayCheck.h"

#include <fstream>
#include <sstream>
#include "BuildConfig.h"

namespace
{
using nlohmann::json;

class ShippedContentTest : public ServiceFixture
{
protected:
    // Runs a server function by name and unwraps its result. An "Error" in the answer is recorded
    // as a test failure with the whole answer, but the call still returns, so callers may go on
    // with a null result.
    json Result(const std::string& i_Name, const json& i_Parameters, const std::string& i_Ticket)
    {
        const json data = Ok("ExecuteCloudScript", {{"FunctionName", i_Name}, {"FunctionParameter", i_Parameters}}, i_Ticket);
        EXPECT_FALSE(data.contains("Error")) << i_Name << ": " << data.dump();
        return data["FunctionResult"];
    }
};
}

TEST_F(ShippedContentTest, EveryRankedRangeHasAnOpponentFromItsFirstLevelToTheLast)
{
    const GameTitleData title = GameTitleData::Read(ServiceContent::Load(KS_DATA_DIR));
    ASSERT_FALSE(title.ranges.empty());
    const Session s = Login("player");
    int ranked = 0;
    for (const GameRange& range : title.ranges)
    {
        if (!range.ranked())
            continue;
        ++ranked;
        // Tries both ends of the range's levels. An entry level below 1 is raised to 1, so an
        // entry level of 0 is tested as level 1.
        for (int64_t level : {std::max<int64_t>(1, range.entryLevel), title.maxLevel()})
        {
            // The stored level is set first so that it agrees with the level sent in the request
            // below.
            Ok("UpdatePlayerStatistics", {{"Statistics", json::array({{{"StatisticName", "level"}, {"Value", level}}})}}, s.ticket);
            const json answer = Result("selectOpponent", {{"scenary", range.id}, {"level", level}, {"platform", ""}}, s.ticket);
            // The answer is read with the client's own result class, so an opponent the client
            // couldn't parse fails here as well.
            const std::optional<ksSelectOpponentResult> opponent = ksSelectOpponentResult::Build(&answer);
            ASSERT_TRUE(opponent) << range.id << " " << level;
            ASSERT_TRUE(opponent->replay()) << range.id << " " << level;
            EXPECT_GT(opponent->replay()->turnCount(), 0);
            // The opponent may be at most 5 levels away in either direction: for a player of level
            // 20, levels 15 to 25 pass.
            EXPECT_LE(std::abs(opponent->level() - level), 5) << range.id << " " << level;
            EXPECT_FALSE(opponent->displayName()->empty());
        }
    }
    // Without this check, title data with no ranked range would skip the whole loop and pass.
    EXPECT_GT(ranked, 0);
}

TEST_F(ShippedContentTest, ANewPlayerEntersTheFirstRangeWithTheStartingWeapon)
{
    const Session s = Login("player");
    // CheckUser runs before the player data is read, and the equipped weapon is expected to be
    // stored by then.
    EXPECT_EQ(Result("CheckUser", nullptr, s.ticket), "CHECK_COMPLETED");
    const json data = Ok("GetUserData", json::object(), s.ticket)["Data"];
    ASSERT_TRUE(data.contains("EquippedWeapon"));
    const GameTitleData title = GameTitleData::Read(ServiceContent::Load(KS_DATA_DIR));
    const GameRange* first = nullptr;
    // Takes the first range in title data order that is ranked, open at level 1 and of the
    // equipped weapon's category. The pointer refers into title.ranges, so title has to stay alive
    // and unchanged while it is used.
    for (const GameRange& range : title.ranges)
        if (range.ranked() && range.entryLevel <= 1 && title.FindWeapon(data["EquippedWeapon"]["Value"])->category == range.category)
        {
            first = &range;
            break;
        }
    ASSERT_TRUE(first);
    // An opponent is selected before the range is entered, the same order in which a match is
    // started elsewhere in these tests.
    EXPECT_NE(Result("selectOpponent", {{"scenary", first->id}, {"level", 1}}, s.ticket)["opponentId"], "");
    const json answer = Result("EnterScenery", {{"sceneryId", first->id}, {"equippedWeaponId", data["EquippedWeapon"]["Value"]}, {"adWatched", "0"}}, s.ticket);
    EXPECT_EQ(answer["code"], "0");
    // The fee is answered as text, so the range's numeric bet is converted first: a bet of 50 has
    // to come back as "50".
    EXPECT_EQ(answer["entryFee"], std::to_string(first->bet));
}

TEST_F(ShippedContentTest, EverySeedReplayPassesTheUploadChecksAndIsForARankedRange)
{
    std::ifstream in(std::string(KS_DATA_DIR) + "/Service/SeedReplays.json");
    std::stringstream text;
    text << in.rdbuf();
    const json seeds = json::parse(text.str());
    const GameTitleData title = GameTitleData::Read(ServiceContent::Load(KS_DATA_DIR));
    ASSERT_FALSE(seeds["replays"].empty());
    for (const json& seed : seeds["replays"])
    {
        std::string error;
        // Read returns no value for a refused replay and puts the reason in error, which the
        // failure message shows beside the seed's range and level.
        const std::optional<ReplayCheck::Replay> replay = ReplayCheck::Read(seed["file"].get<std::string>(), &error);
        EXPECT_TRUE(replay) << seed["scenery"] << " " << seed["level"] << ": " << error;
        const GameRange* range = title.FindRange(seed["scenery"].get<std::string>());
        ASSERT_TRUE(range && range->ranked()) << seed["scenery"];
        // A turn for every round of the range, each within its target (a match plays no more
        // turns than the range has rounds).
        if (replay)
        {
            // This has to stop the test when turns are too few, because the loop below indexes
            // turnScores by round. The 0.001 there allows for rounding: with a maximum of 10, a
            // score of 10.0005 still passes.
            ASSERT_GE(replay->turns, range->roundMaxima.size()) << seed["scenery"] << " " << seed["level"];
            for (size_t i = 0; i < range->roundMaxima.size(); ++i)
                EXPECT_LE(replay->turnScores[i], range->roundMaxima[i] + 0.001) << seed["scenery"] << " " << seed["level"] << " round " << i;
        }
        // A seed's level must lie between the range's entry level and the highest level of the
        // title data, both included.
        EXPECT_GE(seed["level"].get<int64_t>(), range->entryLevel);
        EXPECT_LE(seed["level"].get<int64_t>(), title.maxLevel());
    }
}

TEST_F(ShippedContentTest, EveryPremiumLeaguePaysFromItsPoolForAnyNumberOfPlayers)
{
    const ServiceContent content = ServiceContent::Load(KS_DATA_DIR);
    // The configuration is stored as text inside the title data, so it needs a parse of its own.
    const json config = json::parse(content.titleData.at("PremiumTournamentsConfig"));
    std::vector<json> events;
    for (const json& tournament : config["tournaments"])
    {
        // A tournament may carry any of these keys or none, so each is looked up before it is
        // used; the completed events default to an empty list. The events are copied into one list
        // to be checked alike.
        for (const char* key : {"event_config", "running_event", "next_event", "future_event"})
            if (tournament.contains(key))
                events.push_back(tournament[key]);
        for (const json& completed : tournament.value("last_completed_events", json::array()))
            events.push_back(completed);
    }
    ASSERT_FALSE(events.empty());
    for (const json& event : events)
    {
        const json& reward = event["reward"];
        // The last zone stretches to the last place, however many players there are.
        for (const char* list : {"fixed_zones", "percentage_zones"})
        {
            const json& last = reward["split_rules"][list].back();
            EXPECT_EQ(last["coins_percentage"], 0) << event["event_id"] << " " << list;
            EXPECT_EQ(last["bucks_percentage"], 0) << event["event_id"] << " " << list;
            EXPECT_EQ(last["min_buy_in_multiplier"], 0) << event["event_id"] << " " << list;
        }
        // Each player count from 1 to 200 is tried, because the bands and the pool are worked out
        // anew for each count and a rounding error could show at just one of them.
        for (const json& league : event["leagues"])
            for (int64_t players = 1; players <= 200; ++players)
            {
                const LeaguePrizes prizes = PrizesOfLeague(reward, league, players);
                int64_t coins = 0;
                int64_t bucks = 0;
                for (const PrizeBand& band : prizes.bands)
                {
                    // Places count from 0 and a band includes its last place, while its prize is
                    // paid per place. The band is cut at the last player: places 2 to 11 with 4
                    // players give min(11, 3) - 2 + 1 = 2 paid places.
                    coins += (std::min(band.last, players - 1) - band.first + 1) * band.coins;
                    bucks += (std::min(band.last, players - 1) - band.first + 1) * band.bucks;
                }
                // The sum may fall short of the pool but not exceed it; the failure message names
                // the event, the league and the player count.
                EXPECT_LE(coins, prizes.coinsPool) << event["event_id"] << " " << league["league_id"] << " with " << players;
                EXPECT_LE(bucks, prizes.bucksPool) << event["event_id"] << " " << league["league_id"] << " with " << players;
            }
    }
}
