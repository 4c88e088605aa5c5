// Base64 of 64 KiB beside OpenSSL's block codec on the same bytes.
#include "base/Base64.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

namespace
{
constexpr size_t kBytes = 64 * 1024 + 1; // not a multiple of three: the tail is paid for too

const std::string& Bytes()
{
    static const std::string bytes = [] {
        std::mt19937 random(7);
        std::string b(kBytes, '\0');
        for (char& c : b)
            c = static_cast<char>(random());
        return b;
    }();
    return bytes;
}

const std::string& Text()
{
    static const std::string text = Base64::Encode(Bytes());
    return text;
}

void Finish(benchmark::State& io_State, size_t i_Bytes)
{
    io_State.SetBytesProcessed(static_cast<int64_t>(io_State.iterations()) * static_cast<int64_t>(i_Bytes));
}

void BM_Base64Encode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64::Encode(Bytes()));
    Finish(state, kBytes);
}

void BM_OpenSslEncodeBlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The same work as the project's: a fresh string of the text's size, then the codec.
        std::string out((kBytes + 2) / 3 * 4 + 1, '\0');
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(Bytes().data()),
                        static_cast<int>(kBytes));
        out.pop_back();
        benchmark::DoNotOptimize(out);
    }
    Finish(state, kBytes);
}

void BM_Base64Decode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64::Decode(Text()));
    Finish(state, kBytes);
}

void BM_OpenSslDecodeBlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<uint8_t> out(Text().size() / 4 * 3);
        const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(Text().data()), static_cast<int>(Text().size()));
        // EVP_DecodeBlock counts fill as zero bytes; the caller trims them.
        out.resize(static_cast<size_t>(n) - (Text().ends_with("==") ? 2 : Text().ends_with("=") ? 1 : 0));
        benchmark::DoNotOptimize(out);
    }
    Finish(state, kBytes);
}

void BM_Base64DecodeUrl(benchmark::State& state)
{
    static const std::string url = Base64::EncodeUrl(Bytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64::DecodeUrl(url));
    Finish(state, kBytes);
}
}

BENCHMARK(BM_Base64Encode);
BENCHMARK(BM_OpenSslEncodeBlock);
BENCHMARK(BM_Base64Decode);
BENCHMARK(BM_OpenSslDecodeBlock);
BENCHMARK(BM_Base64DecodeUrl);
BENCHMARK_MAIN();
