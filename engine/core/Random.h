#pragma once
#include <cstdint>

// The game's shared random numbers (one generator for the main thread); tests seed it.
namespace Random
{
void InitState(uint32_t i_Seed);
// An integer in [i_Min, i_Max); i_Min when the range is empty.
int Range(int i_Min, int i_Max);
// A float in [i_Min, i_Max] (either order).
float Range(float i_Min, float i_Max);
}
