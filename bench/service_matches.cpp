// Whole ranked matches against the local service over loopback, from 1, 4, 16 and 64 clients
// at once: "selectOpponent", "EnterScenery", "WriteReplay" and "MatchPlayed", each client a
// player of its own, beside the same four requests to a bare server of the same HTTP library
// answering a fixed body. Reports matches a second over all clients and "MatchPlayed"'s 99th
// percentile (the clients' mean). Repairs the weapon wears out are made outside the timing.
// The same matches played on the service's web API without HTTP show what the service's own
// work costs a match.
#include "bench/BenchSupport.h"
#include "service/BackendService.h"
#include "service/ServiceApi.h"
#include "service/WalCheckpointer.h"
#include "service/game/ReplayCheck.h"

#include "base/Digest.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The same name goes into EnterScenery, MatchPlayed and BuyWeaponRepair, so the weapon that wears
// in a match is the one that gets repaired.
constexpr const char* kWeapon = "Weap01_Iron";

// The static makes the folder once, on the first call. Both databases are placed in it, and main
// removes it with everything inside.
std::filesystem::path BenchDir()
{
    static const std::filesystem::path dir = BenchScratchFolder("matches");
    return dir;
}

// The replay every client uploads: a shipped seed of the first range a new player enters.
struct Upload
{
    std::string scenery;
    std::string file;
    // Sent as the shot count of MatchPlayed, while the score below is reported with WriteReplay
    // and again as the opponent's score.
    size_t turns = 0;
    double score = 0;
};

// Tries the seeds in file order and returns the first one the replay reader accepts. With none
// readable it throws, since there would be nothing to upload.
Upload FirstSeed()
{
    std::ifstream in(BackendService::DefaultDataDir() + "/Service/SeedReplays.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // A missing or empty file leaves the text empty, and the parse throws on that.
    const json document = json::parse(text.str());
    for (const json& seed : document["replays"])
    {
        const std::string file = seed["file"];
        // Turns and score come from the replay as read, not from fields of the seed's JSON, so the
        // figures reported later agree with the uploaded file.
        if (std::optional<ReplayCheck::Replay> replay = ReplayCheck::Read(file, &error))
            return {seed["scenery"], file, replay->turns, replay->score};
    }
    throw std::runtime_error("no seed replay reads: " + error);
}

struct Service
{
    std::unique_ptr<BackendService> service;
    Upload upload = FirstSeed();
};

// Up to 64 benchmark threads may ask at once: the first builds and starts the service while the
// others wait on the static's initialisation. The object is never deleted, so main has to stop it.
Service& TheService()
{
    static Service* s = [] {
        auto* out = new Service;
        BackendService::Config config;
        config.databasePath = (BenchDir() / "service.db").string();
        // Coins for every match a client plays, given straight to its balance.
        config.allowClientEconomyWrites = true;
        out->service = std::make_unique<BackendService>(config);
        std::string error;
        if (!out->service->Start(&error))
            throw std::runtime_error(error);
        return out;
    }();
    return *s;
}

using BareServer = BenchLoopbackServer;

BareServer& TheBareServer()
{
    static BareServer* bare = [] {
        auto* b = new BareServer;
        // Client turns Nagle's delay off on its end too. Left on, small writes could wait for an
        // acknowledgement and the wait would be measured as HTTP cost.
        b->server.set_tcp_nodelay(true);
        // One pattern answers every operation. The empty FunctionResult object matters:
        // Client::Cloud hands it back as an object rather than null, so the baseline counts it as
        // a success.
        b->server.Post(R"(/Client/.*)", [](const httplib::Request&, httplib::Response& o_Response) {
            o_Response.set_content(R"({"code":200,"status":"OK","data":{"FunctionResult":{}}})", "application/json");
        });
        b->Start();
        return b;
    }();
    return *bare;
}

// The service's web API in this process, started as the service starts it, without HTTP.
struct InProcessService
{
    ServiceContent content = ServiceContent::Load(BackendService::DefaultDataDir());
    CloudFunctionRegistry functions;
    // Declared before the database because members are initialised in this order and the database
    // opens this path.
    std::string path = (BenchDir() / "in_process.db").string();
    Database db{path};
    // Optional, so that the constructor can register the cloud functions before the API is built
    // on them.
    std::optional<ServiceApi> api;
    std::optional<WalCheckpointer> checkpointer;

    InProcessService()
    {
        RegisterGameCloudFunctions(functions);
        api.emplace(db, content, functions, "");
        api->SetClientEconomyWrites(true);
        api->store().CreateSchema();
        api->store().SeedTitleData();
        // All start hooks write in one transaction. It is committed before EnableReaders, so what
        // they wrote is already in the database by then.
        Database::Transaction tx(db);
        for (const auto& [name, hook] : functions.startHooks())
            hook(api->store(), content, BackendService::DefaultDataDir());
        tx.Commit();
        api->EnableReaders(path);
        checkpointer.emplace(db, path);
    }
};

InProcessService& TheInProcessService()
{
    static InProcessService* s = new InProcessService;
    return *s;
}

// One simulated player. Cloud goes through Post, and SignIn must run first because it fills the
// ticket Post sends. Failed requests come back as null JSON rather than as exceptions, so callers
// test the type before reading fields.
class Client
{
public:
    // Over HTTP to the port, or straight to the web API without one.
    explicit Client(int i_Port) : m_Http("127.0.0.1", i_Port)
    {
        // Reusing the connection means the TCP handshake isn't paid again with every request.
        m_Http.set_keep_alive(true);
        m_Http.set_tcp_nodelay(true);
    }
    // The HTTP member still needs an address to be constructed, but it connects only on a request,
    // and Post never makes one while m_Api is set.
    explicit Client(ServiceApi& i_Api) : m_Http("127.0.0.1", 1), m_Api(&i_Api) {}

    // Returns the "data" part of the answer, or null on a transport error, a status other than
    // 200, a body that isn't JSON or an answer without data. Serialising and parsing happen on
    // both paths, so the two kinds of run differ by the HTTP transport and not by the JSON work.
    json Post(const std::string& i_Operation, const json& i_Body)
    {
        std::string body;
        if (m_Api)
        {
            ServiceAnswer answer = m_Api->Handle(i_Operation, i_Body.dump(), m_Ticket);
            if (answer.httpStatus != 200)
                return nullptr;
            body = std::move(answer.body);
        }
        else
        {
            httplib::Headers headers;
            // The login itself has no ticket yet and goes out without the header.
            if (!m_Ticket.empty())
                headers.emplace("X-Authorization", m_Ticket);
            auto r = m_Http.Post("/Client/" + i_Operation, headers, i_Body.dump(), "application/json");
            if (!r || r->status != 200)
                return nullptr;
            body = std::move(r->body);
        }
        // With exceptions off, a malformed body gives a discarded value, which is no object and so
        // ends as null below.
        const json answer = json::parse(body, nullptr, false);
        return answer.is_object() && answer.contains("data") ? answer["data"] : json();
    }

    // Unwraps the second layer: a script can fail inside an answer with status 200, which shows as
    // "Error" in the data and becomes null here.
    json Cloud(const std::string& i_Function, const json& i_Parameters)
    {
        const json data = Post("ExecuteCloudScript", {{"FunctionName", i_Function}, {"FunctionParameter", i_Parameters}});
        return data.is_object() && !data.contains("Error") ? data.value("FunctionResult", json()) : json();
    }

    // The order counts: the login yields the ticket that the next two calls carry. If it fails,
    // the ticket stays empty.
    void SignIn(const std::string& i_Name)
    {
        const json login = Post("LoginWithCustomID", {{"CustomId", i_Name}, {"CreateAccount", true}, {"TitleId", "KESTRUNE"}});
        m_Ticket = login.is_object() ? login.value("SessionTicket", "") : "";
        Cloud("CheckUser", json::object());
        Post("AddUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 1'000'000'000}});
    }

private:
    httplib::Client m_Http;
    // Not owned. Null means HTTP.
    ServiceApi* m_Api = nullptr;
    std::string m_Ticket;
};

// Works on its own copy, so sorting leaves the caller's order alone. For 400 samples the index is
// 400 * 99 / 100 = 396, with three slower ones above it; for 100 samples it is 99, the slowest.
double Percentile99(std::vector<double> io_Samples)
{
    if (io_Samples.empty())
        return 0;
    std::sort(io_Samples.begin(), io_Samples.end());
    return io_Samples[std::min(io_Samples.size() - 1, io_Samples.size() * 99 / 100)];
}

void Report(benchmark::State& io_State, int64_t i_Matches, double i_Seconds, int64_t i_Failures, std::vector<double> i_Played)
{
    // Summed over the clients: each client's own rate.
    io_State.counters["matches_per_second"] = i_Seconds > 0 ? static_cast<double>(i_Matches) / i_Seconds : 0;
    // A plain counter is summed over the threads, as the rate is: four clients at 50 matches a
    // second show 200. The percentile would be meaningless as a sum, hence kAvgThreads.
    io_State.counters["failures"] = static_cast<double>(i_Failures);
    io_State.counters["MatchPlayed_p99_ms"] = benchmark::Counter(Percentile99(std::move(i_Played)), benchmark::Counter::kAvgThreads);
}

// With the writer's connection at hand, also counts the statements it runs a match.
void PlayMatches(benchmark::State& state, Client& client, const std::string& i_Name, const Database* i_Writer = nullptr)
{
    const Upload& upload = TheService().upload;
    // Thread 2 of 4 signs in as "bench4_2", so no two clients share an account and each thread
    // count gets players of its own. This runs before the loop and stays untimed.
    client.SignIn(i_Name + std::to_string(state.threads()) + "_" + std::to_string(state.thread_index()));
    const std::string sha1 = Digest::Sha1Hex(upload.file);
    const std::string turns = std::to_string(upload.turns);
    // std::to_string writes six decimals, so 98.5 is sent as "98.500000".
    const std::string score = std::to_string(upload.score);
    int64_t matches = 0, failures = 0;
    double seconds = 0;
    std::vector<double> played;
    // Total milliseconds of the first three requests. MatchPlayed keeps its single samples
    // instead, because a percentile can't be had from a sum.
    double phases[3] = {};
    int64_t statementsAtStart = 0;
    for (auto _ : state)
    {
        // Read inside the loop because the framework lets the threads into it together, once all
        // have signed in. The statements of the sign-ins are therefore left out.
        if (matches == 0 && i_Writer)
            statementsAtStart = i_Writer->statementsRun();
        const auto start = Clock::now();
        client.Cloud("selectOpponent", {{"scenary", upload.scenery}, {"level", 1}, {"platform", ""}});
        const auto selected = Clock::now();
        const json entered = client.Cloud("EnterScenery", {{"sceneryId", upload.scenery}, {"equippedWeaponId", kWeapon}, {"adWatched", "0"}});
        const auto entry = Clock::now();
        client.Cloud("WriteReplay", {{"scenary", upload.scenery}, {"level", 1}, {"score", score}, {"fileString", upload.file}, {"sha1", sha1}});
        const auto reported = Clock::now();
        phases[0] += std::chrono::duration<double, std::milli>(selected - start).count();
        phases[1] += std::chrono::duration<double, std::milli>(entry - selected).count();
        phases[2] += std::chrono::duration<double, std::milli>(reported - entry).count();
        const json answer = client.Cloud("MatchPlayed", {{"sceneryId", upload.scenery}, {"weaponId", kWeapon}, {"result", "lost"}, {"playerScore", "0"},
                                                         {"opponentScore", score}, {"shots", turns}, {"perfectHit", "0"}, {"targetHit", "0"},
                                                         {"adWatched", "0"}, {"isTraining", "false"}, {"matchLeft", "false"},
                                                         {"matchId", std::to_string(matches)}});
        const auto end = Clock::now();
        // Only the four requests count here. The framework's own time per iteration also runs
        // through the repair below, so the two figures needn't agree.
        seconds += std::chrono::duration<double>(end - start).count();
        played.push_back(std::chrono::duration<double, std::milli>(end - reported).count());
        ++matches;
        // Adds at most one per match, whichever check fails. The type is tested first because
        // value() throws on anything but an object.
        failures += !entered.is_object() || entered.value("code", "") != "0" || !answer.is_object() || !answer.contains("weaponMaintenance");
        // The weapon wears with every match; the repair is not part of a match.
        if (answer.is_object() && answer.value("weaponMaintenance", "0") == "1")
            client.Cloud("BuyWeaponRepair", {{"weaponId", kWeapon}});
    }
    // At least 1, so a run without matches doesn't divide by zero. Every thread plays the same
    // fixed number, so n times the threads is the total: 12,000 statements from 4 clients with 100
    // matches each give 30. Only thread 0 sets that counter, as the threads' values are summed.
    // Statements of repairs are in it.
    const double n = static_cast<double>(std::max<int64_t>(matches, 1));
    // Every client's matches ran on the one writer between the first client's first and last.
    if (i_Writer && state.thread_index() == 0)
        state.counters["writer_statements_per_match"] = static_cast<double>(i_Writer->statementsRun() - statementsAtStart) / (n * state.threads());
    state.counters["selectOpponent_ms"] = benchmark::Counter(phases[0] / n, benchmark::Counter::kAvgThreads);
    state.counters["EnterScenery_ms"] = benchmark::Counter(phases[1] / n, benchmark::Counter::kAvgThreads);
    state.counters["WriteReplay_ms"] = benchmark::Counter(phases[2] / n, benchmark::Counter::kAvgThreads);
    Report(state, matches, seconds, failures, std::move(played));
}

void BM_RankedMatch(benchmark::State& state)
{
    Client client(TheService().service->port());
    PlayMatches(state, client, "bench");
}

// Passing the database turns on the statement count, which the HTTP run does without.
void BM_RankedMatchWithoutHttp(benchmark::State& state)
{
    Client client(*TheInProcessService().api);
    PlayMatches(state, client, "direct", &TheInProcessService().db);
}

// The floor for BM_RankedMatch: the same replay travels over the same kind of connection, but no
// service work is done. There is no sign-in, so no ticket is sent.
void BM_BareHttpFourRoundTrips(benchmark::State& state)
{
    const Upload& upload = TheService().upload;
    Client client(TheBareServer().port);
    const std::string sha1 = Digest::Sha1Hex(upload.file);
    int64_t matches = 0, failures = 0;
    double seconds = 0;
    std::vector<double> played;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        // Failures are counted per request here, up to four a match, and only null answers count.
        failures += client.Cloud("selectOpponent", {{"scenary", upload.scenery}, {"level", 1}, {"platform", ""}}).is_null();
        failures += client.Cloud("EnterScenery", {{"sceneryId", upload.scenery}, {"equippedWeaponId", kWeapon}, {"adWatched", "0"}}).is_null();
        failures += client.Cloud("WriteReplay", {{"scenary", upload.scenery}, {"level", 1}, {"score", "1"}, {"fileString", upload.file}, {"sha1", sha1}})
                        .is_null();
        const auto reported = Clock::now();
        failures += client.Cloud("MatchPlayed", {{"sceneryId", upload.scenery}, {"weaponId", kWeapon}, {"result", "lost"}}).is_null();
        const auto end = Clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        played.push_back(std::chrono::duration<double, std::milli>(end - reported).count());
        ++matches;
    }
    Report(state, matches, seconds, failures, std::move(played));
}
}

// Real time is used because the servers work on threads of their own, which a client thread's CPU
// time doesn't show.
BENCHMARK(BM_BareHttpFourRoundTrips)->Threads(1)->Threads(4)->Threads(16)->Threads(64)->Iterations(400)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankedMatch)->Threads(1)->Threads(4)->Threads(16)->Threads(64)->Iterations(100)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankedMatchWithoutHttp)->Threads(1)->Threads(4)->Threads(16)->Iterations(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both servers end before their folder is removed. The bare server is stopped before the join,
    // which would otherwise wait on a thread that is still listening.
    TheService().service->Stop();
    TheBareServer().server.stop();
    TheBareServer().thread.join();
    std::filesystem::remove_all(BenchDir());
    return 0;
}
