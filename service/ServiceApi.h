#pragma once
#include "service/CloudFunctions.h"
#include "service/Database.h"
#include "service/PlayerStore.h"
#include "service/ServiceContent.h"

#include <nlohmann/json.hpp>

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct ServiceAnswer
{
    int httpStatus = 200;
    std::string body; // the wire answer, JSON text
};

// The web API's operations over the database, without HTTP: one call per request, answering
// the wire format's success or error object. Reads run in read transactions beside the
// writer. Calls that change state run one at a time on the writer's connection; those that
// arrive together share one transaction and one commit, each call in a savepoint of its own,
// and none is answered before the commit that keeps its changes.
class ServiceApi
{
public:
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;
    // Deeper request bodies are malformed: the values are copied and printed recursively.
    static constexpr size_t kMaxNesting = 64;

    ServiceApi(Database& i_Db, const ServiceContent& i_Content, const CloudFunctionRegistry& i_Functions, std::string i_FacebookSecret,
               std::string i_AppleSecret = "");
    // Every call has been answered by then: the service stops taking calls first.
    ~ServiceApi();
    ServiceApi(const ServiceApi&) = delete;
    ServiceApi& operator=(const ServiceApi&) = delete;

    ServiceAnswer Handle(const std::string& i_Operation, const std::string& i_Body, const std::string& i_SessionTicket);
    PlayerStore& store() { return m_Store; }
    // Whether clients may change their own currencies, statistics and the player data the
    // server owns directly (tests only: they seed a player that way).
    void SetClientEconomyWrites(bool i_Allowed) { m_ClientEconomyWrites = i_Allowed; }
    // Held while the writer's connection is in use: by a batch, or by a change made beside the API.
    std::mutex& mutex() { return m_Mutex; }
    // Read-only calls open connections of their own on this database file and no longer wait
    // for the writer. Without it (a database in memory) every call goes to the writer.
    void EnableReaders(std::string i_DatabasePath);
    // Calls waiting for the writer, behind the batch it is running.
    size_t queuedWrites();

private:
    struct Reader
    {
        Reader(const std::string& i_Path, const ServiceContent& i_Content);
        Database db;
        PlayerStore store;
    };
    // A reader from the pool for a read-only call, given back at the end of the call; empty
    // for other calls and when readers are not enabled.
    class ReaderLease
    {
    public:
        ReaderLease(ServiceApi& i_Api, bool i_Wanted);
        ~ReaderLease();
        ReaderLease(const ReaderLease&) = delete;
        ReaderLease& operator=(const ReaderLease&) = delete;
        explicit operator bool() const { return m_Reader != nullptr; }
        Reader* operator->() const { return m_Reader.get(); }

    private:
        ServiceApi& m_Api;
        std::unique_ptr<Reader> m_Reader;
    };

    using Handler = nlohmann::json (ServiceApi::*)(const nlohmann::json& i_Request, const std::string& i_Account);
    struct Operation
    {
        Handler handler;
        bool needsSession;
        bool readOnly = false; // changes nothing: answered from a reader
    };
    // A call for the writer, waiting in the queue until a batch has run it.
    struct WriteCall
    {
        const Operation& operation;
        const nlohmann::json& request;
        const std::string& ticket;
        std::optional<std::string> account; // the session's, when a reader has found it
        std::any prepared;     // what the cloud function's preparation made of it
        std::any readAhead;    // what the cloud function's reading step found on a reader
        nlohmann::json answer; // the wire answer
        // Set under the queue's lock once answered.
        std::atomic<bool> done = false;
        std::condition_variable wake;
    };
    // The most calls one transaction takes, so the first of them is not kept waiting long.
    static constexpr size_t kMaxBatch = 64;

    // Whether the call changes nothing: a read-only operation, or a read-only cloud function.
    bool ReadsOnly(const Operation& i_Operation, const nlohmann::json& i_Request) const;
    // The account of the session a write call names, looked up on a reader so the writer need
    // not; nothing when no reader is there. Throws NotAuthenticated for a ticket of no session.
    // The cloud function's reading step, when it has one, runs there too, on the same state.
    std::optional<std::string> SessionOnReader(const std::string& i_Ticket, const Operation& i_Operation, const nlohmann::json& i_Request,
                                               std::any& o_ReadAhead);
    // The cloud function a call of ExecuteCloudScript names, when the request names one.
    const std::string* CloudFunctionName(const Operation& i_Operation, const nlohmann::json& i_Request) const;
    // The preparation of the cloud function the call runs, when it has one; nothing otherwise.
    std::any Prepare(const Operation& i_Operation, const nlohmann::json& i_Request);
    // The session check (unless the account is known) and the operation's handler, on the
    // current store.
    nlohmann::json Run(const Operation& i_Operation, const nlohmann::json& i_Request, const std::string& i_Ticket,
                       const std::optional<std::string>& i_Account = std::nullopt);
    // Queues the call and returns once a batch has answered it. The caller whose call finds
    // the writer idle runs it at once itself; calls that queued meanwhile go to the drainer.
    void Write(WriteCall& io_Call);
    // The drainer's thread: runs batch after batch while calls keep queueing, so a busy writer
    // never waits for a sleeping caller to wake and take its turn.
    void Drain();
    // Takes the next batch off the queue (the queue's lock held).
    std::vector<WriteCall*> TakeBatch();
    // Answers the batch's callers (the queue's lock held), but the one running it.
    static void Answer(const std::vector<WriteCall*>& i_Batch, const WriteCall* i_Runner);
    // Runs the calls in one write transaction; never throws: every call gets its answer.
    void RunBatch(const std::vector<WriteCall*>& i_Batch);

    // The store the current call works on.
    PlayerStore& Store();
    static thread_local PlayerStore* t_Store;

    nlohmann::json Login(const std::string& i_Kind, const std::string& i_Key, const nlohmann::json& i_Request);
    nlohmann::json Link(const std::string& i_Account, const std::string& i_Kind, const std::string& i_Key, bool i_Force);
    void Unlink(const std::string& i_Account, const std::string& i_Kind, const std::optional<std::string>& i_Key);
    std::string FacebookSubject(const nlohmann::json& i_Request);
    std::string AppleSubject(const nlohmann::json& i_Request);
    std::string TargetAccount(const nlohmann::json& i_Request, const std::string& i_Account);
    void CheckCatalogVersion(const nlohmann::json& i_Request);
    void CheckClientEconomyWrite(const char* i_Operation) const;

    nlohmann::json LoginWithCustomID(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LoginWithAndroidDeviceID(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LoginWithIOSDeviceID(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LoginWithFacebook(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LinkCustomID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json LinkAndroidDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json LinkIOSDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json LinkFacebookAccount(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkCustomID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkAndroidDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkIOSDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkFacebookAccount(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetTitleData(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetUserData(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UpdateUserData(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UpdateUserTitleDisplayName(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetPlayerStatistics(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UpdatePlayerStatistics(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetUserInventory(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json ConsumeItem(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json PurchaseItem(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlockContainerItem(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetCatalogItems(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetStoreItems(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json AddUserVirtualCurrency(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json SubtractUserVirtualCurrency(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json ExecuteCloudScript(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetLeaderboard(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetLeaderboardAroundPlayer(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetFriendsList(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json AddFriend(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json RemoveFriend(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetPlayerSegments(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetTime(const nlohmann::json& i_Request, const std::string& i_Account);

    Database& m_Db;
    const ServiceContent& m_Content;
    const CloudFunctionRegistry& m_Functions;
    std::string m_FacebookSecret;
    std::string m_AppleSecret;
    PlayerStore m_Store;
    std::mutex m_Mutex; // the writer's connection
    std::mutex m_QueueMutex;
    std::vector<WriteCall*> m_Queue;
    bool m_BatchRunning = false;
    bool m_Draining = false; // the queue is the drainer's until it runs empty
    bool m_Stopping = false;
    std::condition_variable m_DrainWake;
    std::thread m_Drainer; // started the first time calls queue behind a batch
    std::map<std::string, Operation, std::less<>> m_Operations;
    // Set while a cloud function ran and threw: the call's changes are dropped.
    bool m_RollBack = false;
    // The preparation and the read-ahead of the writer's current call.
    const std::any* m_Prepared = nullptr;
    std::any* m_ReadAhead = nullptr;
    bool m_ClientEconomyWrites = false;
    std::mutex m_ReadersMutex;
    std::string m_ReaderPath;
    std::vector<std::unique_ptr<Reader>> m_IdleReaders;
};
