#pragma once
#include "engine/routine/Coroutine.h"
#include "game/core/runtime/Singleton.h"
#include "game/core/net/URLCache.h"
#include "game/core/net/URLCall.h"

#include <memory>
#include <string>
#include <vector>

// Downloads pictures (and sound clips) by address and keeps each successful result in memory
// for an hour from the start of its download, so a repeated request is answered at once.
// Requests for one address are not merged; each one downloads.
class URLDispatcher : public Singleton<URLDispatcher>
{
public:
    static constexpr double s_CheckEvery = 10.0;  // seconds of game time between sweeps
    static constexpr double s_CacheTime = 3600.0; // seconds of UTC time an entry lives

    void Initialize();
    bool initialized() const { return m_Initialized; }
    size_t pendingCallCount() const { return m_PendingCalls.size(); }
    void TextureCall(const std::string& i_Url, TextureURLCallSuccessCallback i_OnSuccess, URLCallFailedCallback i_OnFail,
                     const std::string& i_Context = "");
    void AudioClipCall(const std::string& i_Url, AudioType i_AudioType, AudioClipURLCallSuccessCallback i_OnSuccess,
                       URLCallFailedCallback i_OnFail, const std::string& i_Context = "");
    // Cancels the first pending request of the context, or with i_CancelAll every one; a
    // cancelled request never calls back.
    void CancelCall(const std::string& i_Context, bool i_CancelAll);

    const TextureCache& textureCache() const { return m_TextureCache; }
    const AudioClipCache& audioClipCache() const { return m_AudioClipCache; }

    KS_TWIN(Initialize)
    KS_TWIN(CancelCall)
    KS_TWIN(TextureCall)
    KS_TWIN(AudioClipCall)
    KS_TWIN(pendingCallCount)
    // False also while the service is not initialised.
    static bool initializedMain()
    {
        URLDispatcher* instance = Instance();
        return instance != nullptr && instance->initialized();
    }

protected:
    void OnEnable() override;

private:
    void Submit(std::shared_ptr<URLCall> i_Call);
    void RemovePending(const URLCall* i_Call);
    Coroutine Download_Routine(std::shared_ptr<URLCall> i_Call);
    Coroutine ClearCache_Routine();
    void RestartSweep();

    bool m_Initialized = false;
    std::vector<std::shared_ptr<URLCall>> m_PendingCalls;
    TextureCache m_TextureCache;
    AudioClipCache m_AudioClipCache;
    CoroutineHandle m_ClearCacheRoutine;
};
