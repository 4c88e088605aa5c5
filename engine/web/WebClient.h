#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct WebRequest
{
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 30.0;
    size_t maxResponseBytes = 16u * 1024u * 1024u;
};

struct WebResponse
{
    long status = 0;   // HTTP status, 0 when no answer arrived
    std::string body;
    std::string error; // transport failure ("" when an HTTP answer arrived)
    bool timedOut = false;

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using WebRequestId = uint64_t;

// Asynchronous HTTP on worker threads. Each completion is handed to the main thread through
// the post queue of the engine that was running when the request was sent, and delivered
// during one of its later frames; a cancelled request's callback never runs. The static
// functions reach the running engine's WebRequests.
class WebClient
{
public:
    using Callback = std::function<void(const WebResponse&)>;

    // Sent with no engine running, a request is never answered.
    static WebRequestId Send(WebRequest i_Request, Callback i_Done);
    // The request made on the calling thread, which waits for its answer: for desktop tools
    // that run no frame loop. Needs no engine.
    static WebResponse SendNow(const WebRequest& i_Request);
    static void Cancel(WebRequestId i_Id);
    // Stops every transfer of the running engine in flight; none of their callbacks runs.
    static void CancelAll();
    // Requests of the running engine sent and not yet delivered or cancelled.
    static size_t pendingCount();
};

class PostQueue;

// The web requests of one engine, which owns them (Engine::webRequests()). The transfers
// run on worker threads shared by every engine of the process (started by the first
// request); the answers come back through the engine's post queue. Going, it cancels what
// is still in flight.
class WebRequests
{
public:
    explicit WebRequests(std::shared_ptr<PostQueue> i_MainThread);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    WebRequestId Send(WebRequest i_Request, WebClient::Callback i_Done);
    void Cancel(WebRequestId i_Id);
    void CancelAll();
    size_t pendingCount() const;

private:
    std::shared_ptr<PostQueue> m_MainThread;
};
