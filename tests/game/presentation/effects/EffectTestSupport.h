#pragma once

// The effects' tests advance the game in steps of a tenth of a second.
namespace EffectTest
{
inline constexpr float kFrame = 0.1f;
}
