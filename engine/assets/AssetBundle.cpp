/*
 * Reads and writes asset bundles as ZIP archives in memory, using libzip. Loading opens the
 * archive, reads and checks the index, then copies the bytes of each listed file into the bundle's
 * entry map, stopping with a reason at the first broken rule or passed limit. No asset is decoded
 * at that stage, so a bundle can load well and still hold an asset that fails to decode. The
 * builder goes the other way, from a list of items to archive bytes that follow the same index
 * layout.
 */
#include "engine/assets/AssetBundle.h"

#include "base/Json.h"
#include "engine/core/JsonInput.h"

#include <nlohmann/json.hpp>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
constexpr const char* kIndexFile = "index.json";
// Build writes this number and LoadFromMemory accepts no other, so changing it makes existing
// bundles unreadable.
constexpr int kFormat = 1;
// Fixed entry time so the same content always gives the same archive (and checksum).
constexpr time_t kEntryTime = 1577836800; // 2020-01-01 UTC

void SetError(std::string* o_Error, std::string i_Text)
{
    if (o_Error)
        *o_Error = std::move(i_Text);
}

// Read-only view of an archive. The bytes are not copied, so they must outlive the reader, and
// count() and Read() may be called only when ok() is true.
class ZipReader
{
public:
    explicit ZipReader(std::string_view i_Bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(i_Bytes.data(), i_Bytes.size(), 0, &error);
        if (source)
        {
            // On success the archive owns the source and zip_discard releases it; on failure it is
            // still ours to free.
            m_Zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
            if (!m_Zip)
                zip_source_free(source);
        }
        // The message text belongs to the error object, so it is copied before zip_error_fini.
        if (!m_Zip)
            m_Error = zip_error_strerror(&error);
        zip_error_fini(&error);
    }
    ~ZipReader()
    {
        if (m_Zip)
            zip_discard(m_Zip);
    }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool ok() const { return m_Zip != nullptr; }
    const std::string& error() const { return m_Error; }
    zip_int64_t count() const { return zip_get_num_entries(m_Zip, 0); }

    // The file's bytes, refused past i_Limit; false with the reason in o_Error.
    bool Read(const std::string& i_File, size_t i_Limit, std::string& o_Bytes, std::string& o_Error) const
    {
        const zip_int64_t index = zip_name_locate(m_Zip, i_File.c_str(), ZIP_FL_ENC_GUESS);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index < 0 || zip_stat_index(m_Zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
        {
            o_Error = "missing file " + i_File;
            return false;
        }
        // Tested on the declared size before o_Bytes is allocated, so an oversized entry costs no
        // memory.
        if (stat.size > i_Limit)
        {
            o_Error = "file " + i_File + " too large";
            return false;
        }
        zip_file_t* file = zip_fopen_index(m_Zip, static_cast<zip_uint64_t>(index), 0);
        if (!file)
        {
            o_Error = "unreadable file " + i_File;
            return false;
        }
        o_Bytes.assign(static_cast<size_t>(stat.size), '\0');
        zip_int64_t got = o_Bytes.empty() ? 0 : zip_fread(file, o_Bytes.data(), o_Bytes.size());
        char extra = 0;
        // The declared size may be untrue, so one more byte is asked for. An entry declared as 10
        // bytes that unpacks to 11 gives more = 1 and is refused. Reaching the end also lets
        // libzip compare the CRC, and a mismatch gives -1.
        const zip_int64_t more = got == static_cast<zip_int64_t>(o_Bytes.size()) ? zip_fread(file, &extra, 1) : 0;
        zip_fclose(file);
        if (got != static_cast<zip_int64_t>(o_Bytes.size()) || more != 0)
        {
            o_Error = "corrupt file " + i_File;
            return false;
        }
        return true;
    }

private:
    zip_t* m_Zip = nullptr;
    std::string m_Error;
};
}

std::shared_ptr<TextAsset> AssetCodec<TextAsset>::Decode(const std::string& i_Bytes)
{
    return std::make_shared<TextAsset>(TextAsset{i_Bytes});
}

// The bundle is filled locally and returned only when complete, so a failure on a late entry never
// hands out a partial one.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view i_Bytes, std::string* o_Error)
{
    if (i_Bytes.size() > kMaxArchiveBytes)
    {
        SetError(o_Error, "bundle too large");
        return nullptr;
    }
    ZipReader zip(i_Bytes);
    if (!zip.ok())
    {
        SetError(o_Error, "not a bundle archive: " + zip.error());
        return nullptr;
    }
    // The extra one is for the index file itself.
    if (zip.count() < 0 || static_cast<size_t>(zip.count()) > kMaxEntries + 1)
    {
        SetError(o_Error, "too many files in bundle");
        return nullptr;
    }
    std::string indexText, error;
    if (!zip.Read(kIndexFile, kMaxIndexBytes, indexText, error))
    {
        SetError(o_Error, error);
        return nullptr;
    }
    const nlohmann::json index = JsonInput::Parse(indexText);
    // The const operator[] used below needs the key to exist, so the index shape is settled first;
    // each entry gets the same treatment in the loop.
    if (JsonInput::Int(index, "format") != kFormat || !JsonInput::String(index, "name") || !JsonInput::Array(index, "assets"))
    {
        SetError(o_Error, "malformed bundle index");
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_Name = index["name"].get<std::string>();
    size_t total = 0;
    for (const auto& asset : index["assets"])
    {
        if (!asset.is_object() || !asset.contains("name") || !asset["name"].is_string() || !asset.contains("kind") ||
            !asset["kind"].is_string() || !asset.contains("file") || !asset["file"].is_string())
        {
            SetError(o_Error, "malformed bundle index entry");
            return nullptr;
        }
        Entry entry;
        entry.kind = asset["kind"].get<std::string>();
        if (!zip.Read(asset["file"].get<std::string>(), kMaxEntryBytes, entry.bytes, error))
        {
            SetError(o_Error, error);
            return nullptr;
        }
        // Counted per index entry, not per archive file: two assets naming the same file each hold
        // a copy and each add to the total. Eight entries of 16 MiB reach exactly 128 MiB and
        // pass; one more byte is refused.
        total += entry.bytes.size();
        if (total > kMaxTotalBytes)
        {
            SetError(o_Error, "bundle content too large");
            return nullptr;
        }
        const std::string name = asset["name"].get<std::string>();
        // emplace leaves the first entry in place on a repeated name and returns false, which
        // refuses the whole bundle.
        if (!bundle->m_Entries.emplace(name, std::move(entry)).second)
        {
            SetError(o_Error, "bundle holds two assets named " + name);
            return nullptr;
        }
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& i_Path, std::string* o_Error)
{
    std::ifstream in(i_Path, std::ios::binary);
    if (!in)
    {
        SetError(o_Error, "cannot open " + i_Path);
        return nullptr;
    }
    std::string bytes;
    // One byte over the limit is enough for LoadFromMemory to see that the file is too large,
    // without reading the rest. A file of exactly the limit still loads.
    bytes.resize(kMaxArchiveBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return LoadFromMemory(bytes, o_Error);
}

// Names come in the map's sorted order, not in index order.
std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_Entries)
        names.push_back(name);
    return names;
}

std::string AssetBundle::KindOf(const std::string& i_AssetName) const
{
    auto it = m_Entries.find(i_AssetName);
    return it == m_Entries.end() ? std::string() : it->second.kind;
}

void AssetBundle::Unload(bool i_UnloadAllLoadedObjects)
{
    // Tells released bytes from bytes that were empty to begin with; without it a later lookup
    // would decode an empty string. Names and kinds stay, so Contains and KindOf still answer
    // after unloading.
    m_Unloaded = true;
    for (auto& [name, entry] : m_Entries)
    {
        // Assigning a new string, unlike clear(), gives up the large buffer.
        entry.bytes = std::string();
        if (i_UnloadAllLoadedObjects)
            entry.decoded = AssetRef();
    }
}

AssetBundleBuilder& AssetBundleBuilder::Add(std::string i_AssetName, std::string i_Kind, std::string i_Bytes)
{
    m_Items.push_back({std::move(i_AssetName), std::move(i_Kind), std::move(i_Bytes)});
    return *this;
}

std::string AssetBundleBuilder::Build() const
{
    nlohmann::ordered_json index;
    index["format"] = kFormat;
    index["name"] = m_Name;
    index["assets"] = nlohmann::ordered_json::array();
    std::vector<std::pair<std::string, const std::string*>> files;
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        // Files are named by position, so the second item is stored as "assets/1" and asset names
        // are free to hold characters unfit for a path.
        const std::string file = "assets/" + std::to_string(i);
        index["assets"].push_back({{"name", m_Items[i].name}, {"kind", m_Items[i].kind}, {"file", file}});
        files.emplace_back(file, &m_Items[i].bytes);
    }
    const std::string indexText = Json::Dump(index, 2);
    files.insert(files.begin(), {kIndexFile, &indexText});

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return {};
    // zip_close gives up the archive's reference to the buffer. This extra one keeps the finished
    // bytes alive to be read back below.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!zip)
    {
        zip_source_free(buffer);
        return {};
    }
    for (const auto& [file, bytes] : files)
    {
        // libzip reads these bytes only in zip_close, so indexText and m_Items must stay unchanged
        // until then.
        zip_source_t* source = zip_source_buffer(zip, bytes->data(), bytes->size(), 0);
        const zip_int64_t at = source ? zip_file_add(zip, file.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0)
        {
            if (source)
                zip_source_free(source);
            continue;
        }
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(at), kEntryTime, 0);
    }
    std::string out;
    if (zip_close(zip) != 0)
    {
        // A failed close leaves the archive open, so both it and the kept buffer reference are
        // released here.
        zip_discard(zip);
        zip_source_free(buffer);
        return {};
    }
    if (zip_source_open(buffer) == 0)
    {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0)
        {
            out.resize(static_cast<size_t>(size));
            if (zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size)) != size)
                out.clear();
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

uint32_t BundleCrc32(std::string_view i_Bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt per call.
    while (!i_Bytes.empty())
    {
        // Steps of 1 GiB fit a uInt: 2.5 GiB takes three calls of 1, 1 and 0.5 GiB, each
        // continuing from the previous crc. Empty input gives 0.
        const size_t n = std::min<size_t>(i_Bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(i_Bytes.data()), static_cast<uInt>(n));
        i_Bytes.remove_prefix(n);
    }
    return static_cast<uint32_t>(crc);
}
