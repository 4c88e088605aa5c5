#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

// The HTTP server of the service, with the connection handling that keeps one client from
// holding up another: the HTTP library's own loop lets a kept-alive or slowly arriving request
// hold a worker indefinitely and accepts any number of request headers.
//
// Here every connection is served by a worker from a pool that grows up to a limit; a request
// must arrive whole (head and body) within a deadline; the head is bounded in lines and bytes;
// a connection serves a bounded number of requests and is closed when idle, at once when other
// connections are waiting for a worker; compressed request bodies are refused before anything
// is inflated.
class ServiceHttpServer : public httplib::Server
{
public:
    struct Limits
    {
        size_t workers = 128;                                    // connections served at once
        std::chrono::milliseconds requestTimeout{10000};        // for a whole request to arrive
        std::chrono::milliseconds idleTimeout{1000};            // between requests on one connection
        std::chrono::milliseconds writeTimeout{5000};           // for each write of an answer
        size_t maxRequestsPerConnection = 100;
        size_t maxHeaderLines = 64;                              // request line not counted
        size_t maxHeadBytes = 16 * 1024;                         // request line and headers
        size_t maxBodyBytes = 1024 * 1024;
    };

    explicit ServiceHttpServer(Limits i_Limits);

    const Limits& limits() const { return m_Limits; }
    // After binding: the library listens with a backlog of 5, so a burst of connections has
    // its handshakes dropped and retried a second or more later.
    void WidenBacklog();
    // Connections accepted and not yet given a worker.
    size_t waitingConnections() const { return m_Waiting.load(); }

private:
    class Connection;
    class WorkerPool;

    bool process_and_close_socket(socket_t i_Socket) override;
    // True once stop() closed the listening socket.
    bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }
    HandlerResponse RefuseCompressed(const httplib::Request& i_Request, httplib::Response& o_Response);

    Limits m_Limits;
    std::atomic<size_t> m_Waiting{0};
};
