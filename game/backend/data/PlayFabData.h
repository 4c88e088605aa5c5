/*
 * Gives the game one access point to the back end's title data, player data and statistics, each
 * behind its own cache. Reads and writes report through callbacks, which run before the call
 * returns when the cache suffices; the GetCached methods return their list directly and never
 * download. The static methods written out here find the singleton and forward to the instance
 * method of the same purpose, or report failure when there is no instance. Initialize has to come
 * first: until then reads and writes fail and cached reads are empty.
 */
#pragma once
#include "game/backend/data/PlayFabEntry.h"
#include "game/backend/data/PlayFabPlayerData.h"
#include "game/backend/data/PlayFabStatistics.h"
#include "game/backend/data/PlayFabTitleData.h"
#include "game/core/runtime/Singleton.h"
#include "platform/backend/BackendError.h"
#include "platform/backend/StatisticUpdate.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Cache in front of the back end's title data, player data and statistics. A read goes to the
// service only when forced or when a named key is not cached; answers are merged into the cache
// (a download never removes a key) and handed over as a new list.
class PlayFabData : public Singleton<PlayFabData>
{
public:
    using Keys = std::optional<std::vector<std::string>>;
    using EntriesCallback = std::function<void(const std::vector<PlayFabEntry>& i_Entries)>;
    using StatisticsCallback = std::function<void(const std::vector<PlayFabStatistic>& i_Statistics)>;
    using DoneCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;

    // Makes the three caches empty, replacing earlier ones.
    void Initialize();
    // Title data stands for all three caches, because Initialize creates them together; a cache
    // added later belongs there too.
    bool initialized() const { return m_TitleData != nullptr; }

    // Without i_ForceDownload, an absent or empty key list succeeds with no entries and fetches
    // nothing.
    void GetTitleData(Keys i_Keys, EntriesCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload);
    void GetPlayerData(Keys i_Keys, EntriesCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload);
    // One malformed entry in a downloaded answer fails the whole read, and nothing of that answer
    // is cached.
    void GetPlayerStatistics(Keys i_Names, StatisticsCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload);
    // The cached entries of the keys present, in list order; every entry without a list.
    std::vector<PlayFabEntry> GetCachedTitleData(const Keys& i_Keys) const;
    std::vector<PlayFabEntry> GetCachedPlayerData(const Keys& i_Keys) const;
    std::vector<PlayFabStatistic> GetCachedPlayerStatistics(const Keys& i_Names) const;
    // The cache takes the new texts only after the service reports success; an absent map is sent
    // as an empty one.
    void SetPlayerData(std::optional<std::map<std::string, std::string>> i_Data, DoneCallback i_OnSuccess, FailureCallback i_OnFail);
    // Fills in each version from the cache, whereas the overload below sends the versions it is
    // given and caches a missing one as 0.
    void UpdatePlayerStatistics(const std::map<std::string, int32_t>& i_Statistics, DoneCallback i_OnSuccess, FailureCallback i_OnFail);
    void UpdatePlayerStatistics(std::optional<std::vector<StatisticUpdate>> i_Statistics, DoneCallback i_OnSuccess, FailureCallback i_OnFail);

    // Nothing before Initialize.
    const PlayFabTitleData* titleDataCache() const { return m_TitleData.get(); }
    const PlayFabPlayerData* playerDataCache() const { return m_PlayerData.get(); }
    const PlayFabStatistics* statisticsCache() const { return m_Statistics.get(); }

    KS_TWIN(Initialize)
    KS_TWIN(GetCachedTitleData)
    KS_TWIN(GetCachedPlayerData)
    KS_TWIN(GetCachedPlayerStatistics)
    static void GetTitleDataMain(Keys i_Keys, EntriesCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload)
    {
        // The callbacks are moved only on the branch with an instance, so i_OnFail is still whole
        // for the else branch. The forwarders below rely on the same split.
        if (PlayFabData* self = Instance())
            self->GetTitleData(std::move(i_Keys), std::move(i_OnSuccess), std::move(i_OnFail), i_ForceDownload);
        else
            KsCallFailure(i_OnFail);
    }
    static void GetPlayerDataMain(Keys i_Keys, EntriesCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload)
    {
        if (PlayFabData* self = Instance())
            self->GetPlayerData(std::move(i_Keys), std::move(i_OnSuccess), std::move(i_OnFail), i_ForceDownload);
        else
            KsCallFailure(i_OnFail);
    }
    static void GetPlayerStatisticsMain(Keys i_Names, StatisticsCallback i_OnSuccess, FailureCallback i_OnFail, bool i_ForceDownload)
    {
        if (PlayFabData* self = Instance())
            self->GetPlayerStatistics(std::move(i_Names), std::move(i_OnSuccess), std::move(i_OnFail), i_ForceDownload);
        else
            KsCallFailure(i_OnFail);
    }
    static void SetPlayerDataMain(std::optional<std::map<std::string, std::string>> i_Data, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabData* self = Instance())
            self->SetPlayerData(std::move(i_Data), std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    // Borrows the map without a copy, since the instance method turns it into its own list of
    // updates before it returns.
    static void UpdatePlayerStatisticsMain(const std::map<std::string, int32_t>& i_Statistics, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabData* self = Instance())
            self->UpdatePlayerStatistics(i_Statistics, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void UpdatePlayerStatisticsMain(std::optional<std::vector<StatisticUpdate>> i_Statistics, DoneCallback i_OnSuccess,
                                           FailureCallback i_OnFail)
    {
        if (PlayFabData* self = Instance())
            self->UpdatePlayerStatistics(std::move(i_Statistics), std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }

private:
    // Whether a read must go to the service.
    template <typename Cache>
    static bool NeedsDownload(const Keys& i_Keys, bool i_Force, const Cache& i_Cache);

    // Null until Initialize and replaced by each further call, so a pointer obtained from the
    // accessors above must not be kept across one.
    std::unique_ptr<PlayFabPlayerData> m_PlayerData;
    std::unique_ptr<PlayFabTitleData> m_TitleData;
    std::unique_ptr<PlayFabStatistics> m_Statistics;
};
