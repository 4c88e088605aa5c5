/*
 * Numbers the kinds of setting value, with zero for none.
 */
#pragma once

enum class SettingType
{
    None = 0,
    Bool = 1,
    Int = 2,
    Float = 3,
    String = 4,
};
