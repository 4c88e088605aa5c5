#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

// Fixed-capacity first-in-first-out queue with bulk put and get. When full, a put is
// dropped unless overflow is allowed, in which case it overwrites the oldest element and the
// read position moves past it, so gets stay oldest first.
template <typename T>
class CircleBuffer
{
public:
    explicit CircleBuffer(int i_Capacity, bool i_AllowOverflow = false)
        : capacity(std::max(i_Capacity, 0)), buffer(static_cast<size_t>(std::max(i_Capacity, 0))), m_AllowOverflow(i_AllowOverflow) {}
    CircleBuffer(const CircleBuffer&) = delete;
    CircleBuffer& operator=(const CircleBuffer&) = delete;
    ~CircleBuffer() { delete syncRootObject.load(); }

    bool AllowOverflow() const { return m_AllowOverflow; }
    void SetAllowOverflow(bool i_Allow) { m_AllowOverflow = i_Allow; }

    int Capacity() const { return capacity; }
    // Ignored for the current capacity or one below the size; otherwise the held elements
    // move, in order, to the front of a new slot array.
    void SetCapacity(int i_Value)
    {
        if (i_Value == capacity || i_Value < size)
            return;
        std::vector<T> resized(static_cast<size_t>(i_Value));
        if (size > 0)
            CopyOut(resized.begin(), size);
        buffer = std::move(resized);
        capacity = i_Value;
        head = 0;
        tail = size == capacity ? 0 : size;
    }

    int Size() const { return size; }
    int Count() const { return size; }
    bool IsReadOnly() const { return false; }

    // The slots keep their old values.
    void Clear() { head = tail = size = 0; }

    void Put(const T& i_Item)
    {
        if (capacity == 0 || (size == capacity && !m_AllowOverflow))
            return;
        WriteOne(i_Item);
    }
    void Add(const T& i_Item) { Put(i_Item); }

    int Put(std::span<const T> i_Src) { return Put(i_Src, 0, static_cast<int>(i_Src.size())); }
    // All or nothing without overflow: 0 when the elements do not fit.
    int Put(std::span<const T> i_Src, int i_Offset, int i_Count)
    {
        if (i_Count < 1)
            return 0;
        if (capacity == 0 || (!m_AllowOverflow && i_Count > capacity - size))
            return 0;
        CheckRange(i_Src.size(), i_Offset, i_Count, "Put");
        for (int i = 0; i < i_Count; ++i)
            WriteOne(i_Src[static_cast<size_t>(i_Offset + i)]);
        return i_Count;
    }

    void Skip(int i_Count)
    {
        if (i_Count < 1)
            return;
        const int n = std::min(i_Count, size);
        if (n == 0)
            return;
        head = (head + n) % capacity;
        size -= n;
    }

    // Default when empty.
    T Get()
    {
        if (size == 0)
            return T{};
        T item = buffer[static_cast<size_t>(head)];
        head = Wrap(head + 1);
        --size;
        return item;
    }
    // Places not filled keep the default.
    std::vector<T> Get(int i_Count)
    {
        std::vector<T> out(static_cast<size_t>(std::max(i_Count, 0)));
        Get(std::span<T>(out));
        return out;
    }
    int Get(std::span<T> o_Dst) { return Get(o_Dst, 0, static_cast<int>(o_Dst.size())); }
    int Get(std::span<T> o_Dst, int i_Offset, int i_Count)
    {
        if (i_Count < 1)
            return 0;
        const int n = std::min(i_Count, size);
        CheckRange(o_Dst.size(), i_Offset, n, "Get");
        for (int i = 0; i < n; ++i)
            o_Dst[static_cast<size_t>(i_Offset + i)] = Get();
        return n;
    }

    // Removes the oldest element whatever the item is; false when empty.
    bool Remove(const T& /*i_Item*/)
    {
        if (size == 0)
            return false;
        Get();
        return true;
    }

    bool Contains(const T& i_Item) const
    {
        for (int i = 0; i < size; ++i)
            if (buffer[static_cast<size_t>((head + i) % capacity)] == i_Item)
                return true;
        return false;
    }

    void CopyTo(std::span<T> o_Array) const { CopyTo(o_Array, 0); }
    void CopyTo(std::span<T> o_Array, int i_ArrayIndex) const { CopyTo(0, o_Array, i_ArrayIndex, size); }
    // The start index is accepted but copying always begins at the oldest element.
    void CopyTo(int /*i_Index*/, std::span<T> o_Array, int i_ArrayIndex, int i_Count) const
    {
        if (i_Count <= 0 || i_Count > size)
            return;
        CheckRange(o_Array.size(), i_ArrayIndex, i_Count, "CopyTo");
        CopyOut(o_Array.begin() + i_ArrayIndex, i_Count);
    }

    std::vector<T> ToArray() const
    {
        std::vector<T> out(static_cast<size_t>(size));
        CopyOut(out.begin(), size);
        return out;
    }
    // The slot array itself.
    std::vector<T>& GetBuffer() { return buffer; }

    // For outside locking: made once, on first request, even under concurrent first requests.
    bool IsSynchronized() const { return false; }
    std::mutex& SyncRoot()
    {
        std::mutex* current = syncRootObject.load();
        if (!current)
        {
            auto* made = new std::mutex;
            if (syncRootObject.compare_exchange_strong(current, made))
                current = made;
            else
                delete made;
        }
        return *current;
    }

    // Oldest first; the end is checked against the current size, changes are not detected.
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const CircleBuffer* i_Owner) : m_Owner(i_Owner), m_Slot(i_Owner->head) {}
        const T& operator*() const { return m_Owner->buffer[static_cast<size_t>(m_Slot)]; }
        Iterator& operator++()
        {
            m_Slot = m_Slot + 1 >= m_Owner->capacity ? 0 : m_Slot + 1;
            ++m_Index;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return m_Index >= m_Owner->size; }

    private:
        const CircleBuffer* m_Owner = nullptr;
        int m_Slot = 0;
        int m_Index = 0;
    };
    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    int Wrap(int i_Slot) const { return i_Slot >= capacity ? 0 : i_Slot; }

    void WriteOne(const T& i_Item)
    {
        buffer[static_cast<size_t>(tail)] = i_Item;
        tail = Wrap(tail + 1);
        if (size == capacity)
            head = tail; // overwrote the oldest
        else
            ++size;
    }

    template <typename It>
    void CopyOut(It o_Out, int i_Count) const
    {
        for (int i = 0; i < i_Count; ++i, ++o_Out)
            *o_Out = buffer[static_cast<size_t>((head + i) % capacity)];
    }

    static void CheckRange(size_t i_Length, int i_Offset, int i_Count, const char* i_What)
    {
        if (i_Offset < 0 || static_cast<size_t>(i_Offset) + static_cast<size_t>(i_Count) > i_Length)
            throw std::out_of_range(std::string("CircleBuffer::") + i_What + ": outside the array");
    }

    int capacity = 0;
    int size = 0;
    int head = 0;
    int tail = 0;
    std::vector<T> buffer;
    std::atomic<std::mutex*> syncRootObject{nullptr};
    bool m_AllowOverflow = false;
};
