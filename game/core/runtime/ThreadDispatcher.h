#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Hands work that arrives on other threads to the thread that made the dispatcher. On the
// owner thread Run calls the operation at once; on any other thread it queues the operation
// and blocks until the owner's next PollJobs has run it, then raises again, in the calling
// thread, whatever the operation threw. A caller stays blocked while the owner never polls.
class ThreadDispatcher
{
public:
    ThreadDispatcher();
    ThreadDispatcher(const ThreadDispatcher&) = delete;
    ThreadDispatcher& operator=(const ThreadDispatcher&) = delete;

    bool ManagesThisThread() const;
    void Run(std::function<void()> i_Operation);
    // Runs every queued job in queue order, those queued while it drains included. Called by
    // the owner thread, once per frame.
    void PollJobs();
    // Jobs waiting for the next poll (each one a blocked caller).
    size_t pendingJobs() const;

private:
    std::thread::id m_OwnerThreadId;
    mutable std::mutex m_QueueLock;
    std::deque<std::function<void()>> m_Queue;
};
