/*
 * Keeps the players' state in SQLite: accounts and logins, user data, statistics and their boards,
 * currencies, items and friends, beside the title data. CreateSchema has to run first, since the
 * other statements name its tables. Apart from it and SeedTitleData the methods open no
 * transaction, so a method that reads and then writes, or writes several rows, counts on its
 * caller to hold one. StoreStatistic keeps two things in step: the rank_key of a player's row and
 * the block counts in statistic_ranks. Ranks and pages are found by walking those counts and then
 * reading a short stretch of rows.
 */
#include "service/PlayerStore.h"

#include "base/Digest.h"
#include "service/ServiceCrypto.h"
#include "service/ServiceError.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

PlayerStore::PlayerStore(Database& i_Db, const ServiceContent& i_Content) : m_Db(i_Db), m_Content(i_Content) {}

// Can run again on a database it has already set up: each step either tests for what it makes or
// finds nothing left to do. One transaction holds it all, so a conversion that fails midway leaves
// the old database as it was.
void PlayerStore::CreateSchema()
{
    Database::Transaction tx(m_Db);
    // SQLite lets a UNIQUE column hold many NULLs, so accounts without a display name do not
    // clash.
    m_Db.Run("CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, created INTEGER NOT NULL, display_name TEXT UNIQUE,"
             " banned INTEGER NOT NULL DEFAULT 0, data_version INTEGER NOT NULL DEFAULT 0, purchases INTEGER NOT NULL DEFAULT 0)");
    // The two constraints say that a login key belongs to one account and that an account has one
    // key of each kind. Their indexes also serve the lookups in both directions.
    m_Db.Run("CREATE TABLE IF NOT EXISTS identities(kind TEXT NOT NULL, key TEXT NOT NULL, account TEXT NOT NULL,"
             " PRIMARY KEY(kind, key), UNIQUE(account, kind))");
    // Holds the hash of a ticket, never the ticket itself. expires is in milliseconds.
    m_Db.Run("CREATE TABLE IF NOT EXISTS sessions(ticket_hash TEXT PRIMARY KEY, account TEXT NOT NULL, expires INTEGER NOT NULL)");
    m_Db.Run("CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires)");
    m_Db.Run("CREATE TABLE IF NOT EXISTS user_data(account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
             " updated INTEGER NOT NULL, PRIMARY KEY(account, key))");
    // rank_key orders a statistic's board in one index: the better value first, then the older
    // account. statistic_ranks counts the board's players in blocks of 256, 65,536, ... keys,
    // so a rank or a position is a walk of a few sibling blocks a level, never a count of the
    // players ahead.
    m_Db.Run("CREATE TABLE IF NOT EXISTS statistics(account TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,"
             " version INTEGER NOT NULL DEFAULT 0, rank_key INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(account, name))");
    // WITHOUT ROWID stores the rows in primary key order, so neighbouring blocks of one level are
    // read as one short range.
    m_Db.Run("CREATE TABLE IF NOT EXISTS statistic_ranks(name TEXT NOT NULL, level INTEGER NOT NULL, bucket INTEGER NOT NULL,"
             " players INTEGER NOT NULL, PRIMARY KEY(name, level, bucket)) WITHOUT ROWID");
    // A database written before the board's key was kept gets it, and its counts, once.
    auto holds = [this](const char* i_Sql) {
        // The query ends with this scope, so no unfinished read stands in the way of the table
        // changes below.
        auto q = m_Db.Prepare(i_Sql);
        return q.Step() && q.Int(0) != 0;
    };
    // CREATE TABLE IF NOT EXISTS leaves an existing table alone, so an older one still lacks the
    // column at this point.
    if (!holds("SELECT COUNT(*) FROM pragma_table_info('statistics') WHERE name = 'rank_key'"))
    {
        m_Db.Run("ALTER TABLE statistics ADD COLUMN rank_key INTEGER NOT NULL DEFAULT 0");
        // The same formula as BoardKey, written in SQL; the two must stay alike, or converted rows
        // would sort differently from new ones. An account that cannot be found gets order 0.
        m_Db.Prepare("UPDATE statistics SET rank_key = ((2147483647 - value) << ?)"
                     " | MIN(COALESCE((SELECT rowid FROM accounts WHERE id = statistics.account), 0), ?)")
            .BindAll(kRankOrderBits, kMaxRankOrder)
            .Run();
        // Emptying the counts makes the check further down rebuild them from the new keys.
        m_Db.Run("DELETE FROM statistic_ranks");
    }
    m_Db.Run("DROP INDEX IF EXISTS statistics_rank");
    m_Db.Run("DROP TABLE IF EXISTS statistic_counts");
    // Has to come after the ALTER TABLE above, because the index names rank_key.
    m_Db.Run("CREATE INDEX IF NOT EXISTS statistics_board ON statistics(name, rank_key)");
    // Blocks a move emptied before emptied blocks were dropped: nobody is counted in them.
    m_Db.Run("DELETE FROM statistic_ranks WHERE players <= 0");
    // Rows without counts occur after the conversion above. An empty board needs none, and
    // existing counts are not recomputed.
    if (holds("SELECT EXISTS(SELECT 1 FROM statistics) AND NOT EXISTS(SELECT 1 FROM statistic_ranks)"))
    {
        // One pass a level: level 1 groups keys that agree in all but their lowest 8 bits, level 2
        // all but the lowest 16, up to level 7 with 56. The shift is bound twice because the SQL
        // uses it in the column and in the grouping.
        for (int level = 1; level <= kRankLevels; ++level)
            m_Db.Prepare("INSERT INTO statistic_ranks(name, level, bucket, players)"
                         " SELECT name, ?, rank_key >> ?, COUNT(*) FROM statistics GROUP BY name, rank_key >> ?")
                .BindAll(level, level * kRankLevelBits, level * kRankLevelBits)
                .Run();
    }
    m_Db.Run("CREATE TABLE IF NOT EXISTS currencies(account TEXT NOT NULL, code TEXT NOT NULL, balance INTEGER NOT NULL,"
             " PRIMARY KEY(account, code))");
    m_Db.Run("CREATE TABLE IF NOT EXISTS items(instance TEXT PRIMARY KEY, account TEXT NOT NULL, item_id TEXT NOT NULL,"
             " purchased INTEGER NOT NULL, remaining_uses INTEGER, custom_data TEXT NOT NULL DEFAULT '{}')");
    m_Db.Run("CREATE INDEX IF NOT EXISTS items_account ON items(account)");
    m_Db.Run("CREATE TABLE IF NOT EXISTS friends(account TEXT NOT NULL, friend TEXT NOT NULL, added INTEGER NOT NULL,"
             " PRIMARY KEY(account, friend))");
    m_Db.Run("CREATE TABLE IF NOT EXISTS title_data(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    tx.Commit();
}

void PlayerStore::SeedTitleData()
{
    // The file is the whole title data: keys it no longer holds leave the database too.
    Database::Transaction tx(m_Db);
    // Clearing and refilling share one transaction, so a reader on another connection sees the old
    // set or the new one, never an empty table.
    m_Db.Run("DELETE FROM title_data");
    for (const auto& [key, value] : m_Content.titleData)
        m_Db.Prepare("INSERT INTO title_data(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
            .BindAll(key, value)
            .Run();
    tx.Commit();
}

// Wall-clock time, so stamps kept in the database stay comparable after a restart.
int64_t PlayerStore::NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// UTC with milliseconds: 1500 splits into 1 second and 500 milliseconds and gives
// "1970-01-01T00:00:01.500Z". gmtime_r fills the local struct, so threads do not share a buffer.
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

// Draws upper-case ids until one is unused, then stores the account with its starting balances.
std::string PlayerStore::CreateAccount()
{
    std::string id;
    do
    {
        id = SecureRandom::Hex(8);
        // toupper is undefined for negative char values, hence the cast to unsigned char.
        for (char& c : id)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } while (AccountExists(id));
    m_Db.Prepare("INSERT INTO accounts(id, created) VALUES(?, ?)").BindAll(id, NowMilliseconds()).Run();
    // Starting balances are copied into rows now, so a later change of the content leaves existing
    // accounts alone. A currency added later has no row for them and reads as 0.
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

// An unknown account counts as not banned.
bool PlayerStore::IsBanned(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT banned FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    return q.Step() && q.Int(0) != 0;
}

// Does nothing, and reports nothing, for an unknown account.
void PlayerStore::SetBanned(const std::string& i_Account, bool i_Banned)
{
    m_Db.Prepare("UPDATE accounts SET banned = ? WHERE id = ?").BindAll(i_Banned ? 1 : 0, i_Account).Run();
}

// From a login key to its account; IdentityOf goes the other way. Nothing means that no account
// holds the key.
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

// Links the key to the account even when another account holds it. If A has key d1 and B has d2 of
// the same kind, setting d2 on A deletes both rows and leaves B without a key of that kind. A
// caller that must not take a key over has to ask FindIdentity first.
void PlayerStore::SetIdentity(const std::string& i_Account, const std::string& i_Kind, const std::string& i_Key)
{
    // Both old rows have to go before the insert, or it would break the primary key or the
    // UNIQUE(account, kind) rule.
    m_Db.Prepare("DELETE FROM identities WHERE (kind = ? AND key = ?) OR (account = ? AND kind = ?)")
        .BindAll(i_Kind, i_Key, i_Account, i_Kind)
        .Run();
    m_Db.Prepare("INSERT INTO identities(kind, key, account) VALUES(?, ?, ?)").BindAll(i_Kind, i_Key, i_Account).Run();
}

void PlayerStore::RemoveIdentity(const std::string& i_Account, const std::string& i_Kind)
{
    m_Db.Prepare("DELETE FROM identities WHERE account = ? AND kind = ?").BindAll(i_Account, i_Kind).Run();
}

// Returns the ticket, which cannot be read back later because the table gets its hash alone. An
// account may hold several sessions at once: earlier ones are not ended here.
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

// Hashes the ticket as CreateSession did and looks the hash up. A session whose expiry equals the
// present moment is already over, which agrees with the sweep's "expires <= now".
std::optional<std::string> PlayerStore::SessionAccount(const std::string& i_Ticket)
{
    // Bounds the work spent on hashing what a client sends.
    if (i_Ticket.empty() || i_Ticket.size() > 256)
        return std::nullopt;
    auto q = m_Db.Prepare("SELECT account FROM sessions WHERE ticket_hash = ? AND expires > ?");
    q.BindAll(Digest::Sha256Hex(i_Ticket), NowMilliseconds());
    if (!q.Step())
        return std::nullopt;
    return q.Text(0);
}

// Nothing stands for an unknown account as well as for one that has no name yet.
std::optional<std::string> PlayerStore::DisplayName(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT display_name FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    if (!q.Step() || q.IsNull(0))
        return std::nullopt;
    return q.Text(0);
}

// False when another account has the name. The account's own row is left out of the check, so
// saving the same name again succeeds. SQLite compares the text case-sensitively here, so "Ann"
// and "ann" are two names.
bool PlayerStore::SetDisplayName(const std::string& i_Account, const std::string& i_Name)
{
    // The UNIQUE column would refuse a taken name too, but as an exception and not as a plain
    // false.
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
    // Each value is reported as "Private", so a public view gets the data version and an empty
    // Data object without reading any values.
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
        // Keys that are not stored are left out of the answer, and a key named twice still gives
        // one entry.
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

// Nothing as the value deletes the key. An existing key is overwritten and gets a new time stamp
// even if the value is the same. The data version stays as it is until BumpDataVersion is called.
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

// Like SetUserValue, but the WHERE clause skips the update when the stored value is equal, so the
// row keeps its time stamp.
void PlayerStore::KeepUserValue(const std::string& i_Account, const std::string& i_Key, const std::string& i_Value)
{
    m_Db.Prepare("INSERT INTO user_data(account, key, value, updated) VALUES(?, ?, ?, ?) ON CONFLICT(account, key)"
                 " DO UPDATE SET value = excluded.value, updated = excluded.updated WHERE value IS NOT excluded.value")
        .BindAll(i_Account, i_Key, i_Value, NowMilliseconds())
        .Run();
}

// Returns the version after the increase, or 0 for an unknown account, where the update touches no
// row.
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

// Accepts only statistics the content lists; SetServerStatistic goes without this check and can
// store other names.
void PlayerStore::SetStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value)
{
    if (!m_Content.HasStatistic(i_Name))
        throw ServiceError(ServiceErrorCode::StatisticNotFound, "unknown statistic " + i_Name);
    SetServerStatistic(i_Account, i_Name, i_Value);
}

// For a caller that already holds the row's rank_key, from StatisticHeld or an earlier call, which
// saves reading it again. The key must be the one stored now, and nothing may be passed only when
// there is no row: a stale key would take the player out of the wrong blocks. Returns the new key,
// ready for the next call.
int64_t PlayerStore::SetStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value, std::optional<int64_t> i_BoardKey)
{
    if (!m_Content.HasStatistic(i_Name))
        throw ServiceError(ServiceErrorCode::StatisticNotFound, "unknown statistic " + i_Name);
    return StoreStatistic(i_Account, i_Name, i_Value, i_BoardKey);
}

// Reads all of the account's statistics at once, listed by the content or not, with the board keys
// that the four-argument SetStatistic takes.
std::vector<PlayerStore::HeldStatistic> PlayerStore::StatisticsHeld(const std::string& i_Account)
{
    std::vector<HeldStatistic> held;
    auto q = m_Db.Prepare("SELECT name, value, rank_key FROM statistics WHERE account = ?");
    q.Bind(1, i_Account);
    while (q.Step())
        held.push_back({q.Text(0), q.Int(1), q.Int(2)});
    return held;
}

std::optional<PlayerStore::HeldStatistic> PlayerStore::StatisticHeld(const std::string& i_Account, const std::string& i_Name)
{
    auto q = m_Db.Prepare("SELECT value, rank_key FROM statistics WHERE account = ? AND name = ?");
    q.BindAll(i_Account, i_Name);
    if (!q.Step())
        return std::nullopt;
    return HeldStatistic{i_Name, q.Int(0), q.Int(1)};
}

// Puts the value, turned around, in the high bits and the account's order in the low bits, so
// ascending keys run from best to worst. Value 200 gives a high part of 2147483447 and value 100
// gives 2147483547, so 200 comes first; equal values fall back to the lower order. The clamp keeps
// the order out of the value's bits, and accounts past the limit share the last order. Expects a
// value in the 32-bit range, which keeps the high part from going negative.
int64_t PlayerStore::BoardKey(int64_t i_Value, int64_t i_Order)
{
    return ((std::numeric_limits<int32_t>::max() - i_Value) << kRankOrderBits) | std::clamp<int64_t>(i_Order, 0, kMaxRankOrder);
}

// Reads the stored key first, because StoreStatistic needs it to know which blocks the player
// leaves.
void PlayerStore::SetServerStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value)
{
    StoreStatistic(i_Account, i_Name, i_Value, BoardKeyOf(i_Account, i_Name));
}

namespace
{
// The statements that move a player between the board's blocks, by the number of levels the
// move changes (1 to 7), so each text is built once: one adds the player to its new blocks
// and takes it from its old ones, the other drops the old blocks it left empty.
struct BoardMoveStatements
{
    // Indexed by the number of levels moved; entry 0 stays empty because a move that changes no
    // level returns before using it.
    std::string counts[8];
    std::string dropEmpty[8];
    BoardMoveStatements()
    {
        for (int levels = 1; levels <= 7; ++levels)
        {
            std::string rows, olds;
            for (int i = 0; i < levels; ++i)
            {
                // ?1 is the statistic's name, shared by all rows. SQLite numbers each plain ? one
                // above the highest so far, so level 1 takes parameters 2 to 5 and level 2 takes 6
                // to 9: the new block's pair, then the old block's. StoreStatistic binds by this
                // layout.
                rows += i ? ", (?1, ?, ?, 1), (?1, ?, ?, -1)" : "(?1, ?, ?, 1), (?1, ?, ?, -1)";
                olds += i ? " OR (level = ? AND bucket = ?)" : "(level = ? AND bucket = ?)";
            }
            // Every row collides with a block already counted or creates it, and excluded.players
            // carries the +1 or -1 into the sum.
            counts[levels] = "INSERT INTO statistic_ranks(name, level, bucket, players) VALUES " + rows +
                             " ON CONFLICT(name, level, bucket) DO UPDATE SET players = players + excluded.players";
            // Limited to the blocks the player left, so the cleanup does not search the whole
            // board.
            dropEmpty[levels] = "DELETE FROM statistic_ranks WHERE name = ?1 AND players <= 0 AND (" + olds + ")";
        }
    }
};

// The blocks of a new player on the board: each level's block gets one more.
struct BoardEntryStatement
{
    // The name is ?1 again, followed by a level and a bucket for each of the seven levels:
    // parameters 2 to 15.
    std::string text;
    BoardEntryStatement()
    {
        text = "INSERT INTO statistic_ranks(name, level, bucket, players) VALUES (?1, ?, ?, 1)";
        for (int i = 1; i < 7; ++i)
            text += ", (?1, ?, ?, 1)";
        text += " ON CONFLICT(name, level, bucket) DO UPDATE SET players = players + 1";
    }
};
}

// Writes the player's row and carries the change into the block counts. i_Previous is the key
// stored until now, or nothing for a player new to this board. The row and the counts are separate
// statements, so the caller's transaction has to cover them, or a failure between them would leave
// ranks wrong. Returns the key now stored.
int64_t PlayerStore::StoreStatistic(const std::string& i_Account, const std::string& i_Name, int64_t i_Value, std::optional<int64_t> i_Previous)
{
    // BoardKey relies on this range; a larger value would make the key negative and break the
    // order of the board.
    if (i_Value < std::numeric_limits<int32_t>::min() || i_Value > std::numeric_limits<int32_t>::max())
        throw ServiceError(ServiceErrorCode::InvalidParams, "statistic value out of range");
    int64_t order = 0;
    // The low bits of the old key already hold the account's order, so an update needs no look at
    // the accounts table.
    if (i_Previous)
        order = *i_Previous & kMaxRankOrder;
    else
    {
        auto q = m_Db.Prepare("SELECT rowid FROM accounts WHERE id = ?");
        q.Bind(1, i_Account);
        order = q.Step() ? q.Int(0) : 0;
    }
    const int64_t key = BoardKey(i_Value, order);
    // The order is the account's own, so an equal key means an equal value and there is nothing to
    // write. An empty i_Previous never equals a key.
    if (i_Previous == key)
        return key;
    m_Db.Prepare("INSERT INTO statistics(account, name, value, rank_key) VALUES(?, ?, ?, ?)"
                 " ON CONFLICT(account, name) DO UPDATE SET value = excluded.value, rank_key = excluded.rank_key")
        .BindAll(i_Account, i_Name, i_Value, key)
        .Run();
    static_assert(kRankLevels == 7, "the board's statements name seven levels");
    if (!i_Previous)
    {
        // Built once and then reused, so the SQL text is not put together on each call.
        static const BoardEntryStatement s_Entry;
        auto q = m_Db.Prepare(s_Entry.text);
        q.Bind(1, i_Name);
        // Level 1 binds parameters 2 and 3, level 7 binds 14 and 15, as BoardEntryStatement lays
        // them out.
        for (int level = 1; level <= kRankLevels; ++level)
            q.Bind(2 * level, level).Bind(2 * level + 1, key >> (level * kRankLevelBits));
        q.Run();
        return key;
    }
    // Once both keys fall in one block, every wider block holds them both too.
    int levels = 0;
    // Counts the levels whose block changes. From key 0x1FFFF to 0x20000 the blocks are 0x1FF and
    // 0x200 on level 1, 1 and 2 on level 2, and 0 for both on level 3, so levels becomes 2 and
    // five levels need no write.
    while (levels < kRankLevels && (*i_Previous >> ((levels + 1) * kRankLevelBits)) != (key >> ((levels + 1) * kRankLevelBits)))
        ++levels;
    // The key moved inside its finest block, so every count still holds.
    if (levels == 0)
        return key;
    static const BoardMoveStatements s_Move;
    {
        auto q = m_Db.Prepare(s_Move.counts[levels]);
        q.Bind(1, i_Name);
        for (int level = 1; level <= levels; ++level)
        {
            const int shift = level * kRankLevelBits;
            // First parameter of this level's four: 2 for level 1, 6 for level 2.
            const int first = 4 * (level - 1) + 2;
            q.Bind(first, level).Bind(first + 1, key >> shift).Bind(first + 2, level).Bind(first + 3, *i_Previous >> shift);
        }
        q.Run();
    }
    // A block nobody holds any more goes, so the counts stay as many as the blocks in use.
    auto q = m_Db.Prepare(s_Move.dropEmpty[levels]);
    // Must follow the counts statement, since an old block reaches 0 only after the player has
    // been taken from it.
    q.Bind(1, i_Name);
    for (int level = 1; level <= levels; ++level)
        q.Bind(2 * level, level).Bind(2 * level + 1, *i_Previous >> (level * kRankLevelBits));
    q.Run();
    return key;
}

// Nothing means the account has no value on this board; callers then rank it after everyone.
std::optional<int64_t> PlayerStore::BoardKeyOf(const std::string& i_Account, const std::string& i_Name)
{
    auto q = m_Db.Prepare("SELECT rank_key FROM statistics WHERE account = ? AND name = ?");
    q.BindAll(i_Account, i_Name);
    if (!q.Step())
        return std::nullopt;
    return q.Int(0);
}

// Number of players with a smaller key, which is the zero-based rank. Players with equal keys do
// not count each other.
int64_t PlayerStore::PlayersBefore(const std::string& i_Name, int64_t i_Key)
{
    // At each level, the blocks before the key's own within their common parent block; then
    // the keys before it in its own finest block, read from the board's index.
    int64_t players = 0;
    constexpr int64_t kSiblings = (int64_t{1} << kRankLevelBits) - 1;
    // For key 0x20305 levels 7 to 3 add nothing, as the key lies in their block 0. Level 2 adds
    // blocks 0 and 1, the keys below 0x20000. Level 1 adds blocks 0x200 to 0x202, up to 0x202FF.
    // The row count after the loop adds 0x20300 to 0x20304, so each smaller key is counted exactly
    // once.
    for (int level = kRankLevels; level >= 1; --level)
    {
        const int64_t bucket = i_Key >> (level * kRankLevelBits);
        auto q = m_Db.Prepare("SELECT COALESCE(SUM(players), 0) FROM statistic_ranks WHERE name = ? AND level = ? AND bucket >= ? AND bucket < ?");
        // Clearing the low 8 bits gives the first child of the common parent; earlier parents were
        // counted a level higher.
        q.BindAll(i_Name, level, bucket & ~kSiblings, bucket);
        players += q.Step() ? q.Int(0) : 0;
    }
    auto q = m_Db.Prepare("SELECT COUNT(*) FROM statistics WHERE name = ? AND rank_key >= ? AND rank_key < ?");
    q.BindAll(i_Name, i_Key & ~kSiblings, i_Key);
    return players + (q.Step() ? q.Int(0) : 0);
}

// The blocks of the top level together cover every key, so a few rows give the size of the board
// without counting the players.
int64_t PlayerStore::PlayerCount(const std::string& i_Name)
{
    auto q = m_Db.Prepare("SELECT COALESCE(SUM(players), 0) FROM statistic_ranks WHERE name = ? AND level = ?");
    q.BindAll(i_Name, kRankLevels);
    return q.Step() ? q.Int(0) : 0;
}

// A statistic the account has no value for is left out, not reported as 0. Without i_Names the
// content's list decides, so a name stored through SetServerStatistic alone has to be asked for
// explicitly.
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

namespace
{
// Callers append their own condition, order and limit. BoardRows reads the three columns by
// position, so their order must not change. The LEFT JOIN keeps a row whose account is missing,
// with no name, so the rows stay in step with the counts.
constexpr const char* kBoardColumns = "SELECT s.account, a.display_name, s.value FROM statistics s LEFT JOIN accounts a ON a.id = s.account"
                                      " WHERE s.name = ?";
}

// Leaves each position at 0 for the caller, which knows where its rows begin. The limit is tested
// before Step, so no row past it is fetched.
std::vector<PlayerStore::BoardEntry> PlayerStore::BoardRows(Database::Query& io_Query, int64_t i_Limit)
{
    std::vector<BoardEntry> rows;
    while (static_cast<int64_t>(rows.size()) < i_Limit && io_Query.Step())
        rows.push_back({io_Query.Text(0), io_Query.IsNull(1) ? std::nullopt : std::optional<std::string>(io_Query.Text(1)), io_Query.Int(2), 0});
    return rows;
}

// Gives up to i_Count rows from the zero-based position i_Start. A start past the last player, a
// negative start or a count below 1 gives an empty list.
std::vector<PlayerStore::BoardEntry> PlayerStore::BoardPage(const std::string& i_Name, int64_t i_Start, int64_t i_Count)
{
    if (i_Count <= 0 || i_Start < 0)
        return {};
    // Down the counts from the top: at each level, the block holding the position, and the
    // places left to skip inside it. The finest block holds at most 256 keys.
    constexpr int64_t kSiblings = (int64_t{1} << kRankLevelBits) - 1;
    int64_t skip = i_Start;
    int64_t block = 0;
    for (int level = kRankLevels; level >= 1; --level)
    {
        auto q = m_Db.Prepare("SELECT bucket, players FROM statistic_ranks WHERE name = ? AND level = ? AND bucket >= ? AND bucket <= ? ORDER BY bucket");
        // The children of a block are its number shifted up by 8 bits, with any low 8 bits. On the
        // top level block is still 0, so the range starts at the first block.
        q.BindAll(i_Name, level, block << kRankLevelBits, (block << kRankLevelBits) | kSiblings);
        bool found = false;
        while (!found && q.Step())
        {
            const int64_t players = q.Int(1);
            // With 300 places to skip and blocks of 200 and 150 players, the first block leaves
            // 100 to skip; 100 is less than 150, so the position lies in the second block, 100
            // places in.
            if (skip < players)
            {
                block = q.Int(0);
                found = true;
            }
            else
                skip -= players;
        }
        // The position lies beyond the players counted.
        if (!found)
            return {};
    }
    // Starts at the first key of the finest block found and skips the places left inside it. There
    // is no upper bound on the key, so a page runs on into the following blocks.
    auto q = m_Db.Prepare(std::string(kBoardColumns) + " AND s.rank_key >= ? ORDER BY s.rank_key LIMIT ? OFFSET ?");
    q.BindAll(i_Name, block << kRankLevelBits, i_Count, skip);
    std::vector<BoardEntry> rows = BoardRows(q, i_Count);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].position = i_Start + static_cast<int64_t>(i);
    return rows;
}

// Returns a stretch of the board with the account near its middle, and the rows in board order.
// Near the end of the board the list gets shorter: it is not topped up with more players from
// ahead.
std::vector<PlayerStore::BoardEntry> PlayerStore::BoardAround(const std::string& i_Account, const std::string& i_Name, int64_t i_Count)
{
    // Walks the board's index outward from the account's own key, so the answer costs its
    // length and never an offset into every player ahead.
    if (i_Count <= 0)
        return {};
    const std::optional<int64_t> key = BoardKeyOf(i_Account, i_Name);
    const int64_t rank = key ? PlayersBefore(i_Name, *key) : PlayerCount(i_Name);
    // Half the rows go ahead of the account, or fewer near the top. A count of 5 at rank 10 takes
    // 2 ahead and 3 from the account on, positions 8 to 12; at rank 1 it takes 1 and 4, positions
    // 0 to 4.
    const int64_t wantedBefore = std::min(rank, i_Count / 2);
    std::vector<BoardEntry> before;
    std::vector<BoardEntry> after;
    if (key)
    {
        // Descending order makes the limit keep the players nearest to the account; the rows are
        // turned round again below.
        auto ahead = m_Db.Prepare(std::string(kBoardColumns) + " AND s.rank_key < ? ORDER BY s.rank_key DESC LIMIT ?");
        ahead.BindAll(i_Name, *key, wantedBefore);
        before = BoardRows(ahead, wantedBefore);
        const int64_t wantedAfter = i_Count - static_cast<int64_t>(before.size());
        // ">=" includes the account's own row, so it is one of the rows wanted after.
        auto behind = m_Db.Prepare(std::string(kBoardColumns) + " AND s.rank_key >= ? ORDER BY s.rank_key LIMIT ?");
        behind.BindAll(i_Name, *key, wantedAfter);
        after = BoardRows(behind, wantedAfter);
    }
    else
    {
        // Without a value the account ranks after everyone: the answer is the board's tail.
        auto last = m_Db.Prepare(std::string(kBoardColumns) + " ORDER BY s.rank_key DESC LIMIT ?");
        // With 100 players and a count of 5 this gives the last two, at positions 98 and 99; the
        // account itself is not in the list.
        last.BindAll(i_Name, wantedBefore);
        before = BoardRows(last, wantedBefore);
    }
    std::vector<BoardEntry> rows(before.rbegin(), before.rend());
    rows.insert(rows.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    // The first row stands before.size() places ahead of the rank, and the others follow without
    // gaps.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].position = rank - static_cast<int64_t>(before.size()) + static_cast<int64_t>(i);
    return rows;
}

// The account id goes out only in the viewer's own row, so other players appear by name, value and
// position. A missing name is sent as JSON null.
nlohmann::json PlayerStore::BoardWire(const std::vector<BoardEntry>& i_Entries, const std::string& i_Viewer)
{
    nlohmann::json list = nlohmann::json::array();
    for (const BoardEntry& row : i_Entries)
    {
        nlohmann::json entry = {{"StatValue", row.value}, {"Position", row.position}};
        if (row.account == i_Viewer)
            entry["PlayFabId"] = i_Viewer;
        entry["DisplayName"] = row.displayName ? nlohmann::json(*row.displayName) : nlohmann::json();
        list.push_back(std::move(entry));
    }
    return list;
}

nlohmann::json PlayerStore::Leaderboard(const std::string& i_Name, int64_t i_Start, int64_t i_Count, const std::string& i_Viewer)
{
    return BoardWire(BoardPage(i_Name, i_Start, i_Count), i_Viewer);
}

// Zero-based. An account without a value gets the number of players, one place after the last, the
// same rule as in BoardAround.
int64_t PlayerStore::RankOf(const std::string& i_Account, const std::string& i_Name)
{
    const std::optional<int64_t> key = BoardKeyOf(i_Account, i_Name);
    return key ? PlayersBefore(i_Name, *key) : PlayerCount(i_Name);
}

nlohmann::json PlayerStore::LeaderboardAround(const std::string& i_Account, const std::string& i_Name, int64_t i_Count, const std::string& i_Viewer)
{
    return BoardWire(BoardAround(i_Account, i_Name, i_Count), i_Viewer);
}

// A missing row, for an unknown account or code too, reads as a balance of 0.
int64_t PlayerStore::GetCurrency(const std::string& i_Account, const std::string& i_Code)
{
    auto q = m_Db.Prepare("SELECT balance FROM currencies WHERE account = ? AND code = ?");
    q.BindAll(i_Account, i_Code);
    return q.Step() ? q.Int(0) : 0;
}

// Adds a positive or negative amount and returns the new balance. The limits are checked before
// the write: a balance of 50 with a change of -80 would give -30, so it throws and 50 stays
// stored. Spending down to exactly 0 is allowed. The sum is worked out here and not in SQL, so the
// read and the write must share a transaction.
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

// Lists the currencies the content names, with 0 where the account has no row. A stored balance
// whose code has left the content does not appear.
nlohmann::json PlayerStore::CurrenciesOf(const std::string& i_Account)
{
    nlohmann::json balances = nlohmann::json::object();
    for (const auto& [code, initial] : m_Content.initialCurrencies)
        balances[code] = GetCurrency(i_Account, code);
    return balances;
}

// Builds the client's view of one item. An item no longer in the catalog is still listed, with an
// empty display name, and RemainingUses appears only for items with a use count.
nlohmann::json PlayerStore::InstanceWire(const std::string& i_Instance, const std::string& i_ItemId, int64_t i_Purchased,
                                         std::optional<int64_t> i_Uses, const std::string& i_CustomData)
{
    const CatalogEntry* entry = m_Content.FindItem(i_ItemId);
    // Parsing with exceptions off turns broken text into a discarded value; as that is not an
    // object, the item goes out with empty custom data and the rest of the answer survives.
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

// Each grant makes an instance of its own; it never adds uses to one the account already holds.
// The use count is copied from the catalog entry, so later catalog changes do not reach it.
nlohmann::json PlayerStore::GrantItem(const std::string& i_Account, const CatalogEntry& i_Item)
{
    const std::string instance = SecureRandom::Hex(8);
    const int64_t now = NowMilliseconds();
    m_Db.Prepare("INSERT INTO items(instance, account, item_id, purchased, remaining_uses) VALUES(?, ?, ?, ?, ?)")
        .BindAll(instance, i_Account, i_Item.itemId, now, i_Item.usageCount)
        .Run();
    // The row is not read back: "{}" is the column's default for custom_data.
    return InstanceWire(instance, i_Item.itemId, now, i_Item.usageCount, "{}");
}

nlohmann::json PlayerStore::InventoryOf(const std::string& i_Account)
{
    nlohmann::json list = nlohmann::json::array();
    // Row order lists the items as they were granted.
    auto q = m_Db.Prepare("SELECT instance, item_id, purchased, remaining_uses, custom_data FROM items WHERE account = ? ORDER BY rowid");
    q.Bind(1, i_Account);
    while (q.Step())
        list.push_back(InstanceWire(q.Text(0), q.Text(1), q.Int(2), q.IsNull(3) ? std::nullopt : std::optional<int64_t>(q.Int(3)), q.Text(4)));
    return list;
}

// The account is part of the condition, so an instance that belongs to another player is simply
// not found.
std::optional<PlayerStore::Instance> PlayerStore::FindInstance(const std::string& i_Account, const std::string& i_InstanceId)
{
    auto q = m_Db.Prepare("SELECT instance, item_id, remaining_uses FROM items WHERE account = ? AND instance = ?");
    q.BindAll(i_Account, i_InstanceId);
    if (!q.Step())
        return std::nullopt;
    return Instance{q.Text(0), q.Text(1), q.IsNull(2) ? std::nullopt : std::optional<int64_t>(q.Int(2))};
}

// Picks the instance granted first among those the account still holds.
std::optional<PlayerStore::Instance> PlayerStore::FirstInstanceOf(const std::string& i_Account, const std::string& i_ItemId)
{
    auto q = m_Db.Prepare("SELECT instance, item_id, remaining_uses FROM items WHERE account = ? AND item_id = ? ORDER BY rowid LIMIT 1");
    q.BindAll(i_Account, i_ItemId);
    if (!q.Step())
        return std::nullopt;
    return Instance{q.Text(0), q.Text(1), q.IsNull(2) ? std::nullopt : std::optional<int64_t>(q.Int(2))};
}

// Takes uses from an instance just read with FindInstance or FirstInstanceOf; the count comes from
// that copy, so an outdated one would overwrite newer changes. With 3 uses left, using 1 stores 2,
// while using 3 or more deletes the row. An instance without a use count is deleted whatever
// i_Count is.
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

// An unknown account reads as 0 purchases, and CountPurchase leaves such an account alone.
int64_t PlayerStore::PurchaseCount(const std::string& i_Account)
{
    auto q = m_Db.Prepare("SELECT purchases FROM accounts WHERE id = ?");
    q.Bind(1, i_Account);
    return q.Step() ? q.Int(0) : 0;
}

// Adds one direction only: the friend's own list does not change. True when the pair is new.
bool PlayerStore::AddFriend(const std::string& i_Account, const std::string& i_Friend)
{
    m_Db.Prepare("INSERT OR IGNORE INTO friends(account, friend, added) VALUES(?, ?, ?)").BindAll(i_Account, i_Friend, NowMilliseconds()).Run();
    // An ignored duplicate changes no row. The count belongs to the latest write, so no other
    // write may come between the two lines.
    return m_Db.changes() > 0;
}

// False when the two were not on this list; the friend's own list stays as it is.
bool PlayerStore::RemoveFriend(const std::string& i_Account, const std::string& i_Friend)
{
    m_Db.Prepare("DELETE FROM friends WHERE account = ? AND friend = ?").BindAll(i_Account, i_Friend).Run();
    return m_Db.changes() > 0;
}

// Lists friends in the order they were added. The inner join leaves out a friend whose account row
// is gone, and a friend without a name gets JSON null.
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

// Answers from the table that SeedTitleData filled. Without i_Keys it returns everything;
// otherwise keys that do not exist are left out, so the caller gets no error for them.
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
