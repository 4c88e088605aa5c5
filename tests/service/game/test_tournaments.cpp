/*
 * Takes premium tournaments from registration through ranked matches to the payout, by way of the
 * server's functions and the client's result classes. The fixture writes a tournament
 * configuration into the title data files, and the tests then move the clock in m_Now: players
 * register before an event starts, play while it runs and check for a reward after it ends. Points
 * gather in a statistic named after the event and the league, which the leaderboards, ranks and
 * prizes are read from. A second fixture swaps in a configuration with a single template event,
 * from which the weekly calendar is rolled on.
 */
#include "GameServerFixture.h"

#include "game/backend/results/ksCheckPremiumTournamentsResult.h"
#include "game/backend/results/ksGetPremiumTournamentLeaderboardResult.h"
#include "game/backend/results/ksGetPremiumTournamentPlayerCountResult.h"
#include "game/backend/results/ksGetPremiumTournamentUserRankResult.h"
#include "game/backend/results/ksGetStatisticLeaderboardResult.h"
#include "game/backend/results/ksRegisterForPremiumTournamentResult.h"
#include "service/PlayerStore.h"

#include <chrono>
#include <cstdio>

namespace
{
// One weekly-style tournament: an event that opens a day after the test's start and runs two
// days, on Scenario01 only, with a bronze league for levels 1-10 at 100 coins.
class TournamentTest : public GameServerFixture
{
protected:
    static constexpr int64_t kEventStart = kStart + kDay;
    // The two days between start and end equal the 172800 seconds given as the event's duration,
    // so the three values have to change together.
    static constexpr int64_t kEventEnd = kStart + 3 * kDay;

    // Keeps the first 19 characters, the date and time down to the second, and closes them with
    // "Z", which drops any fraction.
    static std::string Date(int64_t i_Ms) { return PlayerStore::FormatTime(i_Ms).substr(0, 19) + "Z"; }

    static json Config()
    {
        // Builds a prize zone that pays a share of the coin pool and nothing by buy-in multiplier
        // or in bucks. The share is a fraction, 0.5 for half, and belongs to the whole zone:
        // "Rest" splits its 0.2 over ten places.
        auto fixed = [](const char* i_Id, const char* i_Count, double i_Coins) {
            return json{{"zone_id", i_Id}, {"min_buy_in_multiplier", 0}, {"max_buy_in_multiplier", 0}, {"coins_percentage", i_Coins},
                        {"bucks_percentage", 0}, {"player_count", i_Count}};
        };
        // The leagues cover different outcomes of a registration. A new player fits Bronze, is
        // below the level 20 that Gold asks for, and has the level for Pricey but not its 1000
        // coins. With no extra prizes and a give-back factor of 1.0, the pool is exactly the sum
        // of the buy-ins.
        const json event = {
            {"event_id", "E1"},
            {"event_name", "lbl_e1"},
            {"start_date", Date(kEventStart)},
            {"end_date", Date(kEventEnd)},
            {"duration", "172800"},
            {"statistic", "pt_t_e1"},
            {"opened", "true"},
            {"rules", {{"sceneries", {"Scenario01"}}, {"weapons", json::array()}}},
            {"leagues", json::array({{{"league_id", "Bronze"}, {"min_player_level", "1"}, {"max_player_level", "10"}, {"coins_buy_in", "100"},
                                      {"bucks_buy_in", "0"}, {"competitors", "50"}},
                                     {{"league_id", "Gold"}, {"min_player_level", "20"}, {"max_player_level", "50"}, {"coins_buy_in", "0"},
                                      {"bucks_buy_in", "5"}, {"competitors", "50"}},
                                     {{"league_id", "Pricey"}, {"min_player_level", "1"}, {"max_player_level", "10"}, {"coins_buy_in", "1000"},
                                      {"bucks_buy_in", "0"}, {"competitors", "50"}}})},
            {"reward",
             {{"coins", {{"extra_prize_amount", "0"}, {"extra_prize_per_player", "0"}, {"threshold", "0"}, {"give_back_factor", 1.0}}},
              {"split_rules",
               {{"fixed_to_percentage_threshold", "10"},
                {"fixed_zones", json::array({fixed("First", "1", 0.5), fixed("Second", "1", 0.3), fixed("Rest", "10", 0.2)})}}}}},
        };
        // A copy with the same dates, so that a player in one event collides with the other. It
        // has an id and a statistic of its own, to keep the two tables apart.
        json overlapping = event;
        overlapping["event_id"] = "O1";
        overlapping["statistic"] = "pt_o_o1";
        // Restricts iron weapons to one rarity that Weap01_Iron doesn't have, so matches played
        // with that weapon must not score in this event.
        overlapping["rules"]["weapon_rarities"] = json::array({{{"category", "iron"}, {"rarities", {"Rar02"}}}});
        // Both events are listed as running although they start a day after kStart. Registration
        // is still open then, because it goes by the start date and not by the key the event is
        // listed under.
        return {{"client_config", {{"time_tolerance", "5"}}},
                {"tournaments", json::array({{{"tournament_id", "PT_T"}, {"running_event", event}},
                                             {{"tournament_id", "PT_O"}, {"running_event", overlapping}}})}};
    }

    // Configure asks for the configuration through this method, so a derived fixture changes the
    // calendar by overriding it alone.
    virtual json Configuration() const { return Config(); }

    void Configure(BackendService::Config& io_Config) override
    {
        // The base fixture goes first, because the steps below read dataDir and parse title data
        // files that must already be there.
        GameServerFixture::Configure(io_Config);
        const std::filesystem::path data = io_Config.dataDir;
        for (const auto& path : {data / "Service" / "TitleData.json", data / "PlayFab" / "TitleData" / "TitleData-Live.json"})
        {
            json titleData = json::parse(std::ifstream(path));
            // The value is stored as a string holding JSON, not as a nested object, hence the
            // dump. The input stream above is a temporary and is closed by the time the same file
            // is opened for writing.
            titleData["PremiumTournamentsConfig"] = Configuration().dump();
            std::ofstream(path) << titleData.dump();
        }
    }

    static json Ids(const char* i_Tournament = "PT_T", const char* i_Event = "E1", const char* i_League = "Bronze")
    {
        return {{"premiumTournamentId", i_Tournament}, {"premiumTournamentEventId", i_Event}, {"premiumTournamentEventLeagueId", i_League}};
    }

    // Returns the answer's code, the part in which refusals differ. An answer the client's class
    // can't read is recorded as a failure and gives an empty string, which matches none of the
    // expected codes.
    std::string Register(const Session& i_Session, const json& i_Ids = Ids())
    {
        const json answer = Result("RegisterForPremiumTournament", i_Ids, i_Session.ticket);
        std::optional<ksRegisterForPremiumTournamentResult> result = ksRegisterForPremiumTournamentResult::Build(&answer);
        EXPECT_TRUE(result) << answer.dump();
        return result ? result->code().value_or("") : "";
    }

    // The opponent of every match on Scenario01 scores 5.
    json SeedReplays() override { return {{"replays", json::array({Seed("Scenario01", 1, "SEED-T", {3, 2})})}}; }

    // A match as the menu plays it; nothing is counted where the entry is refused.
    void Play(const Session& i_Session, const char* i_Result, const char* i_Scenery = "Scenario01")
    {
        Result("selectOpponent", {{"scenary", i_Scenery}, {"level", 1}}, i_Session.ticket);
        // A refused entry ends the helper without any failure, so a test that expects no points
        // should make sure the entry itself was possible.
        if (Result("EnterScenery", {{"sceneryId", i_Scenery}, {"equippedWeaponId", "Weap01_Iron"}, {"adWatched", "0"}}, i_Session.ticket)["code"] != "0")
            return;
        // The scores suit the result both against the opponent score sent along and against the
        // seeded 5 on Scenario01: 15 beats it, 5 draws and 1 loses.
        const char* mine = std::string(i_Result) == "won" ? "15" : std::string(i_Result) == "draw" ? "5" : "1";
        const char* theirs = std::string(i_Result) == "won" ? "1" : std::string(i_Result) == "draw" ? "5" : "15";
        Result("MatchPlayed",
               {{"sceneryId", i_Scenery}, {"weaponId", "Weap01_Iron"}, {"result", i_Result}, {"playerScore", mine}, {"opponentScore", theirs},
                {"shots", "2"}, {"perfectHit", "1"}, {"targetHit", "2"}, {"adWatched", "0"}, {"isTraining", "false"}, {"matchLeft", "false"}},
               i_Session.ticket);
    }

    // The player's own value comes with the page whatever rows it shows, so a single row is
    // enough. An unreadable page gives -1, which can't be mistaken for a player with 0 points.
    int LeagueValue(const Session& i_Session, const char* i_Statistic = "pt_t_e1_Bronze")
    {
        std::optional<ksGetStatisticLeaderboardResult> page = StatisticPage(
            i_Session, "GetStatisticLeaderboard", {{"statisticName", i_Statistic}, {"maxResultCount", "1"}, {"startPosition", "0"}});
        return page ? page->playerStatValue() : -1;
    }

    // This is more than a query: after an event has ended, the first call pays the reward and
    // moves the registration to the completed events. A second call therefore answers differently.
    std::optional<ksCheckPremiumTournamentsResult> Check(const Session& i_Session)
    {
        const json answer = Result("CheckPremiumTournaments", json::object(), i_Session.ticket);
        return ksCheckPremiumTournamentsResult::Build(&answer);
    }

    std::optional<ksGetStatisticLeaderboardResult> StatisticPage(const Session& i_Session, const char* i_Function, json i_Parameters)
    {
        const json answer = Result(i_Function, i_Parameters, i_Session.ticket);
        return ksGetStatisticLeaderboardResult::Build(&answer);
    }
};
}

TEST_F(TournamentTest, TheTitleDataSnapshotIsTheConfigurationWithEachLeaguesRegisteredPlayers)
{
    // The configuration's competitors (50) are replaced by the players registered now.
    auto expected = [](int i_Bronze) {
        json config = Config();
        for (json& tournament : config["tournaments"])
            for (json& league : tournament["running_event"]["leagues"])
                league["competitors"] = tournament["tournament_id"] == "PT_T" && league["league_id"] == "Bronze" ? std::to_string(i_Bronze) : "0";
        return config;
    };
    const Session s = NewPlayer("p");
    const json answer = Result("GetPremiumTournamentTitleData", json::object(), s.ticket);
    ASSERT_TRUE(answer.contains("pt_title_data"));
    EXPECT_EQ(answer["pt_title_data"], expected(0));
    ASSERT_EQ(Register(s), "ok");
    ASSERT_EQ(Register(NewPlayer("q")), "ok");
    // The second player registers through a session of their own, yet the first player's snapshot
    // counts both.
    EXPECT_EQ(Result("GetPremiumTournamentTitleData", json::object(), s.ticket)["pt_title_data"], expected(2));
}

TEST_F(TournamentTest, RegistrationDebitsTheBuyInOnceAndRefusesWhatTheRulesDoNotAllow)
{
    const Session s = NewPlayer("p");
    // The snapshot is taken before the refused attempts and compared after them, so a refusal that
    // took coins or stored a registration would show.
    const json before = Snapshot(s);
    // Refusals answer a code of their own and change nothing.
    EXPECT_EQ(Register(s, Ids("PT_T", "E9")), "event_not_found");
    EXPECT_EQ(Register(s, Ids("PT_T", "E1", "Silver")), "event_not_found");
    EXPECT_EQ(Register(s, Ids("PT_T", "E1", "Gold")), "level_not_allowed");
    // Missing ids or an id of the wrong type make the call itself fail, unlike the well-formed but
    // refused requests above, which answer with a code.
    for (const json& bad : {json{{"premiumTournamentId", "PT_T"}}, json{{"premiumTournamentId", 5}, {"premiumTournamentEventId", "E1"},
                                                                       {"premiumTournamentEventLeagueId", "Bronze"}}})
        EXPECT_TRUE(Fails("RegisterForPremiumTournament", bad, s.ticket)) << bad.dump();
    EXPECT_EQ(Snapshot(s), before);

    const json answer = Result("RegisterForPremiumTournament", Ids(), s.ticket);
    std::optional<ksRegisterForPremiumTournamentResult> ok = ksRegisterForPremiumTournamentResult::Build(&answer);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->code(), "ok");
    EXPECT_EQ(ok->tournamentId(), "PT_T");
    EXPECT_EQ(ok->eventId(), "E1");
    EXPECT_EQ(ok->leagueId(), "Bronze");
    EXPECT_EQ(ok->buyInCoins(), 100);
    EXPECT_EQ(ok->buyInBucks(), 0);
    // A new player holds 500 coins, and the Bronze buy-in of 100 leaves 400. The same balance is
    // checked again at the end, after the repeated and overlapping attempts.
    EXPECT_EQ(Balance(s, "01"), 400);
    EXPECT_EQ(Stored(s, "PremiumTournamentData")["registrations"],
              json::array({{{"tournament_id", "PT_T"}, {"event_id", "E1"}, {"league_id", "Bronze"}}}));

    EXPECT_EQ(Register(s), "already_registered");
    EXPECT_EQ(Register(s, Ids("PT_O", "O1")), "overlapping_event"); // same days, another tournament
    // Pricey admits levels 1 to 10, so the level is no obstacle and the refusal comes from 1000
    // coins asked against 500 held.
    const Session poor = NewPlayer("poor");
    EXPECT_EQ(Register(poor, Ids("PT_T", "E1", "Pricey")), "insufficient_funds");
    EXPECT_EQ(Balance(poor, "01"), 500);
    // The client lists the event until its start plus the 5 s tolerance; so does the server.
    m_Now = kEventStart + 4999;
    // A fresh player is used on each side of the limit, since one who is registered already would
    // be refused for that reason. At 4999 ms after the start registration still works, and at 5000
    // ms it is closed.
    const Session justInTime = NewPlayer("just");
    EXPECT_EQ(Register(justInTime), "ok");
    m_Now = kEventStart + 5000;
    const Session late = NewPlayer("late");
    EXPECT_EQ(Register(late), "registration_closed");
    EXPECT_EQ(Balance(s, "01"), 400);
    EXPECT_EQ(Balance(late, "01"), 500);
}

namespace
{
// A weekly tournament whose calendar rolls on from one template event (a Monday).
class RollingTournamentTest : public TournamentTest
{
protected:
    json Configuration() const override
    {
        // Reuses the leagues, rules and rewards of E1 and replaces what ties it to a date. The
        // 604800 seconds are the seven days between the start and the end.
        json tmpl = Config()["tournaments"][0]["running_event"];
        // The id holds the ISO year and week of the start date. The events derived from the
        // template get ids and statistics of their own in the same pattern.
        tmpl["event_id"] = "W2026_52";
        tmpl["start_date"] = "2026-12-21T00:00:00Z";
        tmpl["end_date"] = "2026-12-28T00:00:00Z";
        tmpl["duration"] = "604800";
        return {{"client_config", {{"time_tolerance", "5"}}},
                {"tournaments", json::array({{{"tournament_id", "PT_W"}, {"statistic_prefix", "pt_w_"}, {"event_config", tmpl}}})}};
    }

    // "YYYY-MM-DDTHH:MM:SSZ" as Unix milliseconds.
    static int64_t At(const char* i_Date)
    {
        int y = 0;
        unsigned mo = 0, d = 0, h = 0, mi = 0, sec = 0;
        std::sscanf(i_Date, "%d-%u-%uT%u:%u:%uZ", &y, &mo, &d, &h, &mi, &sec);
        // Counts the days since 1970 and adds the time of day in seconds before scaling to
        // milliseconds. The 86400LL keeps the arithmetic in 64 bits; 1970-01-02T00:00:01Z gives
        // 86401 * 1000 = 86401000.
        const auto day = std::chrono::sys_days(std::chrono::year(y) / std::chrono::month(mo) / std::chrono::day(d));
        return (day.time_since_epoch().count() * 86400LL + h * 3600 + mi * 60 + sec) * 1000;
    }

    json Tournament(const Session& i_Session)
    {
        const json answer = Result("GetPremiumTournamentTitleData", json::object(), i_Session.ticket);
        return answer["pt_title_data"]["tournaments"][0];
    }
};
}

TEST_F(RollingTournamentTest, TheCalendarRollsOnWeekByWeekAroundTheServersClock)
{
    struct Case
    {
        const char* now;
        const char* running;
        const char* next;
        const char* future;
        const char* lastCompleted;
    };
    // Across a year's end (2026 has 53 ISO weeks) and long after the template's week.
    for (const Case& c : {Case{"2026-12-27T23:59:59Z", "W2026_52", "W2026_53", "W2027_01", "W2026_51"},
                          Case{"2026-12-28T00:00:00Z", "W2026_53", "W2027_01", "W2027_02", "W2026_52"},
                          Case{"2028-03-01T12:00:00Z", "W2028_09", "W2028_10", "W2028_11", "W2028_08"}})
    {
        m_Now = At(c.now);
        // The time is part of the player's name, so each case starts with a player of its own.
        const Session s = NewPlayer(std::string("p") + c.now);
        const json t = Tournament(s);
        EXPECT_EQ(t["running_event"]["event_id"], c.running) << c.now;
        EXPECT_EQ(t["next_event"]["event_id"], c.next) << c.now;
        EXPECT_EQ(t["future_event"]["event_id"], c.future) << c.now;
        EXPECT_EQ(t["last_completed_events"][0]["event_id"], c.lastCompleted) << c.now;
        // The statistic is the prefix plus the event id with a small first letter: W2026_52
        // becomes pt_w_w2026_52.
        EXPECT_EQ(t["running_event"]["statistic"], "pt_w_" + [&] { std::string id = c.running; id[0] = 'w'; return id; }());
        // One event ends exactly where the next starts, so no moment falls between two weeks. Just
        // the next event is open for registration, not the one after it.
        EXPECT_EQ(t["running_event"]["end_date"], t["next_event"]["start_date"]);
        EXPECT_EQ(t["next_event"]["opened"], "true");
        EXPECT_EQ(t["future_event"]["opened"], "false");
    }
    // The clock still stands at the last case, Wednesday 2028-03-01. Its week began on Monday
    // 2028-02-28, with the leap day in between.
    EXPECT_EQ(Tournament(NewPlayer("again"))["running_event"]["start_date"], "2028-02-28T00:00:00Z");
}

TEST_F(RollingTournamentTest, ThePlayerRegistersForNextWeekPlaysItAndIsPaidAfterItEnds)
{
    m_Now = At("2027-03-03T10:00:00Z"); // a Wednesday of W2027_09
    const Session s = NewPlayer("p");
    EXPECT_EQ(Register(s, Ids("PT_W", "W2027_09")), "registration_closed"); // already running
    EXPECT_EQ(Register(s, Ids("PT_W", "W2027_11")), "registration_closed"); // not open yet
    ASSERT_EQ(Register(s, Ids("PT_W", "W2027_10")), "ok");
    // Tuesday of W2027_10, the week registered for, so the match falls inside the event.
    m_Now = At("2027-03-09T10:00:00Z");
    Play(s, "won");
    // The statistic carries the week's id with a small w and the league's name unchanged, the form
    // in which the league's table has to be asked for.
    EXPECT_GT(LeagueValue(s, "pt_w_w2027_10_Bronze"), 0);
    EXPECT_EQ(Check(s)->code(), "no_completed_event");
    // Weeks later the ended event has left the listed calendar but still settles.
    m_Now = At("2027-05-01T10:00:00Z");
    // The registration stored with the player has to be enough to find the event again, as the
    // calendar lists other weeks by now. The second check below proves that it is settled once.
    std::optional<ksCheckPremiumTournamentsResult> done = Check(s);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->eventId(), "W2027_10");
    EXPECT_EQ(done->code(), "event_completed_reward");
    EXPECT_EQ(Check(s)->code(), "no_completed_event");
}

TEST_F(TournamentTest, RankedMatchesOnAllowedRangesFeedTheLeagueAndTheEndPaysEachBandOnce)
{
    std::vector<Session> players;
    for (const char* id : {"a", "b", "c", "d"})
    {
        players.push_back(NewPlayer(id));
        ASSERT_EQ(Register(players.back()), "ok");
    }
    // An event whose iron rarities leave out the player's rifle takes none of its matches.
    const Session other = NewPlayer("other");
    // This player joins another tournament and so must not appear in the count of 4 taken next.
    ASSERT_EQ(Register(other, Ids("PT_O", "O1")), "ok");
    const json count = Result("PremiumTournament_GetPlayerCount", Ids(), players[0].ticket);
    EXPECT_EQ(ksGetPremiumTournamentPlayerCountResult::Build(&count)->playerCount(), 4);

    Play(players[0], "won"); // before the start: not counted
    // An hour into the event, well past the start and its 5 s tolerance.
    m_Now = kEventStart + 3600 * 1000;
    Play(players[0], "won");
    Play(players[0], "won");
    Play(players[1], "won");
    Play(players[2], "draw");
    Play(players[2], "lost");
    // The level is raised before the match on Scenario02, because Play gives up quietly on a
    // refused entry and a 0 would then say nothing about the event's ranges. Level 5 also stays
    // within the Bronze limits.
    Ok("UpdatePlayerStatistics", {{"Statistics", json::array({{{"StatisticName", "level"}, {"Value", 5}}})}}, players[3].ticket);
    Play(players[3], "won", "Scenario02"); // a range the event does not take
    // A win is worth 3 points, a draw 1 and a loss 0. The first player's two wins make 6; the win
    // before the start would have made it 9.
    EXPECT_EQ(LeagueValue(players[0]), 6);
    EXPECT_EQ(LeagueValue(players[2]), 1);
    EXPECT_EQ(LeagueValue(players[3]), 0);
    Play(other, "won");
    EXPECT_EQ(LeagueValue(other, "pt_o_o1_Bronze"), 0);
    // The match did count outside the event, which shows that the 0 above comes from the weapon
    // rule and not from a match that was never played.
    EXPECT_EQ(Statistic(other, "globalChartPoint"), 3);
    // The league's table is the server's: a client cannot write it.
    EXPECT_NE(Call("UpdatePlayerStatistics", {{"Statistics", json::array({{{"StatisticName", "pt_t_e1_Bronze"}, {"Value", 99}}})}},
                   players[3].ticket)["code"], 200);
    EXPECT_EQ(LeagueValue(players[3]), 0);

    // The request names no league; the server has to find it from the player's registration.
    // Places count from 0, so the second-best player is at 1.
    const json rank = Result("PremiumTournament_GetUserRank", {{"premiumTournamentId", "PT_T"}, {"premiumTournamentEventId", "E1"}}, players[1].ticket);
    std::optional<ksGetPremiumTournamentUserRankResult> place = ksGetPremiumTournamentUserRankResult::Build(&rank);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->playerPosition(), 1);
    EXPECT_EQ(place->playerCount(), 4);

    json boardParameters = Ids();
    // A page of two for the player at place 2 shows places 1 and 2. The leader is not among them,
    // which is why the answer carries the top player separately.
    boardParameters["maxResultCount"] = "2";
    const json board = Result("GetPremiumTournamentLeaderboard", boardParameters, players[2].ticket);
    std::optional<ksGetPremiumTournamentLeaderboardResult> page = ksGetPremiumTournamentLeaderboardResult::Build(&board);
    ASSERT_TRUE(page) << board.dump();
    EXPECT_EQ(page->statisticName(), "pt_t_e1_Bronze");
    ASSERT_EQ(page->leaderboardEntryCount(), 2);
    EXPECT_EQ(page->GetLeaderboardEntry(0)->position(), 1); // around the player's place 2
    EXPECT_EQ(page->GetLeaderboardEntry(1)->isLocalPlayer(), true);
    ASSERT_TRUE(page->topPlayer());
    EXPECT_EQ(page->topPlayer()->statValue(), 6);

    // While the event runs nothing is paid.
    EXPECT_EQ(Check(players[0])->code(), "no_completed_event");

    // Set to the exact end time, at which the event already counts as completed.
    m_Now = kEventEnd;
    // Four buy-ins of 100 make the pool of 400. The third place gets 400 * 0.2 / 10 = 8, as the
    // share is divided by the zone's ten places and not by the players in it. The fourth player
    // has no points and so gets neither a zone nor a prize.
    const int64_t expected[4] = {200, 120, 8, 0}; // a pool of 400: 50 %, 30 %, then 20 % over ten places
    const char* codes[4] = {"event_completed_reward", "event_completed_reward", "event_completed_reward", "registered_but_not_ranked"};
    const char* zones[4] = {"First", "Second", "Rest", ""};
    for (int i = 0; i < 4; ++i)
    {
        // The balance is read right before the check because the matches have already changed the
        // players' coins by different amounts.
        const int64_t balance = Balance(players[i], "01");
        std::optional<ksCheckPremiumTournamentsResult> result = Check(players[i]);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->code(), codes[i]) << i;
        EXPECT_EQ(result->tournamentId(), "PT_T");
        EXPECT_EQ(result->eventId(), "E1");
        EXPECT_EQ(result->leagueId(), "Bronze");
        EXPECT_EQ(result->zoneId(), zones[i]) << i;
        EXPECT_EQ(result->playerCount(), 4);
        EXPECT_EQ(result->rewardCoins(), expected[i]) << i;
        EXPECT_EQ(Balance(players[i], "01"), balance + expected[i]) << i;
        // Paid once: the registration moved to the completed events.
        EXPECT_EQ(Check(players[i])->code(), "no_completed_event");
        EXPECT_EQ(Balance(players[i], "01"), balance + expected[i]);
        const json stored = Stored(players[i], "PremiumTournamentData");
        EXPECT_TRUE(stored["registrations"].empty());
        // The size is asserted before the first entry is read. The entry keeps the paid reward as
        // text, "200" for the winner, and exists even for the player who got nothing.
        ASSERT_EQ(stored["completed_events"].size(), 1u);
        EXPECT_EQ(stored["completed_events"][0]["reward_coins"], std::to_string(expected[i]));
    }
}

TEST_F(TournamentTest, LeaderboardPagesPageUpAndDownConsistentlyAndOnlyNamedStatisticsAreShown)
{
    std::vector<Session> players;
    for (int i = 0; i < 5; ++i)
    {
        players.push_back(NewPlayer("p" + std::to_string(i)));
        // Player i wins i matches at 3 points each, so the five hold 0, 3, 6, 9 and 12 points and
        // no two share a place.
        for (int w = 0; w < i; ++w)
            Play(players.back(), "won");
    }
    // The reference points into the vector, so no player may be added after this.
    const Session& me = players[1]; // 3 points: place 3 of 5
    auto page = [&](int64_t i_Start, const char* i_Direction) {
        return StatisticPage(me, "GetDefaultLeaderboard", {{"maxResultCount", "2"}, {"startPosition", std::to_string(i_Start)}, {"direction", i_Direction}});
    };
    // The page covers places 0 and 1, yet the answer still reports the caller's own place 3 and 3
    // points.
    std::optional<ksGetStatisticLeaderboardResult> first = page(0, "down");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->statisticName(), "globalChartPoint");
    EXPECT_EQ(first->playerPosition(), 3);
    EXPECT_EQ(first->playerStatValue(), 3);
    ASSERT_EQ(first->entries().count(), 2);
    EXPECT_EQ(first->entries().Get(0)->statValue(), 12);
    EXPECT_EQ(first->entries().Get(0)->statLevel() >= 1, true);

    std::optional<ksGetStatisticLeaderboardResult> second = page(2, "down");
    ASSERT_TRUE(second && second->entries().count() == 2);
    EXPECT_EQ(second->entries().Get(0)->position(), 2);
    EXPECT_EQ(second->entries().Get(1)->statValue(), 3);
    EXPECT_TRUE(second->entries().Get(1)->isLocalPlayer());
    // One row is left at place 4, the player without a win, who is listed all the same. Starting
    // beyond the last place gives an empty page, not an error.
    std::optional<ksGetStatisticLeaderboardResult> last = page(4, "down");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->entries().count(), 1);
    EXPECT_EQ(page(6, "down")->entries().count(), 0);

    // Up from place 2 is the first page again, entry for entry.
    std::optional<ksGetStatisticLeaderboardResult> back = page(2, "up");
    ASSERT_TRUE(back && back->entries().count() == 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(back->entries().Get(i)->playFabId(), first->entries().Get(i)->playFabId());
        EXPECT_EQ(back->entries().Get(i)->position(), first->entries().Get(i)->position());
    }
    EXPECT_EQ(page(1, "up")->entries().count(), 1);

    // Only a league's statistic has pages of its own; bad paging is refused.
    EXPECT_TRUE(Fails("GetStatisticLeaderboard", {{"statisticName", "level"}, {"maxResultCount", "2"}, {"startPosition", "0"}}, me.ticket));
    // These are a page size of zero, a negative start, an unknown direction and a missing page
    // size. Each has to fail the call rather than fall back to a default.
    for (const json& bad : {json{{"maxResultCount", "0"}, {"startPosition", "0"}}, json{{"maxResultCount", "2"}, {"startPosition", "-1"}},
                            json{{"maxResultCount", "2"}, {"startPosition", "0"}, {"direction", "sideways"}}, json{{"startPosition", "0"}}})
        EXPECT_TRUE(Fails("GetDefaultLeaderboard", bad, me.ticket)) << bad.dump();
    ASSERT_EQ(Register(me), "ok");
    std::optional<ksGetStatisticLeaderboardResult> league =
        StatisticPage(me, "GetStatisticLeaderboard", {{"statisticName", "pt_t_e1_Bronze"}, {"maxResultCount", "5"}, {"startPosition", "0"}, {"direction", "down"}});
    ASSERT_TRUE(league);
    // Registration alone puts the player on the league's table, before any match in the event. As
    // its one entrant the player is at place 0 there, while the global table had them at 3.
    EXPECT_EQ(league->entries().count(), 1);
    EXPECT_EQ(league->playerPosition(), 0);
}
