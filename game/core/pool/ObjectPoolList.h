#pragma once
#include "game/core/pool/PoolDescriptor.h"

#include <vector>

// A list of pools to make together, set up by the scene that uses them.
class ObjectPoolList
{
public:
    int Count() const { return static_cast<int>(m_List.size()); }
    PoolDescriptor& operator[](int i_Index) { return m_List.at(static_cast<size_t>(i_Index)); }
    const PoolDescriptor& operator[](int i_Index) const { return m_List.at(static_cast<size_t>(i_Index)); }

    std::vector<PoolDescriptor> m_List;
};
