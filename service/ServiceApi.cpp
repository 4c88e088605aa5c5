/*
 * Answers a game client's calls: it turns an operation name, a JSON body and a session ticket into
 * a JSON answer. Handle checks the body, looks the operation up in a table and picks one of two
 * paths. Reads run on a pooled read-only connection. Other calls queue for the single writer
 * connection, which runs them in batches, each call in its own savepoint inside a shared
 * transaction. Handlers reach their data through Store(), which a thread-local pointer aims at the
 * right connection, and report refusals by throwing ServiceError. A queued call is told its answer
 * after its batch has been committed or failed.
 */
#include "service/ServiceApi.h"

#include "base/Json.h"
#include "base/JsonDepth.h"
#include "service/ServiceCrypto.h"
#include "service/ServiceError.h"

#include <algorithm>
#include <thread>
#include <limits>
#include <optional>

namespace
{
using nlohmann::json;

// Refuses the request by throwing, so callers need no return after it. The field name goes into
// the message and the details alike: field "Price" with "is required" gives the text "Price is
// required" and the details {"Price": ["is required"]}.
[[noreturn]] void Invalid(const std::string& i_Field, const std::string& i_What)
{
    throw ServiceError(ServiceErrorCode::InvalidParams, i_Field + " " + i_What, {{i_Field, json::array({i_What})}});
}

// A member that is missing or JSON null counts as absent.
const json* Find(const json& i_Request, const char* i_Field)
{
    // The result points into the request, so it is good only as long as the request lives and
    // stays unchanged. On a value that is not an object, find gives end(), which also counts as
    // absent.
    auto found = i_Request.find(i_Field);
    return found == i_Request.end() || found->is_null() ? nullptr : &*found;
}

// Tells an absent field (nullopt) from one of the wrong type, which is refused. An empty text is
// present and comes back as an empty string.
std::optional<std::string> OptText(const json& i_Request, const char* i_Field)
{
    const json* value = Find(i_Request, i_Field);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        Invalid(i_Field, "must be a text");
    return value->get<std::string>();
}

std::string Text(const json& i_Request, const char* i_Field)
{
    std::optional<std::string> value = OptText(i_Request, i_Field);
    // Only absence is refused here; an empty text passes. Callers that cannot take one use Id
    // instead.
    if (!value)
        Invalid(i_Field, "is required");
    return *value;
}

// A required text that must not be empty.
std::string Id(const json& i_Request, const char* i_Field, size_t i_MaxLength = 200)
{
    std::string value = Text(i_Request, i_Field);
    // The length is counted in bytes, so a letter that takes two bytes in UTF-8 uses up two of the
    // limit.
    if (value.empty() || value.size() > i_MaxLength)
        Invalid(i_Field, "must have 1 to " + std::to_string(i_MaxLength) + " characters");
    return value;
}

// An absent flag reads as false, while a text such as "true" or the number 1 is refused rather
// than converted.
bool Flag(const json& i_Request, const char* i_Field)
{
    const json* value = Find(i_Request, i_Field);
    if (!value)
        return false;
    if (!value->is_boolean())
        Invalid(i_Field, "must be a boolean");
    return value->get<bool>();
}

// Both bounds are inclusive. i_Max must not be negative, because it is cast to unsigned for the
// first check.
std::optional<int64_t> OptInt(const json& i_Request, const char* i_Field, int64_t i_Min, int64_t i_Max)
{
    const json* value = Find(i_Request, i_Field);
    if (!value)
        return std::nullopt;
    // Large unsigned values have to be caught before the conversion to int64_t:
    // 18446744073709551615 would turn into -1 and could then pass a range that allows negative
    // numbers. A number written as 1.0 is a float to the parser and is refused too.
    if (!value->is_number_integer() || (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(i_Max)))
        Invalid(i_Field, "must be a whole number");
    const int64_t number = value->get<int64_t>();
    if (number < i_Min || number > i_Max)
        Invalid(i_Field, "must be from " + std::to_string(i_Min) + " to " + std::to_string(i_Max));
    return number;
}

int64_t Int(const json& i_Request, const char* i_Field, int64_t i_Min, int64_t i_Max)
{
    std::optional<int64_t> value = OptInt(i_Request, i_Field, i_Min, i_Max);
    if (!value)
        Invalid(i_Field, "is required");
    return *value;
}

// An absent list gives nullopt and an empty array gives an empty vector; the two are kept apart so
// that the store can tell "no list sent" from "a list of nothing". One entry that is not a text
// refuses the whole list.
std::optional<std::vector<std::string>> OptTexts(const json& i_Request, const char* i_Field)
{
    const json* value = Find(i_Request, i_Field);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        Invalid(i_Field, "must be an array of texts");
    std::vector<std::string> texts;
    for (const json& t : *value)
    {
        if (!t.is_string())
            Invalid(i_Field, "must be an array of texts");
        texts.push_back(t.get<std::string>());
    }
    return texts;
}

// Kept as int64_t, so prices and amounts up to this bound can be negated and compared without
// overflow.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
}

// The store of the call this thread is answering: the writer's, or a reader's.
thread_local PlayerStore* ServiceApi::t_Store = nullptr;

// Handlers must go through this and not use m_Store directly, or a read answered on a reader would
// touch the writer's connection without its lock. With no StoreScope active on the thread it falls
// back to the writer's store.
PlayerStore& ServiceApi::Store() { return t_Store ? *t_Store : m_Store; }

// Each reader owns a read-only connection and a store built on it, so two threads holding
// different readers share no connection.
ServiceApi::Reader::Reader(const std::string& i_Path, const ServiceContent& i_Content) : db(i_Path, Database::Access::ReadOnly), store(db, i_Content) {}

// Until a path that is not empty is set here, leases stay empty and reads take the writer's queue
// like any other call.
void ServiceApi::EnableReaders(std::string i_DatabasePath)
{
    std::lock_guard lock(m_ReadersMutex);
    m_ReaderPath = std::move(i_DatabasePath);
}

// Leaves the lease empty when no reader is wanted or no path is set, so callers must test it
// before use. Otherwise it takes an idle reader out of the pool, or opens a new one if none is
// idle.
ServiceApi::ReaderLease::ReaderLease(ServiceApi& i_Api, bool i_Wanted) : m_Api(i_Api)
{
    if (!i_Wanted)
        return;
    {
        std::lock_guard lock(m_Api.m_ReadersMutex);
        if (m_Api.m_ReaderPath.empty())
            return;
        if (!m_Api.m_IdleReaders.empty())
        {
            // A reader leaves the pool while it is leased, so no other thread can be handed the
            // same connection.
            m_Reader = std::move(m_Api.m_IdleReaders.back());
            m_Api.m_IdleReaders.pop_back();
            return;
        }
    }
    // Opened outside the lock; the pool grows to the most reads ever answered at once.
    m_Reader = std::make_unique<Reader>(m_Api.m_ReaderPath, m_Api.m_Content);
}

// Gives the reader back for reuse instead of closing it. Any read transaction on it must have
// ended by now, since the next lease may take it at once.
ServiceApi::ReaderLease::~ReaderLease()
{
    if (!m_Reader)
        return;
    std::lock_guard lock(m_Api.m_ReadersMutex);
    m_Api.m_IdleReaders.push_back(std::move(m_Reader));
}

ServiceApi::ServiceApi(Database& i_Db, const ServiceContent& i_Content, const CloudFunctionRegistry& i_Functions, std::string i_FacebookSecret,
                       std::string i_AppleSecret)
    : m_Db(i_Db), m_Content(i_Content), m_Functions(i_Functions), m_FacebookSecret(std::move(i_FacebookSecret)),
      m_AppleSecret(std::move(i_AppleSecret)), m_Store(i_Db, i_Content)
{
    // The first flag says the call needs a session, the second that it only reads. A handler
    // marked as reading must not write, because it may run on a read-only connection. Logins need
    // no session, but they create one and so belong to the writer. ExecuteCloudScript carries no
    // read flag here because ReadsOnly decides that by the function's name.
    m_Operations = {
        {"LoginWithCustomID", {&ServiceApi::LoginWithCustomID, false}},
        {"LoginWithAndroidDeviceID", {&ServiceApi::LoginWithAndroidDeviceID, false}},
        {"LoginWithIOSDeviceID", {&ServiceApi::LoginWithIOSDeviceID, false}},
        {"LoginWithFacebook", {&ServiceApi::LoginWithFacebook, false}},
        {"LinkCustomID", {&ServiceApi::LinkCustomID, true}},
        {"LinkAndroidDeviceID", {&ServiceApi::LinkAndroidDeviceID, true}},
        {"LinkIOSDeviceID", {&ServiceApi::LinkIOSDeviceID, true}},
        {"LinkFacebookAccount", {&ServiceApi::LinkFacebookAccount, true}},
        {"UnlinkCustomID", {&ServiceApi::UnlinkCustomID, true}},
        {"UnlinkAndroidDeviceID", {&ServiceApi::UnlinkAndroidDeviceID, true}},
        {"UnlinkIOSDeviceID", {&ServiceApi::UnlinkIOSDeviceID, true}},
        {"UnlinkFacebookAccount", {&ServiceApi::UnlinkFacebookAccount, true}},
        {"GetTitleData", {&ServiceApi::GetTitleData, true, true}},
        {"GetUserData", {&ServiceApi::GetUserData, true, true}},
        {"UpdateUserData", {&ServiceApi::UpdateUserData, true}},
        {"UpdateUserTitleDisplayName", {&ServiceApi::UpdateUserTitleDisplayName, true}},
        {"GetPlayerStatistics", {&ServiceApi::GetPlayerStatistics, true, true}},
        {"UpdatePlayerStatistics", {&ServiceApi::UpdatePlayerStatistics, true}},
        {"GetUserInventory", {&ServiceApi::GetUserInventory, true, true}},
        {"ConsumeItem", {&ServiceApi::ConsumeItem, true}},
        {"PurchaseItem", {&ServiceApi::PurchaseItem, true}},
        {"UnlockContainerItem", {&ServiceApi::UnlockContainerItem, true}},
        {"GetCatalogItems", {&ServiceApi::GetCatalogItems, true, true}},
        {"GetStoreItems", {&ServiceApi::GetStoreItems, true, true}},
        {"AddUserVirtualCurrency", {&ServiceApi::AddUserVirtualCurrency, true}},
        {"SubtractUserVirtualCurrency", {&ServiceApi::SubtractUserVirtualCurrency, true}},
        {"ExecuteCloudScript", {&ServiceApi::ExecuteCloudScript, true}},
        {"GetLeaderboard", {&ServiceApi::GetLeaderboard, true, true}},
        {"GetLeaderboardAroundPlayer", {&ServiceApi::GetLeaderboardAroundPlayer, true, true}},
        {"GetFriendsList", {&ServiceApi::GetFriendsList, true, true}},
        {"AddFriend", {&ServiceApi::AddFriend, true}},
        {"RemoveFriend", {&ServiceApi::RemoveFriend, true}},
        {"GetPlayerSegments", {&ServiceApi::GetPlayerSegments, true, true}},
        {"GetTime", {&ServiceApi::GetTime, true, true}},
    };
}

namespace
{
// Points the calling thread's store at another for the scope's lifetime.
class StoreScope
{
public:
    // The old pointer is remembered before the new one is set, so scopes can nest and each puts
    // back what it found, also when an exception leaves the block.
    StoreScope(PlayerStore*& io_Current, PlayerStore& i_Store) : m_Current(io_Current), m_Previous(io_Current) { m_Current = &i_Store; }
    ~StoreScope() { m_Current = m_Previous; }
    // A copy would restore the pointer a second time, possibly after another scope had set it.
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

private:
    // A reference to the thread's own pointer, so the scope has to end on the thread that opened
    // it.
    PlayerStore*& m_Current;
    PlayerStore* m_Previous;
};

// A fixed text for unexpected errors: the client learns that the call failed, not the exception's
// message.
json UnknownFailure() { return Wire::Failure(ServiceErrorCode::UnknownError, "the service failed to answer"); }
}

// A ServiceError becomes a failure with its own code and details, and other standard exceptions
// become the general failure, so the caller gets an ordinary answer in those cases too.
ServiceAnswer ServiceApi::Handle(const std::string& i_Operation, const std::string& i_Body, const std::string& i_SessionTicket)
{
    json answer;
    try
    {
        auto operation = m_Operations.find(i_Operation);
        // Names sent by the client are cut to 64 bytes before they are repeated in an error, here
        // and in the handlers below that do the same, so a huge name does not come back in full.
        if (operation == m_Operations.end())
            throw ServiceError(ServiceErrorCode::UnknownOperation, "unknown operation " + i_Operation.substr(0, 64));
        // Size and nesting are measured on the raw text, before the parser builds a tree from it.
        if (i_Body.size() > kMaxBodyBytes)
            throw ServiceError(ServiceErrorCode::RequestTooLarge, "request body over 1 MiB");
        if (!JsonDepth::Within(i_Body, kMaxNesting))
            throw ServiceError(ServiceErrorCode::InvalidRequest, "request body nests too deep");
        // An empty body counts as an empty object. Parsing is told not to throw: broken JSON gives
        // a discarded value, which is not an object, so it is refused by the same check as an
        // array or a bare number.
        json request = i_Body.empty() ? json::object() : json::parse(i_Body, nullptr, false);
        if (!request.is_object())
            throw ServiceError(ServiceErrorCode::InvalidRequest, "request body is not a JSON object");

        // Reads run on a reader connection of their own in a read transaction, beside the
        // writer and each other; every other call goes to the writer.
        if (ReaderLease reader(*this, ReadsOnly(operation->second, request)); reader)
        {
            // The order of declarations matters: the transaction ends first, then the thread's
            // store pointer is restored, and the lease gives the reader back last.
            StoreScope scope(t_Store, reader->store);
            Database::ReadTransaction read(reader->db);
            // No account is passed, so Run looks the session up itself, in the same read
            // transaction as the data.
            json data = Run(operation->second, request, i_SessionTicket);
            read.End();
            answer = Wire::Success(std::move(data));
        }
        else
        {
            // The call lives on this stack frame and the queue holds only its address. That works
            // because Write does not return before the call has been answered.
            WriteCall call{operation->second, request, i_SessionTicket};
            // The session check and the preparation happen on the caller's own thread, which keeps
            // the time spent in the writer's turn short. A login needs no session, so it reaches
            // the queue without an account or prepared work.
            if (operation->second.needsSession)
                call.account = SessionOnReader(i_SessionTicket, operation->second, request, call.readAhead);
            // Nobody without a session gets work done for them.
            if (call.account)
                call.prepared = Prepare(operation->second, request);
            Write(call);
            answer = std::move(call.answer);
        }
    }
    catch (const ServiceError& e)
    {
        answer = Wire::Failure(e.code(), e.what(), e.details());
    }
    catch (const std::exception& e)
    {
        answer = UnknownFailure();
    }
    // The number under "code" is returned beside the text as well, so both the success and the
    // failure answers from Wire must carry it.
    return {answer["code"].get<int>(), Json::Dump(answer)};
}

// Gives nullptr for any other operation and for a name that is missing or not a text;
// ExecuteCloudScript reports such a name itself. The pointer leads into the request and must not
// outlive it.
const std::string* ServiceApi::CloudFunctionName(const Operation& i_Operation, const json& i_Request) const
{
    if (i_Operation.handler != &ServiceApi::ExecuteCloudScript)
        return nullptr;
    const json* name = Find(i_Request, "FunctionName");
    return name && name->is_string() ? &name->get_ref<const std::string&>() : nullptr;
}

// Some operations are marked as reads in the table. A cloud script call counts as one only if the
// registry lists the named function as read-only.
bool ServiceApi::ReadsOnly(const Operation& i_Operation, const json& i_Request) const
{
    if (i_Operation.readOnly)
        return true;
    const std::string* name = CloudFunctionName(i_Operation, i_Request);
    return name && m_Functions.IsReadOnly(*name);
}

// Checks the ticket ahead of the writer's queue. A result of nullopt means that no reader was
// available and nothing was checked, so Run must still do it; a bad ticket throws instead. If the
// cloud function has a reading step, that runs here too and leaves its result in o_ReadAhead.
std::optional<std::string> ServiceApi::SessionOnReader(const std::string& i_Ticket, const Operation& i_Operation, const json& i_Request,
                                                       std::any& o_ReadAhead)
{
    ReaderLease reader(*this, true);
    if (!reader)
        return std::nullopt;
    // The session and the reading ahead see one state of the database. Other writes may commit
    // before the call gets its turn, so what was read here can be out of date by then.
    Database::ReadTransaction read(reader->db);
    std::optional<std::string> account = reader->store.SessionAccount(i_Ticket);
    if (!account)
        throw ServiceError(ServiceErrorCode::NotAuthenticated, "this call needs a valid session ticket");
    const std::string* name = CloudFunctionName(i_Operation, i_Request);
    if (const CloudReading* reading = name ? m_Functions.FindReading(*name) : nullptr)
    {
        // An absent parameter reaches the function as JSON null, the same as in Prepare and
        // ExecuteCloudScript.
        const json* parameters = Find(i_Request, "FunctionParameter");
        CloudContext context{*account, reader->store, m_Content};
        try
        {
            o_ReadAhead = (*reading)(context, parameters ? *parameters : json());
        }
        catch (...)
        {
            // The function reads everything itself then.
            o_ReadAhead.reset();
        }
    }
    return account;
}

// Runs the part of a cloud function that needs only the content and the parameters. It gets no
// store and holds no lock, so several callers may be in it at once. An empty result means nothing
// was prepared.
std::any ServiceApi::Prepare(const Operation& i_Operation, const json& i_Request)
{
    const std::string* name = CloudFunctionName(i_Operation, i_Request);
    const CloudPreparation* preparation = name ? m_Functions.FindPreparation(*name) : nullptr;
    if (!preparation)
        return {};
    const json* parameters = Find(i_Request, "FunctionParameter");
    try
    {
        return (*preparation)(m_Content, parameters ? *parameters : json());
    }
    catch (...)
    {
        // The function does its own work then.
        return {};
    }
}

// Finds the account for the call and runs its handler. An account already checked on a reader is
// taken as it is; otherwise the ticket is looked up in the current store. Operations without a
// session get an empty account.
json ServiceApi::Run(const Operation& i_Operation, const json& i_Request, const std::string& i_Ticket, const std::optional<std::string>& i_Account)
{
    std::string account;
    if (i_Account)
        account = *i_Account;
    else if (i_Operation.needsSession)
    {
        std::optional<std::string> owner = Store().SessionAccount(i_Ticket);
        if (!owner)
            throw ServiceError(ServiceErrorCode::NotAuthenticated, "this call needs a valid session ticket");
        account = std::move(*owner);
    }
    return (this->*i_Operation.handler)(i_Request, account);
}

// The flag is set under the queue's lock, so the drainer cannot miss it between testing its
// condition and going to sleep. Calls already handed to the drainer are still run, because it
// looks at m_Draining before it gives up.
ServiceApi::~ServiceApi()
{
    {
        std::lock_guard queue(m_QueueMutex);
        m_Stopping = true;
    }
    m_DrainWake.notify_one();
    // The thread exists only if calls once piled up behind a running batch, so there may be
    // nothing to join.
    if (m_Drainer.joinable())
        m_Drainer.join();
}

// The caller must hold m_QueueMutex. Takes up to kMaxBatch calls from the front, so calls run in
// the order they came, and leaves the rest for the next batch.
std::vector<ServiceApi::WriteCall*> ServiceApi::TakeBatch()
{
    const size_t taken = std::min(m_Queue.size(), kMaxBatch);
    std::vector<WriteCall*> batch(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(taken));
    m_Queue.erase(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(taken));
    return batch;
}

// The caller must hold m_QueueMutex until this returns. Each call lives on the stack of its
// waiting thread, which may drop it as soon as it sees done; the held lock keeps that thread from
// leaving before its wake has been notified. i_Runner is the caller's own call, which waits for
// nothing and needs no signal.
void ServiceApi::Answer(const std::vector<WriteCall*>& i_Batch, const WriteCall* i_Runner)
{
    for (WriteCall* call : i_Batch)
    {
        call->done = true;
        if (call != i_Runner)
            call->wake.notify_one();
    }
}

// Queues the call and returns once it is answered. Say A comes while the writer is idle: A runs
// itself on its own thread. B and C come meanwhile and wait. When A is done it hands the queue to
// the drainer and returns, and the drainer runs B and C as one batch.
void ServiceApi::Write(WriteCall& io_Call)
{
    std::unique_lock queue(m_QueueMutex);
    m_Queue.push_back(&io_Call);
    if (m_BatchRunning)
    {
        // The drainer runs it: a caller that stayed awake for its answer would only take the
        // processor from the writer and from the requests still being read.
        io_Call.wake.wait(queue, [&io_Call] { return io_Call.done.load(); });
        return;
    }
    // The writer is idle: this caller runs the call itself, without waking anyone.
    m_BatchRunning = true;
    // m_BatchRunning is cleared only while the queue is empty, so this batch holds just the
    // caller's own call.
    std::vector<WriteCall*> batch = TakeBatch();
    // The batch runs without the queue's lock, so that other threads can add their calls
    // meanwhile.
    queue.unlock();
    RunBatch(batch);
    queue.lock();
    // Looking at the queue and clearing the flag happen under one lock: a call is either seen here
    // or finds the writer idle and runs itself. In the other branch m_BatchRunning stays true, so
    // new callers queue up behind the drainer and do not start a second batch.
    if (m_Queue.empty())
        m_BatchRunning = false;
    else
    {
        // Calls came meanwhile: the drainer runs them and those that follow.
        m_Draining = true;
        // Started at the first need and then kept for later ones. The lock held here makes sure
        // that only one is started.
        if (!m_Drainer.joinable())
            m_Drainer = std::thread([this] { Drain(); });
        m_DrainWake.notify_one();
    }
    Answer(batch, &io_Call);
}

// Body of the drainer thread. It sleeps until Write hands it the queue, runs batches until none
// are left, and then marks the writer as idle again.
void ServiceApi::Drain()
{
    std::unique_lock queue(m_QueueMutex);
    for (;;)
    {
        m_DrainWake.wait(queue, [this] { return m_Draining || m_Stopping; });
        // Awake with nothing to drain can only mean stopping, as the wait ends on one of the two
        // flags.
        if (!m_Draining)
            return;
        // The lock is released only while a batch runs, so calls that arrive in that time are seen
        // by the next test of the loop.
        while (!m_Queue.empty())
        {
            std::vector<WriteCall*> batch = TakeBatch();
            queue.unlock();
            RunBatch(batch);
            queue.lock();
            Answer(batch, nullptr);
        }
        // Both flags change under the same lock that saw the queue empty. If it were released in
        // between, a call could queue up, wait for a drainer that is going to sleep, and never be
        // answered.
        m_Draining = false;
        m_BatchRunning = false;
    }
}

// Counts the calls still waiting for a batch. Those in the batch being run have already left the
// queue.
size_t ServiceApi::queuedWrites()
{
    std::lock_guard queue(m_QueueMutex);
    return m_Queue.size();
}

// Runs the calls in order in one transaction and fills in their answers; the caller passes them on
// afterwards. Take three calls of which the second is refused: its savepoint is undone, and the
// first and third are committed. If that commit fails, the first and third get the general failure
// instead, while the second keeps its own error.
void ServiceApi::RunBatch(const std::vector<WriteCall*>& i_Batch)
{
    // The answers that say a call's changes were kept, for as long as they are not committed.
    std::vector<WriteCall*> uncommitted;
    // Only answers that claim success are replaced. A call that was refused changed nothing, so
    // its error stays true whatever becomes of the transaction.
    auto failUncommitted = [&uncommitted] {
        for (WriteCall* call : uncommitted)
            call->answer = UnknownFailure();
        uncommitted.clear();
    };
    // A null answer marks a call that was never reached or whose answer could not be built.
    // Without this its waiter would be handed null, and Handle could not read a code from it.
    auto failUnanswered = [&i_Batch] {
        for (WriteCall* call : i_Batch)
            if (call->answer.is_null())
                call->answer = UnknownFailure();
    };
    try
    {
        // Held for the whole batch, because the writer's connection and store, m_RollBack,
        // m_Prepared and m_ReadAhead are shared by all batches.
        std::lock_guard lock(m_Mutex);
        StoreScope scope(t_Store, m_Store);
        // Begun by the first call that needs it, and begun anew for the next call if SQLite has
        // dropped it. Being declared after the lock, it is also destroyed before the lock is
        // released.
        std::optional<Database::Transaction> transaction;
        for (WriteCall* call : i_Batch)
        {
            try
            {
                if (!transaction)
                    transaction.emplace(m_Db);
                // A failed call undoes its own changes and leaves the others' in place.
                Database::Savepoint savepoint(m_Db);
                // The flag tells of one call only; left set, it would undo the next call's changes
                // as well.
                m_RollBack = false;
                // The handlers' signature has no room for these, so they are lent through members
                // while the call runs. They are taken back on both ways out, so that no later call
                // works with another call's data.
                m_Prepared = &call->prepared;
                m_ReadAhead = &call->readAhead;
                json data;
                try
                {
                    data = Run(call->operation, call->request, call->ticket, call->account);
                }
                catch (...)
                {
                    m_Prepared = nullptr;
                    m_ReadAhead = nullptr;
                    throw;
                }
                m_Prepared = nullptr;
                m_ReadAhead = nullptr;
                // A cloud function that threw still gets a success answer with the error inside
                // it, so no exception reaches this point. m_RollBack is what keeps its savepoint
                // from being released and its changes from being kept.
                if (!m_RollBack)
                    savepoint.Release();
                call->answer = Wire::Success(std::move(data));
                uncommitted.push_back(call);
            }
            catch (const ServiceError& e)
            {
                call->answer = Wire::Failure(e.code(), e.what(), e.details());
            }
            catch (...)
            {
                // Whatever a cloud function throws, the calls behind it still get answers.
                call->answer = UnknownFailure();
            }
            // The savepoint's scope has already ended here, so this sees the state after any
            // undoing. A call that was refused keeps its own error, and the next call starts a
            // fresh transaction.
            if (transaction && !m_Db.InTransaction())
            {
                // SQLite dropped the whole transaction: the changes of every call in it are gone.
                failUncommitted();
                transaction.reset();
            }
        }
        // A commit that throws ends up in the outer catch, which turns the collected success
        // answers into failures before anyone is told.
        if (transaction)
            transaction->Commit();
        uncommitted.clear();
    }
    catch (...)
    {
        failUncommitted();
    }
    failUnanswered();
}

// ---- Accounts

nlohmann::json ServiceApi::Login(const std::string& i_Kind, const std::string& i_Key, const json& i_Request)
{
    // Common end of all logins: i_Kind and i_Key name a login that the caller has already read or
    // verified. A missing title id is compared as an empty text.
    if (OptText(i_Request, "TitleId").value_or("") != m_Content.titleId)
        throw ServiceError(ServiceErrorCode::InvalidTitleId, "unknown title id", {{"TitleId", json::array({"unknown title"})}});
    const bool create = Flag(i_Request, "CreateAccount");
    std::optional<std::string> account = Store().FindIdentity(i_Kind, i_Key);
    bool created = false;
    if (!account)
    {
        if (!create)
            throw ServiceError(ServiceErrorCode::AccountNotFound, "no account has this login");
        // The account and its login are written within one call's savepoint, so a failure further
        // down leaves no account behind that nobody can log in to.
        account = Store().CreateAccount();
        Store().SetIdentity(*account, i_Kind, i_Key);
        created = true;
    }
    // Must come before the session is created, so that a banned player gets no ticket.
    if (Store().IsBanned(*account))
        throw ServiceError(ServiceErrorCode::AccountBanned, "this account is banned");
    return {{"PlayFabId", *account}, {"SessionTicket", Store().CreateSession(*account)}, {"NewlyCreated", created}};
}

json ServiceApi::Link(const std::string& i_Account, const std::string& i_Kind, const std::string& i_Key, bool i_Force)
{
    // Android devices have an error code of their own; the other kinds of login share one.
    const ServiceErrorCode taken = i_Kind == PlayerStore::kAndroidDevice ? ServiceErrorCode::DeviceAlreadyLinked : ServiceErrorCode::AccountAlreadyLinked;
    std::optional<std::string> owner = Store().FindIdentity(i_Kind, i_Key);
    // An absent owner never equals the account, so an unused login passes. Linking what is already
    // linked is refused even when forced.
    if (owner == i_Account)
        throw ServiceError(taken, "already linked to this account");
    // Forcing moves the login from its other account and replaces this account's own one.
    if (!i_Force && (owner || Store().IdentityOf(i_Account, i_Kind)))
        throw ServiceError(taken, owner ? "linked to another account" : "this account already has such a login");
    // Both the move and the replacement are left to SetIdentity; nothing is removed here first.
    Store().SetIdentity(i_Account, i_Kind, i_Key);
    return json::object();
}

// With a key, it must match the linked one; without a key, whatever login of this kind the account
// has is removed. The error code depends on the kind, and all kinds but the custom id and Facebook
// count as devices.
void ServiceApi::Unlink(const std::string& i_Account, const std::string& i_Kind, const std::optional<std::string>& i_Key)
{
    const std::optional<std::string> linked = Store().IdentityOf(i_Account, i_Kind);
    if (!linked || (i_Key && *linked != *i_Key))
    {
        if (i_Kind == PlayerStore::kCustomId)
            throw ServiceError(ServiceErrorCode::CustomIdNotLinked, "this custom id is not linked to the account");
        if (i_Kind == PlayerStore::kFacebook)
            throw ServiceError(ServiceErrorCode::AccountNotLinked, "no Facebook account is linked");
        throw ServiceError(ServiceErrorCode::DeviceNotLinked, "this device is not linked to the account");
    }
    Store().RemoveIdentity(i_Account, i_Kind);
}

std::string ServiceApi::FacebookSubject(const json& i_Request)
{
    const std::string token = Text(i_Request, "AccessToken");
    // The user id comes out of the verified token and not from a field of the request. The clock
    // is in milliseconds and is divided to whole seconds for the check.
    std::optional<FacebookIdentity> identity = FacebookToken::Verify(token, m_FacebookSecret, PlayerStore::NowMilliseconds() / 1000);
    if (!identity)
        throw ServiceError(ServiceErrorCode::InvalidFacebookToken, "the Facebook access token is not valid");
    return identity->subject;
}

// The Apple user id of an iOS-device login, which must come with an identity token of the Sign
// in with Apple stand-in issued to that same id: the id alone is no proof of who signs in.
std::string ServiceApi::AppleSubject(const json& i_Request)
{
    const std::string deviceId = Id(i_Request, "DeviceId");
    const std::optional<std::string> subject =
        AppleIdentityToken::Verify(OptText(i_Request, "IdentityToken").value_or(""), m_AppleSecret, PlayerStore::NowMilliseconds() / 1000);
    // A token that verifies but names another user is refused with the same error as one that does
    // not verify.
    if (!subject || *subject != deviceId)
        throw ServiceError(ServiceErrorCode::InvalidAppleToken, "the Apple identity token is not valid for this user");
    return deviceId;
}

json ServiceApi::LoginWithCustomID(const json& i_Request, const std::string&)
{
    // The account parameter is unnamed in the logins because it is empty there: they run without a
    // session.
    return Login(PlayerStore::kCustomId, Id(i_Request, "CustomId"), i_Request);
}
json ServiceApi::LoginWithAndroidDeviceID(const json& i_Request, const std::string&)
{
    return Login(PlayerStore::kAndroidDevice, Id(i_Request, "AndroidDeviceId"), i_Request);
}
json ServiceApi::LoginWithIOSDeviceID(const json& i_Request, const std::string&)
{
    // Read only for the type check: a value that is not a text is refused, and the text itself is
    // not used.
    OptText(i_Request, "DeviceModel");
    OptText(i_Request, "OS");
    return Login(PlayerStore::kIOSDevice, AppleSubject(i_Request), i_Request);
}
json ServiceApi::LoginWithFacebook(const json& i_Request, const std::string&)
{
    return Login(PlayerStore::kFacebook, FacebookSubject(i_Request), i_Request);
}
json ServiceApi::LinkCustomID(const json& i_Request, const std::string& i_Account)
{
    // The key has the same limits as at login, so what can be linked can also be used to log in.
    return Link(i_Account, PlayerStore::kCustomId, Id(i_Request, "CustomId"), Flag(i_Request, "ForceLink"));
}
json ServiceApi::LinkAndroidDeviceID(const json& i_Request, const std::string& i_Account)
{
    return Link(i_Account, PlayerStore::kAndroidDevice, Id(i_Request, "AndroidDeviceId"), Flag(i_Request, "ForceLink"));
}
json ServiceApi::LinkIOSDeviceID(const json& i_Request, const std::string& i_Account)
{
    OptText(i_Request, "DeviceModel");
    OptText(i_Request, "OS");
    return Link(i_Account, PlayerStore::kIOSDevice, AppleSubject(i_Request), Flag(i_Request, "ForceLink"));
}
json ServiceApi::LinkFacebookAccount(const json& i_Request, const std::string& i_Account)
{
    return Link(i_Account, PlayerStore::kFacebook, FacebookSubject(i_Request), Flag(i_Request, "ForceLink"));
}
json ServiceApi::UnlinkCustomID(const json& i_Request, const std::string& i_Account)
{
    // Text is enough here, as the key is only compared with the linked one; an empty or overlong
    // key simply does not match.
    Unlink(i_Account, PlayerStore::kCustomId, Text(i_Request, "CustomId"));
    return json::object();
}
json ServiceApi::UnlinkAndroidDeviceID(const json& i_Request, const std::string& i_Account)
{
    Unlink(i_Account, PlayerStore::kAndroidDevice, Text(i_Request, "AndroidDeviceId"));
    return json::object();
}
json ServiceApi::UnlinkIOSDeviceID(const json& i_Request, const std::string& i_Account)
{
    Unlink(i_Account, PlayerStore::kIOSDevice, Text(i_Request, "DeviceId"));
    return json::object();
}
json ServiceApi::UnlinkFacebookAccount(const json&, const std::string& i_Account)
{
    // The request names no Facebook user, so the account's linked one is removed whichever it is.
    Unlink(i_Account, PlayerStore::kFacebook, std::nullopt);
    return json::object();
}

// ---- Data

std::string ServiceApi::TargetAccount(const json& i_Request, const std::string& i_Account)
{
    // A missing or empty PlayFabId means the caller's own account. Any other id must belong to an
    // existing account, so callers can use the result without a further check.
    std::string target = OptText(i_Request, "PlayFabId").value_or("");
    if (target.empty())
        return i_Account;
    if (!Store().AccountExists(target))
        throw ServiceError(ServiceErrorCode::AccountNotFound, "no account has this id");
    return target;
}

json ServiceApi::GetTitleData(const json& i_Request, const std::string&)
{
    return {{"Data", Store().TitleDataOf(OptTexts(i_Request, "Keys"))}};
}

json ServiceApi::GetUserData(const json& i_Request, const std::string& i_Account)
{
    std::optional<std::vector<std::string>> keys = OptTexts(i_Request, "Keys");
    const std::string target = TargetAccount(i_Request, i_Account);
    // Player data is stored private: another player's reads as having none.
    return Store().UserDataOf(target, keys, target == i_Account ? PlayerStore::Visibility::Private : PlayerStore::Visibility::Public);
}

// Player data that only the title's cloud functions write: every key the client's mirror
// reads (weapons, equipped weapon, achievements and their counters, victories, additional and
// crate counters, tournament registrations and completed events, name and picture) and every
// other key the server's rules keep. A client writing one of them could pay itself rewards
// or play with weapons it does not own. Any other key is the client's own and no rule of the
// server reads it; the game itself writes none.
static bool IsServerOwnedData(const std::string& i_Key)
{
    // Names are compared exactly, upper and lower case included. A key that cloud functions come
    // to rely on has to be added here to be kept from clients.
    static const char* const kKeys[] = {"profileImageUrl", "playerweapon", "achievement", "AchievementStats", "LastUnlockedAchievements",
                                        "TournamentStats", "PlayerAdditionalData", "PlayerCratesData", "EquippedWeapon", "Victories",
                                        "PlayerName", "PremiumTournamentData"};
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* i_Owned) { return i_Key == i_Owned; });
}

json ServiceApi::UpdateUserData(const json& i_Request, const std::string& i_Account)
{
    const json* data = Find(i_Request, "Data");
    if (data && !data->is_object())
        Invalid("Data", "must be an object of texts");
    // Keys to remove are collected together with those to write, so the check for server-owned
    // keys below covers deleting them too.
    std::optional<std::vector<std::string>> removed = OptTexts(i_Request, "KeysToRemove");
    // Every key is checked before anything is written, so a refused call changes nothing.
    std::vector<std::string> keys = removed.value_or(std::vector<std::string>{});
    if (data)
        for (const auto& [key, value] : data->items())
        {
            if (key.empty() || key.size() > 256)
                Invalid("Data", "keys must have 1 to 256 characters");
            if (!value.is_string() && !value.is_null())
                Invalid("Data", "values must be texts (or null to remove)");
            keys.push_back(key);
        }
    // One server-owned key refuses the whole call, including its other keys. The check is skipped
    // when client economy writes are switched on.
    if (!m_ClientEconomyWrites)
        for (const std::string& key : keys)
            if (IsServerOwnedData(key))
                throw ServiceError(ServiceErrorCode::ApiNotEnabledForClient,
                                   "player data \"" + key + "\" is written only by the title's cloud functions");
    // Values are written first and removals follow, so a key that is in both Data and KeysToRemove
    // ends up removed. A null value removes its key as well.
    if (data)
        for (const auto& [key, value] : data->items())
            Store().SetUserValue(i_Account, key, value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>()));
    for (const std::string& key : removed.value_or(std::vector<std::string>{}))
        Store().SetUserValue(i_Account, key, std::nullopt);
    // Raised once per call, however many keys it touched, and also when it named none.
    return {{"DataVersion", Store().BumpDataVersion(i_Account)}};
}

json ServiceApi::UpdateUserTitleDisplayName(const json& i_Request, const std::string& i_Account)
{
    const std::string name = Text(i_Request, "DisplayName");
    // Both bounds are inclusive and count bytes, like the limit in Id.
    if (name.size() < 3 || name.size() > 25)
        Invalid("DisplayName", "must have 3 to 25 characters");
    // Whether the name is free is decided by the store when it sets the name, within the writer's
    // turn, so no other call can take it in between.
    if (!Store().SetDisplayName(i_Account, name))
        throw ServiceError(ServiceErrorCode::NameNotAvailable, "another player has this name");
    return {{"DisplayName", name}};
}

json ServiceApi::GetPlayerStatistics(const json& i_Request, const std::string& i_Account)
{
    return {{"Statistics", Store().StatisticsOf(i_Account, OptTexts(i_Request, "StatisticNames"))}};
}

json ServiceApi::UpdatePlayerStatistics(const json& i_Request, const std::string& i_Account)
{
    // Comes before the request is looked at, so a closed operation gives the same error whatever
    // was sent.
    CheckClientEconomyWrite("UpdatePlayerStatistics");
    const json* list = Find(i_Request, "Statistics");
    if (!list || !list->is_array())
        Invalid("Statistics", "must be an array");
    // Entries are checked and written one after the other. If the third is refused, the first two
    // have been written already, and the savepoint in RunBatch undoes them.
    for (const json& update : *list)
    {
        if (!update.is_object())
            Invalid("Statistics", "entries must be objects");
        const std::string name = Id(update, "StatisticName");
        const int64_t value = Int(update, "Value", std::numeric_limits<int32_t>::min(), kInt32Max);
        if (!m_Content.HasStatistic(name))
            throw ServiceError(ServiceErrorCode::StatisticNotFound, "unknown statistic " + name);
        // A version is optional. When given, it must equal the statistic's current one, so a
        // client that worked from an older version is refused instead of overwriting the newer
        // value.
        if (std::optional<int64_t> version = OptInt(update, "Version", 0, std::numeric_limits<uint32_t>::max());
            version && *version != Store().StatisticVersion(i_Account, name))
            throw ServiceError(ServiceErrorCode::StatisticVersionMismatch, "statistic " + name + " is at another version");
        Store().SetStatistic(i_Account, name, value);
    }
    return json::object();
}

// ---- Economy

void ServiceApi::CheckCatalogVersion(const json& i_Request)
{
    // The content has a single catalogue version. A missing or empty one stands for it, and any
    // other text is refused.
    const std::string version = OptText(i_Request, "CatalogVersion").value_or("");
    if (!version.empty() && version != m_Content.catalogVersion)
        throw ServiceError(ServiceErrorCode::CatalogNotFound, "unknown catalogue version " + version.substr(0, 64));
}

json ServiceApi::GetUserInventory(const json&, const std::string& i_Account)
{
    return {{"Inventory", Store().InventoryOf(i_Account)}, {"VirtualCurrency", Store().CurrenciesOf(i_Account)}};
}

json ServiceApi::ConsumeItem(const json& i_Request, const std::string& i_Account)
{
    const std::string instanceId = Id(i_Request, "ItemInstanceId");
    const int64_t count = Int(i_Request, "ConsumeCount", 1, kInt32Max);
    std::optional<PlayerStore::Instance> instance = Store().FindInstance(i_Account, instanceId);
    if (!instance)
        throw ServiceError(ServiceErrorCode::ItemNotFound, "the player has no such item instance");
    // An instance without a use count is one that cannot be used up, which is different from
    // having too few uses left.
    if (!instance->remainingUses)
        throw ServiceError(ServiceErrorCode::ItemNotConsumable, "the item is not consumable");
    if (*instance->remainingUses < count)
        throw ServiceError(ServiceErrorCode::InsufficientUses, "the item has fewer uses left");
    // With 3 uses left, a count of 2 leaves 1 and a count of 4 has been refused above, so the
    // number returned is never below zero.
    Store().UseInstance(*instance, count);
    return {{"ItemInstanceId", instanceId}, {"RemainingUses", *instance->remainingUses - count}};
}

// The price in the request decides nothing; it must match what the content lists. With a listed
// price of 100, a request that says 90 is refused and not charged 100, so the player pays only
// what the client showed.
json ServiceApi::PurchaseItem(const json& i_Request, const std::string& i_Account)
{
    const std::string itemId = Id(i_Request, "ItemId");
    const std::string currency = Id(i_Request, "VirtualCurrency");
    const int64_t price = Int(i_Request, "Price", 0, kInt32Max);
    CheckCatalogVersion(i_Request);
    const CatalogEntry* item = m_Content.FindItem(itemId);
    if (!item)
        throw ServiceError(ServiceErrorCode::ItemNotFound, "no catalogue item " + itemId.substr(0, 64));
    const std::map<std::string, int64_t>* prices = &item->prices;
    if (std::optional<std::string> storeId = OptText(i_Request, "StoreId"))
    {
        auto store = m_Content.stores.find(*storeId);
        if (store == m_Content.stores.end())
            throw ServiceError(ServiceErrorCode::StoreNotFound, "no store " + storeId->substr(0, 64));
        // Naming a store replaces the catalogue's prices with the store's. Null marks "not found
        // yet", so an item the store does not list cannot fall back to its catalogue price.
        prices = nullptr;
        for (const StoreEntry& entry : store->second)
            if (entry.itemId == itemId)
                prices = &entry.prices;
        if (!prices)
            throw ServiceError(ServiceErrorCode::ItemNotFound, "the store does not sell " + itemId.substr(0, 64));
    }
    auto listed = prices->find(currency);
    if (listed == prices->end() || listed->second != price)
        throw ServiceError(ServiceErrorCode::WrongPrice, "the item is not sold at this price");
    // Payment comes before the goods. If any later step throws, the savepoint undoes the payment
    // with the rest.
    Store().ChangeCurrency(i_Account, currency, -price);
    json items = json::array({Store().GrantItem(i_Account, *item)});
    // Bundled ids that are not in the catalogue are left out without an error, and the purchase
    // still goes through.
    for (const std::string& bundled : item->bundledItems)
        if (const CatalogEntry* content = m_Content.FindItem(bundled))
            items.push_back(Store().GrantItem(i_Account, *content));
    for (const auto& [code, amount] : item->bundledCurrencies)
        Store().ChangeCurrency(i_Account, code, amount);
    // One purchase per call, no matter how many items or currencies the bundle brought.
    Store().CountPurchase(i_Account);
    return {{"Items", std::move(items)}};
}

json ServiceApi::UnlockContainerItem(const json& i_Request, const std::string& i_Account)
{
    const std::string containerId = Id(i_Request, "ContainerItemId");
    CheckCatalogVersion(i_Request);
    const CatalogEntry* item = m_Content.FindItem(containerId);
    if (!item)
        throw ServiceError(ServiceErrorCode::ItemNotFound, "no catalogue item " + containerId.substr(0, 64));
    if (!item->isContainer)
        throw ServiceError(ServiceErrorCode::ItemNotContainer, "the item is not a container");
    // The request names a kind of container, not an instance, so the player's first one is opened.
    // Its instance id is returned so that the client knows which.
    std::optional<PlayerStore::Instance> container = Store().FirstInstanceOf(i_Account, containerId);
    if (!container)
        throw ServiceError(ServiceErrorCode::ItemNotFound, "the player has no such container");
    json answer = {{"UnlockedItemInstanceId", container->instanceId}};
    // An empty key id means the container opens without a key. The key is looked for before
    // anything is used up, so a missing one costs the player nothing.
    if (!item->keyItemId.empty())
    {
        std::optional<PlayerStore::Instance> key = Store().FirstInstanceOf(i_Account, item->keyItemId);
        if (!key)
            throw ServiceError(ServiceErrorCode::ItemNotFound, "the player has no key for this container");
        Store().UseInstance(*key, 1);
        answer["UnlockedWithItemInstanceId"] = key->instanceId;
    }
    Store().UseInstance(*container, 1);
    json granted = json::array();
    // Contents the catalogue does not know are skipped, as with the bundles in PurchaseItem.
    for (const std::string& content : item->containerItems)
        if (const CatalogEntry* entry = m_Content.FindItem(content))
            granted.push_back(Store().GrantItem(i_Account, *entry));
    json currencies = json::object();
    for (const auto& [code, amount] : item->containerCurrencies)
    {
        Store().ChangeCurrency(i_Account, code, amount);
        // Tells the amount gained, not the new balance.
        currencies[code] = amount;
    }
    answer["GrantedItems"] = std::move(granted);
    answer["VirtualCurrency"] = std::move(currencies);
    return answer;
}

json ServiceApi::GetCatalogItems(const json& i_Request, const std::string&)
{
    CheckCatalogVersion(i_Request);
    json list = json::array();
    // Each entry already holds its JSON form, so the list is only put together here, in catalogue
    // order.
    for (const CatalogEntry& entry : m_Content.catalog)
        list.push_back(entry.wire);
    return {{"Catalog", std::move(list)}};
}

json ServiceApi::GetStoreItems(const json& i_Request, const std::string&)
{
    const std::string storeId = Id(i_Request, "StoreId");
    CheckCatalogVersion(i_Request);
    auto store = m_Content.stores.find(storeId);
    if (store == m_Content.stores.end())
        throw ServiceError(ServiceErrorCode::StoreNotFound, "no store " + storeId.substr(0, 64));
    json list = json::array();
    for (const StoreEntry& entry : store->second)
        list.push_back(entry.wire);
    return {{"StoreId", storeId}, {"CatalogVersion", m_Content.catalogVersion}, {"Store", std::move(list)}};
}

// Guards operations with which a client would change its own balances or statistics directly. They
// are refused unless m_ClientEconomyWrites is set.
void ServiceApi::CheckClientEconomyWrite(const char* i_Operation) const
{
    if (!m_ClientEconomyWrites)
        throw ServiceError(ServiceErrorCode::ApiNotEnabledForClient,
                           std::string(i_Operation) + " is not open to clients; the title's cloud functions change this");
}

json ServiceApi::AddUserVirtualCurrency(const json& i_Request, const std::string& i_Account)
{
    CheckClientEconomyWrite("AddUserVirtualCurrency");
    const std::string code = Id(i_Request, "VirtualCurrency");
    // A negative amount is refused, so adding cannot be used to subtract, nor the other way round
    // in SubtractUserVirtualCurrency.
    const int64_t amount = Int(i_Request, "Amount", 0, kInt32Max);
    const int64_t balance = Store().ChangeCurrency(i_Account, code, amount);
    return {{"PlayFabId", i_Account}, {"VirtualCurrency", code}, {"BalanceChange", amount}, {"Balance", balance}};
}

json ServiceApi::SubtractUserVirtualCurrency(const json& i_Request, const std::string& i_Account)
{
    CheckClientEconomyWrite("SubtractUserVirtualCurrency");
    const std::string code = Id(i_Request, "VirtualCurrency");
    const int64_t amount = Int(i_Request, "Amount", 0, kInt32Max);
    const int64_t balance = Store().ChangeCurrency(i_Account, code, -amount);
    // BalanceChange carries the sign of the change: an amount of 50 is reported as -50.
    return {{"PlayFabId", i_Account}, {"VirtualCurrency", code}, {"BalanceChange", -amount}, {"Balance", balance}};
}

// ---- Cloud functions

json ServiceApi::ExecuteCloudScript(const json& i_Request, const std::string& i_Account)
{
    // Runs the named function with the caller's account. An unknown name is an error of the call,
    // while a function that throws a standard exception still yields a success answer that carries
    // the error inside.
    const std::string name = Id(i_Request, "FunctionName");
    // The revision fields are checked for form and then play no part: the registry is asked by
    // name alone, and the answer reports revision 1.
    if (std::optional<std::string> revision = OptText(i_Request, "RevisionSelection");
        revision && *revision != "Live" && *revision != "Latest" && *revision != "Specific")
        Invalid("RevisionSelection", "must be Live, Latest or Specific");
    OptInt(i_Request, "SpecificRevision", std::numeric_limits<int32_t>::min(), kInt32Max);
    const CloudFunction* function = m_Functions.Find(name);
    if (!function)
        throw ServiceError(ServiceErrorCode::CloudScriptNotFound, "no cloud function " + name.substr(0, 64));
    const json* parameters = Find(i_Request, "FunctionParameter");
    json answer = {{"FunctionName", name}, {"Revision", 1}};
    // Only the writer's calls are prepared; a reader's call leaves the writer's state alone.
    const bool writer = &Store() == &m_Store;
    // Without readers, read-only functions run on the writer too and count as its calls. The
    // pointers may then lead to empty values, so a function has to test for content and not just
    // for null.
    CloudContext context{i_Account, Store(), m_Content, writer ? m_Prepared : nullptr, writer ? m_ReadAhead : nullptr};
    try
    {
        answer["FunctionResult"] = (*function)(context, parameters ? *parameters : json());
    }
    catch (const std::exception& e)
    {
        // A reader's call has nothing to undo, and the flag belongs to the writer's batch.
        if (writer)
            m_RollBack = true;
        // The result is set to null so that the field is present after a failure as well, next to
        // Error.
        answer["FunctionResult"] = nullptr;
        answer["Error"] = {{"Error", "CloudScriptException"}, {"Message", e.what()}, {"StackTrace", "at " + name}};
    }
    return answer;
}

// ---- Leaderboards, friends, segments, time

json ServiceApi::GetLeaderboard(const json& i_Request, const std::string& i_Account)
{
    const std::string name = Id(i_Request, "StatisticName");
    const int64_t start = Int(i_Request, "StartPosition", 0, kInt32Max);
    // The upper bound keeps one call from asking for more than 100 rows.
    const int64_t count = Int(i_Request, "MaxResultsCount", 1, 100);
    if (!m_Content.HasStatistic(name))
        throw ServiceError(ServiceErrorCode::StatisticNotFound, "unknown statistic " + name);
    // The caller's account is passed along besides the range. The version is a constant here and
    // does not follow the statistic's own.
    return {{"Leaderboard", Store().Leaderboard(name, start, count, i_Account)}, {"Version", 0}};
}

json ServiceApi::GetLeaderboardAroundPlayer(const json& i_Request, const std::string& i_Account)
{
    const std::string name = Id(i_Request, "StatisticName");
    const int64_t count = Int(i_Request, "MaxResultsCount", 1, 100);
    if (!m_Content.HasStatistic(name))
        throw ServiceError(ServiceErrorCode::StatisticNotFound, "unknown statistic " + name);
    // Two accounts go in: the player the list is centred on, which may be another one, and the
    // player who asks.
    return {{"Leaderboard", Store().LeaderboardAround(TargetAccount(i_Request, i_Account), name, count, i_Account)}, {"Version", 0}};
}

json ServiceApi::GetFriendsList(const json&, const std::string& i_Account)
{
    // External friend sources are accepted and ignored: the service knows no other platform.
    return {{"Friends", Store().FriendsOf(i_Account)}};
}

json ServiceApi::AddFriend(const json& i_Request, const std::string& i_Account)
{
    const std::string friendId = Id(i_Request, "FriendPlayFabId");
    // Tested before the store is asked, so naming oneself is reported as a bad parameter and not
    // as a matter of accounts.
    if (friendId == i_Account)
        Invalid("FriendPlayFabId", "must be another player");
    if (!Store().AccountExists(friendId))
        throw ServiceError(ServiceErrorCode::AccountNotFound, "no account has this id");
    // A false result is taken to mean that the friend was on the list already, since the account
    // has just been found to exist.
    if (!Store().AddFriend(i_Account, friendId))
        throw ServiceError(ServiceErrorCode::UsersAlreadyFriends, "already a friend");
    return {{"Created", true}};
}

json ServiceApi::RemoveFriend(const json& i_Request, const std::string& i_Account)
{
    if (!Store().RemoveFriend(i_Account, Id(i_Request, "FriendPlayFabId")))
        throw ServiceError(ServiceErrorCode::FriendNotFound, "not a friend");
    return json::object();
}

json ServiceApi::GetPlayerSegments(const json&, const std::string& i_Account)
{
    json segments = json::array();
    for (const SegmentRule& segment : m_Content.segments)
    {
        // A segment either takes in all players or those with at least one purchase. The count is
        // read only for the second kind, as the first test settles the other.
        const bool member = segment.rule == SegmentRule::Rule::All || Store().PurchaseCount(i_Account) > 0;
        if (member)
            segments.push_back({{"Id", segment.id}, {"Name", segment.name}});
    }
    return {{"Segments", std::move(segments)}};
}

json ServiceApi::GetTime(const json&, const std::string&)
{
    // Server time. The call needs a session like the other reads, although the account is not
    // used.
    return {{"Time", PlayerStore::FormatTime(PlayerStore::NowMilliseconds())}};
}
