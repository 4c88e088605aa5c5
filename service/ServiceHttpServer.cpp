#include "service/ServiceHttpServer.h"

#include "service/ServiceError.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

// One accepted socket as the HTTP library's stream, reading against the current request's
// deadline and bounding what a request may send.
class ServiceHttpServer::Connection : public httplib::Stream
{
public:
    Connection(socket_t i_Socket, const ServiceHttpServer& i_Server) : m_Socket(i_Socket), m_Server(i_Server), m_Limits(i_Server.m_Limits) {}

    // Waits for the first byte of the next request. False when the peer closed, the wait ran
    // out, the server stops, or (after a short grace) other connections are waiting for a worker.
    bool WaitForRequest(std::chrono::milliseconds i_Timeout)
    {
        if (m_Begin < m_End)
            return true;
        constexpr auto kGrace = std::chrono::milliseconds(100);
        const Clock::time_point start = Clock::now();
        const Clock::time_point until = start + i_Timeout;
        while (!m_Server.Stopping())
        {
            const Clock::time_point now = Clock::now();
            if (now >= until || (now - start >= kGrace && m_Server.waitingConnections() > 0))
                return false;
            const int ready = Poll(POLLIN, std::min<Clock::duration>(kSlice, until - now));
            if (ready < 0)
                return false;
            if (ready > 0)
                return Fill(until) > 0;
        }
        return false;
    }

    // Starts the count of a new request: its deadline, head lines and bytes.
    void BeginRequest()
    {
        m_Deadline = Clock::now() + m_Limits.requestTimeout;
        m_InHead = true;
        m_HeadLines = 0;
        m_LineLength = 0;
        m_Bytes = 0;
    }

    // Reads and drops input until the peer closes, i_Wait passes or i_Limit bytes went.
    void Drain(std::chrono::milliseconds i_Wait, size_t i_Limit)
    {
        const Clock::time_point until = Clock::now() + i_Wait;
        for (size_t dropped = 0; dropped < i_Limit && Clock::now() < until;)
        {
            if (Poll(POLLIN, until - Clock::now()) <= 0)
                return;
            const ssize_t n = ::recv(m_Socket, m_Buffer, sizeof(m_Buffer), 0);
            if (n <= 0)
                return;
            dropped += static_cast<size_t>(n);
        }
    }

    // Set when the connection must not serve another request.
    bool refused() const { return m_Refused; }
    void Refuse() { m_Refused = true; }

    bool is_readable() const override
    {
        return m_Begin < m_End || Poll(POLLIN, m_Deadline - Clock::now()) > 0;
    }
    bool is_writable() const override { return Poll(POLLOUT, m_Limits.writeTimeout) > 0; }

    ssize_t read(char* o_Buffer, size_t i_Size) override
    {
        if (m_Refused || i_Size == 0)
            return -1;
        // Past the deadline, or closed by the peer: the request is cut off and so is the connection.
        if (m_Begin == m_End && Fill(m_Deadline) <= 0)
        {
            m_Refused = true;
            return -1;
        }
        size_t n = std::min(i_Size, m_End - m_Begin);
        if (m_InHead)
            n = CountHead(n);
        if (m_Refused)
            return -1;
        m_Bytes += n;
        // The body's own limit is enforced by the library for a declared length; this also
        // bounds chunked bodies and their framing.
        if (m_Bytes > m_Limits.maxHeadBytes + 2 * m_Limits.maxBodyBytes + 64 * 1024)
        {
            m_Refused = true;
            return -1;
        }
        std::copy_n(m_Buffer + m_Begin, n, o_Buffer);
        m_Begin += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* i_Data, size_t i_Size) override
    {
        size_t sent = 0;
        while (sent < i_Size)
        {
            if (Poll(POLLOUT, m_Limits.writeTimeout) <= 0)
                return sent > 0 ? static_cast<ssize_t>(sent) : -1;
            const ssize_t n = ::send(m_Socket, i_Data + sent, i_Size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return sent > 0 ? static_cast<ssize_t>(sent) : -1;
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }

    void get_remote_ip_and_port(std::string& o_Ip, int& o_Port) const override { Address(false, o_Ip, o_Port); }
    void get_local_ip_and_port(std::string& o_Ip, int& o_Port) const override { Address(true, o_Ip, o_Port); }
    socket_t socket() const override { return m_Socket; }

private:
    // poll() on the socket for at most i_Wait (nothing left of it polls once without waiting).
    int Poll(short i_Events, Clock::duration i_Wait) const
    {
        pollfd fd{m_Socket, i_Events, 0};
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(i_Wait).count();
        for (;;)
        {
            const int ready = ::poll(&fd, 1, static_cast<int>(std::clamp<int64_t>(ms, 0, 60000)));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready > 0 && (fd.revents & (POLLERR | POLLNVAL)))
                return -1;
            return ready;
        }
    }

    // Reads what has arrived, waiting no later than i_Until nor past the server's stop.
    ssize_t Fill(Clock::time_point i_Until)
    {
        m_Begin = m_End = 0;
        for (;;)
        {
            if (m_Server.Stopping())
                return -1;
            const Clock::duration left = i_Until - Clock::now();
            const int ready = Poll(POLLIN, std::min<Clock::duration>(kSlice, left));
            if (ready < 0 || (ready == 0 && left <= kSlice))
                return -1;
            if (ready > 0)
                break;
        }
        for (;;)
        {
            const ssize_t n = ::recv(m_Socket, m_Buffer, sizeof(m_Buffer), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n > 0)
                m_End = static_cast<size_t>(n);
            return n;
        }
    }

    // How many of the next i_Available buffered bytes belong to the head, up to and including
    // its end; refuses a head past its limits.
    size_t CountHead(size_t i_Available)
    {
        for (size_t i = 0; i < i_Available; ++i)
        {
            const char c = m_Buffer[m_Begin + i];
            if (m_Bytes + i + 1 > m_Limits.maxHeadBytes)
            {
                m_Refused = true;
                return 0;
            }
            if (c != '\n')
            {
                if (c != '\r')
                    ++m_LineLength;
                continue;
            }
            if (m_LineLength == 0 && m_HeadLines > 0)
            {
                m_InHead = false;
                return i + 1;
            }
            m_LineLength = 0;
            if (++m_HeadLines > m_Limits.maxHeaderLines + 1)
            {
                m_Refused = true;
                return 0;
            }
        }
        return i_Available;
    }

    void Address(bool i_Local, std::string& o_Ip, int& o_Port) const
    {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        o_Ip.clear();
        o_Port = 0;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        if ((i_Local ? ::getsockname(m_Socket, raw, &length) : ::getpeername(m_Socket, raw, &length)) != 0)
            return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET)
        {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text));
            o_Port = ntohs(v4->sin_port);
        }
        else if (address.ss_family == AF_INET6)
        {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof(text));
            o_Port = ntohs(v6->sin6_port);
        }
        o_Ip = text;
    }

    static constexpr std::chrono::milliseconds kSlice{20};

    socket_t m_Socket;
    const ServiceHttpServer& m_Server;
    const Limits& m_Limits;
    Clock::time_point m_Deadline = Clock::now();
    char m_Buffer[4096];
    size_t m_Begin = 0;
    size_t m_End = 0;
    bool m_InHead = true;
    size_t m_HeadLines = 0;
    size_t m_LineLength = 0;
    size_t m_Bytes = 0;
    bool m_Refused = false;
};

// Workers started as connections need them, up to the limit, and kept until shutdown, which
// lets every queued connection run (and be closed) first.
class ServiceHttpServer::WorkerPool : public httplib::TaskQueue
{
public:
    WorkerPool(size_t i_MaxWorkers, std::atomic<size_t>& io_Waiting) : m_MaxWorkers(std::max<size_t>(1, i_MaxWorkers)), m_Waiting(io_Waiting) {}
    ~WorkerPool() override { shutdown(); }

    void enqueue(std::function<void()> i_Job) override
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(std::move(i_Job));
        m_Waiting = m_Jobs.size();
        // Idle workers may not have taken earlier jobs yet: count those against them.
        if (m_Jobs.size() > m_Idle && m_Threads.size() < m_MaxWorkers)
            m_Threads.emplace_back([this] { Work(); });
        m_Wake.notify_one();
    }

    void shutdown() override
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads)
            if (thread.joinable())
                thread.join();
    }

private:
    void Work()
    {
        std::unique_lock lock(m_Mutex);
        for (;;)
        {
            ++m_Idle;
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            --m_Idle;
            if (m_Jobs.empty())
                return;
            std::function<void()> job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            m_Waiting = m_Jobs.size();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const size_t m_MaxWorkers;
    std::atomic<size_t>& m_Waiting;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Jobs;
    std::vector<std::thread> m_Threads;
    size_t m_Idle = 0;
    bool m_Stopping = false;
};

namespace
{
// The connection the calling worker serves, for handlers that must close it after answering.
thread_local void* t_Current = nullptr;
}

ServiceHttpServer::ServiceHttpServer(Limits i_Limits) : m_Limits(i_Limits)
{
    new_task_queue = [this] { return new WorkerPool(m_Limits.workers, m_Waiting); };
    set_payload_max_length(m_Limits.maxBodyBytes);
    set_pre_routing_handler([this](const httplib::Request& i_Request, httplib::Response& o_Response) {
        return RefuseCompressed(i_Request, o_Response);
    });
}

void ServiceHttpServer::WidenBacklog()
{
    if (const socket_t listening = svr_sock_; listening != INVALID_SOCKET)
        ::listen(listening, SOMAXCONN);
}

ServiceHttpServer::HandlerResponse ServiceHttpServer::RefuseCompressed(const httplib::Request& i_Request, httplib::Response& o_Response)
{
    // An inflated body could be any size before the body limit sees it; the client never compresses.
    const std::string encoding = i_Request.get_header_value("Content-Encoding");
    if (encoding.empty() || encoding == "identity")
        return HandlerResponse::Unhandled;
    // The body is left unread, so the connection cannot carry another request.
    if (t_Current)
        static_cast<Connection*>(t_Current)->Refuse();
    // The status is the one the body's error object names, as in every other refusal.
    o_Response.status = ServiceErrorHttpStatus(ServiceErrorCode::InvalidRequest);
    o_Response.set_content(Wire::Failure(ServiceErrorCode::InvalidRequest, "compressed request bodies are not accepted").dump(),
                           "application/json");
    return HandlerResponse::Handled;
}

bool ServiceHttpServer::process_and_close_socket(socket_t i_Socket)
{
    Connection connection(i_Socket, *this);
    t_Current = &connection;
    bool ok = true;
    // The first request has the request deadline from the moment the worker takes the connection.
    connection.BeginRequest();
    for (size_t served = 0; served < m_Limits.maxRequestsPerConnection; ++served)
    {
        if (!connection.WaitForRequest(served == 0 ? m_Limits.requestTimeout : m_Limits.idleTimeout))
            break;
        if (served > 0)
            connection.BeginRequest();
        bool closed = false;
        const bool last = served + 1 == m_Limits.maxRequestsPerConnection;
        ok = process_request(connection, last, closed, nullptr);
        if (!ok || closed || connection.refused())
            break;
    }
    t_Current = nullptr;
    ::shutdown(i_Socket, SHUT_WR);
    // Closing with unread input resets the connection, which can throw away the refusal the
    // client has not read yet: what it still sends is read and dropped for a moment first.
    if (connection.refused())
        connection.Drain(std::chrono::milliseconds(100), 4 * m_Limits.maxBodyBytes);
    ::close(i_Socket);
    return ok;
}
