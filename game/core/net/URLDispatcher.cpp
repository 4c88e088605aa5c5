/*
 * Answers requests for pictures and sound clips from memory or downloads them in a coroutine.
 * TextureCall and AudioClipCall build a request and hand it to Submit, which either calls back at
 * once from the cache or lists the request as pending and starts Download_Routine. That routine
 * waits for the answer, takes the request off the list, stores the result and calls back. A second
 * coroutine, started by Initialize and restarted by OnEnable, sweeps old entries from both caches.
 */
#include "game/core/net/URLDispatcher.h"

#include "engine/time/Clock.h"
#include "engine/web/WebClient.h"

#include <algorithm>

namespace
{
// Shared by the routine and the web callback, so an answer arriving after the routine has ended
// still writes to live memory.
struct DownloadState
{
    bool done = false;
    WebResponse response;
};

// Stops the transfer when the routine ends before its answer (object switched off or destroyed).
struct TransferGuard
{
    WebRequestId id = 0;
    std::shared_ptr<DownloadState> state;
    ~TransferGuard()
    {
        // The guard lives in the coroutine frame, so this runs however the routine ends; a
        // finished transfer is left alone.
        if (id != 0 && state && !state->done)
            WebClient::Cancel(id);
    }
};

// The error text of a finished request; "" for a success.
std::string ErrorText(const WebResponse& i_Response)
{
    // A reported error takes precedence over the status. Without one, status 404 gives "HTTP/1.1
    // 404".
    if (!i_Response.error.empty())
        return i_Response.error;
    if (i_Response.status < 200 || i_Response.status >= 300)
        return "HTTP/1.1 " + std::to_string(i_Response.status);
    return "";
}
}

void URLDispatcher::Initialize()
{
    if (m_Initialized)
        return;
    m_Initialized = true;
    RestartSweep();
}

void URLDispatcher::OnEnable()
{
    // Being enabled before Initialize starts nothing; Initialize starts the sweep itself.
    if (m_Initialized)
        RestartSweep();
}

void URLDispatcher::RestartSweep()
{
    // Stopping the old routine first keeps two sweeps from running side by side.
    m_ClearCacheRoutine.Stop();
    m_ClearCacheRoutine = StartCoroutine(ClearCache_Routine());
}

Coroutine URLDispatcher::ClearCache_Routine()
{
    for (;;)
    {
        // An entry stamped 10:00:00 goes at the first sweep later than 11:00:00. Sweeps are spaced
        // apart, so an entry can outlive its hour a little and still be served.
        const DateTime cutOff = Clock::UtcNow().AddSeconds(-s_CacheTime);
        m_TextureCache.ClearBefore(cutOff);
        m_AudioClipCache.ClearBefore(cutOff);
        co_await WaitForSeconds(s_CheckEvery);
    }
}

void URLDispatcher::TextureCall(const std::string& i_Url, TextureURLCallSuccessCallback i_OnSuccess,
                                URLCallFailedCallback i_OnFail, const std::string& i_Context)
{
    auto call = std::make_shared<TextureURLCall>();
    call->SetUrl(i_Url);
    call->SetOnSuccess(std::move(i_OnSuccess));
    call->SetOnFail(std::move(i_OnFail));
    call->SetContext(i_Context);
    Submit(std::move(call));
}

void URLDispatcher::AudioClipCall(const std::string& i_Url, AudioType i_AudioType, AudioClipURLCallSuccessCallback i_OnSuccess,
                                  URLCallFailedCallback i_OnFail, const std::string& i_Context)
{
    auto call = std::make_shared<AudioClipURLCall>();
    call->SetUrl(i_Url);
    call->SetAudioType(i_AudioType);
    call->SetOnSuccess(std::move(i_OnSuccess));
    call->SetOnFail(std::move(i_OnFail));
    call->SetContext(i_Context);
    Submit(std::move(call));
}

void URLDispatcher::Submit(std::shared_ptr<URLCall> i_Call)
{
    // An empty address is dropped without calling either callback.
    if (i_Call->url().empty())
        return;
    if (i_Call->contentType() == URLContentType::Texture)
    {
        auto* call = static_cast<TextureURLCall*>(i_Call.get());
        // With no callback at all nobody would learn the result. One callback of either kind is
        // enough to go on.
        if (!call->onSuccess() && !call->onFail())
            return;
        // On a hit the success callback runs before the caller gets control back, and the request
        // never becomes pending, so CancelCall cannot reach it.
        if (std::shared_ptr<Texture> cached = m_TextureCache.GetCachedElement(call->url()))
        {
            if (call->onSuccess())
                call->onSuccess()(cached);
            return;
        }
    }
    else if (i_Call->contentType() == URLContentType::AudioClip)
    {
        auto* call = static_cast<AudioClipURLCall*>(i_Call.get());
        if (!call->onSuccess() && !call->onFail())
            return;
        if (std::shared_ptr<AudioClip> cached = m_AudioClipCache.GetCachedElement(call->url(), call->audioType()))
        {
            if (call->onSuccess())
                call->onSuccess()(cached);
            return;
        }
    }
    // Listed before the routine starts, because the routine takes the request off the list itself.
    m_PendingCalls.push_back(i_Call);
    StartCoroutine(Download_Routine(std::move(i_Call)));
}

void URLDispatcher::RemovePending(const URLCall* i_Call)
{
    // Matches by identity, since separate requests may have the same address and context.
    auto it = std::find_if(m_PendingCalls.begin(), m_PendingCalls.end(), [&](const auto& c) { return c.get() == i_Call; });
    if (it != m_PendingCalls.end())
        m_PendingCalls.erase(it);
}

void URLDispatcher::CancelCall(const std::string& i_Context, bool i_CancelAll)
{
    for (const auto& call : m_PendingCalls)
    {
        if (call->context() != i_Context)
            continue;
        // The entry stays listed and still counts as pending until its routine removes it; erasing
        // here would also disturb the loop.
        call->Cancel();
        if (!i_CancelAll)
            return;
    }
}

Coroutine URLDispatcher::Download_Routine(std::shared_ptr<URLCall> i_Call)
{
    if (!i_Call)
        co_return;
    if (i_Call->isCanceled())
    {
        RemovePending(i_Call.get());
        co_return;
    }
    if (i_Call->contentType() != URLContentType::Texture && i_Call->contentType() != URLContentType::AudioClip)
    {
        RemovePending(i_Call.get());
        co_return;
    }

    // The hour of an entry runs from the start of its download.
    const DateTime timestamp = Clock::UtcNow();
    WebRequest request;
    request.url = i_Call->url();
    // The picture limit applies to sound clips as well.
    request.maxResponseBytes = Texture::kMaxEncodedBytes;
    TransferGuard guard;
    guard.state = std::make_shared<DownloadState>();
    // The callback captures the shared state by value and nothing from the routine's frame, which
    // may be gone when it runs.
    guard.id = WebClient::Send(std::move(request), [state = guard.state](const WebResponse& i_Response) {
        state->response = i_Response;
        state->done = true;
    });
    // Only trivially copyable captures here: GCC 12 destroys temporaries of a co_await twice.
    const DownloadState* state = guard.state.get();
    co_await WaitUntil([state] { return state->done; });

    // Done before any callback, so a callback no longer sees this request as pending. A cancelled
    // request is removed too, but its answer is neither cached nor reported.
    RemovePending(i_Call.get());
    if (i_Call->isCanceled())
        co_return;

    const WebResponse& response = guard.state->response;
    std::string error = ErrorText(response);
    if (i_Call->contentType() == URLContentType::Texture)
    {
        auto* call = static_cast<TextureURLCall*>(i_Call.get());
        std::shared_ptr<Texture> texture;
        // A successful answer with an empty body leaves the texture null: nothing is cached, yet
        // the success callback still runs with null.
        if (error.empty() && !response.body.empty())
        {
            // Data that is no picture fails like any other failed download.
            texture = Texture::Decode(response.body, &error);
            if (texture)
                texture->name = call->url();
        }
        // Tested again because decoding may have filled in the error.
        if (error.empty())
        {
            if (texture)
            {
                auto element = std::make_shared<TextureCacheElement>();
                element->m_Timestamp = timestamp;
                element->m_Url = call->url();
                element->m_Value = texture;
                // Stored before the callback, so a repeat request made inside it is answered from
                // the cache.
                m_TextureCache.AddCachedElement(std::move(element));
            }
            if (call->onSuccess())
                call->onSuccess()(texture);
        }
        else if (call->onFail())
            call->onFail()(error);
        co_return;
    }

    auto* call = static_cast<AudioClipURLCall*>(i_Call.get());
    if (!error.empty())
    {
        if (call->onFail())
            call->onFail()(error);
        co_return;
    }
    std::shared_ptr<AudioClip> clip;
    if (!response.body.empty())
    {
        // The clip gets the type the caller asked for, not one read from the response.
        clip = std::make_shared<AudioClip>(call->audioType(), std::vector<uint8_t>(response.body.begin(), response.body.end()));
        clip->name = call->url();
        auto element = std::make_shared<AudioClipCacheElement>();
        element->m_Timestamp = timestamp;
        element->m_Url = call->url();
        element->m_AudioType = call->audioType();
        element->m_Value = clip;
        m_AudioClipCache.AddCachedElement(std::move(element));
    }
    // As with pictures, an empty body reaches the callback as a null clip.
    if (call->onSuccess())
        call->onSuccess()(clip);
}
