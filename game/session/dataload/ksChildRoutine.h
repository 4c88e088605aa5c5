#pragma once
#include "engine/core/Engine.h"
#include "engine/routine/Coroutine.h"

// The component the awaiting routine runs on (nothing for a routine without one); it never
// suspends. With it a routine starts a child on its own component:
//   ksChildRoutine child(co_await ksCurrentRoutineOwner{}, Work());
//   co_await WaitForRoutine(child.handle());
struct ksCurrentRoutineOwner
{
    Component* owner = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Coroutine::Handle i_Routine)
    {
        const RunningCoroutine* running = Engine::Get().FindRunning(i_Routine);
        owner = running && running->hasOwner ? running->owner : nullptr;
        return false;
    }
    Component* await_resume() const noexcept { return owner; }
};

// A routine started on behalf of another one and stopped when it goes, so stopping a routine
// never leaves the work it waits on running behind it (a plain nested co_await would).
class ksChildRoutine
{
public:
    ksChildRoutine(Component* i_Owner, Coroutine i_Routine) : m_Handle(Engine::Get().StartCoroutine(std::move(i_Routine), i_Owner)) {}
    ksChildRoutine(const ksChildRoutine&) = delete;
    ksChildRoutine& operator=(const ksChildRoutine&) = delete;
    ~ksChildRoutine()
    {
        if (Engine::Current() && m_Handle.IsRunning())
            m_Handle.Stop();
    }

    const CoroutineHandle& handle() const { return m_Handle; }

private:
    CoroutineHandle m_Handle;
};
