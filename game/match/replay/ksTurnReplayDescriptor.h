#pragma once
#include "game/match/replay/ksReplayKeyPointDescriptor.h"

#include <vector>

// Asset form of a turn: key-point descriptors, without derived data.
class ksTurnReplayDescriptor
{
public:
    explicit ksTurnReplayDescriptor(int i_Index) : m_Index(i_Index) {}

    int index() const { return m_Index; }
    int dataCount() const { return static_cast<int>(m_Data.size()); }
    // Nothing for an empty turn; otherwise the key point at i clamped into the list.
    const ksReplayKeyPointDescriptor* GetKeyPoint(int i_Index) const;
    void AddKeyPoint(ksReplayKeyPointDescriptor i_KeyPoint, bool i_Sort);
    void Sort();

private:
    int m_Index = -1;
    std::vector<ksReplayKeyPointDescriptor> m_Data;
};
