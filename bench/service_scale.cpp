// The service under load from 1, 4 and 16 clients on loopback, each figure beside its peer:
// reads and writes beside a bare server of the same HTTP library answering a fixed body,
// writes beside raw SQLite committing one transaction per change (with and without HTTP in
// front), and logins and the board around a player at 100,000 players beside one bare round
// trip.
#include "bench/BenchSupport.h"
#include "service/BackendService.h"
#include "service/Database.h"
#include "service/PlayerStore.h"
#include "service/ServiceApi.h"
#include "service/ServiceContent.h"
#include "service/WalCheckpointer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Measures the service over HTTP beside cheaper peers: a server with a fixed answer, raw SQLite,
// raw SQLite behind HTTP, and the service's API called directly. The HTTP benchmarks all go
// through Drive, which sends one call after another from each client thread and reports rate,
// slowest call and failures. Servers are built on first use and shared by the threads and by later
// runs. Each accessor also stores a global pointer, by which main knows what to stop before it
// removes the scratch folder.
constexpr int kPlayers = 100000;
constexpr const char* kTitle = "KESTRUNE";

std::filesystem::path BenchDir()
{
    // One folder per process: every database path below is built from it, and main deletes it at
    // the end.
    static const std::filesystem::path dir = BenchScratchFolder("scale");
    return dir;
}

// 100,000 players with a score and a login each, every session of theirs long expired, so
// logins find a full session table to sweep.
void Seed(const std::string& i_Path, const std::string& i_DataDir)
{
    const ServiceContent content = ServiceContent::Load(i_DataDir);
    Database db(i_Path);
    PlayerStore store(db, content);
    store.CreateSchema();
    // One transaction spans all the players and the expiry update, so the seed is committed once
    // and not per statement.
    Database::Transaction tx(db);
    for (int i = 0; i < kPlayers; ++i)
    {
        const std::string account = store.CreateAccount();
        store.SetIdentity(account, PlayerStore::kCustomId, "player" + std::to_string(i));
        // 7919 and 5000 share no factor, so the scores run through all 5,000 values before
        // repeating, and each value is held by 20 players. Player 1, for example, gets 2919.
        store.SetStatistic(account, "level", (i * 7919) % 5000);
        store.CreateSession(account);
    }
    // Runs after the loop so that it reaches every session just created. The tickets the
    // benchmarks use come from later logins and are not affected.
    db.Run("UPDATE sessions SET expires = 1");
    tx.Commit();
}

struct Service
{
    std::unique_ptr<BackendService> service;
    std::vector<std::string> tickets; // one logged-in player per client thread
};

// Null until TheService has been built; main reads it to learn whether there is a service to stop.
Service* g_Service = nullptr;

Service& TheService()
{
    // The language runs a static's initializer once and makes concurrent callers wait, so all 16
    // threads may ask at the same time and still find the service seeded, started and logged in.
    static Service s = [] {
        Service out;
        BackendService::Config config;
        config.databasePath = (BenchDir() / "service.db").string();
        config.allowClientEconomyWrites = true;
        // Seeding uses a connection of its own, which goes out of scope before the service opens
        // the same file.
        Seed(config.databasePath, config.dataDir);
        out.service = std::make_unique<BackendService>(config);
        std::string error;
        if (!out.service->Start(&error))
            throw std::runtime_error(error);
        httplib::Client client("127.0.0.1", out.service->port());
        // Logs in players 0, 997, 1994 and so on up to 14955, all of them among the seeded ones,
        // so each ticket belongs to a different account.
        for (int i = 0; i < 16; ++i)
        {
            auto r = client.Post("/Client/LoginWithCustomID", json{{"CustomId", "player" + std::to_string(i * 997)}, {"TitleId", kTitle}}.dump(),
                                 "application/json");
            // A post without a result still adds an entry, an empty one, so that ticket i stays
            // with client i.
            out.tickets.push_back(r ? json::parse(r->body)["data"].value("SessionTicket", "") : "");
        }
        return out;
    }();
    g_Service = &s;
    return s;
}

using BareServer = BenchLoopbackServer;

BareServer* g_Bare = nullptr;

BareServer& TheBareServer()
{
    static BareServer* bare = [] {
        // Never deleted, so no destructor runs on it at exit; main stops the server and joins its
        // thread.
        auto* b = new BareServer;
        b->server.set_tcp_nodelay(true); // as the service does: no answer waits for a delayed ACK
        b->server.Post("/Client/Bare", [](const httplib::Request&, httplib::Response& o_Response) {
            o_Response.set_content(R"({"code":200,"status":"OK","data":{"Data":{}}})", "application/json");
        });
        // Started after the route is registered, so the listening thread doesn't read the handler
        // table while it is being filled.
        b->Start();
        return b;
    }();
    g_Bare = bare;
    return *bare;
}

// Calls from one client thread, one connection kept alive; reports calls a second and the
// slowest call, which shows any wait for a worker thread.
void Drive(benchmark::State& io_State, int i_Port, const std::string& i_Path, const std::function<std::string(int64_t)>& i_Body,
           const std::string& i_Ticket)
{
    // Each benchmark thread enters Drive by itself and so has its own client and connection;
    // nothing here is shared between threads.
    httplib::Client client("127.0.0.1", i_Port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    httplib::Headers headers;
    // An empty ticket leaves the header out altogether, which is what the bare and login
    // benchmarks pass.
    if (!i_Ticket.empty())
        headers.emplace("X-Authorization", i_Ticket);
    int64_t n = 0;
    int64_t failures = 0;
    double slowest = 0;
    for (auto _ : io_State)
    {
        const auto start = Clock::now();
        // The body is built inside the timed span, so its JSON cost counts in both the rate and
        // the slowest call.
        auto r = client.Post(i_Path, headers, i_Body(n++), "application/json");
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // A call with no result, such as a refused connection, counts as a failure; the status is
        // read only when there is a result.
        failures += !r || r->status != 200;
    }
    // The library adds each counter up over the threads first. kIsRate then divides by elapsed
    // time, which gives the rate of all clients together, while kAvgThreads divides by the thread
    // count: slowest calls of 2, 2, 2 and 10 ms on four threads are reported as 4.
    io_State.counters["calls_per_second"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    io_State.counters["slowest_ms"] = benchmark::Counter(slowest, benchmark::Counter::kAvgThreads);
    io_State.counters["failures"] = benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgThreads);
}

// Up to 16 threads each act as a player of their own; a higher index would wrap round, thread 17
// sharing ticket 1. The arguments to Drive are evaluated before its loop, so building the service
// here stays out of the timing.
const std::string& TicketFor(const benchmark::State& i_State) { return TheService().tickets[static_cast<size_t>(i_State.thread_index()) % 16]; }

// The handler neither reads the body nor touches a database, so this is the cost of client,
// loopback and HTTP library alone.
void BM_BareHttp(benchmark::State& state)
{
    Drive(state, TheBareServer().port, "/Client/Bare", [](int64_t) { return std::string("{}"); }, "");
}

void BM_ServiceReads(benchmark::State& state)
{
    Drive(state, TheService().service->port(), "/Client/GetUserData", [](int64_t) { return std::string(R"({"Keys":["progress"]})"); }, TicketFor(state));
}

// The number changes with each call, so a thread never writes the same value twice in a run.
void BM_ServiceWrites(benchmark::State& state)
{
    Drive(state, TheService().service->port(), "/Client/UpdateUserData",
          [](int64_t n) { return json{{"Data", {{"progress", std::to_string(n)}}}}.dump(); }, TicketFor(state));
}

// The floor under every write: one upsert committed in its own transaction, in WAL with the
// service's sync setting, through a prepared statement.
void BM_SqliteOneTransaction(benchmark::State& state)
{
    sqlite3* db = nullptr;
    const std::string path = (BenchDir() / "raw.db").string();
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     " CREATE TABLE IF NOT EXISTS kv(account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(account, key))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin = nullptr, *upsert = nullptr, *commit = nullptr;
    // IMMEDIATE takes the write lock at BEGIN, not at the first write inside the transaction.
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO kv VALUES('A', 'progress', ?) ON CONFLICT(account, key) DO UPDATE SET value = excluded.value", -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    int64_t n = 0;
    for (auto _ : state)
    {
        const std::string value = std::to_string(n++);
        // A statement that has been stepped must be reset before it is used again: binding a new
        // value to the upsert without it fails with SQLITE_MISUSE.
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    state.counters["calls_per_second"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    // Statements go first, since sqlite3_close refuses with SQLITE_BUSY while one of them is still
    // open.
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}

// The same raw transaction behind the bare server, one writer connection under a lock, so
// the service's writes are compared with the floor HTTP and SQLite together allow.
struct RawWriteServer : BenchLoopbackServer
{
    // Guards the connection and its three statements as one unit. Handlers run on the HTTP
    // library's worker threads, and interleaved steps would mix two requests into one transaction.
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
};

RawWriteServer* g_RawWrites = nullptr;

RawWriteServer& TheRawWriteServer()
{
    static RawWriteServer* raw = [] {
        auto* r = new RawWriteServer;
        const std::string path = (BenchDir() / "raw_http.db").string();
        sqlite3_open(path.c_str(), &r->db);
        sqlite3_exec(r->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                            " CREATE TABLE IF NOT EXISTS kv(account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(account, key))",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(r->db, "BEGIN IMMEDIATE", -1, &r->begin, nullptr);
        // The account is a parameter here, unlike in the raw run, so each client thread updates a
        // row of its own.
        sqlite3_prepare_v2(r->db, "INSERT INTO kv VALUES(?, 'progress', ?) ON CONFLICT(account, key) DO UPDATE SET value = excluded.value", -1,
                           &r->upsert, nullptr);
        sqlite3_prepare_v2(r->db, "COMMIT", -1, &r->commit, nullptr);
        r->server.set_tcp_nodelay(true);
        r->server.Post("/Client/RawWrite", [r](const httplib::Request& i_Request, httplib::Response& o_Response) {
            // The last argument turns parse exceptions off: a malformed body becomes a discarded
            // value, which is no object, and so an empty string is written.
            const json body = json::parse(i_Request.body, nullptr, false);
            const std::string value = body.is_object() ? body["Data"].value("progress", "") : "";
            const std::string account = i_Request.get_header_value("X-Authorization");
            {
                // Parsing and answering stay outside the lock, so only the SQLite work is
                // serialised.
                std::lock_guard lock(r->mutex);
                sqlite3_step(r->begin);
                sqlite3_reset(r->begin);
                sqlite3_bind_text(r->upsert, 1, account.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(r->upsert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(r->upsert);
                sqlite3_reset(r->upsert);
                sqlite3_step(r->commit);
                sqlite3_reset(r->commit);
            }
            o_Response.set_content(R"({"code":200,"status":"OK","data":{"DataVersion":1}})", "application/json");
        });
        r->Start();
        return r;
    }();
    g_RawWrites = raw;
    return *raw;
}

// The last argument is not a login ticket. The handler takes whatever X-Authorization holds as the
// row's account, so thread 3 keeps updating the row of "player3".
void BM_SqliteBehindBareHttp(benchmark::State& state)
{
    Drive(state, TheRawWriteServer().port, "/Client/RawWrite", [](int64_t n) { return json{{"Data", {{"progress", std::to_string(n)}}}}.dump(); },
          "player" + std::to_string(state.thread_index()));
}

// The write call without HTTP, from 1, 4 and 16 threads at once, each for a player of its
// own: what the service's own work costs per write beside the raw rate above.
struct InProcessApi
{
    // Members are constructed in the order they are declared, and api is given content, functions
    // and db, so those three have to stay above it. The same holds for db and the checkpointer.
    ServiceContent content = ServiceContent::Load(BackendService::DefaultDataDir());
    CloudFunctionRegistry functions;
    Database db{(BenchDir() / "api.db").string()};
    ServiceApi api{db, content, functions, ""};
    WalCheckpointer checkpointer{db, (BenchDir() / "api.db").string()};
    std::vector<std::string> tickets;

    InProcessApi()
    {
        api.store().CreateSchema();
        Database::Transaction tx(db);
        for (int i = 0; i < 16; ++i)
            tickets.push_back(api.store().CreateSession(api.store().CreateAccount()));
        tx.Commit();
        // Comes after the commit, because another connection to the file would not see the schema
        // and sessions while they were uncommitted.
        api.EnableReaders((BenchDir() / "api.db").string());
    }
};

void BM_ServiceWritesWithoutHttp(benchmark::State& state)
{
    // Built once by whichever thread arrives first and kept for the later thread counts, so those
    // runs write to the same 16 players again.
    static InProcessApi* const s_Api = new InProcessApi;
    const std::string& ticket = s_Api->tickets[static_cast<size_t>(state.thread_index()) % 16];
    int64_t n = 0;
    int64_t failures = 0;
    for (auto _ : state)
        failures += s_Api->api.Handle("UpdateUserData", json{{"Data", {{"progress", std::to_string(n++)}}}}.dump(), ticket).httpStatus != 200;
    state.counters["calls_per_second"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    state.counters["failures"] = benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgThreads);
}

// One client: the whole round trip of a login of an existing player, sweeping expired sessions.
void BM_LoginAt100kPlayers(benchmark::State& state)
{
    // Counts the logins: players 0, 7, 14 and so on up to 6993 over the 1,000 iterations, each a
    // different one. The modulo keeps the name within the seeded range for longer runs.
    int64_t i = 0;
    Drive(state, TheService().service->port(), "/Client/LoginWithCustomID",
          [&i](int64_t) { return json{{"CustomId", "player" + std::to_string((i++ * 7) % kPlayers)}, {"TitleId", kTitle}}.dump(); }, "");
}

// With one thread the ticket is that of player0, whose seeded level is 0, the lowest score and one
// shared with 19 others.
void BM_LeaderboardAroundPlayerAt100kPlayers(benchmark::State& state)
{
    Drive(state, TheService().service->port(), "/Client/GetLeaderboardAroundPlayer",
          [](int64_t) { return std::string(R"({"StatisticName":"level","MaxResultsCount":20})"); }, TicketFor(state));
}

// Same statistic and count as above but from a fixed position, so the difference between the two
// shows what finding the player's place costs.
void BM_LeaderboardTopAt100kPlayers(benchmark::State& state)
{
    Drive(state, TheService().service->port(), "/Client/GetLeaderboard",
          [](int64_t) { return std::string(R"({"StatisticName":"level","StartPosition":0,"MaxResultsCount":20})"); }, TicketFor(state));
}
}

// Iterations are counted per thread, so 16 threads make 32,000 calls here. Real time is used
// because a client waiting on its socket spends hardly any processor time.
BENCHMARK(BM_BareHttp)->Threads(1)->Threads(4)->Threads(16)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServiceReads)->Threads(1)->Threads(4)->Threads(16)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServiceWrites)->Threads(1)->Threads(4)->Threads(16)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServiceWritesWithoutHttp)->Threads(1)->Threads(4)->Threads(16)->Iterations(4000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteBehindBareHttp)->Threads(1)->Threads(4)->Threads(16)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteOneTransaction)->Iterations(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoginAt100kPlayers)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeaderboardAroundPlayerAt100kPlayers)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeaderboardTopAt100kPlayers)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Written out in place of BENCHMARK_MAIN because the servers and the scratch folder need clearing
// up after the last benchmark.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pointers are null for servers no benchmark asked for, as when a filter is given.
    // Stopping comes before joining, since the thread ends only once its listening loop has
    // returned.
    if (g_Bare)
    {
        g_Bare->server.stop();
        g_Bare->thread.join();
    }
    if (g_RawWrites)
    {
        g_RawWrites->server.stop();
        g_RawWrites->thread.join();
    }
    if (g_Service)
        g_Service->service->Stop();
    std::filesystem::remove_all(BenchDir());
    return 0;
}
