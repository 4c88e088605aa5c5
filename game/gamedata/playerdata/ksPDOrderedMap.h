#pragma once
#include <algorithm>
#include <utility>
#include <vector>

// A small map that keeps its keys in the order they were first stored: the stored layouts
// write their entries in that order. The maps of the player records hold a handful of keys,
// so a linear search is the cheapest form.
template <typename K, typename V>
class ksPDOrderedMap
{
public:
    int count() const { return static_cast<int>(m_Entries.size()); }
    bool empty() const { return m_Entries.empty(); }
    void Clear() { m_Entries.clear(); }

    const V* Find(const K& i_Key) const
    {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const auto& e) { return e.first == i_Key; });
        return it == m_Entries.end() ? nullptr : &it->second;
    }
    V* Find(const K& i_Key) { return const_cast<V*>(static_cast<const ksPDOrderedMap*>(this)->Find(i_Key)); }
    bool Contains(const K& i_Key) const { return Find(i_Key) != nullptr; }
    // The value, or V's default when absent.
    V Get(const K& i_Key) const
    {
        const V* value = Find(i_Key);
        return value ? *value : V{};
    }
    bool TryGet(const K& i_Key, V& o_Value) const
    {
        const V* value = Find(i_Key);
        o_Value = value ? *value : V{};
        return value != nullptr;
    }
    // The key's value, appended with V's default first when absent.
    V& GetOrAdd(const K& i_Key)
    {
        if (V* value = Find(i_Key))
            return *value;
        m_Entries.emplace_back(i_Key, V{});
        return m_Entries.back().second;
    }
    void Set(const K& i_Key, V i_Value) { GetOrAdd(i_Key) = std::move(i_Value); }

    std::vector<K> keys() const
    {
        std::vector<K> keys;
        keys.reserve(m_Entries.size());
        for (const auto& entry : m_Entries)
            keys.push_back(entry.first);
        return keys;
    }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }
    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }

private:
    std::vector<std::pair<K, V>> m_Entries;
};
