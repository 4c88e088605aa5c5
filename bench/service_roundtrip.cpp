// Round trips through the back-end client to the local service over loopback: after one
// login, sequential GetUserData and UpdateUserData calls, the frames stepped in a tight loop.
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "platform/backend/BackendClient.h"
#include "service/BackendService.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace
{
// Starts the service on a scratch database, logs one client in through BackendClient and times
// pairs of one read and one write. Calls answer through callbacks, so CallAndWait steps the engine
// until one has run and returns whether it was the success one. The service has to start before
// its address can be handed to the client, and the login has to succeed before the timed loop
// begins.
bool CallAndWait(Engine& i_Engine, const std::string& i_Operation, nlohmann::json i_Request)
{
    bool done = false;
    bool ok = false;
    BackendClient::Call(
        i_Operation, std::move(i_Request),
        [&](const nlohmann::json&) {
            done = true;
            ok = true;
        },
        [&](const BackendError&) { done = true; });
    while (!done)
        i_Engine.Step(0.0f);
    return ok;
}

void BM_ServiceRoundTrip(benchmark::State& state)
{
    const std::filesystem::path dir = BenchScratchFolder("service");
    BackendService::Config config;
    config.databasePath = (dir / "service.db").string();
    BackendService service(config);
    std::string error;
    if (!service.Start(&error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // The inner scope destroys the engine before the service is stopped and its folder
        // removed.
        Engine engine;
        BackendClient::SetServiceAddress(service.address());
        BackendClient::SetTitleId("KESTRUNE");
        if (!CallAndWait(engine, "LoginWithCustomID", {{"CustomId", "bench"}, {"CreateAccount", true}}))
        {
            state.SkipWithError("login failed");
            return;
        }
        int64_t calls = 0;
        int64_t failures = 0;
        for (auto _ : state)
        {
            failures += !CallAndWait(engine, "GetUserData", {{"PlayFabId", ""}, {"Keys", {"progress"}}});
            failures += !CallAndWait(engine, "UpdateUserData", {{"Data", {{"progress", std::to_string(calls)}}}});
            // Added after both calls, so the progress values written are 0, 2, 4 and so on, a new
            // one each iteration.
            calls += 2;
        }
        state.counters["calls_per_second"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
        state.counters["failures"] = static_cast<double>(failures);
        // The credentials are held statically, so they would outlast this engine.
        BackendClient::ForgetAllCredentials();
    }
    service.Stop();
    std::filesystem::remove_all(dir);
}
}

// 1,000 iterations of two calls: 2,000 round trips.
BENCHMARK(BM_ServiceRoundTrip)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
