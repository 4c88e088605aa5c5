#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

// Integer, float and text entries by key, kept in one file so they survive from one run to
// the next. Changes stay in memory until Save, which the store also runs when it is
// destroyed (for the shared store: when the program ends normally).
//
// File format (JSON, UTF-8), one typed entry per key:
//   {"format": "kestrune-kv", "version": 1,
//    "entries": {"volume": {"type": "float", "value": "0.5"},
//                "runs": {"type": "int", "value": 3},
//                "name": {"type": "string", "value": "abc"}}}
// Floats are written as their shortest invariant text, so they read back bit for bit.
//
// Writes are atomic: the text goes to "<file>.tmp", is flushed to disk, then renamed over
// the file, so a crash leaves either the old file or the new one. A ".tmp" found on loading
// is an interrupted write and is discarded. A file that cannot be read is set aside as
// "<file>.corrupt" (never overwritten unseen) and the store starts empty.
class KeyValueStore
{
public:
    explicit KeyValueStore(std::string i_FilePath);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // $XDG_DATA_HOME/kestrune, or ~/.local/share/kestrune when that is unset or relative
    // (UserDirs::Program(Data)); throws UserDirs::NotFound when neither can be found.
    static std::string DefaultDirectory();
    // The program's store, over "prefs.json" in the default directory unless UseSharedFile
    // chose another file.
    static KeyValueStore& Shared();
    // Saves and replaces the shared store by one over the given file (tests, tools).
    static void UseSharedFile(const std::string& i_FilePath);

    const std::string& filePath() const { return m_FilePath; }

    void SetInt(const std::string& i_Key, int32_t i_Value);
    void SetFloat(const std::string& i_Key, float i_Value);
    void SetString(const std::string& i_Key, const std::string& i_Value);
    // The default when the key is missing or holds another kind of entry.
    int32_t GetInt(const std::string& i_Key, int32_t i_Default = 0) const;
    float GetFloat(const std::string& i_Key, float i_Default = 0.0f) const;
    std::string GetString(const std::string& i_Key, const std::string& i_Default = "") const;
    // Whatever kind of entry the key holds.
    bool HasKey(const std::string& i_Key) const;
    void DeleteKey(const std::string& i_Key);
    void DeleteAll();
    // Writes the entries when they changed since the last write; false (and logged) when the
    // file could not be written, the entries then stay pending.
    bool Save();

private:
    using Value = std::variant<int32_t, float, std::string>;

    void Load();
    void SetAside(const std::string& i_Reason);
    std::string Serialise() const;
    bool WriteAtomically(const std::string& i_Text);

    std::string m_FilePath;
    std::map<std::string, Value> m_Entries;
    bool m_Dirty = false;
    // A damaged file that could not be set aside blocks writing, so it is never lost.
    bool m_WriteBlocked = false;
    mutable std::mutex m_Mutex;
};
