/*
 * Checks that a threshold built from an int or a float keeps that value and sets the bound of the
 * other kind to its extreme: the lowest for GreaterOrEqual, the highest for LessOrEqual.
 */
#include "game/core/collections/Greater.h"
#include "game/core/collections/GreaterOrEqual.h"
#include "game/core/collections/Less.h"
#include "game/core/collections/LessOrEqual.h"

#include <gtest/gtest.h>

TEST(InspectorAttributes, TheBoundOfTheKindNotGivenIsTheExtremeOfThatKind)
{
    const GreaterOrEqual fromInt(5);
    EXPECT_EQ(fromInt.intThreshold(), 5);
    EXPECT_EQ(fromInt.floatThreshold(), -3.4028235e38f);
    const GreaterOrEqual fromFloat(0.5f);
    EXPECT_EQ(fromFloat.floatThreshold(), 0.5f);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign
    // applies.
    EXPECT_EQ(fromFloat.intThreshold(), -2147483647 - 1);

    const LessOrEqual upInt(10);
    EXPECT_EQ(upInt.intThreshold(), 10);
    EXPECT_EQ(upInt.floatThreshold(), 3.4028235e38f);
    const LessOrEqual upFloat(2.5f);
    EXPECT_EQ(upFloat.floatThreshold(), 2.5f);
    EXPECT_EQ(upFloat.intThreshold(), 2147483647);

    EXPECT_EQ(Greater(-3).intThreshold(), -3);
    EXPECT_EQ(Less(8).intThreshold(), 8);
}
