#pragma once
#include "engine/assets/AssetBundle.h"
#include "engine/web/WebClient.h"

#include <cstdint>
#include <memory>
#include <string>

enum class WebRequestResult
{
    InProgress,
    Success,
    ConnectionError,
    ProtocolError,
    DataProcessingError,
};

// Downloads one bundle over HTTP, either uncached or through the versioned BundleCache.
// A cached request with a hash already in the cache reads the bundle from disk instead;
// a download is stored in the cache under its hash. A non-zero CRC must match the archive's
// CRC-32, whether downloaded or read from the cache (a cached copy that fails is dropped and
// downloaded again). The outcome arrives on the main thread during a later frame.
class BundleWebRequest
{
public:
    static std::unique_ptr<BundleWebRequest> GetAssetBundle(std::string i_Url);
    static std::unique_ptr<BundleWebRequest> GetAssetBundle(std::string i_Url, std::string i_Hash, uint32_t i_Crc);
    ~BundleWebRequest();
    BundleWebRequest(const BundleWebRequest&) = delete;
    BundleWebRequest& operator=(const BundleWebRequest&) = delete;

    const std::string& url() const { return m_Url; }
    // Seconds; 0 means no time-out.
    int timeout() const { return m_Timeout; }
    void SetTimeout(int i_Seconds) { m_Timeout = i_Seconds < 0 ? 0 : i_Seconds; }

    void SendWebRequest();
    bool isDone() const { return m_State->result != WebRequestResult::InProgress; }
    // 0 until the answer arrives, then 1 (the transfer layer reports no partial progress).
    float downloadProgress() const { return isDone() ? 1.0f : 0.0f; }
    WebRequestResult result() const { return m_State->result; }
    const std::string& error() const { return m_State->error; }
    std::shared_ptr<AssetBundle> assetBundle() const { return m_State->bundle; }
    // True when the bundle came from the cache without a download.
    bool fromCache() const { return m_State->fromCache; }
    // Stops the transfer; no outcome arrives afterwards.
    void Dispose();

private:
    BundleWebRequest() = default;
    struct State
    {
        WebRequestResult result = WebRequestResult::InProgress;
        std::string error;
        std::shared_ptr<AssetBundle> bundle;
        bool fromCache = false;
    };
    static void Finish(State& o_State, const std::string& i_Bytes, uint32_t i_Crc);

    std::string m_Url;
    std::string m_Hash;
    uint32_t m_Crc = 0;
    bool m_Cached = false;
    int m_Timeout = 0;
    bool m_Sent = false;
    WebRequestId m_WebRequest = 0;
    std::shared_ptr<State> m_State = std::make_shared<State>();
};
