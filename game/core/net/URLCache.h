#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/time/DateTime.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One downloaded result, stamped with the UTC time its download started.
class BaseCacheElement
{
public:
    virtual ~BaseCacheElement() = default;
    DateTime m_Timestamp = DateTime::MinValue();
    std::string m_Url;
};

template <typename T>
class CacheElement : public BaseCacheElement
{
public:
    std::shared_ptr<T> m_Value;
};

class TextureCacheElement final : public CacheElement<Texture>
{
};

class AudioClipCacheElement final : public CacheElement<AudioClip>
{
public:
    AudioType m_AudioType = AudioType::Unknown;
};

// Downloaded results in arrival order. Each entry holds its own reference, so dropping an
// entry never takes a picture away from a caller that received it.
template <typename Element>
class Cache
{
public:
    size_t cachedElementCount() const { return m_Cache.size(); }
    void AddCachedElement(std::shared_ptr<Element> i_Element)
    {
        if (i_Element)
            m_Cache.push_back(std::move(i_Element));
    }
    const Element* GetCachedElementByIndex(size_t i_Index) const
    {
        return i_Index < m_Cache.size() ? m_Cache[i_Index].get() : nullptr;
    }
    // Removes every entry stamped earlier than the cut-off.
    void ClearBefore(DateTime i_CutOff)
    {
        for (size_t i = m_Cache.size(); i-- > 0;)
            if (m_Cache[i]->m_Timestamp < i_CutOff)
                m_Cache.erase(m_Cache.begin() + static_cast<std::ptrdiff_t>(i));
    }

protected:
    std::vector<std::shared_ptr<Element>> m_Cache;
};

class TextureCache final : public Cache<TextureCacheElement>
{
public:
    // The picture of the oldest entry for exactly this address.
    std::shared_ptr<Texture> GetCachedElement(std::string_view i_Url) const
    {
        for (const auto& element : m_Cache)
            if (element->m_Url == i_Url)
                return element->m_Value;
        return nullptr;
    }
};

class AudioClipCache final : public Cache<AudioClipCacheElement>
{
public:
    std::shared_ptr<AudioClip> GetCachedElement(std::string_view i_Url, AudioType i_Type) const
    {
        for (const auto& element : m_Cache)
            if (element->m_Url == i_Url && element->m_AudioType == i_Type)
                return element->m_Value;
        return nullptr;
    }
};
