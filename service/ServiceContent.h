#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the service serves to every player alike, read from the data folder at start:
// Service/ServiceContent.json (title id, statistics, currencies, catalogue, stores,
// segments) and the game's built-in title data (documents by key).
struct CatalogEntry
{
    std::string itemId;
    std::string displayName;
    std::optional<int64_t> usageCount;           // consumable when present
    std::map<std::string, int64_t> prices;        // virtual currency code -> price
    std::vector<std::string> bundledItems;        // granted with the item
    std::map<std::string, int64_t> bundledCurrencies;
    bool isContainer = false;
    std::vector<std::string> containerItems;
    std::map<std::string, int64_t> containerCurrencies;
    std::string keyItemId;
    nlohmann::json wire;                          // the entry as GetCatalogItems answers it
};

struct StoreEntry
{
    std::string itemId;
    std::map<std::string, int64_t> prices;
    nlohmann::json wire;
};

struct SegmentRule
{
    std::string id;
    std::string name;
    enum class Rule
    {
        All,
        Purchased, // the account bought at least one item
    } rule = Rule::All;
};

struct ServiceContent
{
    // Below the data folder; the same file the client ships.
    static inline const std::string s_TitleDataFile = "PlayFab/TitleData/TitleData-Live.json";

    std::string titleId;
    std::string catalogVersion;
    std::vector<std::string> statistics;
    std::map<std::string, int64_t> initialCurrencies; // code -> balance of a new account
    std::vector<CatalogEntry> catalog;
    std::map<std::string, std::vector<StoreEntry>> stores;
    std::vector<SegmentRule> segments;
    std::map<std::string, std::string> titleData;
    // A number of its own for every content Load reads (0 for one built otherwise), so what is
    // worked out from the title data can be kept for it without comparing the documents.
    uint64_t loadNumber = 0;

    // Throws std::runtime_error naming the file and the fault.
    static ServiceContent Load(const std::string& i_DataDir);

    const CatalogEntry* FindItem(const std::string& i_ItemId) const;
    bool HasStatistic(const std::string& i_Name) const;
    bool HasCurrency(const std::string& i_Code) const { return initialCurrencies.contains(i_Code); }
};
