#pragma once
#include <string>
#include <vector>

class Engine;
class Scene;
struct Color;

// The ranges' own scenes, loaded beside the game scene by the match: the ground, the lane,
// distance boards, stands under the match's targets and the backdrop behind them, each range
// in its own colours.
//
// The shooter's eye is the world's origin, where the bullet's drop curve starts, and the
// targets are placed from it; the range's ground lies an eye height below it.
class ksRangeScenes
{
public:
    static constexpr float s_EyeHeight = 1.5f;
    // Draw order bucket of the ground: before everything that stands on it.
    static constexpr int s_GroundQueue = 1000;

    static inline const std::string s_Tutorial = "Range_Tutorial";
    static inline const std::string s_Meadow = "Range_Meadow";
    static inline const std::string s_Quarry = "Range_Quarry";
    static inline const std::string s_Dunes = "Range_Dunes";

    // The names of every range scene the build holds.
    static std::vector<std::string> names();
    static void Register(Engine& io_Engine);
    // Builds the range of that name into the scene being loaded (nothing for another name).
    static void Build(const std::string& i_Name);
};
