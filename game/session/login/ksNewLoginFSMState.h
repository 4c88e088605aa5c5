#pragma once
#include <cstdint>

// The states of the login scene. Connecting is kept for its number: nothing leads to it.
enum class ksNewLoginFSMState : int32_t
{
    None = 0,
    Connecting = 1,
    Idle = 2,
    Login = 3,
    NewUser = 4,
    LoggedIn = 5,
    LoadMainMenu = 6,
};
