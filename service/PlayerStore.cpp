#include "service/PlayerStore.h"

#include "base/Digest.h"
#include "service/ServiceCrypto.h"
#include "service/ServiceError.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

PlayerStore::PlayerStore(Database& i_Db, const ServiceContent& i_Content) : m_Db(i_Db), m_Content(i_Content) {}

void PlayerStore::CreateSchema()
{
    Database::Transaction tx(m_Db);
    m_Db.Run("CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, created INTEGER NOT NULL, display_name TEXT UNIQUE,"
             " banned INTEGER NOT NULL DEFAULT 0, data_version INTEGER NOT NULL DEFAULT 0, purchases INTEGER NOT NULL DEFAULT 0)");
    m_Db.Run("CREATE TABLE IF NOT EXISTS identities(kind TEXT NOT NULL, key TEXT NOT NULL, account TEXT NOT NULL,"
             " PRIMARY KEY(kind, key), UNIQUE(account, kind))");
    m_Db.Run("CREATE TABLE IF NOT EXISTS sessions(ticket_hash TEXT PRIMARY KEY, account TEXT NOT NULL, expires INTEGER NOT NULL)");
    m_Db.Run("CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires)");
    m_Db.Run("CREATE TABLE IF NOT EXISTS user_data(account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
             " updated INTEGER NOT NULL, PRIMARY KEY(account, key))");
    m_Db.Run("CREATE TABLE IF NOT EXISTS statistics(account TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,"
             " version INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(account, name))");
    m_Db.Run("CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, value DESC)");
    // How many players hold each statistic at each value, and in each block of 16, 256, ...
    // values: a rank is a sum of at most 15 siblings a level instead of a count of players.
    m_Db.Run("CREATE TABLE IF NOT EXISTS statistic_counts(name TEXT NOT NULL, level INTEGER NOT NULL, bucket INTEGER NOT NULL,"
             " players INTEGER NOT NULL, PRIMARY KEY(name, level, bucket)) WITHOUT ROWID");
    m_Db.Run("CREATE TABLE IF NOT EXISTS currencies(account TEXT NOT NULL, code TEXT NOT NULL, balance INTEGER NOT NULL,"
             " PRIMARY KEY(account, code))");
    m_Db.Run("CREATE TABLE IF NOT EXISTS items(instance TEXT PRIMARY KEY, account TEXT NOT NULL, item_id TEXT NOT NULL,"
             " purchased INTEGER NOT NULL, remaining_uses INTEGER, custom_data TEXT NOT NULL DEFAULT '{}')");
    m_Db.Run("CREATE INDEX IF NOT EXISTS items_account ON items(account)");
    m_Db.Run("CREATE TABLE IF NOT EXISTS friends(account TEXT NOT NULL, friend TEXT NOT NULL, added INTEGER NOT NULL,"
             " PRIMARY KEY(account, friend))");
    m_Db.Run("CREATE TABLE IF NOT EXISTS title_data(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // A database written before the counts were kept gets them from its statistics once.
    auto needsCounts = m_Db.Prepare("SELECT EXISTS(SELECT 1 FROM statistics) AND NOT EXISTS(SELECT 1 FROM statistic_counts)");
    if (needsCounts.Step() && needsCounts.Int(0) != 0)
    {
        for (int level = 0; level < kRankLevels; ++level)
            m_Db.Prepare("INSERT INTO statistic_counts(name, level, bucket, players)"
                         " SELECT name, ?, value >> ?, COUNT(*) FROM statistics GROUP BY name, value >> ?")
                .BindAll(level, level * kRankLevelBits, level * kRankLevelBits)
                .Run();
    }
    tx.Commit();
}

void PlayerStore::SeedTitleData()
{
    // The file is the whole title data: keys it no longer holds leave the database too.
    Database::Transaction tx(m_Db);
    m_Db.Run("DELETE FROM title_data");
    for (const auto& [key, value] : m_Content.titleData)
        m_Db.Prepare("INSERT INTO title_data(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
            .BindAll(key, value)
            .Run();
    tx.Commit();
}

int64_t PlayerStore::NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string PlayerStore::FormatTime(int64_t i_UnixMilliseconds)
{
    const std::time_t seconds = static_cast<std::time_t>(i_UnixMilliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(i_UnixMilliseconds % 1000));
    return text;
}

std::string PlayerStore::CreateAccount()
{
    std::string id;
    do
    {
        id = SecureRandom::Hex(8);
        for (char& c : id)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } while (AccountExists(id));
    m_Db.Prepare("INSERT INTO accounts(id, created) VALUES(?, ?)").BindAll(id, NowMilliseconds()).Run();
    for (const auto& [code, balance] : m_Content.initialCurrencies)
        m_Db.Prepare("INSERT INTO currencies(account, code, balance) VALUES(?, ?, ?)").BindAll(id, code, balance).Run();
    return id;
}

bool PlayerStore::AccountExists(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT 1 FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    return q.Step();
}

bool PlayerStore::IsBanned(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT banned FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    return q.Step() && q.Int(0) != 0;
}

void PlayerStore::SetBanned(const std::string& i_Account, bool i_Banned)
{
    m_Db.Prepare("UPDATE accounts SET banned = ? WHERE id = ?").BindAll(i_Banned ? 1 : 0, i_Account).Run();
}

std::optional<std::string> PlayerStore::FindIdentity(const std::string& i_Kind, const std::string& i_Key)
{
    auto q = m_Db.Prepare("SELECT account FROM identities WHERE kind = ? AND key = ?");
    q.BindAll(i_Kind, i_Key);
    if (!q.Step())
        return std::nullopt;
    return q.Text(0);
}

std::optional<std::string> PlayerStore::IdentityOf(const std::string& i_Account, const std::string& i_Kind)
{
    auto q = m_Db.Prepare("SELECT key FROM identities WHERE account = ? AND kind = ?");
    q.BindAll(i_Account, i_Kind);
    if (!q.Step())
        return std::nullopt;
    return q.Text(0);
}

void PlayerStore::SetIdentity(const std::string& i_Account, const std::string& i_Kind, const std::string& i_Key)
{
    m_Db.Prepare("DELETE FROM identities WHERE (kind = ? AND key = ?) OR (account = ? AND kind = ?)")
        .BindAll(i_Kind, i_Key, i_Account, i_Kind)
        .Run();
    m_Db.Prepare("INSERT INTO identities(kind, key, account) VALUES(?, ?, ?)").BindAll(i_Kind, i_Key, i_Account).Run();
}

void PlayerStore::RemoveIdentity(const std::string& i_Account, const std::string& i_Kind)
{
    m_Db.Prepare("DELETE FROM identities WHERE account = ? AND kind = ?").BindAll(i_Account, i_Kind).Run();
}

std::string PlayerStore::CreateSession(const std::string& i_Account)
{
    const std::string ticket = SecureRandom::Hex(32);
    const int64_t now = NowMilliseconds();
    // Each login clears a bounded batch of the oldest expired sessions through the expiry index,
    // so a login never waits on the whole table and expired rows cannot pile up faster than
    // logins remove them.
    m_Db.Prepare("DELETE FROM sessions WHERE rowid IN (SELECT rowid FROM sessions WHERE expires <= ? ORDER BY expires LIMIT ?)")
        .BindAll(now, kSessionSweepBatch)
        .Run();
    m_Db.Prepare("INSERT INTO sessions(ticket_hash, account, expires) VALUES(?, ?, ?)")
        .BindAll(Digest::Sha256Hex(ticket), i_Account, now + kSessionSeconds * 1000)
        .Run();
    return ticket;
}

std::optional<std::string> PlayerStore::SessionAccount(const std::string& i_Ticket)
{
    if (i_Ticket.empty() || i_Ticket.size() > 256)
        return std::nullopt;
    auto q = m_Db.Prepare("SELECT account FROM sessions WHERE ticket_hash = ? AND expires > ?");
    q.BindAll(Digest::Sha256Hex(i_Ticket), NowMilliseconds());
    if (!q.Step())
        return std::nullopt;
    return q.Text(0);
}

std::optional<std::string> PlayerStore::DisplayName(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT display_name FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    if (!q.Step() || q.IsNull(0))
        return std::nullopt;
    return q.Text(0);
}

bool PlayerStore::SetDisplayName(const std::string& i_Account, const std::string& i_Name)
{
    auto q = m_Db.Prepare("SELECT 1 FROM accounts WHERE display_name = ? AND id <> ?");
    q.BindAll(i_Name, i_Account);
    if (q.Step())
        return false;
    m_Db.Prepare("UPDATE accounts SET display_name = ? WHERE id = ?").BindAll(i_Name, i_Account).Run();
    return true;
}

nlohmann::json PlayerStore::UserDataOf(const std::string& i_Account, const std::optional<std::vector<std::string>>& i_Keys,
                                       Visibility i_Visibility)
{
    nlohmann::json data = nlohmann::json::object();
    if (i_Visibility == Visibility::Public)
        return {{"PlayFabId", i_Account}, {"DataVersion", DataVersion(i_Account)}, {"Data", std::move(data)}};
    auto add = [&](Database::Query& q) {
        data[q.Text(0)] = {{"Value", q.Text(1)}, {"LastUpdated", FormatTime(q.Int(2))}, {"Permission", "Private"}};
    };
    if (!i_Keys)
    {
        auto q = m_Db.Prepare("SELECT key, value, updated FROM user_data WHERE account = ? ORDER BY key");
        q.Bind(1, i_Account);
        while (q.Step())
            add(q);
    }
    else
    {
        for (const std::string& key : *i_Keys)
        {
            auto q = m_Db.Prepare("SELECT key, value, updated FROM user_data WHERE account = ? AND key = ?");
            q.BindAll(i_Account, key);
            if (q.Step())
                add(q);
        }
    }
    return {{"PlayFabId", i_Account}, {"DataVersion", DataVersion(i_Account)}, {"Data", std::move(data)}};
}

std::optional<std::string> PlayerStore::GetUserValue(const std::string& i_Account, const std::string& i_Key)
{
    auto q = m_Db.Prepare("SELECT value FROM user_data WHERE account = ? AND key = ?");
    q.BindAll(i_Account, i_Key);
    if (!q.Step())
        return std::nullopt;
    return q.Text(0);
}

void PlayerStore::SetUserValue(const std::string& i_Account, const std::string& i_Key, const std::optional<std::string>& i_Value)
{
    if (!i_Value)
    {
        m_Db.Prepare("DELETE FROM user_data WHERE account = ? AND key = ?").BindAll(i_Account, i_Key).Run();
        return;
    }
    m_Db.Prepare("INSERT INTO user_data(account, key, value, updated) VALUES(?, ?, ?, ?)"
                 " ON CONFLICT(account, key) DO UPDATE SET value = excluded.value, updated = excluded.updated")
        .BindAll(i_Account, i_Key, *i_Value, NowMilliseconds())
        .Run();
}

int64_t PlayerStore::BumpDataVersion(const std::string& i_Account)
{
    m_Db.Prepare("UPDATE accounts SET data_version = data_version + 1 WHERE id = ?").Bind(1, i_Account).Run();
    return DataVersion(i_Account);
}

int64_t PlayerStore::DataVersion(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT data_version FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    return q.Step() ? q.Int(0) : 0;
}

std::optional<int64_t> PlayerStore::GetStatistic(const std::string& i_Account, const std::string& i_Name)
{
    auto q = m_Db.Prepare("SELECT value FROM statistics WHERE account = ? AND name = ?");
    q.BindAll(i_Account, i_Name);
    if (!q.Step())
        return std::nullopt;
    return q.Int(0);
}

int64_t PlayerStore::StatisticVersion(const std::string& i_Account, const std::string& i_Name)
{
    auto q = m_Db.Prepare("SELECT version FROM statistics WHERE account = ? AND name = ?");
    q.BindAll(i_Account, i_Name);
    return q.Step() ? q.Int(0) : 0;
}

void PlayerStore::SetStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value)
{
    if (!m_Content.HasStatistic(i_Name))
        throw ServiceError(ServiceErrorCode::StatisticNotFound, "unknown statistic " + i_Name);
    SetServerStatistic(i_Account, i_Name, i_Value);
}

void PlayerStore::SetServerStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value)
{
    if (i_Value < std::numeric_limits<int32_t>::min() || i_Value > std::numeric_limits<int32_t>::max())
        throw ServiceError(ServiceErrorCode::InvalidParams, "statistic value out of range");
    const std::optional<int64_t> previous = GetStatistic(i_Account, i_Name);
    m_Db.Prepare("INSERT INTO statistics(account, name, value) VALUES(?, ?, ?)"
                 " ON CONFLICT(account, name) DO UPDATE SET value = excluded.value")
        .BindAll(i_Account, i_Name, i_Value)
        .Run();
    for (int level = 0; level < kRankLevels; ++level)
    {
        const int shift = level * kRankLevelBits;
        // Once both values fall in one block, every wider block holds them both too.
        if (previous && (*previous >> shift) == (i_Value >> shift))
            break;
        if (previous)
            m_Db.Prepare("UPDATE statistic_counts SET players = players - 1 WHERE name = ? AND level = ? AND bucket = ?")
                .BindAll(i_Name, level, *previous >> shift)
                .Run();
        m_Db.Prepare("INSERT INTO statistic_counts(name, level, bucket, players) VALUES(?, ?, ?, 1)"
                     " ON CONFLICT(name, level, bucket) DO UPDATE SET players = players + 1")
            .BindAll(i_Name, level, i_Value >> shift)
            .Run();
    }
}

int64_t PlayerStore::PlayersAbove(const std::string& i_Name, std::optional<int64_t> i_Value)
{
    // Values are 32-bit, so the top level has at most 16 blocks; no value counts every one.
    int64_t players = 0;
    for (int level = 0; level < kRankLevels; ++level)
    {
        const bool top = level == kRankLevels - 1;
        if (!i_Value && !top)
            continue;
        const int shift = level * kRankLevelBits;
        const int64_t bucket = i_Value ? *i_Value >> shift : std::numeric_limits<int64_t>::min();
        const int64_t last = top ? std::numeric_limits<int64_t>::max() : bucket | ((int64_t{1} << kRankLevelBits) - 1);
        auto q = m_Db.Prepare("SELECT COALESCE(SUM(players), 0) FROM statistic_counts WHERE name = ? AND level = ? AND bucket > ? AND bucket <= ?");
        q.BindAll(i_Name, level, bucket, last);
        players += q.Step() ? q.Int(0) : 0;
    }
    return players;
}

nlohmann::json PlayerStore::StatisticsOf(const std::string& i_Account, const std::optional<std::vector<std::string>>& i_Names)
{
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& name : i_Names ? *i_Names : m_Content.statistics)
    {
        auto q = m_Db.Prepare("SELECT value, version FROM statistics WHERE account = ? AND name = ?");
        q.BindAll(i_Account, name);
        if (q.Step())
            list.push_back({{"StatisticName", name}, {"Value", q.Int(0)}, {"Version", q.Int(1)}});
    }
    return list;
}

nlohmann::json PlayerStore::Leaderboard(const std::string& i_Name, int64_t i_Start, int64_t i_Count, const std::string& i_Viewer)
{
    nlohmann::json list = nlohmann::json::array();
    auto q = m_Db.Prepare("SELECT s.account, a.display_name, s.value FROM statistics s JOIN accounts a ON a.id = s.account"
                          " WHERE s.name = ? ORDER BY s.value DESC, a.rowid ASC LIMIT ? OFFSET ?");
    q.BindAll(i_Name, i_Count, i_Start);
    int64_t position = i_Start;
    while (q.Step())
    {
        nlohmann::json entry = {{"StatValue", q.Int(2)}, {"Position", position++}};
        if (q.Text(0) == i_Viewer)
            entry["PlayFabId"] = i_Viewer;
        entry["DisplayName"] = q.IsNull(1) ? nlohmann::json() : nlohmann::json(q.Text(1));
        list.push_back(std::move(entry));
    }
    return list;
}

std::optional<std::pair<int64_t, int64_t>> PlayerStore::RankKey(const std::string& i_Account, const std::string& i_Name)
{
    auto q = m_Db.Prepare("SELECT s.value, a.rowid FROM statistics s JOIN accounts a ON a.id = s.account WHERE s.account = ? AND s.name = ?");
    q.BindAll(i_Account, i_Name);
    if (!q.Step())
        return std::nullopt;
    return std::pair(q.Int(0), q.Int(1));
}

int64_t PlayerStore::RankOf(const std::string& i_Account, const std::string& i_Name)
{
    const auto key = RankKey(i_Account, i_Name);
    if (!key)
        return PlayersAbove(i_Name, std::nullopt);
    // Ties go to the older account.
    auto ties = m_Db.Prepare("SELECT COUNT(*) FROM statistics s JOIN accounts a ON a.id = s.account WHERE s.name = ? AND s.value = ? AND a.rowid < ?");
    ties.BindAll(i_Name, key->first, key->second);
    return PlayersAbove(i_Name, key->first) + (ties.Step() ? ties.Int(0) : 0);
}

nlohmann::json PlayerStore::LeaderboardAround(const std::string& i_Account, const std::string& i_Name, int64_t i_Count, const std::string& i_Viewer)
{
    // Walks the rank index outward from the account's own entry, so the answer costs its
    // length and never an offset into every player ahead.
    const auto key = RankKey(i_Account, i_Name);
    const int64_t rank = RankOf(i_Account, i_Name);
    const int64_t wantedBefore = std::min(rank, i_Count / 2);
    std::vector<nlohmann::json> before;
    std::vector<nlohmann::json> after;
    auto collect = [&](Database::Query& io_Query, std::vector<nlohmann::json>& o_Entries, int64_t i_Limit) {
        while (static_cast<int64_t>(o_Entries.size()) < i_Limit && io_Query.Step())
        {
            nlohmann::json entry = {{"StatValue", io_Query.Int(2)}};
            if (io_Query.Text(0) == i_Viewer)
                entry["PlayFabId"] = i_Viewer;
            entry["DisplayName"] = io_Query.IsNull(1) ? nlohmann::json() : nlohmann::json(io_Query.Text(1));
            o_Entries.push_back(std::move(entry));
        }
    };
    constexpr const char* kColumns = "SELECT s.account, a.display_name, s.value FROM statistics s JOIN accounts a ON a.id = s.account WHERE s.name = ?";
    if (key)
    {
        const auto [value, order] = *key;
        auto tiesAhead = m_Db.Prepare(std::string(kColumns) + " AND s.value = ? AND a.rowid < ? ORDER BY a.rowid DESC LIMIT ?");
        tiesAhead.BindAll(i_Name, value, order, wantedBefore);
        collect(tiesAhead, before, wantedBefore);
        auto ahead = m_Db.Prepare(std::string(kColumns) + " AND s.value > ? ORDER BY s.value ASC, a.rowid DESC LIMIT ?");
        ahead.BindAll(i_Name, value, wantedBefore);
        collect(ahead, before, wantedBefore);
        const int64_t wantedAfter = i_Count - static_cast<int64_t>(before.size());
        auto tiesBehind = m_Db.Prepare(std::string(kColumns) + " AND s.value = ? AND a.rowid >= ? ORDER BY a.rowid ASC LIMIT ?");
        tiesBehind.BindAll(i_Name, value, order, wantedAfter);
        collect(tiesBehind, after, wantedAfter);
        auto behind = m_Db.Prepare(std::string(kColumns) + " AND s.value < ? ORDER BY s.value DESC, a.rowid ASC LIMIT ?");
        behind.BindAll(i_Name, value, wantedAfter);
        collect(behind, after, wantedAfter);
    }
    else
    {
        // Without a value the account ranks after everyone: the answer is the board's tail.
        auto last = m_Db.Prepare(std::string(kColumns) + " ORDER BY s.value ASC, a.rowid DESC LIMIT ?");
        last.BindAll(i_Name, wantedBefore);
        collect(last, before, wantedBefore);
    }
    nlohmann::json list = nlohmann::json::array();
    int64_t position = rank - static_cast<int64_t>(before.size());
    for (auto it = before.rbegin(); it != before.rend(); ++it)
    {
        (*it)["Position"] = position++;
        list.push_back(std::move(*it));
    }
    for (nlohmann::json& entry : after)
    {
        entry["Position"] = position++;
        list.push_back(std::move(entry));
    }
    return list;
}

int64_t PlayerStore::GetCurrency(const std::string& i_Account, const std::string& i_Code)
{
    auto q = m_Db.Prepare("SELECT balance FROM currencies WHERE account = ? AND code = ?");
    q.BindAll(i_Account, i_Code);
    return q.Step() ? q.Int(0) : 0;
}

int64_t PlayerStore::ChangeCurrency(const std::string& i_Account, const std::string& i_Code, int64_t i_Delta)
{
    if (!m_Content.HasCurrency(i_Code))
        throw ServiceError(ServiceErrorCode::InvalidParams, "unknown virtual currency " + i_Code, {{"VirtualCurrency", {"unknown code"}}});
    const int64_t balance = GetCurrency(i_Account, i_Code) + i_Delta;
    if (balance < 0)
        throw ServiceError(ServiceErrorCode::InsufficientFunds, "not enough " + i_Code);
    if (balance > std::numeric_limits<int32_t>::max())
        throw ServiceError(ServiceErrorCode::InvalidParams, "balance of " + i_Code + " would pass its limit");
    m_Db.Prepare("INSERT INTO currencies(account, code, balance) VALUES(?, ?, ?)"
                 " ON CONFLICT(account, code) DO UPDATE SET balance = excluded.balance")
        .BindAll(i_Account, i_Code, balance)
        .Run();
    return balance;
}

nlohmann::json PlayerStore::CurrenciesOf(const std::string& i_Account)
{
    nlohmann::json balances = nlohmann::json::object();
    for (const auto& [code, initial] : m_Content.initialCurrencies)
        balances[code] = GetCurrency(i_Account, code);
    return balances;
}

nlohmann::json PlayerStore::InstanceWire(const std::string& i_Instance, const std::string& i_ItemId, int64_t i_Purchased,
                                         std::optional<int64_t> i_Uses, const std::string& i_CustomData)
{
    const CatalogEntry* entry = m_Content.FindItem(i_ItemId);
    nlohmann::json custom = nlohmann::json::parse(i_CustomData, nullptr, false);
    nlohmann::json wire = {{"ItemId", i_ItemId},
                           {"ItemInstanceId", i_Instance},
                           {"CatalogVersion", m_Content.catalogVersion},
                           {"DisplayName", entry ? entry->displayName : ""},
                           {"PurchaseDate", FormatTime(i_Purchased)},
                           {"CustomData", custom.is_object() ? custom : nlohmann::json::object()}};
    if (i_Uses)
        wire["RemainingUses"] = *i_Uses;
    return wire;
}

nlohmann::json PlayerStore::GrantItem(const std::string& i_Account, const CatalogEntry& i_Item)
{
    const std::string instance = SecureRandom::Hex(8);
    const int64_t now = NowMilliseconds();
    m_Db.Prepare("INSERT INTO items(instance, account, item_id, purchased, remaining_uses) VALUES(?, ?, ?, ?, ?)")
        .BindAll(instance, i_Account, i_Item.itemId, now, i_Item.usageCount)
        .Run();
    return InstanceWire(instance, i_Item.itemId, now, i_Item.usageCount, "{}");
}

nlohmann::json PlayerStore::InventoryOf(const std::string& i_Account)
{
    nlohmann::json list = nlohmann::json::array();
    auto q = m_Db.Prepare("SELECT instance, item_id, purchased, remaining_uses, custom_data FROM items WHERE account = ? ORDER BY rowid");
    q.Bind(1, i_Account);
    while (q.Step())
        list.push_back(InstanceWire(q.Text(0), q.Text(1), q.Int(2), q.IsNull(3) ? std::nullopt : std::optional<int64_t>(q.Int(3)), q.Text(4)));
    return list;
}

std::optional<PlayerStore::Instance> PlayerStore::FindInstance(const std::string& i_Account, const std::string& i_InstanceId)
{
    auto q = m_Db.Prepare("SELECT instance, item_id, remaining_uses FROM items WHERE account = ? AND instance = ?");
    q.BindAll(i_Account, i_InstanceId);
    if (!q.Step())
        return std::nullopt;
    return Instance{q.Text(0), q.Text(1), q.IsNull(2) ? std::nullopt : std::optional<int64_t>(q.Int(2))};
}

std::optional<PlayerStore::Instance> PlayerStore::FirstInstanceOf(const std::string& i_Account, const std::string& i_ItemId)
{
    auto q = m_Db.Prepare("SELECT instance, item_id, remaining_uses FROM items WHERE account = ? AND item_id = ? ORDER BY rowid LIMIT 1");
    q.BindAll(i_Account, i_ItemId);
    if (!q.Step())
        return std::nullopt;
    return Instance{q.Text(0), q.Text(1), q.IsNull(2) ? std::nullopt : std::optional<int64_t>(q.Int(2))};
}

void PlayerStore::UseInstance(const Instance& i_Instance, int64_t i_Count)
{
    if (i_Instance.remainingUses && *i_Instance.remainingUses > i_Count)
        m_Db.Prepare("UPDATE items SET remaining_uses = ? WHERE instance = ?").BindAll(*i_Instance.remainingUses - i_Count, i_Instance.instanceId).Run();
    else
        m_Db.Prepare("DELETE FROM items WHERE instance = ?").Bind(1, i_Instance.instanceId).Run();
}

void PlayerStore::CountPurchase(const std::string& i_Account)
{
    m_Db.Prepare("UPDATE accounts SET purchases = purchases + 1 WHERE id = ?").Bind(1, i_Account).Run();
}

int64_t PlayerStore::PurchaseCount(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT purchases FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    return q.Step() ? q.Int(0) : 0;
}

bool PlayerStore::AddFriend(const std::string& i_Account, const std::string& i_Friend)
{
    m_Db.Prepare("INSERT OR IGNORE INTO friends(account, friend, added) VALUES(?, ?, ?)").BindAll(i_Account, i_Friend, NowMilliseconds()).Run();
    return m_Db.changes() > 0;
}

bool PlayerStore::RemoveFriend(const std::string& i_Account, const std::string& i_Friend)
{
    m_Db.Prepare("DELETE FROM friends WHERE account = ? AND friend = ?").BindAll(i_Account, i_Friend).Run();
    return m_Db.changes() > 0;
}

nlohmann::json PlayerStore::FriendsOf(const std::string& i_Account)
{
    nlohmann::json list = nlohmann::json::array();
    auto q = m_Db.Prepare("SELECT f.friend, a.display_name FROM friends f JOIN accounts a ON a.id = f.friend WHERE f.account = ? ORDER BY f.rowid");
    q.Bind(1, i_Account);
    while (q.Step())
    {
        nlohmann::json entry = {{"FriendPlayFabId", q.Text(0)}};
        entry["TitleDisplayName"] = q.IsNull(1) ? nlohmann::json() : nlohmann::json(q.Text(1));
        list.push_back(std::move(entry));
    }
    return list;
}

std::optional<std::string> PlayerStore::TitleValue(const std::string& i_Key)
{
    auto q = m_Db.Prepare("SELECT value FROM title_data WHERE key = ?");
    q.Bind(1, i_Key);
    if (!q.Step())
        return std::nullopt;
    return q.Text(0);
}

nlohmann::json PlayerStore::TitleDataOf(const std::optional<std::vector<std::string>>& i_Keys)
{
    nlohmann::json data = nlohmann::json::object();
    if (!i_Keys)
    {
        auto q = m_Db.Prepare("SELECT key, value FROM title_data ORDER BY key");
        while (q.Step())
            data[q.Text(0)] = q.Text(1);
        return data;
    }
    for (const std::string& key : *i_Keys)
        if (auto value = TitleValue(key))
            data[key] = *value;
    return data;
}
