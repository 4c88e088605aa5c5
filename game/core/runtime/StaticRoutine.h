#pragma once
#include "engine/routine/Coroutine.h"
#include "game/core/runtime/Singleton.h"

#include <functional>

// The component on which code without a component of its own runs routines.
class StaticRoutine : public Singleton<StaticRoutine>
{
public:
    // Runs i_Routine (when given) to its end, then calls i_OnComplete (when given).
    CoroutineHandle DoRoutine(Coroutine i_Routine, std::function<void()> i_OnComplete);
    CoroutineHandle Run(Coroutine i_Routine);

    KS_TWIN(DoRoutine)
    KS_TWIN(Run)
};
