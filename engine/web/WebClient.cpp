#include "engine/web/WebClient.h"

#include "engine/core/Engine.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace
{
struct Job
{
    WebRequestId id;
    uint64_t runId;
    WebRequest request;
    WebClient::Callback done;
};

struct Completed
{
    WebRequestId id;
    uint64_t runId;
    WebResponse response;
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
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (auto& t : m_Threads)
            t.join();
    }

    WebRequestId Send(WebRequest i_Request, WebClient::Callback i_Done)
    {
        std::lock_guard lock(m_Mutex);
        const WebRequestId id = ++m_NextId;
        m_Live.insert(id);
        m_Jobs.push_back({id, Engine::runId(), std::move(i_Request), std::move(i_Done)});
        m_Wake.notify_one();
        return id;
    }

    void Cancel(WebRequestId i_Id)
    {
        std::lock_guard lock(m_Mutex);
        m_Live.erase(i_Id);
    }

    void CancelAll()
    {
        // The dropped callbacks are destroyed outside the lock: what they hold may call us.
        std::deque<Job> jobs;
        std::vector<Completed> completed;
        std::lock_guard lock(m_Mutex);
        m_Live.clear();
        jobs.swap(m_Jobs);
        completed.swap(m_Completed);
    }

    size_t pendingCount()
    {
        std::lock_guard lock(m_Mutex);
        return m_Live.size();
    }

    void Deliver()
    {
        std::vector<Completed> ready;
        {
            std::lock_guard lock(m_Mutex);
            ready.swap(m_Completed);
        }
        const uint64_t run = Engine::runId();
        for (Completed& c : ready)
        {
            bool live;
            {
                std::lock_guard lock(m_Mutex);
                live = m_Live.erase(c.id) > 0;
            }
            if (live && c.runId == run && c.done)
                c.done(c.response);
        }
    }

    bool IsLive(WebRequestId i_Id)
    {
        std::lock_guard lock(m_Mutex);
        return !m_Stopping && m_Live.contains(i_Id);
    }

private:
    struct Transfer
    {
        Pool* pool;
        WebRequestId id;
        std::string* body;
        size_t limit;
        bool tooLarge = false;
    };

    static size_t OnData(char* i_Data, size_t i_Size, size_t i_Count, void* i_User)
    {
        auto* t = static_cast<Transfer*>(i_User);
        const size_t n = i_Size * i_Count;
        if (t->body->size() + n > t->limit)
        {
            t->tooLarge = true;
            return 0;
        }
        t->body->append(i_Data, n);
        return n;
    }

    static int OnProgress(void* i_User, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* t = static_cast<Transfer*>(i_User);
        return t->pool->IsLive(t->id) ? 0 : 1; // a cancelled transfer stops at once
    }

    void Work()
    {
        CURL* curl = curl_easy_init();
        for (;;)
        {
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
            WebResponse response = Perform(curl, job);
            std::lock_guard lock(m_Mutex);
            if (m_Live.contains(job.id))
                m_Completed.push_back({job.id, job.runId, std::move(response), std::move(job.done)});
        }
        curl_easy_cleanup(curl);
    }

    WebResponse Perform(CURL* i_Curl, const Job& i_Job)
    {
        WebResponse response;
        const WebRequest& r = i_Job.request;
        curl_easy_reset(i_Curl);
        Transfer transfer{this, i_Job.id, &response.body, r.maxResponseBytes};
        curl_easy_setopt(i_Curl, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(i_Curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(i_Curl, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
        curl_easy_setopt(i_Curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
        curl_easy_setopt(i_Curl, CURLOPT_WRITEFUNCTION, &Pool::OnData);
        curl_easy_setopt(i_Curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(i_Curl, CURLOPT_XFERINFOFUNCTION, &Pool::OnProgress);
        curl_easy_setopt(i_Curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(i_Curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(i_Curl, CURLOPT_PROTOCOLS_STR, "http,https");
        if (r.method == "POST")
        {
            curl_easy_setopt(i_Curl, CURLOPT_POST, 1L);
            curl_easy_setopt(i_Curl, CURLOPT_POSTFIELDS, r.body.c_str());
            curl_easy_setopt(i_Curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
        }
        else if (r.method != "GET")
            curl_easy_setopt(i_Curl, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : r.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        curl_easy_setopt(i_Curl, CURLOPT_HTTPHEADER, headers);

        const CURLcode code = curl_easy_perform(i_Curl);
        curl_slist_free_all(headers);
        if (code == CURLE_OK)
            curl_easy_getinfo(i_Curl, CURLINFO_RESPONSE_CODE, &response.status);
        else
        {
            response.status = 0;
            response.body.clear();
            response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            response.error = transfer.tooLarge ? "response too large" : curl_easy_strerror(code);
        }
        return response;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    std::vector<Completed> m_Completed;
    std::set<WebRequestId> m_Live;
    WebRequestId m_NextId = 0;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

std::atomic<bool> s_PoolStarted{false};

Pool& ThePool()
{
    static Pool pool;
    s_PoolStarted = true;
    return pool;
}
}

WebRequestId WebClient::Send(WebRequest i_Request, Callback i_Done) { return ThePool().Send(std::move(i_Request), std::move(i_Done)); }
void WebClient::Cancel(WebRequestId i_Id) { ThePool().Cancel(i_Id); }
void WebClient::CancelAll()
{
    if (s_PoolStarted)
        ThePool().CancelAll();
}
size_t WebClient::pendingCount() { return s_PoolStarted ? ThePool().pendingCount() : 0; }
void WebClient::DeliverCompleted()
{
    // No worker threads are started until the first request.
    if (s_PoolStarted)
        ThePool().Deliver();
}
