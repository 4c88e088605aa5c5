/*
 * An HTTP server on its own thread answers the calls of an upload in the order a client makes
 * them: authorise, ask for an upload address, post the bytes. Each of the first two replies hands
 * out the token that the next call must present, and a request with another token gets 401.
 * Accepted bytes go into a map under their decoded name, which a test reads back along with the
 * count of upload requests. Handlers run on the server's threads while the test runs on its own,
 * so the counters are atomic and the map is guarded by a mutex.
 */
#pragma once
// A small stand-in of the object store's native API, version 2, on loopback: account
// authorisation with the key id and application key, an upload address per bucket, and
// uploads that must carry the right upload token and the SHA-1 of their bytes.
#include "base/Base64.h"
#include "base/Digest.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class FakeObjectStore
{
public:
    static constexpr const char* s_AccountToken = "account-token-4_0022";
    static constexpr const char* s_UploadToken = "upload-token-2_0071";

    FakeObjectStore(std::string i_KeyId, std::string i_ApplicationKey, std::string i_BucketId)
        : m_KeyId(std::move(i_KeyId)), m_ApplicationKey(std::move(i_ApplicationKey)), m_BucketId(std::move(i_BucketId))
    {
        // The handlers build their replies when a request arrives, so Url() inside them sees the
        // port that is bound further down, although the routes are registered first.
        m_Server.Get("/b2api/v2/b2_authorize_account", [this](const httplib::Request& i_Request, httplib::Response& o_Response) {
            // Basic authentication joins both parts with a colon before encoding: id "a" and key
            // "b" become the Base64 of "a:b".
            const std::string expected = "Basic " + Base64::Encode(m_KeyId + ":" + m_ApplicationKey);
            if (i_Request.get_header_value("Authorization") != expected)
                return Error(o_Response, 401, "bad_auth_token");
            o_Response.set_content(nlohmann::json{{"accountId", m_KeyId}, {"apiUrl", Url("")}, {"downloadUrl", Url("/download")},
                                       {"authorizationToken", s_AccountToken}, {"absoluteMinimumPartSize", 5000000}}
                                       .dump(),
                "application/json");
        });
        m_Server.Post("/b2api/v2/b2_get_upload_url", [this](const httplib::Request& i_Request, httplib::Response& o_Response) {
            if (i_Request.get_header_value("Authorization") != s_AccountToken)
                return Error(o_Response, 401, "bad_auth_token");
            // With exceptions switched off, a malformed body parses to a discarded value, which is
            // no object and so ends in the 400 below.
            const nlohmann::json body = nlohmann::json::parse(i_Request.body, nullptr, false);
            if (!body.is_object() || body.value("bucketId", "") != m_BucketId)
                return Error(o_Response, 400, "bad_bucket_id");
            o_Response.set_content(nlohmann::json{{"bucketId", m_BucketId}, {"uploadUrl", Url("/upload/" + m_BucketId)},
                                       {"authorizationToken", s_UploadToken}}
                                       .dump(),
                "application/json");
        });
        m_Server.Post("/upload/" + m_BucketId, [this](const httplib::Request& i_Request, httplib::Response& o_Response) {
            // Counted before any check, so refused attempts count too: one 503 and two good
            // uploads read 3.
            ++m_UploadRequests;
            if (m_FailuresLeft > 0)
            {
                --m_FailuresLeft;
                return Error(o_Response, 503, "service_unavailable");
            }
            if (i_Request.get_header_value("Authorization") != s_UploadToken)
                return Error(o_Response, 401, "bad_auth_token");
            const std::string sha1 = Digest::Sha1Hex(i_Request.body);
            if (i_Request.get_header_value("X-Bz-Content-Sha1") != sha1)
                return Error(o_Response, 400, "checksum mismatch");
            // The name arrives percent-encoded: "SEED%201" is stored as "SEED 1". The false leaves
            // a plus sign as it is.
            const std::string name = httplib::detail::decode_url(i_Request.get_header_value("X-Bz-File-Name"), false);
            {
                std::lock_guard lock(m_Mutex);
                // A second upload under the same name replaces the first.
                m_Files[name] = i_Request.body;
            }
            o_Response.set_content(nlohmann::json{{"fileName", name}, {"contentSha1", sha1}, {"contentLength", i_Request.body.size()},
                                       {"contentType", i_Request.get_header_value("Content-Type")}}
                                       .dump(),
                "application/json");
        });
        m_Server.set_keep_alive_max_count(1);
        // Binding on the constructing thread makes m_Port known before the server thread starts,
        // so Url() holds the real port once the constructor returns.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    }
    ~FakeObjectStore()
    {
        m_Server.stop();
        // The thread uses m_Server and the members its handlers read, so it has to end before they
        // are destroyed.
        m_Thread.join();
    }

    std::string Url(const std::string& i_Path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + i_Path; }
    // The next i_Count uploads are answered 503, as a busy storage pod does.
    void FailNextUploads(int i_Count) { m_FailuresLeft = i_Count; }
    int uploadRequests() const { return m_UploadRequests; }
    std::map<std::string, std::string> files()
    {
        // The caller gets a copy made under the lock, so later uploads do not change it.
        std::lock_guard lock(m_Mutex);
        return m_Files;
    }

private:
    static void Error(httplib::Response& o_Response, int i_Status, const std::string& i_Code)
    {
        o_Response.status = i_Status;
        o_Response.set_content(nlohmann::json{{"status", i_Status}, {"code", i_Code}, {"message", i_Code}}.dump(), "application/json");
    }

    std::string m_KeyId;
    std::string m_ApplicationKey;
    std::string m_BucketId;
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::atomic<int> m_FailuresLeft{0};
    std::atomic<int> m_UploadRequests{0};
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Files;
};
