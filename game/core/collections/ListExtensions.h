#pragma once
#include <vector>

// Tolerant element access on lists: out-of-range or missing input answers the element
// type's empty value. Every TryGet form resets its out value before anything else.
class ListExtensions
{
public:
    template <typename T>
    static T GetAt(const std::vector<T>& i_List, int i_Index)
    {
        return IsValidIndex(i_List, i_Index) ? T(i_List[static_cast<size_t>(i_Index)]) : T{};
    }
    template <typename T>
    static T GetAt(const std::vector<T>* i_List, int i_Index) { return i_List ? GetAt(*i_List, i_Index) : T{}; }

    template <typename T>
    static bool TryGetAt(const std::vector<T>& i_List, int i_Index, T& o_Value)
    {
        o_Value = T{};
        if (!IsValidIndex(i_List, i_Index))
            return false;
        o_Value = i_List[static_cast<size_t>(i_Index)];
        return true;
    }
    template <typename T>
    static bool TryGetAt(const std::vector<T>* i_List, int i_Index, T& o_Value)
    {
        o_Value = T{};
        return i_List && TryGetAt(*i_List, i_Index, o_Value);
    }

    template <typename T>
    static bool IsValidIndex(const std::vector<T>& i_List, int i_Index)
    {
        return i_Index >= 0 && static_cast<size_t>(i_Index) < i_List.size();
    }
    template <typename T>
    static bool IsValidIndex(const std::vector<T>* i_List, int i_Index) { return i_List && IsValidIndex(*i_List, i_Index); }

    template <typename T>
    static T GetFirst(const std::vector<T>& i_List) { return i_List.empty() ? T{} : T(i_List.front()); }
    template <typename T>
    static T GetLast(const std::vector<T>& i_List) { return i_List.empty() ? T{} : T(i_List.back()); }

    template <typename T>
    static bool TryGetFirst(const std::vector<T>& i_List, T& o_Element)
    {
        o_Element = T{};
        if (i_List.empty())
            return false;
        o_Element = i_List.front();
        return true;
    }
    template <typename T>
    static bool TryGetLast(const std::vector<T>& i_List, T& o_Element)
    {
        o_Element = T{};
        if (i_List.empty())
            return false;
        o_Element = i_List.back();
        return true;
    }

    template <typename T>
    static bool IsEmpty(const std::vector<T>& i_List) { return i_List.empty(); }

    // Removes and returns the last element; the empty value, and no change, for an empty list.
    template <typename T>
    static T Pop(std::vector<T>& i_List)
    {
        if (i_List.empty())
            return T{};
        T last = std::move(i_List.back());
        i_List.pop_back();
        return last;
    }
};
