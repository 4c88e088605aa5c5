#pragma once
#include <cstdint>

// The states of one match, in the order a match usually passes them.
enum class ksMatchFSMState : int32_t
{
    None = 0,
    LoadScene = 1,
    Setup = 2,
    BeginPlay = 3,
    BeginRound = 4,
    EndRound = 5,
    PlayerTurn = 6,
    OpponentTurn = 7,
    Results = 8,
    EndPlay = 9,
    EndTutorial = 10,
    TutorialCompleted = 11,
};
