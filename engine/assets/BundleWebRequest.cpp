/*
 * Takes one bundle from its address to a loaded AssetBundle, and lets the caller poll the outcome.
 * Cached and downloaded bytes both pass through Finish, which checks the CRC and then loads. A
 * cache hit completes inside SendWebRequest, so isDone can be true as soon as it returns;
 * otherwise the WebClient callback fills in the State. The time-out is read when sending, so it
 * has to be set before.
 */
#include "engine/assets/BundleWebRequest.h"

#include "engine/assets/BundleCache.h"

std::unique_ptr<BundleWebRequest> BundleWebRequest::GetAssetBundle(std::string i_Url)
{
    // The constructor is private, out of reach for make_unique, hence the plain new.
    std::unique_ptr<BundleWebRequest> request(new BundleWebRequest());
    request->m_Url = std::move(i_Url);
    return request;
}

std::unique_ptr<BundleWebRequest> BundleWebRequest::GetAssetBundle(std::string i_Url, std::string i_Hash, uint32_t i_Crc)
{
    std::unique_ptr<BundleWebRequest> request = GetAssetBundle(std::move(i_Url));
    request->m_Hash = std::move(i_Hash);
    request->m_Crc = i_Crc;
    request->m_Cached = true;
    return request;
}

BundleWebRequest::~BundleWebRequest() { Dispose(); }

void BundleWebRequest::Finish(State& o_State, const std::string& i_Bytes, uint32_t i_Crc)
{
    // A CRC of 0 skips the check. Otherwise it runs before loading, so damaged bytes are not
    // parsed.
    if (i_Crc != 0 && BundleCrc32(i_Bytes) != i_Crc)
    {
        o_State.result = WebRequestResult::DataProcessingError;
        o_State.error = "CRC mismatch";
        return;
    }
    std::string error;
    o_State.bundle = AssetBundle::LoadFromMemory(i_Bytes, &error);
    o_State.result = o_State.bundle ? WebRequestResult::Success : WebRequestResult::DataProcessingError;
    o_State.error = error;
}

void BundleWebRequest::SendWebRequest()
{
    if (m_Sent)
        return;
    m_Sent = true;
    // The name under which a download is cached is the address's last part.
    const std::string name = m_Url.substr(m_Url.find_last_of('/') + 1);
    // An address ending in "ui.bundle?v=2" gives a name that IsSafeKey refuses: Load misses and
    // Store declines, but the download still works.
    if (m_Cached)
    {
        if (std::optional<std::string> bytes = BundleCache::Load(name, m_Hash))
        {
            Finish(*m_State, *bytes, m_Crc);
            if (m_State->result == WebRequestResult::Success)
            {
                m_State->fromCache = true;
                return;
            }
            // The State is renewed along with the removal, since the failed result would keep
            // isDone true during the download.
            BundleCache::Remove(name, m_Hash);
            *m_State = State{};
        }
    }
    WebRequest request;
    request.url = m_Url;
    request.timeoutSeconds = m_Timeout;
    request.maxResponseBytes = AssetBundle::kMaxArchiveBytes;
    // The callback holds the State weakly and copies all else, so it touches nothing of a request
    // destroyed meanwhile.
    std::weak_ptr<State> state = m_State;
    const bool store = m_Cached;
    const std::string hash = m_Hash;
    const uint32_t crc = m_Crc;
    m_WebRequest = WebClient::Send(std::move(request), [state, store, name, hash, crc](const WebResponse& i_Response) {
        std::shared_ptr<State> s = state.lock();
        if (!s)
            return;
        if (!i_Response.error.empty())
        {
            s->result = WebRequestResult::ConnectionError;
            s->error = i_Response.error;
            return;
        }
        if (!i_Response.ok())
        {
            s->result = WebRequestResult::ProtocolError;
            s->error = "HTTP/1.1 " + std::to_string(i_Response.status);
            return;
        }
        Finish(*s, i_Response.body, crc);
        // Storing waits for success, so bytes that failed to load are not cached. A failed Store
        // leaves the result a Success.
        if (s->result == WebRequestResult::Success && store)
            BundleCache::Store(name, hash, i_Response.body);
    });
}

void BundleWebRequest::Dispose()
{
    if (m_WebRequest != 0)
    {
        WebClient::Cancel(m_WebRequest);
        m_WebRequest = 0;
    }
}
