#pragma once

// What happened at one sample of a recorded turn. The replay text stores the value minus 1.
enum class ksReplayKeyPointAction
{
    None = 0,
    Movement = 1,
    Shot = 2,
    WeaponChange = 3,
    Timeout = 4,
    End = 5,
};
