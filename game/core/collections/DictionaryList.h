#pragma once
#include <algorithm>
#include <unordered_map>
#include <vector>

// A dictionary that remembers the order in which keys were added.
template <typename K, typename V>
class DictionaryList
{
public:
    // Default when absent.
    V operator[](const K& i_Id) const { return GetValue(i_Id); }
    int count() const { return static_cast<int>(m_List.size()); }

    // False, and no change, when the key is present.
    bool Add(const K& i_Key, const V& i_Value)
    {
        if (!m_Dictionary.emplace(i_Key, i_Value).second)
            return false;
        m_List.push_back(i_Key);
        return true;
    }
    bool Remove(const K& i_Key)
    {
        if (m_Dictionary.erase(i_Key) == 0)
            return false;
        m_List.erase(std::find(m_List.begin(), m_List.end(), i_Key));
        return true;
    }
    void Clear()
    {
        m_Dictionary.clear();
        m_List.clear();
    }

    V GetValue(const K& i_Key) const
    {
        auto it = m_Dictionary.find(i_Key);
        return it == m_Dictionary.end() ? V{} : it->second;
    }
    bool TryGetValue(const K& i_Key, V& o_Value) const
    {
        auto it = m_Dictionary.find(i_Key);
        o_Value = it == m_Dictionary.end() ? V{} : it->second;
        return it != m_Dictionary.end();
    }
    // By position in the insertion order; default outside it.
    V GetItem(int i_Index) const { return InRange(i_Index) ? GetValue(m_List[static_cast<size_t>(i_Index)]) : V{}; }
    K GetKey(int i_Index) const { return InRange(i_Index) ? m_List[static_cast<size_t>(i_Index)] : K{}; }
    bool ContainsKey(const K& i_Key) const { return m_Dictionary.contains(i_Key); }
    bool ContainsValue(const V& i_Value) const
    {
        return std::any_of(m_Dictionary.begin(), m_Dictionary.end(), [&](const auto& e) { return e.second == i_Value; });
    }

private:
    bool InRange(int i_Index) const { return i_Index >= 0 && i_Index < count(); }

    std::unordered_map<K, V> m_Dictionary;
    std::vector<K> m_List;
};
