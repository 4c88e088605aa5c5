#pragma once
#include <string>

namespace Kestrune
{
// The tutorial's marks.
struct Tutorial
{
    // The achievement whose state tells whether the tutorial was completed (Locked: not yet).
    static inline const std::string s_AchievementId = "Ach029";
};
}
