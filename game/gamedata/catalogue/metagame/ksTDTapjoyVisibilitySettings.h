#pragma once
#include "game/gamedata/catalogue/metagame/ksTDTapjoyVisibilitySegment.h"

#include <memory>
#include <vector>

// The visibility rules of one free-coins entry, in document order.
class ksTDTapjoyVisibilitySettings
{
public:
    int segmentCount() const { return static_cast<int>(m_Segments.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDTapjoyVisibilitySegment* GetSegment(int i_Index) const
    {
        return i_Index >= 0 && i_Index < segmentCount() ? m_Segments[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // A missing segment is ignored.
    void AddSegment(std::unique_ptr<ksTDTapjoyVisibilitySegment> i_Segment)
    {
        if (i_Segment)
            m_Segments.push_back(std::move(i_Segment));
    }
    void Clear() { m_Segments.clear(); }

private:
    std::vector<std::unique_ptr<ksTDTapjoyVisibilitySegment>> m_Segments;
};
