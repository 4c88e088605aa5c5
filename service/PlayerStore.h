#pragma once
#include "service/Database.h"
#include "service/ServiceContent.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <utility>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The players' stored state in the service's database: accounts and their login identities,
// sessions, player data, statistics, currencies, items and friends. Callers hold the
// service's lock and the request's transaction; nothing here commits.
class PlayerStore
{
public:
    // Login identity kinds as stored.
    static constexpr const char* kCustomId = "CustomId";
    static constexpr const char* kAndroidDevice = "AndroidDevice";
    static constexpr const char* kIOSDevice = "IOSDevice";
    static constexpr const char* kFacebook = "Facebook";

    static constexpr int64_t kSessionSeconds = 24 * 3600;
    // Expired sessions a login removes at most: more than the one it adds, so a backlog
    // drains, and few enough that each stays a handful of page writes.
    static constexpr int64_t kSessionSweepBatch = 4;

    PlayerStore(Database& i_Db, const ServiceContent& i_Content);

    void CreateSchema();
    // The database, for server rules that keep tables of their own.
    Database& database() { return m_Db; }
    // Title data of the content replaces the stored copy key by key.
    void SeedTitleData();

    static int64_t NowMilliseconds();
    static std::string FormatTime(int64_t i_UnixMilliseconds); // "2024-01-02T03:04:05.678Z"

    // Accounts and identities.
    std::string CreateAccount();
    bool AccountExists(const std::string& i_Account);
    bool IsBanned(const std::string& i_Account);
    void SetBanned(const std::string& i_Account, bool i_Banned);
    std::optional<std::string> FindIdentity(const std::string& i_Kind, const std::string& i_Key);
    std::optional<std::string> IdentityOf(const std::string& i_Account, const std::string& i_Kind);
    // Gives the identity to the account, taking it from any other owner and replacing the
    // account's own identity of that kind.
    void SetIdentity(const std::string& i_Account, const std::string& i_Kind, const std::string& i_Key);
    void RemoveIdentity(const std::string& i_Account, const std::string& i_Kind);

    // Sessions: the ticket is given to the player once; only its digest is stored.
    std::string CreateSession(const std::string& i_Account);
    std::optional<std::string> SessionAccount(const std::string& i_Ticket);

    std::optional<std::string> DisplayName(const std::string& i_Account);
    // False when another account holds the name.
    bool SetDisplayName(const std::string& i_Account, const std::string& i_Name);

    // Player data. Every entry is stored private; a reader of Public visibility sees none.
    enum class Visibility
    {
        Private, // the player's own read
        Public,  // another player's read
    };
    nlohmann::json UserDataOf(const std::string& i_Account, const std::optional<std::vector<std::string>>& i_Keys,
                              Visibility i_Visibility = Visibility::Private);
    std::optional<std::string> GetUserValue(const std::string& i_Account, const std::string& i_Key);
    void SetUserValue(const std::string& i_Account, const std::string& i_Key, const std::optional<std::string>& i_Value);
    // The server's own records: a value already stored is left as it is, its time of update
    // included, so a save that changes nothing writes nothing.
    void KeepUserValue(const std::string& i_Account, const std::string& i_Key, const std::string& i_Value);
    // Counts one version per update request.
    int64_t BumpDataVersion(const std::string& i_Account);
    int64_t DataVersion(const std::string& i_Account);

    // Statistics.
    std::optional<int64_t> GetStatistic(const std::string& i_Account, const std::string& i_Name);
    int64_t StatisticVersion(const std::string& i_Account, const std::string& i_Name);
    void SetStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value);
    // A statistic that only the server's rules keep (a tournament league's table): any name,
    // never one a client may write.
    void SetServerStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value);
    // Every statistic the account holds, with its board key, in one read.
    struct HeldStatistic
    {
        std::string name;
        int64_t value = 0;
        int64_t boardKey = 0;
    };
    std::vector<HeldStatistic> StatisticsHeld(const std::string& i_Account);
    std::optional<HeldStatistic> StatisticHeld(const std::string& i_Account, const std::string& i_Name);
    // SetStatistic for a caller that has read the account's board key for the statistic
    // (nothing when it holds no value): answers the key now stored.
    int64_t SetStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value, std::optional<int64_t> i_BoardKey);
    nlohmann::json StatisticsOf(const std::string& i_Account, const std::optional<std::vector<std::string>>& i_Names);
    // One place of a statistic's board.
    struct BoardEntry
    {
        std::string account;
        std::optional<std::string> displayName;
        int64_t value = 0;
        int64_t position = 0;
    };
    // Up to i_Count places from a position, best first. Costs the page's length whatever the
    // position and the board's size.
    std::vector<BoardEntry> BoardPage(const std::string& i_Name, int64_t i_Start, int64_t i_Count);
    // Up to i_Count / 2 places ahead of the account, then the account and those behind it,
    // i_Count in all where the board holds them; the same places as the page from the
    // account's rank less i_Count / 2.
    std::vector<BoardEntry> BoardAround(const std::string& i_Account, const std::string& i_Name, int64_t i_Count);
    // The players holding the statistic, from the kept counts.
    int64_t PlayerCount(const std::string& i_Name);
    // Entries {DisplayName, StatValue, Position} from a position, best first; only the
    // viewer's own entry carries its PlayFabId.
    nlohmann::json Leaderboard(const std::string& i_Name, int64_t i_Start, int64_t i_Count, const std::string& i_Viewer);
    // The number of players ranked ahead of the account (all of them when it has no value).
    int64_t RankOf(const std::string& i_Account, const std::string& i_Name);
    // Entries like Leaderboard's around the account, as BoardAround chooses them.
    nlohmann::json LeaderboardAround(const std::string& i_Account, const std::string& i_Name, int64_t i_Count, const std::string& i_Viewer);

    // Currencies: balances of the content's codes; a change that would leave a balance below
    // 0 or past 2^31-1 throws the service's error.
    int64_t GetCurrency(const std::string& i_Account, const std::string& i_Code);
    int64_t ChangeCurrency(const std::string& i_Account, const std::string& i_Code, int64_t i_Delta);
    nlohmann::json CurrenciesOf(const std::string& i_Account);

    // Items.
    nlohmann::json GrantItem(const std::string& i_Account, const CatalogEntry& i_Item);
    nlohmann::json InventoryOf(const std::string& i_Account);
    // The account's instance, as {ItemId, RemainingUses?}.
    struct Instance
    {
        std::string instanceId;
        std::string itemId;
        std::optional<int64_t> remainingUses;
    };
    std::optional<Instance> FindInstance(const std::string& i_Account, const std::string& i_InstanceId);
    std::optional<Instance> FirstInstanceOf(const std::string& i_Account, const std::string& i_ItemId);
    // Lowers the uses (removing the instance at 0); a durable instance is removed.
    void UseInstance(const Instance& i_Instance, int64_t i_Count);
    void CountPurchase(const std::string& i_Account);
    int64_t PurchaseCount(const std::string& i_Account);

    // Friends.
    bool AddFriend(const std::string& i_Account, const std::string& i_Friend);
    bool RemoveFriend(const std::string& i_Account, const std::string& i_Friend);
    nlohmann::json FriendsOf(const std::string& i_Account);

    std::optional<std::string> TitleValue(const std::string& i_Key);
    nlohmann::json TitleDataOf(const std::optional<std::vector<std::string>>& i_Keys);

private:
    // A board key is the value's distance below the 32-bit maximum, then the account's
    // creation order in the low bits: ascending keys are the board, best first, ties to the
    // older account. Each level of statistic_ranks counts blocks of 2^(level * 8) keys, and
    // seven levels leave at most 128 blocks at the top.
    static constexpr int kRankOrderBits = 31;
    static constexpr int64_t kMaxRankOrder = (int64_t{1} << kRankOrderBits) - 1;
    static constexpr int kRankLevelBits = 8;
    static constexpr int kRankLevels = 7;
    static int64_t BoardKey(int64_t i_Value, int64_t i_Order);

    // The account's board key for the statistic, when it holds a value.
    std::optional<int64_t> BoardKeyOf(const std::string& i_Account, const std::string& i_Name);
    // Stores the value and moves the account on the statistic's board from the key it held;
    // answers the new key.
    int64_t StoreStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value, std::optional<int64_t> i_Previous);
    // Players whose board key is below the key.
    int64_t PlayersBefore(const std::string& i_Name, int64_t i_Key);
    std::vector<BoardEntry> BoardRows(Database::Query& io_Query, int64_t i_Limit);
    nlohmann::json BoardWire(const std::vector<BoardEntry>& i_Entries, const std::string& i_Viewer);
    nlohmann::json InstanceWire(const std::string& i_Instance, const std::string& i_ItemId, int64_t i_Purchased,
                                std::optional<int64_t> i_Uses, const std::string& i_CustomData);

    Database& m_Db;
    const ServiceContent& m_Content;
};
