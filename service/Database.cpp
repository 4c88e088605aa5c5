/*
 * Wraps one SQLite connection: opening it, handing out cached prepared statements and scoping
 * transactions so that an exception undoes them. Prepare finds the statement by its SQL text, and
 * the returned Query steps that shared statement and resets it on destruction, so two live queries
 * with the same text would disturb each other. The transaction classes send their own SQL down the
 * same path. Failures in preparing, binding and stepping become std::runtime_error through Fail.
 * The connection is opened without SQLite's mutex, so one thread at a time may use it.
 */
#include "service/Database.h"

#include <sqlite3.h>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

// Goes by the spelling alone and never looks at the disk: an empty path, ":memory:" and anything
// starting with "file:" give false.
bool Database::IsFile(const std::string& i_Path) { return !i_Path.empty() && i_Path[0] != ':' && i_Path.rfind("file:", 0) != 0; }

Database::Database(const std::string& i_Path, Access i_Access)
{
    // The database holds every player's logins and sessions: readable by its owner only.
    // SQLite gives its journal and WAL files the database file's mode.
    const bool readOnly = i_Access == Access::ReadOnly;
    // O_EXCL makes this succeed for a missing file alone; an existing one keeps its mode. Any
    // failure here is left for sqlite3_open_v2 to report, and SQLite takes the empty file as a new
    // database.
    if (const int fd = IsFile(i_Path) && !readOnly ? ::open(i_Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1; fd >= 0)
        ::close(fd);
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(i_Path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK)
    {
        // A failed open usually still leaves a handle that carries the message. The text is copied
        // before the close frees it, and the close is needed here because no destructor runs after
        // a throwing constructor.
        const std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw std::runtime_error("cannot open database " + i_Path + ": " + message);
    }
    // Another connection's lock is waited for up to 5 seconds before a statement fails as busy.
    sqlite3_busy_timeout(m_Db, 5000);
    if (readOnly)
        return;
    // WAL keeps every committed transaction across a killed process; NORMAL syncs at checkpoints.
    Prepare("PRAGMA journal_mode=WAL").Step();
    Run("PRAGMA synchronous=NORMAL");
    Run("PRAGMA foreign_keys=ON");
}

Database::~Database()
{
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so they
    // go first.
    for (auto& [sql, stmt] : m_Statements)
        sqlite3_finalize(stmt);
    sqlite3_close(m_Db);
}

// Reads the connection's latest error, so it has to be called before any other SQLite call
// replaces it.
void Database::Fail(const char* i_What) const
{
    throw std::runtime_error(std::string(i_What) + ": " + sqlite3_errmsg(m_Db));
}

Database::Query Database::Prepare(std::string_view i_Sql)
{
    m_StatementsRun.fetch_add(1, std::memory_order_relaxed);
    auto found = m_Statements.find(i_Sql);
    if (found == m_Statements.end())
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_Db, i_Sql.data(), static_cast<int>(i_Sql.size()), &stmt, nullptr) != SQLITE_OK)
            Fail("prepare");
        // Statements stay cached until the connection closes, so SQL text with values written into
        // it would grow the cache without end.
        found = m_Statements.emplace(std::string(i_Sql), stmt).first;
    }
    return Query(*this, found->second);
}

void Database::Run(std::string_view i_Sql) { Prepare(i_Sql).Run(); }

int64_t Database::changes() const { return sqlite3_changes64(m_Db); }

// Taking the write lock at BEGIN puts the wait for another writer here and not in the middle of
// the work.
Database::Transaction::Transaction(Database& i_Db) : m_Db(i_Db) { m_Db.Run("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction()
{
    if (!m_Done)
    {
        // SQLite may have rolled back by itself, which makes this ROLLBACK fail; an exception
        // leaving a destructor would end the process.
        try
        {
            m_Db.Run("ROLLBACK");
        }
        catch (...)
        {
        }
    }
}

void Database::Transaction::Commit()
{
    m_Db.Run("COMMIT");
    // Set after COMMIT succeeds, so a failed commit is still rolled back by the destructor.
    m_Done = true;
}

// The shared name works because SQLite resolves it to the innermost open savepoint.
Database::Savepoint::Savepoint(Database& i_Db) : m_Db(i_Db) { m_Db.Run("SAVEPOINT step"); }

Database::Savepoint::~Savepoint()
{
    if (!m_Done && m_Db.InTransaction())
    {
        try
        {
            // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE takes it off
            // the stack.
            m_Db.Run("ROLLBACK TO step");
            m_Db.Run("RELEASE step");
        }
        catch (...)
        {
        }
    }
}

void Database::Savepoint::Release()
{
    m_Db.Run("RELEASE step");
    m_Done = true;
}

void Database::HandOffCheckpoints(std::function<void(int)> i_OnCommit)
{
    m_OnCommit = std::move(i_OnCommit);
    if (!m_OnCommit)
    {
        sqlite3_wal_autocheckpoint(m_Db, 1000);
        return;
    }
    // Replaces the connection's own checkpoints, which run on the same hook.
    sqlite3_wal_hook(
        m_Db,
        [](void* i_Self, sqlite3*, const char*, int i_Pages) {
            // An exception must not unwind through SQLite's C code. The commit has already
            // happened, so the hook reports success whatever the callback did.
            try
            {
                static_cast<Database*>(i_Self)->m_OnCommit(i_Pages);
            }
            catch (...)
            {
            }
            return SQLITE_OK;
        },
        this);
}

void Database::Checkpoint()
{
    // A passive checkpoint that copies part of the WAL still counts as success; the rest waits for
    // a later one.
    if (sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        Fail("checkpoint");
}

bool Database::InTransaction() const { return sqlite3_get_autocommit(m_Db) == 0; }

Database::ReadTransaction::ReadTransaction(Database& i_Db) : m_Db(i_Db) { m_Db.Run("BEGIN"); }

Database::ReadTransaction::~ReadTransaction()
{
    if (!m_Done)
    {
        try
        {
            m_Db.Run("ROLLBACK");
        }
        catch (...)
        {
        }
    }
}

void Database::ReadTransaction::End()
{
    m_Db.Run("COMMIT");
    m_Done = true;
}

// Resetting ends the statement's read, and clearing keeps the next user of the cached statement
// from inheriting old values. A moved-from query holds null and does nothing.
Database::Query::~Query()
{
    if (m_Stmt)
    {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
}

Database::Query& Database::Query::Bind(int i_Index, int64_t i_Value)
{
    if (sqlite3_bind_int64(m_Stmt, i_Index, i_Value) != SQLITE_OK)
        m_Db->Fail("bind");
    return *this;
}

Database::Query& Database::Query::Bind(int i_Index, std::string_view i_Value)
{
    // SQLITE_TRANSIENT has SQLite copy the text, so a temporary string may be bound.
    if (sqlite3_bind_text64(m_Stmt, i_Index, i_Value.data(), i_Value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        m_Db->Fail("bind");
    return *this;
}

Database::Query& Database::Query::Bind(int i_Index, std::optional<int64_t> i_Value)
{
    return i_Value ? Bind(i_Index, *i_Value) : BindNull(i_Index);
}

Database::Query& Database::Query::Bind(int i_Index, double i_Value)
{
    if (sqlite3_bind_double(m_Stmt, i_Index, i_Value) != SQLITE_OK)
        m_Db->Fail("bind");
    return *this;
}

Database::Query& Database::Query::BindNull(int i_Index)
{
    if (sqlite3_bind_null(m_Stmt, i_Index) != SQLITE_OK)
        m_Db->Fail("bind");
    return *this;
}

bool Database::Query::Step()
{
    const int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_Db->Fail("step");
}

void Database::Query::Run()
{
    while (Step())
    {
    }
}

int64_t Database::Query::Int(int i_Column) const { return sqlite3_column_int64(m_Stmt, i_Column); }

double Database::Query::Real(int i_Column) const { return sqlite3_column_double(m_Stmt, i_Column); }

std::string Database::Query::Text(int i_Column) const
{
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count. NULL reads as an empty string; IsNull tells them apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, i_Column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_Stmt, i_Column))) : std::string();
}

bool Database::Query::IsNull(int i_Column) const { return sqlite3_column_type(m_Stmt, i_Column) == SQLITE_NULL; }
