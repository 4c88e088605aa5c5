/*
 * Turns two JSON files below the data folder into one ServiceContent and answers lookups in the
 * result. Load reads each file through ReadJson, then picks values out with small helpers that
 * check the type of what they take and throw with the path of the faulty value. Each entry is
 * filled in a local object and moved into the content once it has passed its checks. The first
 * fault ends the load with an exception, so a caller gets a complete content or none. The lookups
 * afterwards are plain scans that change nothing.
 */
#include "service/ServiceContent.h"

#include "base/Json.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
nlohmann::json ReadJson(const std::string& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing " + i_Path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // either, so the next check catches both broken text and a wrong top-level type.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object())
        throw std::runtime_error(i_Path + " is not a JSON object");
    return parsed;
}

// An absent or null object means no amounts, so optional price lists need no check by the caller.
std::map<std::string, int64_t> Amounts(const nlohmann::json& i_Object, const std::string& i_Where)
{
    std::map<std::string, int64_t> amounts;
    if (i_Object.is_null())
        return amounts;
    if (!i_Object.is_object())
        throw std::runtime_error(i_Where + " must be an object of amounts");
    for (const auto& [code, amount] : i_Object.items())
    {
        // The type is tested first because get would throw on a text and cut a fraction: 2.5 is
        // refused, not read as 2. A number past the signed range, such as 9223372036854775808,
        // turns negative in the conversion and is refused too.
        if (!amount.is_number_integer() || amount.get<int64_t>() < 0)
            throw std::runtime_error(i_Where + "." + code + " must be a whole number of 0 or more");
        amounts[code] = amount.get<int64_t>();
    }
    return amounts;
}

// Keeps the order and any duplicates of the array; null gives an empty list.
std::vector<std::string> Texts(const nlohmann::json& i_Array, const std::string& i_Where)
{
    std::vector<std::string> texts;
    if (i_Array.is_null())
        return texts;
    if (!i_Array.is_array())
        throw std::runtime_error(i_Where + " must be an array of texts");
    for (const auto& t : i_Array)
    {
        if (!t.is_string())
            throw std::runtime_error(i_Where + " must be an array of texts");
        texts.push_back(t.get<std::string>());
    }
    return texts;
}

// Gives a shared null for an absent key, so absent and null look the same to callers. A value that
// is not an object also yields null. The reference points into i_Object or at the static, so it
// must not outlive the document.
const nlohmann::json& Member(const nlohmann::json& i_Object, const char* i_Key)
{
    static const nlohmann::json s_Null;
    auto found = i_Object.find(i_Key);
    return found == i_Object.end() ? s_Null : *found;
}

// For required members: absent, null and non-text values all throw, while an empty text passes.
std::string Text(const nlohmann::json& i_Object, const char* i_Key, const std::string& i_Where)
{
    const nlohmann::json& value = Member(i_Object, i_Key);
    if (!value.is_string())
        throw std::runtime_error(i_Where + "." + i_Key + " must be a text");
    return value.get<std::string>();
}
}

ServiceContent ServiceContent::Load(const std::string& i_DataDir)
{
    const std::string contentPath = i_DataDir + "/Service/ServiceContent.json";
    const nlohmann::json doc = ReadJson(contentPath);
    ServiceContent content;
    const std::string& w = contentPath;
    try
    {
        content.titleId = Text(doc, "TitleId", w);
        content.catalogVersion = Text(doc, "CatalogVersion", w);
        content.statistics = Texts(Member(doc, "Statistics"), w + ".Statistics");
        // These keys are also what HasCurrency looks up, so a currency that starts at 0 still has
        // to be listed, as in "GO": 0.
        content.initialCurrencies = Amounts(Member(doc, "VirtualCurrencies"), w + ".VirtualCurrencies");

        const nlohmann::json& catalog = Member(doc, "Catalog");
        if (!catalog.is_null() && !catalog.is_array())
            throw std::runtime_error(w + ".Catalog must be an array");
        for (const auto& item : catalog.is_array() ? catalog : nlohmann::json::array())
        {
            if (!item.is_object())
                throw std::runtime_error(w + ".Catalog entries must be objects");
            CatalogEntry entry;
            // Read before the other members so that their error messages can name the item.
            entry.itemId = Text(item, "ItemId", w + ".Catalog");
            const std::string where = w + ".Catalog." + entry.itemId;
            // The check must come first: item is const, and operator[] on a const object requires
            // the key to exist.
            entry.displayName = Member(item, "DisplayName").is_string() ? item["DisplayName"].get<std::string>() : "";
            entry.prices = Amounts(Member(item, "VirtualCurrencyPrices"), where + ".VirtualCurrencyPrices");
            if (const auto& consumable = Member(item, "Consumable"); consumable.is_object())
            {
                const auto& uses = Member(consumable, "UsageCount");
                // A count of 0 is refused; an item without a Consumable object leaves usageCount
                // empty instead, which marks it as not consumable.
                if (!uses.is_number_integer() || uses.get<int64_t>() < 1)
                    throw std::runtime_error(where + ".Consumable.UsageCount must be 1 or more");
                entry.usageCount = uses.get<int64_t>();
            }
            if (const auto& bundle = Member(item, "Bundle"); bundle.is_object())
            {
                entry.bundledItems = Texts(Member(bundle, "BundledItems"), where + ".Bundle.BundledItems");
                entry.bundledCurrencies = Amounts(Member(bundle, "BundledVirtualCurrencies"), where + ".Bundle.BundledVirtualCurrencies");
            }
            if (const auto& container = Member(item, "Container"); container.is_object())
            {
                // Set by the presence of the object alone, so a container with no contents still
                // counts as one.
                entry.isContainer = true;
                entry.containerItems = Texts(Member(container, "ItemContents"), where + ".Container.ItemContents");
                entry.containerCurrencies = Amounts(Member(container, "VirtualCurrencyContents"), where + ".Container.VirtualCurrencyContents");
                if (Member(container, "KeyItemId").is_string())
                    entry.keyItemId = container["KeyItemId"].get<std::string>();
            }
            entry.wire = item;
            content.catalog.push_back(std::move(entry));
        }

        const nlohmann::json& stores = Member(doc, "Stores");
        for (const auto& store : stores.is_array() ? stores : nlohmann::json::array())
        {
            const std::string storeId = Text(store, "StoreId", w + ".Stores");
            // Creates the store even when it lists no items; a StoreId that appears twice adds its
            // items to the same list.
            std::vector<StoreEntry>& items = content.stores[storeId];
            for (const auto& item : Member(store, "Items").is_array() ? store["Items"] : nlohmann::json::array())
            {
                StoreEntry entry;
                entry.itemId = Text(item, "ItemId", w + ".Stores." + storeId);
                entry.prices = Amounts(Member(item, "VirtualCurrencyPrices"), w + ".Stores." + storeId + "." + entry.itemId);
                entry.wire = item;
                items.push_back(std::move(entry));
            }
        }

        const nlohmann::json& segments = Member(doc, "Segments");
        for (const auto& segment : segments.is_array() ? segments : nlohmann::json::array())
        {
            SegmentRule rule;
            rule.id = Text(segment, "Id", w + ".Segments");
            rule.name = Text(segment, "Name", w + ".Segments");
            const std::string kind = Text(segment, "Rule", w + ".Segments");
            if (kind == "All")
                rule.rule = SegmentRule::Rule::All;
            else if (kind == "Purchased")
                rule.rule = SegmentRule::Rule::Purchased;
            else
                throw std::runtime_error(w + ".Segments: unknown rule " + kind);
            content.segments.push_back(std::move(rule));
        }
    }
    catch (const nlohmann::json::exception& e)
    {
        // The library's exceptions do not derive from std::runtime_error, so they are rethrown as
        // the type callers of Load expect. The errors thrown above already have it and pass by
        // this handler.
        throw std::runtime_error(w + ": " + e.what());
    }

    // The title data is the game's own built-in copy, so the service and a new player's
    // tutorial read the same documents. Values are texts; one written as JSON is kept as its text.
    const nlohmann::json titleData = ReadJson(i_DataDir + "/" + s_TitleDataFile);
    for (const auto& [key, value] : titleData.items())
        content.titleData[key] = value.is_string() ? value.get<std::string>() : Json::Dump(value);
    static std::atomic<uint64_t> s_Loads{0};
    // The increment comes before the read, so the first load gets 1 and 0 stays free for contents
    // built otherwise. Being atomic, it gives loads on different threads different numbers; a copy
    // of a content keeps its number.
    content.loadNumber = ++s_Loads;
    return content;
}

// The first entry wins if an id appears twice. The pointer leads into the catalog vector, so it
// holds only while this content lives and its catalog is unchanged; an unknown id gives nullptr.
const CatalogEntry* ServiceContent::FindItem(const std::string& i_ItemId) const
{
    for (const CatalogEntry& entry : catalog)
        if (entry.itemId == i_ItemId)
            return &entry;
    return nullptr;
}

bool ServiceContent::HasStatistic(const std::string& i_Name) const
{
    return std::find(statistics.begin(), statistics.end(), i_Name) != statistics.end();
}
