#pragma once
#include "game/gamedata/catalogue/ksTDPlayerLevel.h"

#include <memory>
#include <vector>

// The experience table in title-data order; entries need not be sorted, the first entry of a
// level number wins.
class ksTDPlayerLevels
{
public:
    int levelCount() const { return static_cast<int>(m_Levels.size()); }
    void Clear() { m_Levels.clear(); }
    // A missing entry is ignored.
    void AddLevel(std::unique_ptr<ksTDPlayerLevel> i_Entry)
    {
        if (i_Entry)
            m_Levels.push_back(std::move(i_Entry));
    }
    // Nothing outside 0 .. count - 1.
    const ksTDPlayerLevel* GetLevelByIndex(int i_Index) const
    {
        return i_Index >= 0 && i_Index < levelCount() ? m_Levels[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    int FindIndexOf(int32_t i_Level) const
    {
        for (size_t i = 0; i < m_Levels.size(); ++i)
            if (m_Levels[i]->level() == i_Level)
                return static_cast<int>(i);
        return -1;
    }
    const ksTDPlayerLevel* GetLevel(int32_t i_Level) const { return GetLevelByIndex(FindIndexOf(i_Level)); }

private:
    std::vector<std::unique_ptr<ksTDPlayerLevel>> m_Levels;
};
