#pragma once
#include <cstdint>
#include <functional>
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

// Asynchronous HTTP on worker threads. Each completion is handed to the main thread and
// delivered during a later frame of the engine that was running when the request was sent;
// a cancelled request's callback never runs.
class WebClient
{
public:
    using Callback = std::function<void(const WebResponse&)>;

    static WebRequestId Send(WebRequest i_Request, Callback i_Done);
    static void Cancel(WebRequestId i_Id);
    // Stops every transfer in flight; none of their callbacks runs.
    static void CancelAll();
    // Requests sent and not yet delivered or cancelled.
    static size_t pendingCount();

    // Called by the engine each frame on the main thread.
    static void DeliverCompleted();
};
