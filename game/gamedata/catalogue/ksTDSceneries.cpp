#include "game/gamedata/catalogue/ksTDSceneries.h"

void ksTDSceneries::AddScenery(std::unique_ptr<ksTDScenery> i_Record)
{
    if (i_Record)
        m_Sceneries.push_back(std::move(i_Record));
}

const ksTDScenery* ksTDSceneries::GetScenery(int i_Index) const
{
    if (i_Index < 0 || i_Index >= sceneriesCount())
        return nullptr;
    return m_Sceneries[static_cast<size_t>(i_Index)].get();
}

int ksTDSceneries::FindIndexOf(std::string_view i_Id) const
{
    for (size_t i = 0; i < m_Sceneries.size(); ++i)
        if (m_Sceneries[i]->id() == i_Id)
            return static_cast<int>(i);
    return -1;
}
