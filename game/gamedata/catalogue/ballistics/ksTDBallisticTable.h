#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// A table of integer values by distance, the shape shared by the drop and speed tables. As
// parsed, its keys are distinct, ascending and dense (the entry at position i has key 10 x i).
template <typename Entry>
class ksTDBallisticTable
{
public:
    explicit ksTDBallisticTable(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    int valueCount() const { return static_cast<int>(m_Values.size()); }

    // Replaces the entry of an equal key in place, else appends; sorts afterwards on request.
    void SetValue(int32_t i_Key, int32_t i_Value, bool i_Sort)
    {
        const int index = FindIndexOf(i_Key);
        if (index >= 0)
            m_Values[static_cast<size_t>(index)] = Entry(i_Key, i_Value);
        else
            m_Values.emplace_back(i_Key, i_Value);
        if (i_Sort)
            SortValues();
    }
    // Position of the first entry of exactly that key; -1 when none.
    int FindIndexOf(int32_t i_Key) const
    {
        for (size_t i = 0; i < m_Values.size(); ++i)
            if (m_Values[i].key() == i_Key)
                return static_cast<int>(i);
        return -1;
    }
    // Ascending by key, exchanging in place.
    void SortValues()
    {
        for (size_t i = 0; i + 1 < m_Values.size(); ++i)
            for (size_t j = i + 1; j < m_Values.size(); ++j)
                if (m_Values[j].key() < m_Values[i].key())
                    std::swap(m_Values[i], m_Values[j]);
    }
    // The value at the position held inside the table; 0 for an empty table.
    int32_t GetValueByIndex(int i_Position) const
    {
        if (m_Values.empty())
            return 0;
        const int last = valueCount() - 1;
        const int position = i_Position < 0 ? 0 : (i_Position > last ? last : i_Position);
        return m_Values[static_cast<size_t>(position)].value();
    }
    // The position of the key nearest to the given one, the earlier on a tie; -1 when empty.
    int FindBestIndexOf(int32_t i_Key) const
    {
        int best = -1;
        int64_t bestDistance = 0;
        for (size_t i = 0; i < m_Values.size(); ++i)
        {
            const int64_t distance = std::llabs(static_cast<int64_t>(m_Values[i].key()) - i_Key);
            if (best < 0 || distance < bestDistance)
            {
                best = static_cast<int>(i);
                bestDistance = distance;
            }
        }
        return best;
    }
    // The value of the nearest key; 0 for an empty table.
    int32_t GetValue(int32_t i_Key) const
    {
        const int index = FindBestIndexOf(i_Key);
        return index < 0 ? 0 : m_Values[static_cast<size_t>(index)].value();
    }
    const Entry* GetEntry(int i_Position) const
    {
        return i_Position >= 0 && i_Position < valueCount() ? &m_Values[static_cast<size_t>(i_Position)] : nullptr;
    }

private:
    std::string m_Id;
    std::vector<Entry> m_Values;
};
