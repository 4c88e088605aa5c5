#pragma once
#include <memory>
#include <string_view>
#include <vector>

// The shape every catalogue list shares: records in the order they were added, each owned by
// the list so its address holds until the list is cleared. Duplicate ids are kept; a lookup
// by id finds the first exact (case-sensitive) match. The named lists wrap these operations
// under their own names.
template <typename Record>
class ksTDRecordList
{
public:
    int count() const { return static_cast<int>(m_Records.size()); }
    // Nothing outside 0 .. count - 1.
    const Record* At(int i_Index) const
    {
        return i_Index >= 0 && i_Index < count() ? m_Records[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    Record* At(int i_Index) { return i_Index >= 0 && i_Index < count() ? m_Records[static_cast<size_t>(i_Index)].get() : nullptr; }
    // -1 when no record has the id.
    int FindIndexOf(std::string_view i_Id) const
    {
        for (size_t i = 0; i < m_Records.size(); ++i)
            if (m_Records[i]->id() == i_Id)
                return static_cast<int>(i);
        return -1;
    }
    const Record* Find(std::string_view i_Id) const { return At(FindIndexOf(i_Id)); }
    Record* Find(std::string_view i_Id) { return At(FindIndexOf(i_Id)); }
    void Clear() { m_Records.clear(); }
    // A missing record is ignored.
    void Add(std::unique_ptr<Record> i_Record)
    {
        if (i_Record)
            m_Records.push_back(std::move(i_Record));
    }

    // The record of an upgrade ladder at a step: the step counts positions from the first
    // record (i_MinId) and is held between it and the last (i_MaxId). Nothing when the first
    // id names no record (the step would otherwise count from the list's start into another
    // weapon's records) or when the position falls outside the list.
    const Record* AtStep(std::string_view i_MinId, std::string_view i_MaxId, int i_Step) const
    {
        const int first = FindIndexOf(i_MinId);
        if (first < 0)
            return nullptr;
        const int last = FindIndexOf(i_MaxId);
        const long long position = static_cast<long long>(first) + i_Step;
        if (position < first)
            return At(first);
        if (position < last)
            return At(static_cast<int>(position));
        return At(last);
    }

private:
    std::vector<std::unique_ptr<Record>> m_Records;
};
