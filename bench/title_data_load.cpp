// Filling the catalogue from the built-in title data, as a new player's tutorial does before
// anything else can start, against reading and parsing the same file as bare JSON.
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_LoadBuiltInTitleData(benchmark::State& io_State)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    TextManager::InitializeMain();
    TextManager::SetMainLanguageMain("en");
    ksPlayFabTitleData titleData;
    for (auto _ : io_State)
    {
        const bool loaded = titleData.LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadBuiltInTitleData)->Unit(benchmark::kMillisecond);

void BM_ParseBareJson(benchmark::State& io_State)
{
    for (auto _ : io_State)
    {
        auto document = Resources::LoadJson(ksPlayFabTitleData::s_TitleDataResourcePath);
        size_t size = 0;
        for (const auto& [key, value] : document->items())
            size += nlohmann::json::parse(value.get<std::string>()).size();
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_ParseBareJson)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
