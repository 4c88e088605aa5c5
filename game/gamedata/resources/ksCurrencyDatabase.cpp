/*
 * Reads a JSON resource into a list of currency entries. An unreadable record or one that is not
 * an object gives no database at all, while an object without an "entries" array gives an empty
 * one. A bad element does not stop the elements after it from being read.
 */
#include "game/gamedata/resources/ksCurrencyDatabase.h"

#include "engine/core/TextCase.h"
#include "engine/resources/Resources.h"
#include "game/gamedata/resources/ksResourceRecord.h"

namespace
{
// Case is folded first, so "Coins" and "COINS" both match. An unknown name gives None, and
// ksCurrencies later skips such an entry.
Kestrune::CurrencyType CurrencyByName(std::string_view i_Name)
{
    const std::string name = TextCase::ToLowerInvariant(i_Name);
    if (name == "coins")
        return Kestrune::CurrencyType::Coins;
    if (name == "bucks")
        return Kestrune::CurrencyType::Bucks;
    return Kestrune::CurrencyType::None;
}
}

std::optional<ksCurrencyDatabase> ksCurrencyDatabase::Load(std::string_view i_Path)
{
    const std::optional<nlohmann::ordered_json> record = Resources::LoadJson(i_Path);
    if (!record || !record->is_object())
        return std::nullopt;
    ksCurrencyDatabase database;
    const auto entries = record->find("entries");
    if (entries == record->end() || !entries->is_array())
        return database;
    for (const nlohmann::ordered_json& element : *entries)
    {
        if (!element.is_object())
        {
            // The empty slot keeps later entries at the same index as in the JSON array.
            database.AddEntry(nullptr);
            continue;
        }
        auto entry = std::make_unique<ksCurrencyDatabaseEntry>();
        entry->SetCurrency(CurrencyByName(ksResourceRecord::Text(element, "currency")));
        if (const auto descriptor = element.find("descriptor"); descriptor != element.end() && descriptor->is_object())
        {
            ksCurrencyDataDescriptor read;
            read.SetIcon(ksResourceRecord::LoadPicture(ksResourceRecord::Text(*descriptor, "icon")));
            entry->SetDescriptor(std::move(read));
        }
        database.AddEntry(std::move(entry));
    }
    return database;
}
