#pragma once
#include "game/core/types/ArgumentException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

// Indexable list of the most recent elements: keeps at most its capacity, forgetting the
// oldest when full. Element 0 is the oldest.
template <typename T>
class CircularBuffer
{
public:
    explicit CircularBuffer(int i_Capacity)
    {
        if (i_Capacity <= 0)
            throw ArgumentException("Must be greater than zero", "capacity");
        _buffer.resize(static_cast<size_t>(i_Capacity));
        m_Capacity = i_Capacity;
    }

    int Capacity() const { return m_Capacity; }
    int Count() const { return m_Count; }
    bool IsReadOnly() const { return false; }

    void Add(const T& i_Item)
    {
        _buffer[Slot(_position)] = i_Item;
        ++_position;
        if (m_Count < m_Capacity)
            ++m_Count;
        ++_version;
    }

    const T& operator[](int i_Index) const
    {
        CheckIndex(i_Index, m_Count);
        return _buffer[LogicalSlot(i_Index)];
    }
    // Writing through the index inserts there; it does not replace.
    void Set(int i_Index, const T& i_Value) { Insert(i_Index, i_Value); }

    // Into a full buffer the elements from the index on shift and the newest is lost.
    void Insert(int i_Index, const T& i_Item)
    {
        CheckIndex(i_Index, m_Count + 1);
        if (i_Index == m_Count)
        {
            Add(i_Item);
            return;
        }
        const int64_t n = std::min(m_Count, m_Capacity - 1) - i_Index;
        const int64_t p = _position - m_Count + i_Index;
        for (int64_t j = p + n; j > p; --j)
            _buffer[Slot(j)] = _buffer[Slot(j - 1)];
        _buffer[Slot(p)] = i_Item;
        if (m_Count < m_Capacity)
        {
            ++m_Count;
            ++_position;
        }
        ++_version;
    }

    void RemoveAt(int i_Index)
    {
        CheckIndex(i_Index, m_Count);
        for (int i = i_Index; i < m_Count - 1; ++i)
            _buffer[LogicalSlot(i)] = _buffer[LogicalSlot(i + 1)];
        _buffer[LogicalSlot(m_Count - 1)] = T{};
        --_position;
        --m_Count;
        ++_version;
    }

    int IndexOf(const T& i_Item) const
    {
        for (int i = 0; i < m_Count; ++i)
            if (_buffer[LogicalSlot(i)] == i_Item)
                return i;
        return -1;
    }
    bool Contains(const T& i_Item) const { return IndexOf(i_Item) != -1; }
    bool Remove(const T& i_Item)
    {
        const int index = IndexOf(i_Item);
        if (index == -1)
            return false;
        RemoveAt(index);
        return true;
    }

    void CopyTo(std::span<T> o_Array, int i_ArrayIndex) const
    {
        if (i_ArrayIndex < 0 || static_cast<size_t>(i_ArrayIndex) + static_cast<size_t>(m_Count) > o_Array.size())
            throw std::out_of_range("CircularBuffer::CopyTo: outside the array");
        for (int i = 0; i < m_Count; ++i)
            o_Array[static_cast<size_t>(i_ArrayIndex + i)] = _buffer[LogicalSlot(i)];
    }

    void Clear()
    {
        std::fill(_buffer.begin(), _buffer.end(), T{});
        _position = 0;
        m_Count = 0;
        ++_version;
    }

    // Oldest first. A step past the current count ends quietly; any other step after a
    // change throws std::logic_error("Collection changed").
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const CircularBuffer* i_Owner) : m_Owner(i_Owner), m_Version(i_Owner->_version) {}
        const T& operator*() const
        {
            if (m_Owner->_version != m_Version)
                throw std::logic_error("Collection changed");
            return m_Owner->_buffer[m_Owner->LogicalSlot(m_Index)];
        }
        Iterator& operator++()
        {
            ++m_Index;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return m_Index >= m_Owner->m_Count; }

    private:
        const CircularBuffer* m_Owner = nullptr;
        int64_t m_Version = 0;
        int m_Index = 0;
    };
    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    size_t Slot(int64_t i_Position) const
    {
        const int64_t m = i_Position % m_Capacity;
        return static_cast<size_t>(m < 0 ? m + m_Capacity : m);
    }
    size_t LogicalSlot(int i_Index) const { return Slot(_position - m_Count + i_Index); }
    static void CheckIndex(int i_Index, int i_Limit)
    {
        if (i_Index < 0 || i_Index >= i_Limit)
            throw std::out_of_range("CircularBuffer: index " + std::to_string(i_Index) + " out of range");
    }

    std::vector<T> _buffer;
    int64_t _position = 0;
    int64_t _version = 0;
    int m_Capacity = 0;
    int m_Count = 0;
};
