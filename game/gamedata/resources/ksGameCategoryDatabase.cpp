/*
 * Reads a JSON resource into a list of sight categories with their colour and icon. Only a missing
 * or non-object record fails the load; a missing "entries" array gives an empty database.
 */
#include "game/gamedata/resources/ksGameCategoryDatabase.h"

#include "engine/resources/Resources.h"
#include "game/core/math/ColorUtils.h"
#include "game/gamedata/resources/ksResourceRecord.h"
#include "game/gamedata/constants/GameCategoryUtils.h"

std::optional<ksGameCategoryDatabase> ksGameCategoryDatabase::Load(std::string_view i_Path)
{
    const std::optional<nlohmann::ordered_json> record = Resources::LoadJson(i_Path);
    if (!record || !record->is_object())
        return std::nullopt;
    ksGameCategoryDatabase database;
    const auto entries = record->find("entries");
    if (entries == record->end() || !entries->is_array())
        return database;
    for (const nlohmann::ordered_json& element : *entries)
    {
        if (!element.is_object())
        {
            // Holds the place, so index 2 in the list is still element 2 of the array.
            database.AddEntry(nullptr);
            continue;
        }
        auto entry = std::make_unique<ksGameCategoryDatabaseEntry>();
        entry->SetCategory(Kestrune::GameCategoryUtils::GetGameCategory(ksResourceRecord::Text(element, "category")));
        // Caught per entry, so that one bad colour costs neither the entry's category and icon nor
        // the rest of the list.
        try
        {
            entry->SetColor(ColorUtils::HexToColor(ksResourceRecord::Text(element, "color")));
        }
        catch (const std::exception&)
        {
            entry->SetColor(Color::white()); // a colour that does not read counts as not set
        }
        entry->SetIcon(ksResourceRecord::LoadPicture(ksResourceRecord::Text(element, "icon")));
        database.AddEntry(std::move(entry));
    }
    return database;
}
