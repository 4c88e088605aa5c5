#include "game/core/runtime/ThreadDispatcher.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <utility>

namespace
{
// One per cross-thread call: what the operation threw and a manual-reset signal.
struct PendingHandOff
{
    std::exception_ptr error;
    std::mutex lock;
    std::condition_variable signal;
    bool done = false;
};
}

ThreadDispatcher::ThreadDispatcher() : m_OwnerThreadId(std::this_thread::get_id()) {}

bool ThreadDispatcher::ManagesThisThread() const { return std::this_thread::get_id() == m_OwnerThreadId; }

void ThreadDispatcher::Run(std::function<void()> i_Operation)
{
    if (ManagesThisThread())
    {
        i_Operation();
        return;
    }
    auto handOff = std::make_shared<PendingHandOff>();
    {
        std::lock_guard guard(m_QueueLock);
        m_Queue.push_back([handOff, operation = std::move(i_Operation)] {
            try
            {
                operation();
            }
            catch (...)
            {
                handOff->error = std::current_exception();
            }
            std::lock_guard signalGuard(handOff->lock);
            handOff->done = true;
            handOff->signal.notify_all();
        });
    }
    std::unique_lock wait(handOff->lock);
    handOff->signal.wait(wait, [&] { return handOff->done; });
    if (handOff->error)
        std::rethrow_exception(handOff->error);
}

void ThreadDispatcher::PollJobs()
{
    for (;;)
    {
        std::function<void()> job;
        {
            std::lock_guard guard(m_QueueLock);
            if (m_Queue.empty())
                return;
            job = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        // Outside the lock, so a job may itself hand work over.
        job();
    }
}

size_t ThreadDispatcher::pendingJobs() const
{
    std::lock_guard guard(m_QueueLock);
    return m_Queue.size();
}
