#pragma once
#include "engine/core/PostQueue.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

// Hands work that arrives on other threads to the thread that made the dispatcher. On the
// owner thread Run calls the operation at once; on any other thread it queues the operation
// and blocks until the owner has run it, then raises again, in the calling thread, whatever
// the operation threw. The work goes through the post queue of the engine running when the
// dispatcher was made, so the engine's frame runs it at its hand-off point; PollJobs runs
// this dispatcher's waiting jobs at once. Made with no engine running, the dispatcher has a
// queue of its own that only PollJobs drains. A caller stays blocked while the owner never
// polls and no frame runs; a job dropped unrun (the dispatcher or its engine gone) releases
// its caller without running.
class ThreadDispatcher
{
public:
    ThreadDispatcher();
    ~ThreadDispatcher();
    ThreadDispatcher(const ThreadDispatcher&) = delete;
    ThreadDispatcher& operator=(const ThreadDispatcher&) = delete;

    bool ManagesThisThread() const;
    void Run(std::function<void()> i_Operation);
    // Runs every queued job of this dispatcher in queue order, those queued while it drains
    // included. Called by the owner thread.
    void PollJobs();
    // Jobs waiting to be run (each one a blocked caller).
    size_t pendingJobs() const;

private:
    std::thread::id m_OwnerThreadId;
    std::shared_ptr<PostQueue> m_Queue;
};
