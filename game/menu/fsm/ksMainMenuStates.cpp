/*
 * Runs a state group's routines on the menu object, one per handle: starting under a handle first
 * stops its previous routine.
 */
#include "game/menu/fsm/ksMainMenuStates.h"

#include "game/menu/fsm/ksMainMenuFSM.h"

void ksMainMenuStates::StartRoutine(CoroutineHandle& io_Handle, Coroutine i_Routine)
{
    StopRoutine(io_Handle);
    io_Handle = m_Menu.StartCoroutine(std::move(i_Routine));
}

void ksMainMenuStates::StopRoutine(CoroutineHandle& io_Handle)
{
    m_Menu.StopCoroutine(io_Handle);
    io_Handle = {};
}
