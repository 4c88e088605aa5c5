#pragma once
#include "engine/routine/Coroutine.h"
#include "game/session/dataload/ksLoadDataContext.h"

#include <functional>

// The new player's start after a sign-in that found no account: the tutorial match is played
// before any account exists, so it asks nothing of the back end. It fills the title data from
// the copy built into the application, connects the phone's game services, clears the named
// timers and sets the main menu to its tutorial mode, then calls i_OnSuccess once.
//
//   m_NewUserLoadDataRoutine = StartCoroutine(ksNewUserStart::NewUserLoadData_Routine(context, onSuccess));
class ksNewUserStart
{
public:
    static Coroutine NewUserLoadData_Routine(ksLoadDataContext i_Context, std::function<void()> i_OnSuccess);
};
