#pragma once
#include "service/Database.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// Keeps WAL checkpoints off the write path. Copying the WAL back into the database file
// (and syncing the file) takes tens of milliseconds once the WAL has grown; run inside a
// commit, it would hold every write waiting behind it. Here the writer's commits only tell
// the WAL's size, and a thread of its own, on a connection of its own, copies the WAL back
// each time it has grown by another i_Pages pages. Writers and readers go on meanwhile.
class WalCheckpointer
{
public:
    static constexpr int kDefaultPages = 1000;

    // io_Writer is the connection that commits on the database file i_Path; it must outlive
    // the checkpointer. Throws std::runtime_error when the file cannot be opened.
    WalCheckpointer(Database& io_Writer, const std::string& i_Path, int i_Pages = kDefaultPages);
    // Gives the checkpoints back to the writer; a checkpoint under way finishes first.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Returns once no checkpoint is asked for or running.
    void WaitIdle();
    // Checkpoints run so far.
    int64_t checkpoints();

private:
    void OnCommit(int i_WalPages);
    void Loop();

    Database& m_Writer;
    Database m_Connection;
    const int m_Pages;
    // The writer's side, touched only inside its commits.
    int m_LastPages = 0;
    int m_NextAt;

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Wanted = false;
    bool m_Running = false;
    bool m_Stopping = false;
    int64_t m_Checkpoints = 0;
    std::thread m_Thread;
};
