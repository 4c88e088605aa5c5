/*
 * Wraps a routine in another that runs it on a component and calls back at its end, and stops a
 * routine only through the component that owns it.
 */
#include "game/core/runtime/RoutinesUtils.h"

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace
{
// Parameters are taken by value because the coroutine's frame must keep them until its first step.
// The weak reference lets an executor destroyed before then be noticed.
Coroutine RunThenCall(WeakRef<Component> i_Executor, Coroutine i_Routine, std::function<void()> i_Callback)
{
    if (Component* executor = i_Executor.Get())
    {
        // A named awaiter: temporaries holding handles inside co_await trip GCC 12.
        WaitForRoutine end{executor->StartCoroutine(std::move(i_Routine))};
        co_await end;
    }
    if (i_Callback)
        i_Callback();
}
}

Coroutine RoutinesUtils::DoRoutine(Component* i_Executor, Coroutine i_Routine, std::function<void()> i_Callback)
{
    return RunThenCall(WeakRef<Component>(i_Executor), std::move(i_Routine), std::move(i_Callback));
}

void RoutinesUtils::Stop(Component* i_Executor, const CoroutineHandle& i_Routine)
{
    if (!i_Executor)
        return;
    auto running = i_Routine.lock();
    // An expired handle, or one owned by another component, is ignored.
    if (!running || running->owner != i_Executor)
        return;
    i_Executor->StopCoroutine(i_Routine);
}
