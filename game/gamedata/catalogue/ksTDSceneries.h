#pragma once
#include "game/gamedata/catalogue/ksTDScenery.h"

#include <memory>
#include <string_view>
#include <vector>

// The shooting ranges in title-data order. Duplicate ids are kept; lookups by id find the first.
class ksTDSceneries
{
public:
    int sceneriesCount() const { return static_cast<int>(m_Sceneries.size()); }
    void Clear() { m_Sceneries.clear(); }
    // A missing record is ignored.
    void AddScenery(std::unique_ptr<ksTDScenery> i_Record);
    // Nothing outside 0 .. count - 1.
    const ksTDScenery* GetScenery(int i_Index) const;
    // Exact, case-sensitive match; -1 when none.
    int FindIndexOf(std::string_view i_Id) const;
    const ksTDScenery* GetScenery(std::string_view i_Id) const { return GetScenery(FindIndexOf(i_Id)); }

private:
    std::vector<std::unique_ptr<ksTDScenery>> m_Sceneries;
};
