#pragma once
#include <span>
#include <vector>

// Sums, flag counts and zero-filling of fixed arrays; an empty span stands for a missing array.
class ArrayUtils
{
public:
    // Single-precision sum, added in index order from element 0.
    static float Sum(std::span<const float> i_Array);
    // 32-bit sum that wraps on overflow.
    static int Sum(std::span<const int> i_Array);
    static int CountFlags(std::span<const bool> i_Array);
    static int CountFlags(const std::vector<bool>& i_Array);
    static void Zero(std::span<float> i_Array);
    static void Zero(std::span<int> i_Array);
    static void Zero(std::span<bool> i_Array);
    static void Zero(std::vector<bool>& i_Array);
};
