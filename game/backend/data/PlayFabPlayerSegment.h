/*
 * Holds a segment's id and name as two independent texts, both empty by default; the setters
 * change one at a time, so replacing a segment takes both calls.
 */
#pragma once
#include <string>

// One segment the back end puts the player in.
class PlayFabPlayerSegment
{
public:
    PlayFabPlayerSegment() = default;
    PlayFabPlayerSegment(std::string i_SegmentId, std::string i_SegmentName)
        : m_SegmentId(std::move(i_SegmentId)), m_SegmentName(std::move(i_SegmentName))
    {
    }

    const std::string& segmentId() const { return m_SegmentId; }
    const std::string& segmentName() const { return m_SegmentName; }
    void SetSegmentId(std::string i_Id) { m_SegmentId = std::move(i_Id); }
    void SetSegmentName(std::string i_Name) { m_SegmentName = std::move(i_Name); }

private:
    std::string m_SegmentId;
    std::string m_SegmentName;
};
