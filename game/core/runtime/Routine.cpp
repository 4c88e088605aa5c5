#include "game/core/runtime/Routine.h"

#include <exception>

namespace
{
// Suspends with a copy of another routine's wait, so the step waits for what it waited for.
struct MirrorWait
{
    explicit MirrorWait(const CoroutineWaitState& i_Wait) : m_Wait(&i_Wait) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle i_Handle) const { i_Handle.promise().wait = *m_Wait; }
    void await_resume() const noexcept {}

    const CoroutineWaitState* m_Wait;
};
}

void Routine::Start()
{
    if (m_State == RoutineState::None)
        m_State = RoutineState::Running;
}

void Routine::Pause()
{
    if (m_State == RoutineState::Running)
        m_State = RoutineState::Paused;
}

void Routine::Resume()
{
    if (m_State == RoutineState::Paused)
        m_State = RoutineState::Running;
}

void Routine::Stop()
{
    if (m_State != RoutineState::Finished)
        m_State = RoutineState::Stopped;
}

Coroutine Routine::Step()
{
    if (m_State != RoutineState::Running || !m_Enumerator.IsValid())
        co_return;
    // Coroutine keeps its handle to itself: borrow it and hand ownership straight back.
    Coroutine::Handle wrapped = m_Enumerator.Release();
    m_Enumerator = Coroutine(wrapped);
    wrapped.resume();
    if (wrapped.done())
    {
        m_State = RoutineState::Finished;
        if (std::exception_ptr error = wrapped.promise().error)
            std::rethrow_exception(error);
        co_return;
    }
    MirrorWait wait(wrapped.promise().wait);
    co_await wait;
}
