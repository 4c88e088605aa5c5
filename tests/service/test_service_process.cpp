// The service executable killed without warning keeps every write it acknowledged.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;

namespace
{
// The defaults stand for a process that never started: Kill ignores pid -1, and the test asserts
// that the port is above 0.
struct ServiceProcess
{
    pid_t pid = -1;
    int port = 0;
};

// Starts kestrune-service on a free port and reads the port from its first line.
ServiceProcess Launch(const std::string& i_DbPath)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The child's standard output becomes the pipe, after which both original descriptors are
        // surplus.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string binary = std::string(KS_BIN_DIR) + "/kestrune-service";
        // Port 0 lets the system choose a free port. Economy writes are allowed because the test
        // adds currency as a client.
        execl(binary.c_str(), binary.c_str(), "--port", "0", "--db", i_DbPath.c_str(), "--allow-client-economy-writes",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // While the parent held this end open, read would never report end of file, and a child that
    // died early would hang the test.
    close(out[1]);
    std::string line;
    char c;
    while (line.size() < 200 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    // The port follows the last colon, so "host:8123" gives 8123. A line without a colon gives 0.
    const size_t colon = line.rfind(':');
    ServiceProcess process{pid, colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1)};
    return process;
}

void Kill(ServiceProcess& io_Process)
{
    if (io_Process.pid > 0)
    {
        // SIGKILL cannot be caught, so the service gets no chance to flush or shut down. Waiting
        // for it ensures the old process is gone before another opens the same database.
        kill(io_Process.pid, SIGKILL);
        waitpid(io_Process.pid, nullptr, 0);
        io_Process.pid = -1;
    }
}

json Post(httplib::Client& i_Client, const std::string& i_Operation, const json& i_Body, const std::string& i_Ticket = "")
{
    httplib::Headers headers;
    if (!i_Ticket.empty())
        headers.emplace("X-Authorization", i_Ticket);
    auto result = i_Client.Post(("/Client/" + i_Operation).c_str(), headers, i_Body.dump(), "application/json");
    // No answer at all gives a null json, and an unparsable body a discarded value, without an
    // exception from the parser.
    return result ? json::parse(result->body, nullptr, false) : json();
}
}

TEST(ServiceProcess, EveryAcknowledgedWriteSurvivesAKill)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ks_kill_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "service.db").string();

    ServiceProcess first = Launch(db);
    ASSERT_GT(first.port, 0);
    std::string ticket;
    int acknowledged = 0;
    {
        httplib::Client client("127.0.0.1", first.port);
        const json login = Post(client, "LoginWithCustomID", {{"CustomId", "survivor"}, {"CreateAccount", true}, {"TitleId", "KESTRUNE"}});
        ASSERT_EQ(login.value("code", 0), 200) << login.dump();
        ticket = login["data"]["SessionTicket"];
        for (int i = 0; i < 40; ++i)
        {
            const json stored = Post(client, "UpdateUserData", {{"Data", {{"key" + std::to_string(i), std::to_string(i * i)}}}}, ticket);
            if (stored.value("code", 0) == 200)
                ++acknowledged;
            Post(client, "AddUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 1}}, ticket);
        }
    }
    Kill(first);
    // All 40 writes must have been acknowledged, or the checks after the restart would expect data
    // that was never promised.
    ASSERT_EQ(acknowledged, 40);

    ServiceProcess second = Launch(db);
    ASSERT_GT(second.port, 0);
    {
        httplib::Client client("127.0.0.1", second.port);
        // The ticket was issued by the killed process, so the session has to survive as well.
        const json data = Post(client, "GetUserData", json::object(), ticket);
        ASSERT_EQ(data.value("code", 0), 200) << data.dump();
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(data["data"]["Data"]["key" + std::to_string(i)]["Value"], std::to_string(i * i)) << i;
        // One version step for each of the 40 UpdateUserData calls.
        EXPECT_EQ(data["data"]["DataVersion"], 40);
        // The 40 additions of 1 come on top of a balance of 500.
        EXPECT_EQ(Post(client, "GetUserInventory", json::object(), ticket)["data"]["VirtualCurrency"]["01"], 540);
    }
    Kill(second);
    std::filesystem::remove_all(dir);
}
