/*
 * Times two ways to pack and restore the same generated JSON text and prints how the first
 * compares with the second. Both benchmarks share one static text and check only that the restored
 * size matches. The reporter collects their times by benchmark name and main divides them after
 * the run, so the registered names and time units must stay in step with the lookups there.
 */
#include "base/Base64.h"

// Packing and unpacking a replay through ZipUtils against the bare work it stands on:
// zlib deflate at level 6, inflate and Base64 of the same bytes. Target: ratio <= 1.5.
#include "game/core/zip/ZipUtils.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// About 100 KB of replay-like JSON: turns of key points with ticks, actions and aim angles.
const std::string& ReplayText()
{
    // Built once, on the first call, which each benchmark makes before its timed loop. The size is
    // tested only between turns, so the text runs past 100 * 1024 by up to one turn.
    static const std::string s_Text = [] {
        std::string text = R"({"weaponId":"w_tele_03","steps":[2,1,0],"ticks":[)";
        int point = 0;
        for (int turn = 0; text.size() < 100 * 1024; ++turn)
        {
            if (turn)
                text += ',';
            text += R"({"points":[)";
            for (int k = 0; k < 40; ++k, ++point)
            {
                // The moduli 97, 53 and 13 don't line up with the 40 points of a turn, so
                // neighbouring turns differ. Point 100 gives x = 0.25 * 3 - 3.5 = -2.75 and y =
                // 0.125 * (700 % 53 = 11) = 1.375.
                const float x = 0.25f * static_cast<float>(point % 97) - 3.5f;
                const float y = 0.125f * static_cast<float>((point * 7) % 53);
                char buf[160];
                std::snprintf(buf, sizeof(buf), R"(%s{"tick":%d,"action":%d,"rot":[%.3f,%.3f,0],"time":%.1f,"wind":%.2f})",
                              k ? "," : "", point, k == 39 ? 2 : 1, x, y, 30.0 - k * 0.1, 0.01 * (point % 13));
                text += buf;
            }
            text += R"(],"score":9.7})";
        }
        return text + "]}";
    }();
    return s_Text;
}

void BM_ZipUtilsRoundTrip(benchmark::State& state)
{
    const std::string& text = ReplayText();
    for (auto _ : state)
    {
        std::string packed = ZipUtils::Zip(text);
        std::string unpacked = ZipUtils::Unzip(packed);
        benchmark::DoNotOptimize(unpacked.data());
        if (unpacked.size() != text.size())
            state.SkipWithError("round trip lost data");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_RawZlibRoundTrip(benchmark::State& state)
{
    const std::string& text = ReplayText();
    // compressBound gives the worst-case size, so one buffer made outside the loop serves each
    // iteration.
    std::vector<Bytef> compressed(compressBound(static_cast<uLong>(text.size())));
    std::string restored(text.size(), '\0');
    for (auto _ : state)
    {
        // Capacity going in, packed size coming out, so it has to be set again each time.
        uLongf compressedSize = static_cast<uLongf>(compressed.size());
        compress2(compressed.data(), &compressedSize, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 6);
        std::string packed = Base64::Encode(compressed.data(), compressedSize);
        auto bytes = Base64::Decode(packed);
        uLongf restoredSize = static_cast<uLongf>(restored.size());
        uncompress(reinterpret_cast<Bytef*>(restored.data()), &restoredSize, bytes->data(), static_cast<uLong>(bytes->size()));
        benchmark::DoNotOptimize(restored.data());
        if (restoredSize != text.size())
            state.SkipWithError("round trip lost data");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ZipUtilsRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawZlibRoundTrip)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of each run to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& i_Runs) override
    {
        ConsoleReporter::ReportRuns(i_Runs);
        // Aggregate rows such as the mean are left out; with repetitions the last run of a name
        // replaces the earlier ones.
        for (const Run& run : i_Runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> m_Times;
};
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.m_Times.find("BM_ZipUtilsRoundTrip");
    const auto raw = reporter.m_Times.find("BM_RawZlibRoundTrip");
    // A command line filter can leave one benchmark out, and then no ratio is printed. The target
    // is only shown: the exit code stays 0 above it.
    if (ours != reporter.m_Times.end() && raw != reporter.m_Times.end() && raw->second > 0)
        std::printf("replay text %zu bytes; ZipUtils / raw zlib round trip: %.3fx (target <= 1.5x)\n", ReplayText().size(),
                    ours->second / raw->second);
    benchmark::Shutdown();
    return 0;
}
