#pragma once
#include "game/session/startup/ksStartupBehavior.h"

// A start-up step whose work is a routine across frames. A concrete routine raises the
// completed event itself at each of its ends.
class ksStartupRoutine : public ksStartupBehavior
{
public:
    bool bWaitForCompletedEvent() const override { return m_bWaitForComplete; }
    void OnExecute() override { BeginRoutine(); }
    virtual Coroutine Routine() = 0;

    void BeginRoutine();
    void EndRoutine();
    void RoutineCompleted() { RaiseCompletedEvent(); }

    bool bWaitForComplete() const { return m_bWaitForComplete; }
    void SetbWaitForComplete(bool i_Wait) { m_bWaitForComplete = i_Wait; }
    bool isRunning() const { return m_Routine.IsRunning(); }

protected:
    void OnDisable() override { EndRoutine(); }

    bool m_bWaitForComplete = true;
    CoroutineHandle m_Routine;
};
