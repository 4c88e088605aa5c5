#include "game/core/runtime/ThreadDispatcher.h"

#include "engine/core/Engine.h"

#include <condition_variable>
#include <exception>
#include <mutex>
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

    void Release()
    {
        std::lock_guard guard(lock);
        done = true;
        signal.notify_all();
    }
};

// Travels with the queued job (shared by the copies the queue may make): releases the caller
// when the last copy goes, which for a job dropped unrun is the only release it gets.
struct ReleaseWhenGone
{
    explicit ReleaseWhenGone(std::shared_ptr<PendingHandOff> i_HandOff) : handOff(std::move(i_HandOff)) {}
    ReleaseWhenGone(const ReleaseWhenGone&) = delete;
    ReleaseWhenGone& operator=(const ReleaseWhenGone&) = delete;
    ~ReleaseWhenGone() { handOff->Release(); }

    std::shared_ptr<PendingHandOff> handOff;
};
}

ThreadDispatcher::ThreadDispatcher() : m_OwnerThreadId(std::this_thread::get_id())
{
    Engine* engine = Engine::Current();
    m_Queue = engine ? engine->postQueue() : std::make_shared<PostQueue>();
}

ThreadDispatcher::~ThreadDispatcher() { m_Queue->DropTagged(this); }

bool ThreadDispatcher::ManagesThisThread() const { return std::this_thread::get_id() == m_OwnerThreadId; }

void ThreadDispatcher::Run(std::function<void()> i_Operation)
{
    if (ManagesThisThread())
    {
        i_Operation();
        return;
    }
    auto handOff = std::make_shared<PendingHandOff>();
    const bool queued = m_Queue->Post(
        [handOff, guard = std::make_shared<ReleaseWhenGone>(handOff), operation = std::move(i_Operation)] {
            try
            {
                operation();
            }
            catch (...)
            {
                handOff->error = std::current_exception();
            }
            handOff->Release();
        },
        this);
    if (!queued)
        return; // the engine has gone: nothing will run it
    std::unique_lock wait(handOff->lock);
    handOff->signal.wait(wait, [&] { return handOff->done; });
    if (handOff->error)
        std::rethrow_exception(handOff->error);
}

void ThreadDispatcher::PollJobs() { m_Queue->DrainTagged(this); }

size_t ThreadDispatcher::pendingJobs() const { return m_Queue->pendingCount(this); }
