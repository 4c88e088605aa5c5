#pragma once
#include "game/gamedata/resources/ksGameCategoryData.h"

#include <map>
#include <string_view>

// The sight categories' colours and icons by category, from the category database.
class ksGameCategories
{
public:
    // Fills the table from the database at the path: one record per entry for Iron, Acog or
    // Tele (None and All are skipped; of two entries for one category the first is kept). A
    // missing database leaves the table empty.
    void Initialize(std::string_view i_Path);

    const ksGameCategoryData* GetCategoryData(Kestrune::GameCategory i_Category) const
    {
        const auto found = m_Categories.find(i_Category);
        return found == m_Categories.end() ? nullptr : &found->second;
    }
    bool TryGetCategoryData(Kestrune::GameCategory i_Category, const ksGameCategoryData*& o_Data) const
    {
        o_Data = GetCategoryData(i_Category);
        return o_Data != nullptr;
    }
    int categoryCount() const { return static_cast<int>(m_Categories.size()); }

private:
    std::map<Kestrune::GameCategory, ksGameCategoryData> m_Categories;
};
