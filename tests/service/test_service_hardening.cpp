/*
 * Checks how the client service behaves under slow, oversized, compressed, pipelined and
 * unauthorised traffic, and that it stops promptly after a start. Tests that need control over
 * single bytes or over the moment of closing use a raw socket client with hand-built request text,
 * while the others go through the calls inherited from the shared fixture. The fixture classes
 * differ only in the configuration they set, so a limit such as three requests per connection
 * holds for each test built on them. The last test uses no fixture and runs the service object
 * directly on its own database directory.
 */
#include "ServiceFixture.h"

#include <zlib.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using nlohmann::json;
using namespace std::chrono_literals;

namespace
{
// A raw loopback connection, for clients the HTTP library would not be.
class RawClient
{
public:
    // A failed connect leaves m_Fd at -1, which is what connected() reports, so tests assert on it
    // before they send anything.
    explicit RawClient(int i_Port)
    {
        m_Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(i_Port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            ::close(m_Fd);
            m_Fd = -1;
        }
    }
    ~RawClient()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    // The object owns the descriptor and closes it once, so a copy would close the same number
    // twice.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_Fd >= 0; }
    // MSG_NOSIGNAL makes a send to a connection the service already closed fail with an error,
    // where a SIGPIPE would end the whole test program. A partial send also counts as false.
    bool Send(const std::string& i_Bytes) { return ::send(m_Fd, i_Bytes.data(), i_Bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(i_Bytes.size()); }

    // Everything the service sends until it closes the connection or i_Wait passes.
    std::string ReadUntilClosed(std::chrono::milliseconds i_Wait)
    {
        std::string text;
        const auto until = std::chrono::steady_clock::now() + i_Wait;
        while (std::chrono::steady_clock::now() < until)
        {
            // Polling in 50 ms slices lets the loop check the deadline regularly, where a plain
            // recv could block past it on a silent connection.
            pollfd fd{m_Fd, POLLIN, 0};
            if (::poll(&fd, 1, 50) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(m_Fd, buffer, sizeof(buffer), 0);
            // Zero is an orderly close and a negative result an error such as a reset; both mark
            // the connection as closed. Running out of time leaves m_Closed false, which is how
            // tests tell the two endings apart.
            if (n <= 0)
            {
                m_Closed = true;
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }
    bool closed() const { return m_Closed; }

    // True while the service keeps the connection open with nothing to read.
    bool StillOpen() const
    {
        char byte = 0;
        // MSG_PEEK leaves the byte in place for a later ReadUntilClosed. Waiting data gives 1 and
        // a close gives 0, so both make the result false; only "nothing to read yet" is true.
        const ssize_t n = ::recv(m_Fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

private:
    int m_Fd = -1;
    bool m_Closed = false;
};

// i_ExtraHeaders is pasted in as it stands, so each header in it must end with its own CRLF.
// Content-Length counts the bytes of i_Body as sent, which for a gzip body is the compressed size.
std::string Request(const std::string& i_Operation, const std::string& i_Body, const std::string& i_ExtraHeaders = "")
{
    return "POST /Client/" + i_Operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + i_ExtraHeaders +
           "Content-Length: " + std::to_string(i_Body.size()) + "\r\n\r\n" + i_Body;
}

size_t Count(const std::string& i_Text, const std::string& i_Part)
{
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (size_t at = i_Text.find(i_Part); at != std::string::npos; at = i_Text.find(i_Part, at + 1))
        ++n;
    return n;
}

std::string Gzip(const std::string& i_Text)
{
    z_stream z{};
    // Adding 16 to the window size of 15 bits asks zlib for a gzip header and trailer in place of
    // the zlib ones.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case output size, so the single deflate call with Z_FINISH
    // below can complete without a loop. The string is then cut to the bytes really written.
    std::string out(deflateBound(&z, i_Text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(i_Text.data()));
    z.avail_in = static_cast<uInt>(i_Text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

const json kLogin = {{"CustomId", "raw"}, {"CreateAccount", true}, {"TitleId", "KESTRUNE"}};

class ServiceHardeningTest : public ServiceFixture
{
protected:
    void Configure(BackendService::Config& io_Config) override
    {
        // With client economy writes off, the currency and statistics calls are expected to be
        // refused with error 1083.
        io_Config.allowClientEconomyWrites = false;
        io_Config.http.requestTimeout = m_RequestTimeout;
        // Kept small so that five pipelined requests are enough to pass the limit.
        io_Config.http.maxRequestsPerConnection = 3;
    }
    void RegisterFunctions(CloudFunctionRegistry& io_Functions) override
    {
        io_Functions.Register("echo", [](CloudContext&, const json& i_Parameters) { return i_Parameters; });
    }

    // A derived fixture changes this in its constructor, which runs before Configure reads it. The
    // 10 s default leaves the slow clients' unfinished headers connected while the healthy client
    // is served.
    std::chrono::milliseconds m_RequestTimeout{10000};
};

class ServiceDeadlineTest : public ServiceHardeningTest
{
protected:
    ServiceDeadlineTest() { m_RequestTimeout = 300ms; }
};

// Two workers and kept-alive connections that would idle for half a minute.
class ServiceIdleTest : public ServiceHardeningTest
{
protected:
    // The base settings are applied first, then narrowed to two workers, so two idle connections
    // are enough to occupy both.
    void Configure(BackendService::Config& io_Config) override
    {
        ServiceHardeningTest::Configure(io_Config);
        io_Config.http.workers = 2;
        io_Config.http.idleTimeout = 30s;
    }
};
}

TEST_F(ServiceHardeningTest, AHealthyClientIsAnsweredWhile64SlowClientsHoldConnections)
{
    constexpr int kSlowClients = 64;
    std::vector<std::unique_ptr<RawClient>> slow;
    // The head stops inside a header value with no blank line after it, so none of these requests
    // ever becomes complete.
    const std::string head = "POST /Client/GetTime HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    for (int i = 0; i < kSlowClients; ++i)
    {
        slow.push_back(std::make_unique<RawClient>(m_Service->port()));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->Send(head));
    }

    // The healthy request runs on its own thread because this one has to keep feeding the slow
    // clients. Its timeouts turn a starved request into status -1.
    auto healthy = std::async(std::launch::async, [port = m_Service->port()] {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(8, 0);
        client.set_read_timeout(8, 0);
        auto result = client.Post("/Client/LoginWithCustomID", kLogin.dump(), "application/json");
        return result ? result->status : -1;
    });
    // The slow clients keep dribbling their never-ending header while the healthy one waits.
    for (int round = 0; round < 50 && healthy.wait_for(200ms) != std::future_status::ready; ++round)
        for (auto& client : slow)
            client->Send("x");
    ASSERT_EQ(healthy.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(healthy.get(), 200);
    size_t open = 0;
    for (auto& client : slow)
        open += client->StillOpen() ? 1 : 0;
    // All 64 must still be connected, which shows the healthy client was served beside them and
    // not by dropping them.
    EXPECT_EQ(open, static_cast<size_t>(kSlowClients));
}

TEST_F(ServiceDeadlineTest, ARequestThatArrivesTooSlowlyIsCutOff)
{
    RawClient client(m_Service->port());
    ASSERT_TRUE(client.connected());
    const std::string request = Request("LoginWithCustomID", kLogin.dump());
    // One byte every 50 ms would take far longer than the 300 ms a request may take to arrive.
    size_t sent = 0;
    // StillOpen is asked before each byte, so the loop ends as soon as the service answers or
    // closes. At 50 ms a byte, only about six bytes fit into the 300 ms, far short of the whole
    // request.
    for (; sent < request.size() && client.StillOpen(); ++sent)
    {
        client.Send(request.substr(sent, 1));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(sent, request.size());
    // Any answer sent before the cut-off has to be read first, as the close only shows up once the
    // buffer is empty.
    client.ReadUntilClosed(5s);
    EXPECT_TRUE(client.closed());
    // Other clients are still served.
    EXPECT_EQ(Call("LoginWithCustomID", kLogin)["code"], 200);
}

TEST_F(ServiceIdleTest, IdleKeptAliveConnectionsMakeWayForWaitingOnes)
{
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 2; ++i)
    {
        idle.push_back(std::make_unique<RawClient>(m_Service->port()));
        ASSERT_TRUE(idle.back()->connected());
        idle.back()->Send(Request("LoginWithCustomID", kLogin.dump()));
        std::this_thread::sleep_for(50ms); // answered, then the connection idles on its worker
    }
    httplib::Client client("127.0.0.1", m_Service->port());
    // The 10 s limit is below the 30 s idle timeout, so waiting for an idle connection to expire
    // by itself would fail the test.
    client.set_read_timeout(10, 0);
    auto result = client.Post("/Client/LoginWithCustomID", kLogin.dump(), "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    size_t closed = 0;
    for (auto& connection : idle)
    {
        // The login answer is still unread here, so StillOpen would be false even on a live
        // connection. Reading it away first lets closed() report a real close.
        connection->ReadUntilClosed(200ms);
        closed += connection->closed() ? 1 : 0;
    }
    // One freed worker is enough to serve the new client, so the second idle connection may stay.
    EXPECT_GE(closed, 1u);
}

TEST_F(ServiceHardeningTest, HostileRequestsAreRefusedAndTheServiceKeepsServing)
{
    struct Case
    {
        const char* what;
        std::string request;
        const char* status;
    };
    std::string manyHeaders;
    for (int i = 0; i < 1000; ++i)
        manyHeaders += "X-Filler-" + std::to_string(i) + ": 1\r\n";
    // The long header has 20000 characters against 16384 in 16 KiB. The last body is 4 << 20, or
    // 4194304, spaces that shrink to a small fraction of that when compressed.
    const Case cases[] = {
        {"a thousand headers", Request("LoginWithCustomID", kLogin.dump(), manyHeaders), "HTTP/1.1 400"},
        {"one header past 16 KiB", Request("LoginWithCustomID", kLogin.dump(), "X-Long: " + std::string(20000, 'a') + "\r\n"),
         "HTTP/1.1 400"},
        {"a gzip body", Request("LoginWithCustomID", Gzip(kLogin.dump()), "Content-Encoding: gzip\r\n"), "HTTP/1.1 400"},
        {"a deflate body of zeros", Request("LoginWithCustomID", Gzip(std::string(4 << 20, ' ')), "Content-Encoding: gzip\r\n"),
         "HTTP/1.1 400"},
    };
    for (const Case& c : cases)
    {
        RawClient client(m_Service->port());
        ASSERT_TRUE(client.connected());
        client.Send(c.request);
        const std::string answer = client.ReadUntilClosed(5s);
        // rfind with position 0 can only match at the start, so this is a prefix test on the
        // status line.
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 200);
        // The error object names the same status the line gives.
        const size_t body = answer.find("\r\n\r\n");
        ASSERT_NE(body, std::string::npos) << c.what;
        // Adding 9 skips "HTTP/1.1 ", leaving "400" for stoi.
        EXPECT_EQ(json::parse(answer.substr(body + 4), nullptr, false).value("code", 0), std::stoi(c.status + 9)) << c.what;
        EXPECT_TRUE(client.closed()) << c.what;
        // A call without a ticket is answered with 401, which proves the service still handles
        // requests after each case.
        EXPECT_EQ(Call("GetTime", json::object())["code"], 401) << c.what;
    }
}

TEST_F(ServiceHardeningTest, AKeptAliveConnectionServesABoundedNumberOfRequests)
{
    RawClient client(m_Service->port());
    ASSERT_TRUE(client.connected());
    std::string pipelined;
    for (int i = 0; i < 5; ++i)
        pipelined += Request("LoginWithCustomID", kLogin.dump());
    client.Send(pipelined);
    const std::string answers = client.ReadUntilClosed(5s);
    EXPECT_TRUE(client.closed());
    // Five requests arrive in one piece, three are answered and the connection closes with the
    // other two unanswered.
    EXPECT_EQ(Count(answers, "HTTP/1.1 200"), 3u);
}

TEST_F(ServiceHardeningTest, DeeplyNestedBodiesAreMalformed)
{
    const Session s = Login("deep");
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The body is put together as text, so the 100000 levels reach the service's parser without a
    // json object of that depth being built here.
    const json answer = CallRaw("ExecuteCloudScript", R"({"FunctionName":"echo","FunctionParameter":)" + deep + "}", s.ticket);
    EXPECT_EQ(answer["errorCode"], 1004);
    // Nesting inside texts is only text.
    const std::string text = R"({"FunctionName":"echo","FunctionParameter":{"a":")" + std::string(1000, '[') + R"("}})";
    EXPECT_EQ(CallRaw("ExecuteCloudScript", text, s.ticket)["code"], 200);
}

TEST_F(ServiceHardeningTest, ClientsReadOnlyTheirOwnPrivateData)
{
    const Session a = Login("a");
    const Session b = Login("b");
    Ok("UpdateUserData", {{"Data", {{"secret", "a's"}}}}, a.ticket);
    EXPECT_EQ(Ok("GetUserData", {{"PlayFabId", a.playFabId}}, a.ticket)["Data"]["secret"]["Value"], "a's");
    // Another player's private data comes back as an empty object, not an error, and naming the
    // key outright does not reveal it either.
    EXPECT_EQ(Ok("GetUserData", {{"PlayFabId", a.playFabId}}, b.ticket)["Data"], json::object());
    EXPECT_EQ(Ok("GetUserData", {{"PlayFabId", a.playFabId}, {"Keys", {"secret"}}}, b.ticket)["Data"], json::object());
}

TEST_F(ServiceHardeningTest, ClientsCannotChangeTheirCurrenciesOrStatisticsDirectly)
{
    const Session s = Login("greedy");
    const json before = Ok("GetUserInventory", json::object(), s.ticket)["VirtualCurrency"];
    // The amount lies 647 below the largest signed 32-bit value, so it is refused although it
    // still fits the type.
    EXPECT_EQ(ErrorOf("AddUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 2147483000}}, s.ticket), 1083);
    EXPECT_EQ(ErrorOf("SubtractUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 1}}, s.ticket), 1083);
    EXPECT_EQ(ErrorOf("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "xpPoint"}, {"Value", 999999}}}}}, s.ticket), 1083);
    // An error code alone would not prove that nothing was written, so the balances are compared
    // with those read before the attempts.
    EXPECT_EQ(Ok("GetUserInventory", json::object(), s.ticket)["VirtualCurrency"], before);
    EXPECT_EQ(Ok("GetPlayerStatistics", json::object(), s.ticket)["Statistics"], json::array());
}

TEST(ServiceLifecycle, StopRightAfterStartReturns)
{
    const auto dir = std::filesystem::temp_directory_path() / ("ks_service_stop_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    BackendService::Config config;
    config.databasePath = (dir / "service.db").string();
    // The promise is shared and the config copied because the detached thread may outlive this
    // function's locals if Stop hangs.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([config, done] {
        // Twenty rounds on the same database give a race between starting and stopping several
        // chances to show.
        for (int i = 0; i < 20; ++i)
        {
            BackendService service(config);
            if (!service.Start())
                break;
            service.Stop();
        }
        done->set_value();
    }).detach();
    if (finished.wait_for(60s) != std::future_status::ready)
    {
        ADD_FAILURE() << "Stop did not return";
        // A stuck thread cannot be joined, so the process ends at once without running destructors
        // that it might still depend on.
        std::_Exit(1);
    }
    struct stat info{};
    ASSERT_EQ(::stat(config.databasePath.c_str(), &info), 0);
    // Only the owner may read or write the database file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::remove_all(dir);
}
