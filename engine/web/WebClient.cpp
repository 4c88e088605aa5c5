/*
 * Performs HTTP requests with libcurl, on the calling thread through SendNow or on a pool of
 * worker threads through Send. A queued request goes from m_Jobs to a worker, and its response is
 * then posted to the owner's PostQueue, where the callback is called. The request stays wanted as
 * long as its id is in m_Live: cancelling erases the id, and the later stages check for it. One
 * mutex guards jobs and ids, and it is not held during a transfer or a callback.
 */
#include "engine/web/WebClient.h"

#include "engine/core/Engine.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace
{
// State shared with both curl callbacks through a raw pointer. It lives on PerformRequest's stack
// and borrows the body and the live check, so it is valid just for that transfer.
struct Transfer
{
    const std::function<bool()>* live;
    std::string* body;
    size_t limit;
    bool tooLarge = false;
};

size_t OnData(char* i_Data, size_t i_Size, size_t i_Count, void* i_User)
{
    auto* t = static_cast<Transfer*>(i_User);
    const size_t n = i_Size * i_Count;
    // Tested before appending, so the body never exceeds the limit; exactly the limit still
    // passes.
    if (t->body->size() + n > t->limit)
    {
        t->tooLarge = true;
        // libcurl takes a count other than the one offered as a write error and ends the transfer.
        // The flag tells the caller why.
        return 0;
    }
    t->body->append(i_Data, n);
    return n;
}

int OnProgress(void* i_User, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(i_User);
    return (*t->live)() ? 0 : 1; // a cancelled transfer stops at once
}

// One transfer on the calling thread; i_Live is asked during it whether it is still wanted.
WebResponse PerformRequest(CURL* i_Curl, const WebRequest& r, const std::function<bool()>& i_Live)
{
    WebResponse response;
    // Workers reuse their handle. The reset clears the previous request's options but keeps open
    // connections for reuse.
    curl_easy_reset(i_Curl);
    Transfer transfer{&i_Live, &response.body, r.maxResponseBytes};
    curl_easy_setopt(i_Curl, CURLOPT_URL, r.url.c_str());
    // Keeps libcurl from using signals for timeouts, which does not work with several threads.
    curl_easy_setopt(i_Curl, CURLOPT_NOSIGNAL, 1L);
    // 2.5 seconds become 2500 ms. libcurl reads 0 as no overall limit.
    curl_easy_setopt(i_Curl, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
    curl_easy_setopt(i_Curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
    curl_easy_setopt(i_Curl, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(i_Curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(i_Curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(i_Curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without this line OnProgress would not run and a cancel
    // could not stop a transfer.
    curl_easy_setopt(i_Curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(i_Curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (r.method == "POST")
    {
        curl_easy_setopt(i_Curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so the request must outlive the transfer.
        curl_easy_setopt(i_Curl, CURLOPT_POSTFIELDS, r.body.c_str());
        // An explicit size lets the body contain zero bytes.
        curl_easy_setopt(i_Curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
    }
    else if (r.method != "GET")
        curl_easy_setopt(i_Curl, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : r.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(i_Curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(i_Curl);
    // libcurl does not copy the header list, so it can be freed only after the transfer.
    curl_slist_free_all(headers);
    // An HTTP error such as 404 also arrives here, with its status and body. Status 0 means the
    // transfer itself failed.
    if (code == CURLE_OK)
        curl_easy_getinfo(i_Curl, CURLINFO_RESPONSE_CODE, &response.status);
    else
    {
        response.status = 0;
        // A partly received body is not handed on.
        response.body.clear();
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error = transfer.tooLarge ? "response too large" : curl_easy_strerror(code);
    }
    return response;
}

// The owner is a key that is compared but never dereferenced. The shared queue pointer keeps the
// queue alive while a worker holds the job, even if the owner has gone.
struct Job
{
    WebRequestId id = 0;
    const WebRequests* owner = nullptr; // none when no engine ran: never answered
    std::shared_ptr<PostQueue> mainThread;
    WebRequest request;
    WebClient::Callback done;
};

class Pool
{
public:
    static constexpr int kWorkers = 4;

    Pool()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        for (int i = 0; i < kWorkers; ++i)
            m_Threads.emplace_back([this] { Work(); });
    }

    ~Pool()
    {
        {
            std::lock_guard lock(m_Mutex);
            // Set under the lock so that no worker misses it between its check and its wait. It
            // also turns IsLive false, which aborts running transfers and keeps the joins below
            // short; queued jobs are left undone.
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (auto& t : m_Threads)
            t.join();
    }

    WebRequestId Send(WebRequest i_Request, WebClient::Callback i_Done, const WebRequests* i_Owner, std::shared_ptr<PostQueue> i_MainThread)
    {
        std::lock_guard lock(m_Mutex);
        const WebRequestId id = ++m_NextId;
        // The id goes live under the same lock as the job is queued, since a worker skips a job
        // whose id it cannot find.
        m_Live.emplace(id, i_Owner);
        m_Jobs.push_back({id, i_Owner, std::move(i_MainThread), std::move(i_Request), std::move(i_Done)});
        m_Wake.notify_one();
        return id;
    }

    void Cancel(WebRequestId i_Id)
    {
        std::lock_guard lock(m_Mutex);
        // A queued job stays in m_Jobs until a worker takes it and skips it; a running transfer
        // stops at its next progress call.
        m_Live.erase(i_Id);
    }

    void CancelAll(const WebRequests* i_Owner)
    {
        // The dropped callbacks are destroyed outside the lock: what they hold may call us.
        std::deque<Job> dropped;
        // Must stay below the list of dropped jobs: locals are destroyed in reverse order, so the
        // mutex is released first.
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Live, [&](const auto& i_Live) { return i_Live.second == i_Owner; });
        for (auto it = m_Jobs.begin(); it != m_Jobs.end();)
        {
            if (it->owner == i_Owner)
            {
                dropped.push_back(std::move(*it));
                it = m_Jobs.erase(it);
            }
            else
                ++it;
        }
    }

    size_t pendingCount(const WebRequests* i_Owner)
    {
        // Ids stay until delivery, so queued, running and posted requests all count.
        std::lock_guard lock(m_Mutex);
        size_t n = 0;
        for (const auto& [id, owner] : m_Live)
            n += owner == i_Owner ? 1 : 0;
        return n;
    }

    // On the main thread, when the answer is delivered: false if it was cancelled meanwhile.
    bool Finish(WebRequestId i_Id)
    {
        std::lock_guard lock(m_Mutex);
        // Erasing and testing in one step means a request is answered at most once and not after a
        // cancel.
        return m_Live.erase(i_Id) > 0;
    }

    bool IsLive(WebRequestId i_Id)
    {
        std::lock_guard lock(m_Mutex);
        return !m_Stopping && m_Live.contains(i_Id);
    }

private:
    void Work()
    {
        // One handle per worker, as a curl handle must not be used by two threads at once.
        CURL* curl = curl_easy_init();
        for (;;)
        {
            // Declared outside the locked block, so a skipped job's callback is destroyed after
            // the mutex is released.
            Job job;
            {
                std::unique_lock lock(m_Mutex);
                m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
                if (m_Stopping)
                    break;
                job = std::move(m_Jobs.front());
                m_Jobs.pop_front();
                if (!m_Live.contains(job.id))
                    continue;
            }
            // Runs without the lock, because IsLive takes the same mutex during the transfer.
            WebResponse response = PerformRequest(curl, job.request, [this, id = job.id] { return IsLive(id); });
            {
                std::lock_guard lock(m_Mutex);
                // A request cancelled during its transfer ends here, so the abort is not reported
                // as an error.
                if (!m_Live.contains(job.id))
                    continue;
                if (!job.owner || !job.mainThread)
                {
                    m_Live.erase(job.id); // sent with no engine: no one to answer
                    continue;
                }
            }
            // The one hand-off to the main thread; a closed queue (the engine gone) drops it.
            job.mainThread->Post([this, id = job.id, response = std::move(response), done = std::move(job.done)] {
                // A cancel can still come between the post and this call, hence the last check.
                if (Finish(id) && done)
                    done(response);
            });
        }
        curl_easy_cleanup(curl);
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    std::map<WebRequestId, const WebRequests*> m_Live;
    WebRequestId m_NextId = 0;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

// Lets cancelling and counting return early without creating the pool and its threads.
std::atomic<bool> s_PoolStarted{false};

Pool& ThePool()
{
    static Pool pool;
    s_PoolStarted = true;
    return pool;
}
}

WebResponse WebClient::SendNow(const WebRequest& i_Request)
{
    static const bool s_Initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!s_Initialised)
        return WebResponse{0, {}, "the HTTP library did not start", false};
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return WebResponse{0, {}, "the HTTP library did not start", false};
    // Nothing can cancel this transfer; it ends by itself or by its timeout.
    static const std::function<bool()> s_Always = [] { return true; };
    WebResponse response = PerformRequest(curl, i_Request, s_Always);
    curl_easy_cleanup(curl);
    return response;
}

WebRequestId WebClient::Send(WebRequest i_Request, Callback i_Done)
{
    if (Engine* engine = Engine::Current())
        return engine->webRequests().Send(std::move(i_Request), std::move(i_Done));
    // Without an engine the request is still performed, but its callback is never called.
    return ThePool().Send(std::move(i_Request), std::move(i_Done), nullptr, nullptr);
}

void WebClient::Cancel(WebRequestId i_Id)
{
    // Ids are unique across all owners, so the id alone is enough.
    if (s_PoolStarted)
        ThePool().Cancel(i_Id);
}

void WebClient::CancelAll()
{
    if (Engine* engine = Engine::Current())
        engine->webRequests().CancelAll();
}

size_t WebClient::pendingCount()
{
    Engine* engine = Engine::Current();
    return engine ? engine->webRequests().pendingCount() : 0;
}

WebRequests::WebRequests(std::shared_ptr<PostQueue> i_MainThread) : m_MainThread(std::move(i_MainThread)) {}

// Erases the owner's ids, so callbacks already posted fail in Finish, and a later owner at the
// same address does not inherit old requests.
WebRequests::~WebRequests() { CancelAll(); }

WebRequestId WebRequests::Send(WebRequest i_Request, WebClient::Callback i_Done)
{
    return ThePool().Send(std::move(i_Request), std::move(i_Done), this, m_MainThread);
}

void WebRequests::Cancel(WebRequestId i_Id) { WebClient::Cancel(i_Id); }

void WebRequests::CancelAll()
{
    // No worker threads are started until the first request.
    if (s_PoolStarted)
        ThePool().CancelAll(this);
}

size_t WebRequests::pendingCount() const { return s_PoolStarted ? ThePool().pendingCount(this) : 0; }
