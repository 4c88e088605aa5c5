/*
 * Describes one download request: what to fetch, whom to tell and whether it was cancelled. The
 * base class holds what all requests share, and each derived class fixes the content type and adds
 * a success callback of the matching type. The dispatcher reads the content type to choose the
 * derived class it casts to, so the two must agree.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>

// Each value stands for exactly one derived request class, because the dispatcher uses static_cast
// on the strength of it.
enum class URLContentType
{
    Texture = 0,
    AudioClip = 1,
};

using TextureURLCallSuccessCallback = std::function<void(std::shared_ptr<Texture>)>;
using AudioClipURLCallSuccessCallback = std::function<void(std::shared_ptr<AudioClip>)>;
using URLCallFailedCallback = std::function<void(const std::string& i_Error)>;

// One download request, owned by the downloader from submission until its download ends.
class URLCall
{
public:
    virtual ~URLCall() = default;

    // A label for cancelling; several requests may share one, so it does not identify a single
    // request.
    const std::string& context() const { return m_Context; }
    void SetContext(std::string i_Context) { m_Context = std::move(i_Context); }
    const std::string& url() const { return m_Url; }
    void SetUrl(std::string i_Url) { m_Url = std::move(i_Url); }
    URLContentType contentType() const { return m_ContentType; }
    // May be empty, so test it before calling.
    const URLCallFailedCallback& onFail() const { return m_OnFail; }
    void SetOnFail(URLCallFailedCallback i_OnFail) { m_OnFail = std::move(i_OnFail); }
    bool isCanceled() const { return m_IsCanceled; }
    // Only sets a flag, which nothing resets. The download routine checks it before sending and
    // again once the answer is in; a running transfer is not stopped by it.
    void Cancel() { m_IsCanceled = true; }

protected:
    // Protected, so that the type is set by a derived class and cannot change later.
    explicit URLCall(URLContentType i_Type) : m_ContentType(i_Type) {}

    std::string m_Context;
    std::string m_Url;
    URLCallFailedCallback m_OnFail;
    bool m_IsCanceled = false;
    URLContentType m_ContentType;
};

class TextureURLCall final : public URLCall
{
public:
    TextureURLCall() : URLCall(URLContentType::Texture) {}
    // May be empty. It can be called with a null texture when a successful answer had no body.
    const TextureURLCallSuccessCallback& onSuccess() const { return m_OnSuccess; }
    void SetOnSuccess(TextureURLCallSuccessCallback i_OnSuccess) { m_OnSuccess = std::move(i_OnSuccess); }

private:
    TextureURLCallSuccessCallback m_OnSuccess;
};

class AudioClipURLCall final : public URLCall
{
public:
    AudioClipURLCall() : URLCall(URLContentType::AudioClip) {}
    const AudioClipURLCallSuccessCallback& onSuccess() const { return m_OnSuccess; }
    void SetOnSuccess(AudioClipURLCallSuccessCallback i_OnSuccess) { m_OnSuccess = std::move(i_OnSuccess); }
    // Part of the cache match: the same address requested with another type is downloaded again.
    AudioType audioType() const { return m_AudioType; }
    void SetAudioType(AudioType i_Type) { m_AudioType = i_Type; }

private:
    AudioType m_AudioType = AudioType::Unknown;
    AudioClipURLCallSuccessCallback m_OnSuccess;
};
