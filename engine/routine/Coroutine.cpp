/*
 * Records what a suspended routine waits for. Each awaiter builds a CoroutineWaitState, and
 * Suspend stamps it with the current frame and moves it into the routine's promise.
 * CoroutineHandle refers weakly to the engine's record, so once that record is gone IsRunning is
 * false and Stop does nothing.
 */
#include "engine/routine/Coroutine.h"

#include "engine/core/Engine.h"

namespace
{
void Suspend(Coroutine::Handle i_Handle, CoroutineWaitState i_Wait)
{
    i_Wait.suspendedAtFrame = Engine::Get().frameCount();
    i_Handle.promise().wait = std::move(i_Wait);
}
}

bool CoroutineHandle::IsRunning() const
{
    auto running = m_Running.lock();
    return running && !running->finished;
}

void CoroutineHandle::Stop() const
{
    if (auto running = m_Running.lock())
        Engine::Get().StopCoroutine(*this);
}

void NextFrame::await_suspend(Coroutine::Handle i_Handle) const { Suspend(i_Handle, {CoroutineWait::NextFrame}); }

template <CoroutineWait Kind>
void CoroutineDetail::TimedAwaiter<Kind>::await_suspend(Coroutine::Handle i_Handle) const
{
    const Engine& engine = Engine::Get();
    const double now = Kind == CoroutineWait::GameTime ? engine.time() : engine.realtimeSinceStartup();
    // The wait is stored as an absolute deadline on the chosen clock: 0.5 seconds awaited at time
    // 10 ends at 10.5.
    Suspend(i_Handle, {Kind, now + seconds});
}
// The member's body is visible only here, so the kinds used elsewhere must be instantiated here.
template struct CoroutineDetail::TimedAwaiter<CoroutineWait::GameTime>;
template struct CoroutineDetail::TimedAwaiter<CoroutineWait::RealTime>;

void WaitUntil::await_suspend(Coroutine::Handle i_Handle)
{
    CoroutineWaitState wait{CoroutineWait::Condition};
    wait.condition = std::move(condition);
    Suspend(i_Handle, std::move(wait));
}

void WaitForRoutine::await_suspend(Coroutine::Handle i_Handle) const
{
    CoroutineWaitState wait{CoroutineWait::Routine};
    wait.routine = routine.lock();
    Suspend(i_Handle, std::move(wait));
}

bool Coroutine::NestedAwaiter::await_suspend(Handle i_Parent)
{
    Engine& engine = Engine::Get();
    const RunningCoroutine* parent = engine.FindRunning(i_Parent);
    // The child gets the parent's owner, so it stops with the same component.
    Component* owner = parent && parent->hasOwner ? parent->owner : nullptr;
    CoroutineHandle child = engine.StartCoroutine(std::move(this->child), owner);
    running = child.lock();
    // Returning false resumes the parent at once, true leaves it suspended.
    if (!child.IsRunning())
        return parent && parent->finished; // finished in its first step: carry on at once, unless that stopped us
    CoroutineWaitState wait{CoroutineWait::Routine};
    wait.routine = running;
    Suspend(i_Parent, std::move(wait));
    return true;
}
