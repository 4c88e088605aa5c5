#pragma once

// The numbered panel groups of a flow; Count stands for no group.
enum class UIGroup
{
    Group_0,
    Group_1,
    Group_2,
    Group_3,
    Group_4,
    Group_5,
    Group_6,
    Group_7,
    Group_8,
    Count,
};
