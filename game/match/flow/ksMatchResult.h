#pragma once

// How a match ended for the player, as the end message says it.
enum class ksMatchResult
{
    eNone = 0,
    eWin = 1,
    eLose = 2,
    eDraw = 3,
};
