#pragma once
#include <filesystem>
#include <string>
#include <thread>

#include <time.h>

#include <httplib.h>
#include <unistd.h>

// An empty folder of this process for a benchmark's databases and files, named after the
// benchmark so that runs side by side never share one.
inline std::filesystem::path BenchScratchFolder(const std::string& i_Name)
{
    auto folder = std::filesystem::temp_directory_path() / ("ks_bench_" + i_Name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The process's processor time, over all its threads: a GL driver that draws on the processor
// spreads its work over threads of its own, and a loaded machine does not change this figure.
inline double BenchProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A peer HTTP server on loopback, on its own thread: the floor the service's figures stand beside.
struct BenchLoopbackServer
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Binds a free port and returns once the server accepts connections.
    void Start()
    {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
};
