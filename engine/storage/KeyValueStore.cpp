/*
 * Holds typed settings in memory and moves them to and from one JSON file. The constructor loads
 * the file, the setters and deletes change the map and mark it dirty, and Save turns the whole map
 * into text and writes it only when dirty. Loading is all or nothing: one bad entry sets the whole
 * file aside and leaves the map empty. Each store guards its map with its own mutex, while a
 * separate one guards which store is the shared one.
 */
#include "engine/storage/KeyValueStore.h"

#include "base/Invariant.h"
#include "base/Json.h"
#include "base/UserDirs.h"
#include "engine/storage/AtomicFile.h"

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Load accepts only this exact format and version, so raising the version makes it set aside files
// written with the old one.
constexpr const char* kFormat = "kestrune-kv";
constexpr int kVersion = 1;
// A settings file is small; anything bigger is not one of ours.
constexpr uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

std::unique_ptr<KeyValueStore>& SharedSlot()
{
    // The shared store saves (and may log) as the program ends. Statics go in reverse order
    // of construction, so the log's sink is made first to outlive it.
    static const bool s_LogReady = (Log::SetSink(Log::SetSink({})), true);
    (void)s_LogReady;
    static std::unique_ptr<KeyValueStore> s_Shared;
    return s_Shared;
}

// A function static, so the mutex exists by the first call, even one made while other statics are
// being built.
std::mutex& SharedMutex()
{
    static std::mutex s_Mutex;
    return s_Mutex;
}

}

KeyValueStore::KeyValueStore(std::string i_FilePath) : m_FilePath(std::move(i_FilePath))
{
    Load();
}

// A failed write can only be logged here; the unsaved changes go with the object.
KeyValueStore::~KeyValueStore()
{
    Save();
}

std::string KeyValueStore::DefaultDirectory()
{
    return UserDirs::Program(UserDirs::Kind::Data).string();
}

KeyValueStore& KeyValueStore::Shared()
{
    // Covers only finding or creating the store; reads and writes on it take its own mutex.
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    // When DefaultDirectory throws, the slot stays empty and the next call tries again.
    if (!slot)
        slot = std::make_unique<KeyValueStore>((fs::path(DefaultDirectory()) / "prefs.json").string());
    return *slot;
}

// References obtained from Shared before this call end with the old store and must not be used
// after it.
void KeyValueStore::UseSharedFile(const std::string& i_FilePath)
{
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    // Destroyed, and so saved, before the new store loads; with the same path for both, the new
    // one then reads the latest entries.
    slot.reset();
    slot = std::make_unique<KeyValueStore>(i_FilePath);
}

void KeyValueStore::SetInt(const std::string& i_Key, int32_t i_Value)
{
    std::lock_guard lock(m_Mutex);
    // Replaces whatever the key held, also an entry of another kind. The store becomes dirty even
    // when the value is the same.
    m_Entries[i_Key] = i_Value;
    m_Dirty = true;
}

void KeyValueStore::SetFloat(const std::string& i_Key, float i_Value)
{
    std::lock_guard lock(m_Mutex);
    m_Entries[i_Key] = i_Value;
    m_Dirty = true;
}

void KeyValueStore::SetString(const std::string& i_Key, const std::string& i_Value)
{
    std::lock_guard lock(m_Mutex);
    m_Entries[i_Key] = i_Value;
    m_Dirty = true;
}

int32_t KeyValueStore::GetInt(const std::string& i_Key, int32_t i_Default) const
{
    std::lock_guard lock(m_Mutex);
    auto it = m_Entries.find(i_Key);
    // Kinds are not converted: a key set with SetFloat gives the default here, even if it holds
    // 3.0.
    const int32_t* value = it == m_Entries.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return value ? *value : i_Default;
}

float KeyValueStore::GetFloat(const std::string& i_Key, float i_Default) const
{
    std::lock_guard lock(m_Mutex);
    auto it = m_Entries.find(i_Key);
    const float* value = it == m_Entries.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : i_Default;
}

std::string KeyValueStore::GetString(const std::string& i_Key, const std::string& i_Default) const
{
    std::lock_guard lock(m_Mutex);
    auto it = m_Entries.find(i_Key);
    const std::string* value = it == m_Entries.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : i_Default;
}

bool KeyValueStore::HasKey(const std::string& i_Key) const
{
    std::lock_guard lock(m_Mutex);
    return m_Entries.contains(i_Key);
}

void KeyValueStore::DeleteKey(const std::string& i_Key)
{
    std::lock_guard lock(m_Mutex);
    // Deleting a missing key changes nothing, so it causes no write.
    if (m_Entries.erase(i_Key) > 0)
        m_Dirty = true;
}

void KeyValueStore::DeleteAll()
{
    std::lock_guard lock(m_Mutex);
    m_Entries.clear();
    m_Dirty = true;
}

// The mutex is held through the file write, so other calls on this store wait for the disk. It is
// not recursive, so Serialise and WriteAtomically must not take it.
bool KeyValueStore::Save()
{
    std::lock_guard lock(m_Mutex);
    if (!m_Dirty)
        return true;
    // m_Dirty stays set, so each later Save with changes pending fails and logs again.
    if (m_WriteBlocked)
    {
        Log::Error("Key-value store '" + m_FilePath + "': not written, the damaged file there could not be set aside");
        return false;
    }
    if (!WriteAtomically(Serialise()))
        return false;
    m_Dirty = false;
    return true;
}

// Runs from the constructor, before another thread can know the store, so it takes no lock. It
// leaves m_Dirty false: after a file is set aside, no new one is written until something changes.
void KeyValueStore::Load()
{
    std::error_code ec;
    const std::string temp = m_FilePath + ".tmp";
    if (fs::exists(temp, ec))
    {
        // Left by a write that never reached its rename: the file itself is still whole.
        Log::Warning("Key-value store '" + m_FilePath + "': discarding an unfinished write");
        fs::remove(temp, ec);
    }
    // No file yet is the normal first run: the store starts empty and nothing is logged.
    if (!fs::exists(m_FilePath, ec))
        return;
    // Sized before reading, so an oversized file is never pulled into memory.
    const uintmax_t size = fs::file_size(m_FilePath, ec);
    if (ec || size > kMaxFileBytes)
    {
        SetAside(ec ? "cannot be sized" : "is too large");
        return;
    }
    std::ifstream in(m_FilePath, std::ios::binary);
    if (!in)
    {
        SetAside("cannot be opened");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    in.close();

    const auto json = JsonInput::Parse(text.str());
    if (json.is_discarded() || !json.is_object())
    {
        SetAside("is not a JSON object");
        return;
    }
    if (JsonInput::String(json, "format") != kFormat || JsonInput::Int(json, "version") != kVersion ||
        !JsonInput::Object(json, "entries"))
    {
        SetAside("is not a key-value store of this version");
        return;
    }
    // Filled apart from m_Entries, so returning at a bad entry drops the good ones read before it
    // too.
    std::map<std::string, Value> entries;
    for (const auto& item : json["entries"].items())
    {
        const std::string& key = item.key();
        const auto& entry = item.value();
        const auto bad = [&] { SetAside("has a damaged entry '" + key + "'"); };
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("value"))
            return bad();
        const std::string type = entry["type"].get<std::string>();
        const auto& value = entry["value"];
        if (type == "int")
        {
            if (!value.is_number_integer())
                return bad();
            const int64_t wide = value.get<int64_t>();
            // Checked as unsigned because large values wrap in wide: 18446744073709551615 becomes
            // -1 there and would pass the range check below.
            if (value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX)
                return bad();
            if (wide < INT32_MIN || wide > INT32_MAX)
                return bad();
            entries[key] = static_cast<int32_t>(wide);
        }
        else if (type == "float")
        {
            // Floats must be text, as Serialise writes them; a bare JSON number counts as damage.
            const auto parsed = value.is_string() ? Invariant::ParseFloat(value.get<std::string>()) : std::nullopt;
            if (!parsed)
                return bad();
            entries[key] = *parsed;
        }
        else if (type == "string")
        {
            if (!value.is_string())
                return bad();
            entries[key] = value.get<std::string>();
        }
        else
            return bad();
    }
    m_Entries = std::move(entries);
}

// Moves the unusable file out of the way so that a later Save can write a new one at its path.
void KeyValueStore::SetAside(const std::string& i_Reason)
{
    const std::string kept = m_FilePath + ".corrupt";
    std::error_code ec;
    fs::rename(m_FilePath, kept, ec);
    if (ec)
    {
        // The file is still at its path, and the next Save would replace it.
        m_WriteBlocked = true;
        Log::Error("Key-value store '" + m_FilePath + "' " + i_Reason + "; it could not be set aside (" + ec.message() +
                   ") and will not be overwritten");
        return;
    }
    Log::Error("Key-value store '" + m_FilePath + "' " + i_Reason + "; starting empty, the file is kept as '" + kept + "'");
}

std::string KeyValueStore::Serialise() const
{
    // The ordered kind keeps "type" ahead of "value", and the map gives the keys sorted, so the
    // same entries come out in the same order each time.
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_Entries)
    {
        nlohmann::ordered_json entry;
        if (const auto* i = std::get_if<int32_t>(&value))
            entry = {{"type", "int"}, {"value", *i}};
        else if (const auto* f = std::get_if<float>(&value))
            entry = {{"type", "float"}, {"value", Invariant::FormatFloat(*f)}};
        else
            entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        entries[key] = std::move(entry);
    }
    const nlohmann::ordered_json root = {{"format", kFormat}, {"version", kVersion}, {"entries", std::move(entries)}};
    // Bytes that are not UTF-8 cannot go into JSON; they are written as U+FFFD rather than lost whole.
    return Json::Dump(root, 1, '\t') + "\n";
}

// Adds the log line to WriteFileAtomically; on false, Save keeps the entries pending for another
// try.
bool KeyValueStore::WriteAtomically(const std::string& i_Text)
{
    std::string error;
    if (WriteFileAtomically(m_FilePath, i_Text, &error))
        return true;
    Log::Error("Key-value store '" + m_FilePath + "': " + error);
    return false;
}
