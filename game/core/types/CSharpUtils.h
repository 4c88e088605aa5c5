/*
 * Swaps two values through a temporary by moves, so move-only types work too.
 */
#pragma once
#include <utility>

class CSharpUtils
{
public:
    template <typename T>
    static void Swap(T& io_A, T& io_B)
    {
        T saved = std::move(io_A);
        io_A = std::move(io_B);
        io_B = std::move(saved);
    }
};
