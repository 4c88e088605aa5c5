/*
 * Serves reads of title data, player data and statistics from three in-memory caches or the
 * service, and sends writes. A read asks NeedsDownload: a hit calls back before the method
 * returns, while a miss goes through PlayFabManager, whose handler turns the JSON into entries,
 * merges them into the cache and then calls back. Writes reach the cache only after the service
 * reports success. Initialize must run first; the handlers hold the object weakly and test it
 * again when the answer arrives.
 */
#include "game/backend/data/PlayFabData.h"

#include "game/backend/data/JsonReadError.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/facade/PlayFabManager.h"

#include <limits>

using nlohmann::json;

namespace
{
// A statistic entry of an answer. An entry of the wrong shape (a name that is no text, a value
// that is no 32-bit integer) makes the whole answer malformed: dropping it would leave the
// mirror with a stale value that reads as loaded.
PlayFabStatistic ReadStatistic(const json& i_Entry)
{
    if (!i_Entry.is_object())
        throw JsonReadError("a statistic is not an object");
    const auto name = i_Entry.find("StatisticName");
    const auto value = i_Entry.find("Value");
    const auto version = i_Entry.find("Version");
    if (name == i_Entry.end() || !name->is_string())
        throw JsonReadError("a statistic has no name");
    // The unsigned test must come before the signed bounds: 18446744073709551615 read as int64_t
    // becomes -1 and would pass both. 2147483647 is accepted, 2147483648 is refused, and so is
    // 5.0, which parses as a float.
    if (value == i_Entry.end() || !value->is_number_integer() ||
        (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) ||
        value->get<int64_t>() < std::numeric_limits<int32_t>::min() || value->get<int64_t>() > std::numeric_limits<int32_t>::max())
        throw JsonReadError("the statistic " + name->get<std::string>() + " has no 32-bit value");
    // A missing or null version counts as 0.
    uint32_t versionNumber = 0;
    if (version != i_Entry.end() && !version->is_null())
    {
        // Parsed non-negative integers are unsigned in nlohmann::json, so -1 fails the kind test,
        // while 4294967296 fails the range test.
        if (!version->is_number_unsigned() || version->get<uint64_t>() > std::numeric_limits<uint32_t>::max())
            throw JsonReadError("the statistic " + name->get<std::string>() + " has a version that is no 32-bit count");
        versionNumber = static_cast<uint32_t>(version->get<uint64_t>());
    }
    return PlayFabStatistic(name->get<std::string>(), static_cast<int32_t>(value->get<int64_t>()), versionNumber);
}

// Returns null when the answer or its Data member is not an object; callers then report success
// with no entries. The pointer reaches into i_Result and is valid only as long as that lives.
const json* DataMap(const json& i_Result)
{
    const auto data = i_Result.is_object() ? i_Result.find("Data") : i_Result.end();
    return data != i_Result.end() && data->is_object() ? &*data : nullptr;
}

// Skips absent keys without a download and gives two entries for a key listed twice. An empty list
// means the whole cache, just like no list.
template <typename Cache>
std::vector<PlayFabEntry> CachedEntries(const Cache& i_Cache, const PlayFabData::Keys& i_Keys)
{
    std::vector<PlayFabEntry> entries;
    if (i_Keys && !i_Keys->empty())
    {
        for (const std::string& key : *i_Keys)
            if (const json* value = i_Cache.GetData(key))
                entries.emplace_back(key, *value);
        return entries;
    }
    for (int i = 0; i < i_Cache.dataCount(); ++i)
    {
        const std::string key = i_Cache.GetKey(i);
        entries.emplace_back(key, *i_Cache.GetData(key));
    }
    return entries;
}
}

// Handlers look up their cache when the answer arrives, so an answer still under way during a
// second call lands in the new caches.
void PlayFabData::Initialize()
{
    m_PlayerData = std::make_unique<PlayFabPlayerData>();
    m_TitleData = std::make_unique<PlayFabTitleData>();
    m_Statistics = std::make_unique<PlayFabStatistics>();
}

// One missing key is enough: with A cached and B not, asking for both returns true, and the caller
// requests the whole list, A included.
template <typename Cache>
bool PlayFabData::NeedsDownload(const Keys& i_Keys, bool i_Force, const Cache& i_Cache)
{
    if (i_Force)
        return true;
    // Without keys nothing can be missing, so an unforced read succeeds with an empty list.
    if (!i_Keys || i_Keys->empty())
        return false;
    for (const std::string& key : *i_Keys)
        if (!i_Cache.HasKey(key))
            return true;
    return false;
}

// A hit returns entries in the order of i_Keys; a download returns them in the JSON object's order
// and holds just what the service sent. A key it left out stays uncached, so the next read of it
// downloads again.
void PlayFabData::GetTitleData(Keys i_Keys, EntriesCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload)
{
    // Before Initialize there is no cache to answer from or merge into.
    if (!initialized())
        return KsCallFailure(i_OnFail);
    if (!NeedsDownload(i_Keys, i_ForceDownload, *m_TitleData))
    {
        std::vector<PlayFabEntry> entries;
        // NeedsDownload returned false, so each listed key is cached and the dereference is valid.
        if (i_Keys)
            for (const std::string& key : *i_Keys)
                entries.emplace_back(key, *m_TitleData->GetData(key));
        if (i_OnSuccess)
            i_OnSuccess(entries);
        return;
    }
    WeakRef<PlayFabData> self(this);
    PlayFabManager::GetTitleDataMain(
        std::move(i_Keys),
        [self, onSuccess = std::move(i_OnSuccess)](const json& i_Result) {
            std::vector<PlayFabEntry> entries;
            if (const json* data = DataMap(i_Result))
                for (const auto& [key, value] : data->items())
                    entries.emplace_back(key, value);
            // Merging before the callback lets it find the new values in the cache. If the object
            // is gone, the caller still gets its entries.
            if (PlayFabData* cache = self.Get(); cache && cache->initialized())
                for (const PlayFabEntry& entry : entries)
                    cache->m_TitleData->Set(entry.name(), entry.value());
            if (onSuccess)
                onSuccess(entries);
        },
        std::move(i_OnFail));
}

// Works like GetTitleData, except that each member of Data is a record with the wanted value under
// Value.
void PlayFabData::GetPlayerData(Keys i_Keys, EntriesCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload)
{
    if (!initialized())
        return KsCallFailure(i_OnFail);
    if (!NeedsDownload(i_Keys, i_ForceDownload, *m_PlayerData))
    {
        std::vector<PlayFabEntry> entries;
        if (i_Keys)
            for (const std::string& key : *i_Keys)
                entries.emplace_back(key, *m_PlayerData->GetData(key));
        if (i_OnSuccess)
            i_OnSuccess(entries);
        return;
    }
    WeakRef<PlayFabData> self(this);
    PlayFabManager::GetUserDataMain(
        std::move(i_Keys), "",
        [self, onSuccess = std::move(i_OnSuccess)](const json& i_Result) {
            std::vector<PlayFabEntry> entries;
            if (const json* data = DataMap(i_Result))
            {
                for (const auto& [key, record] : data->items())
                {
                    const auto value = record.is_object() ? record.find("Value") : record.end();
                    // A record without Value becomes a JSON null and is cached as such, so later
                    // unforced reads return that null without a download.
                    entries.emplace_back(key, value != record.end() ? *value : json());
                }
            }
            if (PlayFabData* cache = self.Get(); cache && cache->initialized())
                for (const PlayFabEntry& entry : entries)
                    cache->m_PlayerData->Set(entry.name(), entry.value());
            if (onSuccess)
                onSuccess(entries);
        },
        std::move(i_OnFail));
}

void PlayFabData::GetPlayerStatistics(Keys i_Names, StatisticsCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload)
{
    if (!initialized())
        return KsCallFailure(i_OnFail);
    if (!NeedsDownload(i_Names, i_ForceDownload, *m_Statistics))
    {
        std::vector<PlayFabStatistic> statistics;
        if (i_Names)
            for (const std::string& name : *i_Names)
                statistics.push_back(m_Statistics->GetStatistic(name));
        if (i_OnSuccess)
            i_OnSuccess(statistics);
        return;
    }
    WeakRef<PlayFabData> self(this);
    PlayFabManager::GetPlayerStatisticsMain(
        std::move(i_Names),
        [self, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
            // Entries gather in a local list first, so a throw leaves the cache untouched: a good
            // entry followed by a bad one stores neither.
            std::vector<PlayFabStatistic> statistics;
            try
            {
                if (const json* list = PlayFabUtils::ReadJsonArray(&i_Result, "Statistics"))
                    for (const json& entry : *list)
                        if (!entry.is_null())
                            statistics.push_back(ReadStatistic(entry));
            }
            catch (const JsonReadError& e)
            {
                // The error is a local object; the callback may use the pointer only during the
                // call.
                const BackendError error = BackendError::Malformed(e.what());
                if (onFail)
                    onFail(&error);
                return;
            }
            if (PlayFabData* cache = self.Get(); cache && cache->initialized())
                for (const PlayFabStatistic& statistic : statistics)
                    cache->m_Statistics->Set(statistic.name(), statistic.value(), statistic.version());
            if (onSuccess)
                onSuccess(statistics);
        },
        i_OnFail); // a copy: the success handler holds one too, and argument order is unspecified
}

// Gives an empty list before Initialize instead of failing, and never starts a download.
std::vector<PlayFabEntry> PlayFabData::GetCachedTitleData(const Keys& i_Keys) const
{
    return m_TitleData ? CachedEntries(*m_TitleData, i_Keys) : std::vector<PlayFabEntry>();
}

std::vector<PlayFabEntry> PlayFabData::GetCachedPlayerData(const Keys& i_Keys) const
{
    return m_PlayerData ? CachedEntries(*m_PlayerData, i_Keys) : std::vector<PlayFabEntry>();
}

std::vector<PlayFabStatistic> PlayFabData::GetCachedPlayerStatistics(const Keys& i_Names) const
{
    std::vector<PlayFabStatistic> statistics;
    if (!m_Statistics)
        return statistics;
    if (i_Names && !i_Names->empty())
    {
        // HasKey is asked first because GetStatistic answers an unknown name with an empty record,
        // which would pass for a statistic of value 0.
        for (const std::string& name : *i_Names)
            if (m_Statistics->HasKey(name))
                statistics.push_back(m_Statistics->GetStatistic(name));
        return statistics;
    }
    for (int i = 0; i < m_Statistics->dataCount(); ++i)
        statistics.push_back(m_Statistics->GetStatistic(i));
    return statistics;
}

// Sends an empty map when given none. The handler keeps its own copy of the texts to store; until
// it runs, the cache holds the old values, and a failed write leaves them there.
void PlayFabData::SetPlayerData(std::optional<std::map<std::string, std::string>> i_Data, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!initialized())
        return KsCallFailure(i_OnFail);
    std::map<std::string, std::string> data = i_Data.value_or(std::map<std::string, std::string>());
    WeakRef<PlayFabData> self(this);
    PlayFabManager::SetUserDataMain(
        data,
        [self, data, onSuccess = std::move(i_OnSuccess)](const json&) {
            if (PlayFabData* cache = self.Get(); cache && cache->initialized())
                for (const auto& [key, value] : data)
                    cache->m_PlayerData->Set(key, value);
            if (onSuccess)
                onSuccess();
        },
        std::move(i_OnFail));
}

// Adds the cached version to each value and passes on to the other overload. With score cached at
// version 3, a new value of 50 goes out as score, 50, version 3; an uncached name goes out without
// a version.
void PlayFabData::UpdatePlayerStatistics(const std::map<std::string, int32_t>& i_Statistics, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!initialized())
        return KsCallFailure(i_OnFail);
    std::vector<StatisticUpdate> updates;
    for (const auto& [name, value] : i_Statistics)
        updates.push_back(StatisticUpdate{name, value, m_Statistics->HasKey(name) ? m_Statistics->GetVersion(name) : std::nullopt});
    UpdatePlayerStatistics(std::move(updates), std::move(i_OnSuccess), std::move(i_OnFail));
}

// Caches what was sent, without reading the answer. If a name is listed twice, the last value wins
// in the cache.
void PlayFabData::UpdatePlayerStatistics(std::optional<std::vector<StatisticUpdate>> i_Statistics, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!initialized())
        return KsCallFailure(i_OnFail);
    std::vector<StatisticUpdate> updates = i_Statistics.value_or(std::vector<StatisticUpdate>());
    WeakRef<PlayFabData> self(this);
    PlayFabManager::UpdatePlayerStatisticsMain(
        updates,
        [self, updates, onSuccess = std::move(i_OnSuccess)](const json&) {
            // A write without a version is stored as version 0.
            if (PlayFabData* cache = self.Get(); cache && cache->initialized())
                for (const StatisticUpdate& update : updates)
                    cache->m_Statistics->Set(update.statisticName, update.value, update.version.value_or(0));
            if (onSuccess)
                onSuccess();
        },
        std::move(i_OnFail));
}
