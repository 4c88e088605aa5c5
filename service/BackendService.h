#pragma once
#include "service/CloudFunctions.h"
#include "service/ServiceHttpServer.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

// The local back-end service: the web API over HTTP on a loopback address, backed by one
// SQLite database. The game starts it inside its own process; kestrune-service runs it alone.
//
// Wire format: POST /Client/<Operation> with a JSON object body; the session ticket of a
// login goes in the X-Authorization header of every other call. Answers are
// {"code":200,"status":"OK","data":{...}} or, with the HTTP status as code,
// {"code":..,"status":..,"error":<name>,"errorCode":<number>,"errorMessage":..,"errorDetails":{..}}.
class BackendService
{
public:
    // The data folder of the checkout the service was built from.
    static std::string DefaultDataDir();

    struct Config
    {
        std::string host = "127.0.0.1";
        int port = 0;                  // 0 picks a free port
        std::string databasePath;      // created when missing
        std::string dataDir = DefaultDataDir();
        std::string facebookSecret;    // shared with the Facebook stand-in; empty accepts no token
        std::string appleSecret;       // shared with the Sign in with Apple stand-in; empty accepts no token
        // Lets clients change their own currencies and statistics directly. Only for tests:
        // the game changes them through its cloud functions on the service's side.
        bool allowClientEconomyWrites = false;
        ServiceHttpServer::Limits http;
    };

    explicit BackendService(Config i_Config);
    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    // Starts with the game's cloud functions; add more before Start.
    CloudFunctionRegistry& cloudFunctions() { return m_Functions; }

    // Opens the database, seeds title data, binds the port and serves on a thread of its
    // own. False (with the reason in o_Error) when any of it fails.
    bool Start(std::string* o_Error = nullptr);
    // Stops serving and closes the database; answers in progress finish first.
    void Stop();
    bool running() const { return m_Running; }
    // The bound port, 0 before Start.
    int port() const { return m_Port; }
    // "http://127.0.0.1:<port>", the client's service address.
    std::string address() const;

    // Bars an account from logging in (AccountBanned); false for an unknown account.
    bool SetAccountBanned(const std::string& i_PlayFabId, bool i_Banned);

private:
    struct Impl;
    Config m_Config;
    CloudFunctionRegistry m_Functions;
    std::unique_ptr<Impl> m_Impl;
    std::thread m_Thread;
    std::atomic<bool> m_Running{false};
    int m_Port = 0;
};
