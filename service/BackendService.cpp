/*
 * Runs the back-end over HTTP. Start loads the content, prepares the database and API, registers
 * the routes, binds the port and then serves on a thread of its own; Stop ends that thread before
 * it destroys what the thread uses. Everything is built in a local Impl that becomes the member
 * only once the port is bound, so a failed Start leaves the service not running. Client operations
 * go through ServiceApi, while configuration and bundle requests read files under the data
 * directory.
 */
#include "service/BackendService.h"

#include "base/Json.h"
#include "service/Database.h"
#include "service/ServiceApi.h"
#include "service/ServiceContent.h"
#include "service/ServiceError.h"
#include "service/WalCheckpointer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include "BuildConfig.h"

// Members are destroyed in reverse order: the server first, then the API its handlers point to,
// then the checkpointer, and last the database and content that the API was built on. Keep that
// order when adding a member.
struct BackendService::Impl
{
    explicit Impl(const ServiceHttpServer::Limits& i_Limits) : server(i_Limits) {}

    ServiceContent content;
    std::optional<Database> db;
    std::optional<WalCheckpointer> checkpointer; // after the database: goes before it
    std::optional<ServiceApi> api;
    ServiceHttpServer server;
    std::atomic<bool> listenEnded{false};
};

std::string BackendService::DefaultDataDir() { return KS_DATA_DIR; }

BackendService::BackendService(Config i_Config) : m_Config(std::move(i_Config)) { RegisterGameCloudFunctions(m_Functions); }

// Destroying a std::thread that is still joinable ends the process, so the serving thread must be
// joined first.
BackendService::~BackendService() { Stop(); }

std::string BackendService::address() const { return "http://" + m_Config.host + ":" + std::to_string(m_Port); }

bool BackendService::Start(std::string* o_Error)
{
    if (m_Running)
        return true;
    ServiceHttpServer::Limits limits = m_Config.http;
    // The API's own body limit replaces whatever the configuration holds.
    limits.maxBodyBytes = ServiceApi::kMaxBodyBytes;
    auto impl = std::make_unique<Impl>(limits);
    try
    {
        impl->content = ServiceContent::Load(m_Config.dataDir);
        impl->db.emplace(m_Config.databasePath);
        impl->api.emplace(*impl->db, impl->content, m_Functions, m_Config.facebookSecret, m_Config.appleSecret);
        impl->api->SetClientEconomyWrites(m_Config.allowClientEconomyWrites);
        impl->api->store().CreateSchema();
        impl->api->store().SeedTitleData();
        // The start hooks share one transaction, committed only after the last has run; a throw
        // from any of them skips the commit and makes Start fail. They come after the schema and
        // the seed, so they can rely on both.
        Database::Transaction tx(*impl->db);
        for (const auto& [name, hook] : m_Functions.startHooks())
            hook(impl->api->store(), impl->content, m_Config.dataDir);
        tx.Commit();
        // Readers and the checkpointer are given the path, so they are set up only for a database
        // kept in a file, and only after the hooks' work is committed.
        if (Database::IsFile(m_Config.databasePath))
        {
            impl->api->EnableReaders(m_Config.databasePath);
            impl->checkpointer.emplace(*impl->db, m_Config.databasePath);
        }
    }
    catch (const std::exception& e)
    {
        // The Impl is still local here, so returning destroys whatever was built before the throw.
        if (o_Error)
            *o_Error = e.what();
        return false;
    }

    ServiceHttpServer& server = impl->server;
    // The handlers keep this bare pointer. It stays valid when the unique_ptr is moved into
    // m_Impl, because the Impl itself does not move on the heap.
    ServiceApi* api = &*impl->api;
    // Answers go out in more than one write; Nagle would hold the second for a delayed ACK.
    server.set_tcp_nodelay(true);
    server.Post(R"(/Client/([A-Za-z0-9_]{1,64}))", [api](const httplib::Request& i_Request, httplib::Response& o_Response) {
        // The captured name has 1 to 64 letters, digits or underscores. A request without the
        // X-Authorization header passes an empty string.
        ServiceAnswer answer = api->Handle(i_Request.matches[1], i_Request.body, i_Request.get_header_value("X-Authorization"));
        o_Response.status = answer.httpStatus;
        o_Response.set_content(std::move(answer.body), "application/json");
    });
    // The publisher's remote configuration for the launch, one text file per store; the
    // store's name is a short lower-case word, so no request reaches another file.
    server.Get(R"(/file/Quorvel-Kestrune/Live/RemoteConfig/cfg_([a-z]{1,16})\.txt)",
               [dataDir = m_Config.dataDir](const httplib::Request& i_Request, httplib::Response& o_Response) {
                   // The file is opened anew for each request, so an edited configuration is
                   // served without a restart.
                   std::ifstream in(std::filesystem::path(dataDir) / "Service" / "RemoteConfig" / ("cfg_" + std::string(i_Request.matches[1]) + ".txt"), std::ios::binary);
                   if (!in)
                   {
                       o_Response.status = 404;
                       o_Response.set_content("not found", "text/plain");
                       return;
                   }
                   std::ostringstream text;
                   text << in.rdbuf();
                   o_Response.set_content(text.str(), "text/plain; charset=utf-8");
               });
    // The game's asset bundles, one folder per platform; a bundle name is a plain file name, so
    // no request reaches outside the folder.
    server.Get(R"(/Bundles/(Android|iOS|OSX|Windows|WebGL)/([A-Za-z0-9_][A-Za-z0-9._-]{0,127}))",
               [dataDir = m_Config.dataDir](const httplib::Request& i_Request, httplib::Response& o_Response) {
                   // The name pattern has no slash and does not let a name begin with a dot, so
                   // ".." cannot match. The whole bundle is read into memory before it is sent.
                   std::ifstream in(std::filesystem::path(dataDir) / "Bundles" / std::string(i_Request.matches[1]) / std::string(i_Request.matches[2]),
                                    std::ios::binary);
                   if (!in)
                   {
                       o_Response.status = 404;
                       o_Response.set_content("not found", "text/plain");
                       return;
                   }
                   std::ostringstream bytes;
                   bytes << in.rdbuf();
                   o_Response.set_content(bytes.str(), "application/octet-stream");
               });
    // Answers httplib gives by itself (unknown paths, bodies past the limit) get the error object too.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& o_Response) {
        // A handler that wrote its own body, such as the "not found" texts above, keeps it.
        if (!o_Response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        ServiceErrorCode code = ServiceErrorCode::InvalidRequest;
        if (o_Response.status == 404 || o_Response.status == 405)
            code = ServiceErrorCode::UnknownOperation;
        else if (o_Response.status == 413)
            code = ServiceErrorCode::RequestTooLarge;
        const nlohmann::json answer = Wire::Failure(code, code == ServiceErrorCode::UnknownOperation ? "no such operation" : "the request was refused");
        // The status is taken from the error code and replaces the one httplib set.
        o_Response.status = ServiceErrorHttpStatus(code);
        o_Response.set_content(Json::Dump(answer), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));

    // Port 0 lets the system choose a free port, and the call returns its number. A fixed port
    // that cannot be bound becomes -1, so both kinds of failure meet the check below.
    const int port = m_Config.port == 0 ? server.bind_to_any_port(m_Config.host) : (server.bind_to_port(m_Config.host, m_Config.port) ? m_Config.port : -1);
    if (port <= 0)
    {
        if (o_Error)
            *o_Error = "cannot listen on " + m_Config.host + ":" + std::to_string(m_Config.port);
        return false;
    }
    server.WidenBacklog();
    m_Port = port;
    m_Impl = std::move(impl);
    m_Running = true;
    m_Thread = std::thread([impl = m_Impl.get()] {
        impl->server.listen_after_bind();
        // Tells Stop that listening has returned, for instance on an error; otherwise its loop
        // would wait for a server that is no longer going to run.
        impl->listenEnded = true;
    });
    return true;
}

void BackendService::Stop()
{
    if (!m_Impl)
        return;
    // stop() only takes effect once the serving thread has begun listening; called earlier it
    // would do nothing and the thread would then serve for ever.
    while (!m_Impl->listenEnded)
    {
        if (m_Impl->server.is_running())
        {
            m_Impl->server.stop();
            break;
        }
        std::this_thread::yield();
    }
    // The join must come before the reset, since the thread uses the Impl until its last
    // statement.
    if (m_Thread.joinable())
        m_Thread.join();
    m_Impl.reset();
    m_Running = false;
    m_Port = 0;
}

// False means that the service is not running or the account does not exist. The API's mutex is
// held across the check and the write, so no other holder of it can act between them.
bool BackendService::SetAccountBanned(const std::string& i_PlayFabId, bool i_Banned)
{
    if (!m_Impl)
        return false;
    std::lock_guard lock(m_Impl->api->mutex());
    PlayerStore& store = m_Impl->api->store();
    if (!store.AccountExists(i_PlayFabId))
        return false;
    store.SetBanned(i_PlayFabId, i_Banned);
    return true;
}
