/*
 * Appends and finds the infos of a key point's asset form, without merging equal ids.
 */
#include "game/match/replay/ksReplayKeyPointDescriptor.h"

void ksReplayKeyPointDescriptor::SetAdditionalInfo(std::string_view i_Id, std::string_view i_Value)
{
    m_AdditionalInfo.emplace_back(std::string(i_Id), std::string(i_Value));
}

const ksReplayKeyPointDescriptor::Info* ksReplayKeyPointDescriptor::GetInfo(int i_Index) const
{
    if (i_Index < 0 || i_Index >= additionalInfoCount())
        return nullptr;
    return &m_AdditionalInfo[static_cast<size_t>(i_Index)];
}

// Finds the first match from the front, or -1; later entries with the same id are reached by
// position through GetInfo.
int ksReplayKeyPointDescriptor::FindIndexOf(std::string_view i_Id) const
{
    for (size_t i = 0; i < m_AdditionalInfo.size(); ++i)
        if (m_AdditionalInfo[i].id() == i_Id)
            return static_cast<int>(i);
    return -1;
}
