#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Elements kept in insertion order, with a separate sorted view over them.
template <typename T>
class SortableList
{
public:
    using Comparison = std::function<int(const T&, const T&)>;

    int count() const { return static_cast<int>(m_List.size()); }

    void Add(const T& i_Element)
    {
        m_SortedIndexes.push_back(count());
        m_List.push_back(i_Element);
    }
    // Removes every equal element.
    void Remove(const T& i_Element)
    {
        for (int i = count() - 1; i >= 0; --i)
            if (m_List[static_cast<size_t>(i)] == i_Element)
                RemoveAt(i);
    }
    // The other elements keep their relative sorted order.
    void RemoveAt(int i_Index)
    {
        Check(i_Index, "RemoveAt");
        m_List.erase(m_List.begin() + i_Index);
        std::erase(m_SortedIndexes, i_Index);
        for (int& index : m_SortedIndexes)
            if (index > i_Index)
                --index;
    }
    const T& GetByIndex(int i_Index) const
    {
        Check(i_Index, "GetByIndex");
        return m_List[static_cast<size_t>(i_Index)];
    }
    const T& GetByPosition(int i_Position) const
    {
        Check(i_Position, "GetByPosition");
        return m_List[static_cast<size_t>(m_SortedIndexes[static_cast<size_t>(i_Position)])];
    }

    // Exchange sort of the view, ascending; not stable. The elements stay where they are.
    void Sort(const Comparison& i_Comparison)
    {
        const size_t n = m_SortedIndexes.size();
        if (n >= 2 && !i_Comparison)
            throw std::invalid_argument("SortableList::Sort: missing comparison");
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                if (i_Comparison(m_List[static_cast<size_t>(m_SortedIndexes[i])], m_List[static_cast<size_t>(m_SortedIndexes[j])]) > 0)
                    std::swap(m_SortedIndexes[i], m_SortedIndexes[j]);
    }

    void Clear()
    {
        m_List.clear();
        m_SortedIndexes.clear();
    }

private:
    void Check(int i_Index, const char* i_What) const
    {
        if (i_Index < 0 || i_Index >= count())
            throw std::out_of_range(std::string("SortableList::") + i_What + ": index " + std::to_string(i_Index) + " out of range");
    }

    std::vector<T> m_List;
    std::vector<int> m_SortedIndexes;
};
