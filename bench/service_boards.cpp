// The game's boards at 1,000, 100,000 and 1,000,000 players, through the web API in process:
// pages of the default board and of a league at its top, middle and end, the premium
// tournament's board around a player in the middle, and a league's count, each beside the
// web API's own board around a player of the same service. A figure that stays flat across
// the three sizes costs its page, not the players ahead of it.
#include "bench/BenchSupport.h"
#include "service/CloudFunctions.h"
#include "service/Database.h"
#include "service/PlayerStore.h"
#include "service/ServiceApi.h"
#include "service/ServiceContent.h"
#include "service/BackendService.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace
{
using nlohmann::json;

std::filesystem::path BenchDir()
{
    static const std::filesystem::path dir = BenchScratchFolder("boards");
    return dir;
}

// One service over a database of i_Players players, each with a default-board score and a
// score in one league of the next premium-tournament event, ties included (5,000 values).
struct Boards
{
    ServiceContent content = ServiceContent::Load(BackendService::DefaultDataDir());
    CloudFunctionRegistry functions;
    std::string path;
    std::unique_ptr<Database> db;
    std::unique_ptr<ServiceApi> api;
    std::string ticket;
    std::string tournament, event, league, statistic;
    int64_t players = 0;

    explicit Boards(int64_t i_Players) : path((BenchDir() / ("boards_" + std::to_string(i_Players) + ".db")).string()), players(i_Players)
    {
        RegisterGameCloudFunctions(functions);
        db = std::make_unique<Database>(path);
        api = std::make_unique<ServiceApi>(*db, content, functions, "");
        api->store().CreateSchema();
        api->store().SeedTitleData();
        {
            Database::Transaction tx(*db);
            for (const auto& [name, hook] : functions.startHooks())
                hook(api->store(), content, BackendService::DefaultDataDir());
            tx.Commit();
        }
        const json login = Call("LoginWithCustomID", {{"CustomId", "bench"}, {"CreateAccount", true}, {"TitleId", content.titleId}}, "");
        ticket = login["data"]["SessionTicket"];
        // The next event of the first tournament takes registrations now.
        const json snapshot = Cloud("GetPremiumTournamentTitleData", json::object())["pt_title_data"];
        const json& first = snapshot["tournaments"][0];
        tournament = first["tournament_id"];
        event = first["next_event"]["event_id"];
        league = first["next_event"]["leagues"][0]["league_id"];
        statistic = first["next_event"]["statistic"].get<std::string>() + "_" + league;
        const json registered = Cloud("RegisterForPremiumTournament",
                                      {{"premiumTournamentId", tournament}, {"premiumTournamentEventId", event}, {"premiumTournamentEventLeagueId", league}});
        if (registered.value("code", "") != "ok")
            throw std::runtime_error("registration failed: " + registered.dump());
        Seed();
        api->EnableReaders(path);
    }

    // The players in bulk, then the board's counts rebuilt as a database without them gets them.
    // Their ids start with P, which no account id of the service (hex digits) does, so the bench
    // player's own rows are never seeded a second time.
    void Seed()
    {
        Database::Transaction tx(*db);
        db->Prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                    " INSERT INTO accounts(id, created, display_name) SELECT printf('P%08d', i), i, printf('Player%d', i) FROM n")
            .Bind(1, players - 1)
            .Run();
        for (const std::string& name : {std::string("globalChartPoint"), statistic})
            db->Prepare("INSERT INTO statistics(account, name, value, rank_key) SELECT id, ?, (rowid * 7919) % 5000,"
                        " ((2147483647 - (rowid * 7919) % 5000) << 31) | rowid FROM accounts WHERE id LIKE 'P%'")
                .Bind(1, name)
                .Run();
        // The bench player stands in the middle of both boards.
        const std::string me = Me();
        db->Prepare("UPDATE statistics SET value = 2500, rank_key = ((2147483647 - 2500) << 31) | (SELECT rowid FROM accounts WHERE id = ?)"
                    " WHERE account = ? AND name = ?")
            .BindAll(me, me, statistic)
            .Run();
        db->Run("DELETE FROM statistic_ranks");
        tx.Commit();
        api->store().CreateSchema();
    }

    std::string Me()
    {
        auto q = db->Prepare("SELECT account FROM identities WHERE key = 'bench'");
        return q.Step() ? q.Text(0) : "";
    }

    json Call(const std::string& i_Operation, const json& i_Body, const std::string& i_Ticket)
    {
        return json::parse(api->Handle(i_Operation, i_Body.dump(), i_Ticket).body);
    }

    json Cloud(const std::string& i_Function, const json& i_Parameters)
    {
        const json answer = Call("ExecuteCloudScript", {{"FunctionName", i_Function}, {"FunctionParameter", i_Parameters}}, ticket);
        return answer["data"]["FunctionResult"];
    }
};

Boards& BoardsOf(int64_t i_Players)
{
    static std::map<int64_t, std::unique_ptr<Boards>> s_Boards;
    auto& boards = s_Boards[i_Players];
    if (!boards)
        boards = std::make_unique<Boards>(i_Players);
    return *boards;
}

// Runs one call per iteration; a failed answer fails the benchmark.
void Run(benchmark::State& io_State, Boards& io_Boards, const std::string& i_Operation, const json& i_Body)
{
    const std::string body = i_Body.dump();
    for (auto _ : io_State)
    {
        const ServiceAnswer answer = io_Boards.api->Handle(i_Operation, body, io_Boards.ticket);
        if (answer.httpStatus != 200 || answer.body.find("\"Error\"") != std::string::npos)
        {
            io_State.SkipWithError(answer.body.substr(0, 300).c_str());
            break;
        }
    }
    io_State.counters["players"] = static_cast<double>(io_Boards.players);
}

json CloudBody(const char* i_Function, json i_Parameters) { return {{"FunctionName", i_Function}, {"FunctionParameter", std::move(i_Parameters)}}; }

// Position as a share of the board: 0 the top, 1 the middle, 2 the last page.
int64_t PositionAt(const Boards& i_Boards, int64_t i_Where) { return i_Where == 0 ? 0 : i_Where == 1 ? i_Boards.players / 2 : i_Boards.players - 10; }

void BM_WebApiAroundPlayer(benchmark::State& state)
{
    Boards& boards = BoardsOf(state.range(0));
    Run(state, boards, "GetLeaderboardAroundPlayer", {{"StatisticName", "globalChartPoint"}, {"MaxResultsCount", 10}});
}

void BM_DefaultLeaderboardPage(benchmark::State& state)
{
    Boards& boards = BoardsOf(state.range(0));
    Run(state, boards, "ExecuteCloudScript",
        CloudBody("GetDefaultLeaderboard", {{"maxResultCount", "10"}, {"startPosition", std::to_string(PositionAt(boards, state.range(1)))}, {"direction", "down"}}));
}

void BM_StatisticLeaderboardPage(benchmark::State& state)
{
    Boards& boards = BoardsOf(state.range(0));
    Run(state, boards, "ExecuteCloudScript",
        CloudBody("GetStatisticLeaderboard", {{"statisticName", boards.statistic},
                                              {"maxResultCount", "10"},
                                              {"startPosition", std::to_string(PositionAt(boards, state.range(1)))},
                                              {"direction", "down"}}));
}

void BM_TournamentLeaderboardAroundPlayer(benchmark::State& state)
{
    Boards& boards = BoardsOf(state.range(0));
    Run(state, boards, "ExecuteCloudScript",
        CloudBody("GetPremiumTournamentLeaderboard", {{"premiumTournamentId", boards.tournament},
                                                      {"premiumTournamentEventId", boards.event},
                                                      {"premiumTournamentEventLeagueId", boards.league},
                                                      {"maxResultCount", "10"}}));
}

void BM_LeagueCount(benchmark::State& state)
{
    Boards& boards = BoardsOf(state.range(0));
    Run(state, boards, "ExecuteCloudScript",
        CloudBody("PremiumTournament_GetPlayerCount", {{"premiumTournamentId", boards.tournament},
                                                       {"premiumTournamentEventId", boards.event},
                                                       {"premiumTournamentEventLeagueId", boards.league}}));
}

void Sizes(benchmark::internal::Benchmark* io_Bench)
{
    for (int64_t players : {1'000, 100'000, 1'000'000})
        io_Bench->Args({players});
}

void SizesAndPlaces(benchmark::internal::Benchmark* io_Bench)
{
    for (int64_t players : {1'000, 100'000, 1'000'000})
        for (int64_t where : {0, 1, 2})
            io_Bench->Args({players, where});
}
}

BENCHMARK(BM_WebApiAroundPlayer)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefaultLeaderboardPage)->Apply(SizesAndPlaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatisticLeaderboardPage)->Apply(SizesAndPlaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TournamentLeaderboardAroundPlayer)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeagueCount)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchDir());
    return 0;
}
