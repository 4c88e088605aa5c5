#pragma once
#include "game/core/math/ShuffleRandom.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

// List creation, predicate search and shuffling.
class CollectionsUtilities
{
public:
    // Shared by every unseeded shuffle for the whole run.
    static inline ShuffleRandom s_DefaultRandom;

    // Tests from index 0 up, reading the count again before each test; stops at the first hit.
    template <typename T, typename Predicate>
    static bool Contains(const std::vector<T>& i_List, Predicate i_Predicate)
    {
        for (size_t i = 0; i < i_List.size(); ++i)
            if (i_Predicate(i_List[i]))
                return true;
        return false;
    }

    template <typename T>
    static std::vector<T> CreateList(std::initializer_list<T> i_Objects) { return std::vector<T>(i_Objects); }
    // A missing array gives an empty list.
    template <typename T>
    static std::vector<T> CreateList(const std::vector<T>* i_Objects) { return i_Objects ? *i_Objects : std::vector<T>{}; }

    template <typename T>
    static std::vector<T> CreateArray(std::initializer_list<T> i_Objects) { return CreateList(i_Objects); }
    template <typename T>
    static std::vector<T> CreateArray(const std::vector<T>* i_Objects) { return CreateList(i_Objects); }

    template <typename T>
    static void Shuffle(std::vector<T>& i_List) { InternalShuffle(i_List, &s_DefaultRandom); }
    // The same seed gives the same permutation.
    template <typename T>
    static void Shuffle(std::vector<T>& i_List, int i_Seed)
    {
        ShuffleRandom generator(i_Seed);
        InternalShuffle(i_List, &generator);
    }

    // Fisher-Yates from the end: c elements take c - 1 draws, with bounds c, c - 1, ..., 2.
    template <typename T>
    static void InternalShuffle(std::vector<T>& i_List, ShuffleRandom* i_Generator)
    {
        int n = static_cast<int>(i_List.size());
        if (n < 2)
            return;
        if (!i_Generator)
            throw std::invalid_argument("CollectionsUtilities: shuffle without a random source");
        while (n >= 2)
        {
            const int k = i_Generator->Next(n);
            if (k < 0 || k >= n)
                throw std::out_of_range("CollectionsUtilities: random draw out of range");
            T saved = std::move(i_List[static_cast<size_t>(k)]);
            i_List[static_cast<size_t>(k)] = std::move(i_List[static_cast<size_t>(n - 1)]);
            i_List[static_cast<size_t>(n - 1)] = std::move(saved);
            --n;
        }
    }
};
