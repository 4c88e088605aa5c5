/*
 * Turns one JSON entry of the catalogue into an item, bundle or container object.
 * BuildCatalogObject picks the kind from the nested object the entry carries and hands the entry
 * to the matching builder, which can also be called directly. The builders make the object and its
 * common fields through BuildBase; those for bundles and containers then fill the lists and
 * currency amounts from the nested object. A JsonReadError leaves the builder before anything is
 * returned, so callers do not get a half-filled object.
 */
#include "game/backend/economy/PlayFabCatalogItemFactory.h"

#include "game/backend/data/JsonReadError.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"

#include <limits>
#include <string>

using nlohmann::json;

namespace
{
// JSON null counts as no entry, so the builders return null for it instead of throwing as they do
// for a text or a number.
bool Absent(const json* i_Entry)
{
    return i_Entry == nullptr || i_Entry->is_null();
}

void RequireObject(const json& i_Entry)
{
    if (!i_Entry.is_object())
        throw JsonReadError("a catalogue entry is not an object");
}

// The part of the entry with bundle or container information; nothing when it has none.
const json* Information(const json& i_Entry, const char* i_Key)
{
    return PlayFabUtils::ReadJsonObject(&i_Entry, i_Key);
}

// Passes the ids to i_Add in list order, duplicates included. A missing list adds nothing, while a
// single id that is not a text throws.
template <typename Add>
void ForEachId(const json* i_Information, const char* i_Key, Add i_Add)
{
    const json* list = PlayFabUtils::ReadJsonArray(i_Information, i_Key);
    if (!list)
        return;
    for (const json& id : *list)
    {
        if (!id.is_string())
            throw JsonReadError(std::string("an id of ") + i_Key + " is not a text");
        i_Add(id.get<std::string>());
    }
}

uint32_t Amount(const json& i_Amount, const char* i_Key)
{
    // The nlohmann parser stores whole numbers of 0 or more as unsigned, so -1 and 2.0 fail the
    // first test. The second compares in 64 bits, before the cast could cut the value: 4294967295
    // passes, 4294967296 throws.
    if (!i_Amount.is_number_unsigned() || i_Amount.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
        throw JsonReadError(std::string("an amount of ") + i_Key + " is not a whole number within 32 unsigned bits");
    return static_cast<uint32_t>(i_Amount.get<uint64_t>());
}

template <typename Set>
void ForEachAmount(const json* i_Information, const char* i_Key, Set i_Set)
{
    const json* map = PlayFabUtils::ReadJsonObject(i_Information, i_Key);
    if (!map)
        return;
    for (const auto& [code, amount] : map->items())
        i_Set(code, Amount(amount, i_Key));
}

template <typename T>
std::shared_ptr<T> BuildBase(const json& i_Entry)
{
    // Checked here as well because the typed builders can be called without going through
    // BuildCatalogObject.
    RequireObject(i_Entry);
    auto object = std::make_shared<T>(ksPlayFabUtils::ReadString(&i_Entry, "ItemId"), ksPlayFabUtils::ReadString(&i_Entry, "Description"));
    object->SetCustomData(ksPlayFabUtils::ReadString(&i_Entry, "CustomData"));
    return object;
}
}

std::shared_ptr<PlayFabCatalogBaseItem> PlayFabCatalogItemFactory::BuildCatalogObject(const json* i_Entry)
{
    if (Absent(i_Entry))
        return nullptr;
    RequireObject(*i_Entry);
    if (Information(*i_Entry, "Bundle"))
        return BuildCatalogBundle(i_Entry);
    if (Information(*i_Entry, "Container"))
        return BuildCatalogContainer(i_Entry);
    return BuildCatalogItem(i_Entry);
}

std::shared_ptr<PlayFabCatalogItem> PlayFabCatalogItemFactory::BuildCatalogItem(const json* i_Entry)
{
    return Absent(i_Entry) ? nullptr : BuildBase<PlayFabCatalogItem>(*i_Entry);
}

std::shared_ptr<PlayFabCatalogBundle> PlayFabCatalogItemFactory::BuildCatalogBundle(const json* i_Entry)
{
    if (Absent(i_Entry))
        return nullptr;
    std::shared_ptr<PlayFabCatalogBundle> bundle = BuildBase<PlayFabCatalogBundle>(*i_Entry);
    // Null when the entry has no bundle part; the helpers below take it as it is and then add
    // nothing.
    const json* information = Information(*i_Entry, "Bundle");
    ForEachId(information, "BundledItems", [&](std::string i_Id) { bundle->AddBundledItem(std::move(i_Id)); });
    ForEachId(information, "BundledResultTables", [&](std::string i_Id) { bundle->AddBundledResultTable(std::move(i_Id)); });
    ForEachAmount(information, "BundledVirtualCurrencies",
                  [&](const std::string& i_Code, uint32_t i_Amount) { bundle->SetBundledVirtualCurrency(i_Code, i_Amount); });
    return bundle;
}

std::shared_ptr<PlayFabCatalogContainer> PlayFabCatalogItemFactory::BuildCatalogContainer(const json* i_Entry)
{
    if (Absent(i_Entry))
        return nullptr;
    std::shared_ptr<PlayFabCatalogContainer> container = BuildBase<PlayFabCatalogContainer>(*i_Entry);
    const json* information = Information(*i_Entry, "Container");
    ForEachId(information, "ItemContents", [&](std::string i_Id) { container->AddItemContent(std::move(i_Id)); });
    container->SetKeyItemId(ksPlayFabUtils::ReadString(information, "KeyItemId"));
    ForEachId(information, "ResultTableContents", [&](std::string i_Id) { container->AddResultTableContent(std::move(i_Id)); });
    ForEachAmount(information, "VirtualCurrencyContents",
                  [&](const std::string& i_Code, uint32_t i_Amount) { container->SetVirtualCurrencyContent(i_Code, i_Amount); });
    return container;
}
