/*
 * Copies what the category database holds into the lookup table by category, after which the
 * database is dropped.
 */
#include "game/gamedata/resources/ksGameCategories.h"

#include "game/gamedata/resources/ksGameCategoryDatabase.h"

using Kestrune::GameCategory;

void ksGameCategories::Initialize(std::string_view i_Path)
{
    const std::optional<ksGameCategoryDatabase> database = ksGameCategoryDatabase::Load(i_Path);
    if (!database)
        return;
    for (int i = 0; i < database->entryCount(); ++i)
    {
        const ksGameCategoryDatabaseEntry* entry = database->GetEntry(i);
        // The null test comes first because GetEntry gives null for an element that was not a JSON
        // object.
        if (entry == nullptr || entry->category() == GameCategory::None || entry->category() == GameCategory::All)
            continue;
        m_Categories.try_emplace(entry->category(), entry);
    }
}
