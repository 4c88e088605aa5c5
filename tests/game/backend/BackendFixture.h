/*
 * Runs back-end tests over real HTTP on the loopback address. The fixture starts a service in
 * SetUp, points the static client at it and steps an engine until callbacks have filled an
 * Outcome; a recording server can stand in as the endpoint when a test needs to see raw requests
 * or choose the reply. Client state is static and outlives a test, so credentials are cleared at
 * both ends of each one.
 */
#pragma once
#include "engine/core/Engine.h"
#include "game/backend/PlayFabManager.h"
#include "platform/backend/BackendClient.h"
#include "service/BackendService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

// Steps frames until the condition holds; real network I/O needs a little wall time per frame.
inline bool WaitFrames(Engine& i_Engine, const std::function<bool()>& i_Done, int i_MaxFrames = 3000)
{
    // A failed check sleeps 1 ms, so the default 3000 frames leave the network about three seconds
    // of wall time, while game time moves 1/60 s a frame.
    return i_Engine.StepUntil(
        [&] {
            if (i_Done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        i_MaxFrames, 1.0f / 60.0f);
}

// One request's outcome, counting callbacks.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    nlohmann::json result;
    std::optional<BackendError> error;
    bool errorWasAbsent = false;

    // The callbacks capture this object, so it has to stay in place until the request has
    // answered.
    PlayFabResultCallback OnSuccess()
    {
        return [this](const nlohmann::json& i_Result) {
            ++successes;
            result = i_Result;
        };
    }
    PlayFabErrorCallback OnFail()
    {
        return [this](const BackendError* i_Error) {
            ++failures;
            // The error is copied because the test reads it after the callback has returned; a
            // null one is noted apart from a real error.
            if (i_Error)
                error = *i_Error;
            else
                errorWasAbsent = true;
        };
    }
    bool done() const { return successes + failures > 0; }
    // Zero means either no failure or a failure without an error object; errorWasAbsent tells them
    // apart.
    int code() const { return error ? error->code : 0; }
};

// An engine, a service in this process on a free port, and the client pointed at it.
class BackendFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id separates test programs running side by side, the counter separates tests
        // within one program.
        m_Dir = std::filesystem::temp_directory_path() / ("ks_backend_" + std::to_string(::getpid()) + "_" + std::to_string(s_Counter++));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        BackendService::Config config;
        config.databasePath = (m_Dir / "service.db").string();
        config.facebookSecret = "facade-secret";
        m_Service = std::make_unique<BackendService>(config);
        m_Service->cloudFunctions().Register("echo", [](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
            return nlohmann::json{{"caller", i_Context.playFabId}, {"parameters", i_Parameters}};
        });
        m_Service->cloudFunctions().Register("fail", [](CloudContext&, const nlohmann::json&) -> nlohmann::json {
            throw std::runtime_error("broken");
        });
        std::string error;
        // A failed start leaves SetUp here, so the client is never pointed at a dead service;
        // TearDown still runs.
        ASSERT_TRUE(m_Service->Start(&error)) << error;
        BackendClient::SetServiceAddress(m_Service->address());
        BackendClient::SetTimeoutSeconds(BackendClient::kDefaultTimeoutSeconds);
        BackendClient::ForgetAllCredentials();
        PlayFabManager::InitializeMain(true);
    }

    void TearDown() override
    {
        // Transfers stop while the service is still there, and the service goes before the
        // directory that holds its database.
        BackendClient::StopAllTransfers();
        BackendClient::ForgetAllCredentials();
        m_Service.reset();
        std::filesystem::remove_all(m_Dir);
    }

    // Waits for the outcome and checks that exactly one callback ran.
    bool Wait(Outcome& io_Outcome)
    {
        const bool arrived = WaitFrames(m_Engine, [&] { return io_Outcome.done(); });
        // Two more frames give a second, unwanted callback time to show up in the count.
        m_Engine.RunFrames(2, 1.0f / 60.0f);
        EXPECT_EQ(io_Outcome.successes + io_Outcome.failures, 1);
        return arrived;
    }

    std::string LoginGuest(const std::string& i_CustomId)
    {
        Outcome login;
        PlayFabManager::LoginWithCustomIdMain(i_CustomId, true, login.OnSuccess(), login.OnFail());
        EXPECT_TRUE(Wait(login));
        EXPECT_EQ(login.successes, 1) << (login.error ? login.error->message : "");
        return PlayFabManager::currentUserPlayFabIdMain();
    }

    Engine m_Engine;
    std::filesystem::path m_Dir;
    std::unique_ptr<BackendService> m_Service;
    static inline int s_Counter = 0;
};

// A loopback server that records each request and answers what the test set up.
class RecordingServer
{
public:
    struct Request
    {
        std::string operation;
        nlohmann::json body;
        std::string ticket;
    };

    RecordingServer()
    {
        m_Server.Post(R"(/Client/(\w+))", [this](const httplib::Request& i_Request, httplib::Response& o_Response) {
            std::lock_guard lock(m_Mutex);
            // Parsing without exceptions turns a malformed body into a discarded value instead of
            // throwing on the server's thread.
            m_Requests.push_back({i_Request.matches[1], nlohmann::json::parse(i_Request.body, nullptr, false), i_Request.get_header_value("X-Authorization")});
            o_Response.set_content(m_Answer, "application/json");
        });
        m_Server.set_keep_alive_timeout(1);
        // Binding before the thread starts means the port is known as soon as the constructor
        // returns.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    }
    ~RecordingServer()
    {
        // Stopping makes the listen call return, which lets the join finish; destroying a joinable
        // thread would end the program.
        m_Server.stop();
        m_Thread.join();
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    void SetAnswer(std::string i_Body)
    {
        std::lock_guard lock(m_Mutex);
        m_Answer = std::move(i_Body);
    }
    // Returns a copy taken under the lock, so a test can walk it while the server thread records
    // more.
    std::vector<Request> requests()
    {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::vector<Request> m_Requests;
    std::string m_Answer = R"({"code":200,"status":"OK","data":{}})";
};
