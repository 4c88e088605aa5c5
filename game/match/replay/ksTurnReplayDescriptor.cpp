/*
 * Holds a turn's key-point descriptors and sorts them with the routine ksTurnReplay uses, so equal
 * ticks are ordered by the same rule in both forms.
 */
#include "game/match/replay/ksTurnReplayDescriptor.h"

#include "game/match/replay/ksTurnReplay.h"

const ksReplayKeyPointDescriptor* ksTurnReplayDescriptor::GetKeyPoint(int i_Index) const
{
    if (m_Data.empty())
        return nullptr;
    const int last = static_cast<int>(m_Data.size()) - 1;
    return &m_Data[static_cast<size_t>(i_Index < 0 ? 0 : (i_Index > last ? last : i_Index))];
}

void ksTurnReplayDescriptor::AddKeyPoint(ksReplayKeyPointDescriptor i_KeyPoint, bool i_Sort)
{
    m_Data.push_back(std::move(i_KeyPoint));
    if (i_Sort)
        Sort();
}

void ksTurnReplayDescriptor::Sort()
{
    ksTurnReplay::SortByTick(m_Data);
}
