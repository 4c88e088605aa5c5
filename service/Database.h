#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection in WAL mode. Every statement is prepared once and cached; values
// are always bound, never written into the SQL text.
class Database
{
public:
    class Query;

    enum class Access
    {
        ReadWrite, // creates the file when missing
        ReadOnly,  // a reader beside the writer's connection: any write fails
    };

    // Throws std::runtime_error when the file cannot be opened.
    explicit Database(const std::string& i_Path, Access i_Access = Access::ReadWrite);
    // False for a database that lives in memory, which no second connection can open.
    static bool IsFile(const std::string& i_Path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A cached statement, reset and ready for binding; the query resets it again when done.
    Query Prepare(std::string_view i_Sql);
    // Runs a statement that takes no values and returns no rows.
    void Run(std::string_view i_Sql);
    int64_t changes() const;
    // Statements handed out by Prepare since the connection opened: what a call costs the
    // connection, counted by benchmarks.
    int64_t statementsRun() const { return m_StatementsRun.load(std::memory_order_relaxed); }

    // BEGIN IMMEDIATE on creation; rolled back on destruction unless committed.
    class Transaction
    {
    public:
        explicit Transaction(Database& i_Db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Database& m_Db;
        bool m_Done = false;
    };

    // A savepoint inside the open transaction: the changes since it are undone on
    // destruction unless released. Savepoints of one connection nest, innermost first.
    class Savepoint
    {
    public:
        explicit Savepoint(Database& i_Db);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void Release();

    private:
        Database& m_Db;
        bool m_Done = false;
    };

    // The connection stops checkpointing the WAL itself: after each commit it tells
    // i_OnCommit how many pages the WAL holds, for a checkpoint run elsewhere. An empty
    // function gives the checkpoints back to the connection.
    void HandOffCheckpoints(std::function<void(int i_WalPages)> i_OnCommit);
    // Copies what it can of the WAL into the database file, waiting for neither the writer
    // nor the readers.
    void Checkpoint();

    // False once SQLite itself has rolled back the open transaction (a full disk, an I/O
    // error): every change since BEGIN is gone.
    bool InTransaction() const;

    // BEGIN on creation: the first read fixes the snapshot the transaction sees, and the
    // writer goes on beside it. Ended on destruction.
    class ReadTransaction
    {
    public:
        explicit ReadTransaction(Database& i_Db);
        ~ReadTransaction();
        ReadTransaction(const ReadTransaction&) = delete;
        ReadTransaction& operator=(const ReadTransaction&) = delete;
        void End();

    private:
        Database& m_Db;
        bool m_Done = false;
    };

    class Query
    {
    public:
        Query(Database& i_Db, sqlite3_stmt* i_Stmt) : m_Db(&i_Db), m_Stmt(i_Stmt) {}
        Query(Query&& o) noexcept : m_Db(o.m_Db), m_Stmt(o.m_Stmt) { o.m_Stmt = nullptr; }
        Query(const Query&) = delete;
        ~Query();

        Query& Bind(int i_Index, int64_t i_Value);
        Query& Bind(int i_Index, int i_Value) { return Bind(i_Index, static_cast<int64_t>(i_Value)); }
        Query& Bind(int i_Index, std::string_view i_Value);
        Query& Bind(int i_Index, const char* i_Value) { return Bind(i_Index, std::string_view(i_Value)); }
        Query& Bind(int i_Index, const std::string& i_Value) { return Bind(i_Index, std::string_view(i_Value)); }
        Query& Bind(int i_Index, std::optional<int64_t> i_Value);
        Query& Bind(int i_Index, double i_Value);
        Query& BindNull(int i_Index);
        template <typename... A>
        Query& BindAll(const A&... i_Values)
        {
            int index = 0;
            (Bind(++index, i_Values), ...);
            return *this;
        }

        // True while a row is available.
        bool Step();
        // Runs a statement that returns no rows.
        void Run();

        int64_t Int(int i_Column) const;
        double Real(int i_Column) const;
        std::string Text(int i_Column) const;
        bool IsNull(int i_Column) const;

    private:
        Database* m_Db;
        sqlite3_stmt* m_Stmt;
    };

private:
    [[noreturn]] void Fail(const char* i_What) const;

    sqlite3* m_Db = nullptr;
    std::atomic<int64_t> m_StatementsRun = 0;
    std::function<void(int)> m_OnCommit;
    // By the SQL text, hashed: statements share long prefixes, which an ordered map compares
    // again at every level of its tree.
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view i_Text) const { return std::hash<std::string_view>{}(i_Text); }
    };
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> m_Statements;
};
