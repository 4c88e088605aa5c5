#pragma once
#include "engine/assets/AssetRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How one asset type is stored in a bundle: its kind name in the bundle's index and the
// decoder from the stored bytes. Every type a bundle can hand out specialises it.
template <typename T>
struct AssetCodec;

// Types a bundle can carry; lookups of any other type find nothing in bundles.
template <typename T>
concept BundleAssetType = requires { AssetCodec<T>::kind; };

template <>
struct AssetCodec<TextAsset>
{
    static constexpr std::string_view kind = "text";
    static std::shared_ptr<TextAsset> Decode(const std::string& i_Bytes);
};

// Declared here so every lookup sees the same set of bundle asset types.
class AudioClip;
class Texture;
class Sprite;
class AssetBundleManifest;

template <>
struct AssetCodec<AudioClip>
{
    static constexpr std::string_view kind = "audio";
    static std::shared_ptr<AudioClip> Decode(const std::string& i_Bytes);
};

template <>
struct AssetCodec<Texture>
{
    static constexpr std::string_view kind = "texture";
    static std::shared_ptr<Texture> Decode(const std::string& i_Bytes);
};

template <>
struct AssetCodec<Sprite>
{
    static constexpr std::string_view kind = "sprite";
    static std::shared_ptr<Sprite> Decode(const std::string& i_Bytes);
};

template <>
struct AssetCodec<AssetBundleManifest>
{
    static constexpr std::string_view kind = "manifest";
    static std::shared_ptr<AssetBundleManifest> Decode(const std::string& i_Bytes);
};

// A bundle: a ZIP archive holding "index.json" and the files it names.
//
//   index.json = {"format": 1, "name": "icons",
//                 "assets": [{"name": "coin", "kind": "texture", "file": "coin.png"}, ...]}
//
// Asset names are exact and case-sensitive; kinds are the AssetCodec kind names ("text", "sprite",
// "audio", "texture", "manifest"). Assets are decoded on first use and kept until Unload.
class AssetBundle
{
public:
    // Size limits for archives read from outside; past any of them the bundle is refused.
    static constexpr size_t kMaxArchiveBytes = 64u * 1024u * 1024u;
    static constexpr size_t kMaxEntries = 1024;
    static constexpr size_t kMaxEntryBytes = 16u * 1024u * 1024u;
    static constexpr size_t kMaxTotalBytes = 128u * 1024u * 1024u;
    static constexpr size_t kMaxIndexBytes = 1024u * 1024u;

    // Nothing (and the reason in o_Error) for bytes that are not a well-formed bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view i_Bytes, std::string* o_Error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& i_Path, std::string* o_Error = nullptr);

    const std::string& name() const { return m_Name; }
    bool Contains(const std::string& i_AssetName) const { return m_Entries.contains(i_AssetName); }
    std::vector<std::string> GetAllAssetNames() const;
    // The stored kind of an asset, "" when absent.
    std::string KindOf(const std::string& i_AssetName) const;

    // The asset of that type under the name; nothing when absent, stored as another kind,
    // undecodable, or the bundle was unloaded.
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& i_AssetName)
    {
        if constexpr (!BundleAssetType<T>)
            return nullptr;
        else
            return LoadKnownAsset<T>(i_AssetName);
    }

    // Releases the stored bytes; with i_UnloadAllLoadedObjects the decoded assets too (those
    // already handed out live on with their holders).
    void Unload(bool i_UnloadAllLoadedObjects);

private:
    template <typename T>
    std::shared_ptr<T> LoadKnownAsset(const std::string& i_AssetName)
    {
        auto it = m_Entries.find(i_AssetName);
        if (it == m_Entries.end() || it->second.kind != AssetCodec<T>::kind)
            return nullptr;
        Entry& entry = it->second;
        if (!entry.decoded)
        {
            if (m_Unloaded)
                return nullptr;
            entry.decoded = AssetRef(AssetCodec<T>::Decode(entry.bytes));
        }
        return entry.decoded.template As<T>();
    }

    struct Entry
    {
        std::string kind;
        std::string bytes;
        AssetRef decoded;
    };
    std::string m_Name;
    std::map<std::string, Entry> m_Entries;
    bool m_Unloaded = false;
};

// Writes bundles in the format above (content tools and tests).
class AssetBundleBuilder
{
public:
    explicit AssetBundleBuilder(std::string i_Name) : m_Name(std::move(i_Name)) {}
    AssetBundleBuilder& Add(std::string i_AssetName, std::string i_Kind, std::string i_Bytes);
    // The archive's bytes.
    std::string Build() const;

private:
    struct Item
    {
        std::string name;
        std::string kind;
        std::string bytes;
    };
    std::string m_Name;
    std::vector<Item> m_Items;
};

// CRC-32 (the ZIP polynomial) of a byte string, as bundle manifests carry it.
uint32_t BundleCrc32(std::string_view i_Bytes);
