/*
 * Tells how a visibility rule treats its segment; None satisfies neither test.
 */
#pragma once

enum class ksTDTapjoyVisibilitySegmentAction
{
    None = 0,
    Include = 1,
    Exclude = 2,
};
