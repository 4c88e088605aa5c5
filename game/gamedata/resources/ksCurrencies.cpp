/*
 * Turns the currency database, which is loaded only for the length of the call, into the icon
 * lookup table.
 */
#include "game/gamedata/resources/ksCurrencies.h"

#include "game/gamedata/resources/ksCurrencyDatabase.h"

void ksCurrencies::Initialize(std::string_view i_Path)
{
    const std::optional<ksCurrencyDatabase> database = ksCurrencyDatabase::Load(i_Path);
    if (!database)
        return;
    for (int i = 0; i < database->entryCount(); ++i)
    {
        const ksCurrencyDatabaseEntry* entry = database->GetEntry(i);
        if (entry == nullptr || entry->currency() == Kestrune::CurrencyType::None || entry->descriptor() == nullptr)
            continue;
        // The record built here shares ownership of the icon, so it outlives the database.
        m_Currencies.try_emplace(entry->currency(), entry);
    }
}
