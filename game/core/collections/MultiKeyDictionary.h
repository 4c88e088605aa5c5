#pragma once
#include "game/core/types/ArgumentException.h"

#include <unordered_map>

// A dictionary keyed by a pair of keys; an inner map per first key, kept once made.
template <typename K1, typename K2, typename V>
class MultiKeyDictionary
{
public:
    // A pair already present is a programming error: throws, changing nothing.
    void Add(const K1& i_Key1, const K2& i_Key2, const V& i_Value)
    {
        auto& inner = m_Dictionary[i_Key1];
        if (inner.contains(i_Key2))
            throw ArgumentException("An item with the same key has already been added", "i_Key2");
        inner.emplace(i_Key2, i_Value);
    }
    bool Remove(const K1& i_Key1, const K2& i_Key2)
    {
        auto it = m_Dictionary.find(i_Key1);
        return it != m_Dictionary.end() && it->second.erase(i_Key2) > 0;
    }
    bool TryGetValue(const K1& i_Key1, const K2& i_Key2, V& o_Value) const
    {
        o_Value = V{};
        auto outer = m_Dictionary.find(i_Key1);
        if (outer == m_Dictionary.end())
            return false;
        auto inner = outer->second.find(i_Key2);
        if (inner == outer->second.end())
            return false;
        o_Value = inner->second;
        return true;
    }
    void Clear()
    {
        for (auto& entry : m_Dictionary)
            entry.second.clear();
        m_Dictionary.clear();
    }

private:
    std::unordered_map<K1, std::unordered_map<K2, V>> m_Dictionary;
};
