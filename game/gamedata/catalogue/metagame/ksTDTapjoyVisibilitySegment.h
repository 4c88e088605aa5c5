#pragma once
#include "game/gamedata/catalogue/metagame/ksTDTapjoyVisibilitySegmentAction.h"

#include <string>

// One visibility rule of the coin store's free-coins entry: it holds when the player is in the
// named back-end segment (Include) or is not (Exclude).
class ksTDTapjoyVisibilitySegment
{
public:
    ksTDTapjoyVisibilitySegment() = default;
    ksTDTapjoyVisibilitySegment(std::string i_SegmentName, ksTDTapjoyVisibilitySegmentAction i_Action)
        : m_SegmentName(std::move(i_SegmentName)), m_Action(i_Action)
    {
    }

    const std::string& segmentName() const { return m_SegmentName; }
    ksTDTapjoyVisibilitySegmentAction action() const { return m_Action; }
    bool isIncludingSegment() const { return m_Action == ksTDTapjoyVisibilitySegmentAction::Include; }
    bool isExcludingSegment() const { return m_Action == ksTDTapjoyVisibilitySegmentAction::Exclude; }
    void SetSegmentName(std::string i_SegmentName) { m_SegmentName = std::move(i_SegmentName); }
    void SetAction(ksTDTapjoyVisibilitySegmentAction i_Action) { m_Action = i_Action; }

private:
    std::string m_SegmentName;
    ksTDTapjoyVisibilitySegmentAction m_Action = ksTDTapjoyVisibilitySegmentAction::None;
};
