#pragma once
#include "engine/routine/Coroutine.h"

#include <functional>

class Component;

// Helpers around routines started on components.
class RoutinesUtils
{
public:
    // A routine for the caller to start: its first step starts i_Routine on the executor and
    // waits for its end, then calls the callback. Without an executor the callback is called
    // at once and i_Routine never runs.
    static Coroutine DoRoutine(Component* i_Executor, Coroutine i_Routine, std::function<void()> i_Callback);
    // Stops a running routine of the executor; nothing when either is missing.
    static void Stop(Component* i_Executor, const CoroutineHandle& i_Routine);
};
