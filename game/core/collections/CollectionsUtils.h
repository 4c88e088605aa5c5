#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// A stable in-place insertion sort.
class CollectionsUtils
{
public:
    template <typename T>
    using Comparison = std::function<int(const T&, const T&)>;

    // Ascending by the comparison (negative: first before second). Equal elements keep their
    // order; a missing comparison leaves the list alone.
    template <typename T>
    static void InsertionSort(std::vector<T>& i_List, const std::type_identity_t<Comparison<T>>& i_Comparison)
    {
        if (!i_Comparison || i_List.size() < 2)
            return;
        for (size_t i = 1; i < i_List.size(); ++i)
        {
            T value = std::move(i_List[i]);
            size_t j = i;
            while (j > 0 && i_Comparison(i_List[j - 1], value) > 0)
            {
                i_List[j] = std::move(i_List[j - 1]);
                --j;
            }
            i_List[j] = std::move(value);
        }
    }

    template <typename T>
    static void InsertionSort(std::vector<T>* i_List, const std::type_identity_t<Comparison<T>>& i_Comparison)
    {
        if (i_List)
            InsertionSort(*i_List, i_Comparison);
    }
};
