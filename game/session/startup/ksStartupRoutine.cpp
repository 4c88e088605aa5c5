/*
 * Keeps one run of a step's routine at a time: beginning again stops the earlier one.
 */
#include "game/session/startup/ksStartupRoutine.h"

void ksStartupRoutine::BeginRoutine()
{
    EndRoutine();
    m_Routine = StartCoroutine(Routine());
}

void ksStartupRoutine::EndRoutine()
{
    if (m_Routine.IsRunning())
        StopCoroutine(m_Routine);
    m_Routine = {};
}
