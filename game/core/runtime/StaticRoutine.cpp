/*
 * Starts coroutines on this component, either as given or wrapped by RoutinesUtils so that a
 * completion callback follows the routine.
 */
#include "game/core/runtime/StaticRoutine.h"

#include "game/core/runtime/RoutinesUtils.h"

CoroutineHandle StaticRoutine::DoRoutine(Coroutine i_Routine, std::function<void()> i_OnComplete)
{
    return StartCoroutine(RoutinesUtils::DoRoutine(this, std::move(i_Routine), std::move(i_OnComplete)));
}

CoroutineHandle StaticRoutine::Run(Coroutine i_Routine) { return StartCoroutine(std::move(i_Routine)); }
