/*
 * Copies a key point from its asset form and keeps its extra values as a list in which each key
 * occurs once. Lookups walk that list from the front, and both HasAdditionalInfo and
 * GetAdditionalInfo go through TryGetAdditionalInfo.
 */
#include "game/match/replay/ksReplayKeyPoint.h"

#include "game/match/replay/ksReplayKeyPointDescriptor.h"

ksReplayKeyPoint::ksReplayKeyPoint(const ksReplayKeyPointDescriptor& i_Descriptor)
    : m_Index(i_Descriptor.index()), m_Action(i_Descriptor.action()), m_XYZ(i_Descriptor.xyz()),
      m_Time(i_Descriptor.time()), m_Wind(i_Descriptor.wind()), m_Score(i_Descriptor.score())
{
    // Equal ids in the descriptor collapse here: a=1, b=2, a=3 ends as a=3, b=2, the last value in
    // the first one's place.
    for (int i = 0; i < i_Descriptor.additionalInfoCount(); ++i)
    {
        const ksReplayKeyPointDescriptor::Info* info = i_Descriptor.GetInfo(i);
        SetAdditionalInfo(info->id(), info->value());
    }
}

std::vector<std::string> ksReplayKeyPoint::additionalInfoKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_AdditionalInfo.size());
    for (const auto& [key, value] : m_AdditionalInfo)
        keys.push_back(key);
    return keys;
}

void ksReplayKeyPoint::SetAdditionalInfo(std::string_view i_Id, std::string_view i_Value)
{
    for (auto& [key, value] : m_AdditionalInfo)
    {
        if (key == i_Id)
        {
            value = i_Value;
            return;
        }
    }
    m_AdditionalInfo.emplace_back(std::string(i_Id), std::string(i_Value));
}

bool ksReplayKeyPoint::HasAdditionalInfo(std::string_view i_Id) const
{
    std::string unused;
    return TryGetAdditionalInfo(i_Id, unused);
}

bool ksReplayKeyPoint::TryGetAdditionalInfo(std::string_view i_Id, std::string& o_Value) const
{
    for (const auto& [key, value] : m_AdditionalInfo)
    {
        if (key == i_Id)
        {
            o_Value = value;
            return true;
        }
    }
    // Cleared so that a caller reusing one string, as ksReplay::ProcessData does, cannot take an
    // earlier key's value for this one.
    o_Value.clear();
    return false;
}

std::string ksReplayKeyPoint::GetAdditionalInfo(std::string_view i_Id) const
{
    std::string value;
    TryGetAdditionalInfo(i_Id, value);
    return value;
}
