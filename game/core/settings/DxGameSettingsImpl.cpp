/*
 * Keeps typed settings in memory and moves them to and from a JSON file. Saving runs from the maps
 * through CreateSave to a record, through Encode to text, and then to an atomic file write;
 * loading runs back through Decode and ApplyState. Decoding finishes before the maps are touched,
 * so a damaged file cannot leave them half replaced. Setters change memory alone, and nothing
 * reaches the disk until Save is called.
 */
#include "game/core/settings/DxGameSettingsImpl.h"

#include "base/Invariant.h"
#include "base/Json.h"
#include "engine/storage/AtomicFile.h"

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/runtime/LogManager.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Decode refuses text whose format member differs from this, so changing it makes existing files
// unreadable.
constexpr const char* kFormat = "kestrune-settings";
constexpr int kVersion = 1;

const char* BoolText(bool i_Value) { return i_Value ? "True" : "False"; }

// These words go into the file and Decode compares against the same spellings, so both must change
// together. "None" is not among the kinds Decode knows and comes back as a None setting.
const char* TypeName(SettingType i_Type)
{
    switch (i_Type)
    {
    case SettingType::Bool: return "Bool";
    case SettingType::Int: return "Int";
    case SettingType::Float: return "Float";
    case SettingType::String: return "String";
    case SettingType::None: break;
    }
    return "None";
}
}

DxGameSettingsImpl::DxGameSettingsImpl(std::string i_DataDirectory)
    : m_DataDirectory(i_DataDirectory.empty() ? KeyValueStore::DefaultDirectory() : std::move(i_DataDirectory))
{
}

void DxGameSettingsImpl::Write(const std::string& i_Message) const
{
    LogManager::Log(*this, LogContexts::Saves, i_Message);
}

// The four maps are independent, so one id can hold an int and a string at once; it is removed
// from all of them. Erasing an absent id does nothing.
void DxGameSettingsImpl::Delete(int32_t i_Id)
{
    m_IntSettings.erase(i_Id);
    m_FloatSettings.erase(i_Id);
    m_StringSettings.erase(i_Id);
    m_BoolSettings.erase(i_Id);
}

void DxGameSettingsImpl::DeleteAll()
{
    m_BoolSettings.clear();
    m_FloatSettings.clear();
    m_IntSettings.clear();
    m_StringSettings.clear();
}

DxSettingsSave DxGameSettingsImpl::CreateSave()
{
    DxSettingsSave save;
    Write("Start create save.");
    // std::map iterates by ascending id, so the same state gives the same order of entries in each
    // save.
    for (const auto& [key, value] : m_IntSettings)
    {
        save.AddInt(key, value);
        Write("(int) " + std::to_string(key) + " --> " + std::to_string(value));
    }
    for (const auto& [key, value] : m_FloatSettings)
    {
        save.AddFloat(key, value);
        Write("(float) " + std::to_string(key) + " --> " + Invariant::FormatFloat(value));
    }
    for (const auto& [key, value] : m_BoolSettings)
    {
        save.AddBool(key, value);
        Write("(bool) " + std::to_string(key) + " --> " + BoolText(value));
    }
    for (const auto& [key, value] : m_StringSettings)
    {
        save.AddString(key, value);
        Write("(string) " + std::to_string(key) + " --> " + value);
    }
    Write("Save created.");
    return save;
}

std::string DxGameSettingsImpl::Encode(const DxSettingsSave& i_Save)
{
    // Made an array explicitly so that an empty record is written as [] and not as null.
    nlohmann::ordered_json settings = nlohmann::ordered_json::array();
    for (int i = 0; i < i_Save.settingsCount(); ++i)
    {
        // The index stays below settingsCount, so GetSetting cannot return null here.
        const DxSetting& s = *i_Save.GetSetting(i);
        nlohmann::ordered_json entry = {{"id", s.id()}, {"type", TypeName(s.type())}};
        switch (s.type())
        {
        case SettingType::Bool: entry["value"] = s.boolValue(); break;
        case SettingType::Int: entry["value"] = s.intValue(); break;
        // Stored as text, so Decode takes 0.5 only in the form "0.5"; a bare JSON number is
        // refused.
        case SettingType::Float: entry["value"] = Invariant::FormatFloat(s.floatValue()); break;
        case SettingType::String: entry["value"] = s.stringValue(); break;
        case SettingType::None: break;
        }
        settings.push_back(std::move(entry));
    }
    const nlohmann::ordered_json root = {{"format", kFormat}, {"version", kVersion}, {"settings", std::move(settings)}};
    // Bytes that are not UTF-8 cannot go into JSON; they are written as U+FFFD rather than failing the save.
    return Json::Dump(root, 1, '\t') + "\n";
}

// All or nothing: the first bad entry discards the whole result, including entries already read.
std::optional<DxSettingsSave> DxGameSettingsImpl::Decode(const std::string& i_Text)
{
    const nlohmann::json root = JsonInput::Parse(i_Text);
    const nlohmann::json* settings = JsonInput::Array(root, "settings");
    // A missing format is an empty optional, which compares unequal to kFormat and is refused too.
    if (JsonInput::String(root, "format") != kFormat || !settings)
        return std::nullopt;
    DxSettingsSave save;
    for (const nlohmann::json& entry : *settings)
    {
        const std::optional<int64_t> id = JsonInput::Int(entry, "id");
        const std::optional<std::string> kind = JsonInput::String(entry, "type");
        if (!id || !kind || *id < INT32_MIN || *id > INT32_MAX)
            return std::nullopt;
        const std::string& type = *kind;
        const nlohmann::json* member = JsonInput::Member(entry, "value");
        // A missing value becomes JSON null, which fails each shape test below, so a known kind
        // without a value is refused.
        const nlohmann::json value = member ? *member : nlohmann::json();
        const int32_t key = static_cast<int32_t>(*id);
        if (type == "Bool" && value.is_boolean())
            save.AddBool(key, value.get<bool>());
        else if (type == "Int" && value.is_number_integer())
        {
            const std::optional<int64_t> v = JsonInput::Int(entry, "value");
            // Checked in 64 bits before narrowing: 3000000000 is refused instead of wrapping to a
            // negative number.
            if (!v || *v < INT32_MIN || *v > INT32_MAX)
                return std::nullopt;
            save.AddInt(key, static_cast<int32_t>(*v));
        }
        else if (type == "Float" && value.is_string())
        {
            const std::optional<float> v = Invariant::ParseFloat(value.get<std::string>());
            if (!v)
                return std::nullopt;
            save.AddFloat(key, *v);
        }
        else if (type == "String" && value.is_string())
            save.AddString(key, value.get<std::string>());
        else if (type == "Bool" || type == "Int" || type == "Float" || type == "String")
            return std::nullopt; // a known kind with a value of the wrong shape
        else
            save.Add(DxSetting(key, SettingType::None, false, 0, 0.0f, "")); // skipped when applied
    }
    return save;
}

void DxGameSettingsImpl::Save()
{
    const DxSettingsSave save = CreateSave();
    const std::string path = filePath();
    Write("File created at '" + path + "'. The saved will be writed.");
    std::string error;
    // A failure is only logged and the caller gets no result; the maps are unchanged, so Save can
    // be called again.
    if (!WriteFileAtomically(path, Encode(save), &error))
        Log::Error("[SAVES][DxGameSettingsImpl] Settings not saved to '" + path + "': " + error);
}

void DxGameSettingsImpl::Load()
{
    const std::string path = filePath();
    std::error_code ec;
    // With the error code overload a failed lookup does not throw but counts as not found, and
    // then the maps are emptied.
    if (!fs::is_regular_file(path, ec))
    {
        Write("Cannot load from '" + path + "'. File not found.");
        ApplyState(nullptr);
        return;
    }
    Write("Found file at '" + path + "'. The file will be loaded.");
    const auto size = fs::file_size(path, ec);
    std::optional<DxSettingsSave> save;
    // The size is tested before reading to bound memory use. The limit is 16777216 bytes, and a
    // file of exactly that size is still read.
    if (!ec && size <= kMaxFileBytes)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that could not be opened has its fail bit set, so save stays empty and the error
        // path below runs.
        if (in.good() || in.eof())
            save = Decode(text.str());
    }
    if (!save)
    {
        // The settings in memory stay as they are rather than being replaced by nothing.
        Log::Error("[SAVES][DxGameSettingsImpl] '" + path + "' is not a readable settings file; nothing loaded.");
        return;
    }
    ApplyState(&*save);
}

void DxGameSettingsImpl::ApplyState(const DxSettingsSave* i_Save)
{
    Write("Start load save.");
    DeleteAll();
    if (!i_Save)
        return;
    // Ids are already hashed, so the integer setters are used. A repeated id of one kind
    // overwrites the earlier value: int 7 set to 1 and then to 3 ends as 3.
    for (int i = 0; i < i_Save->settingsCount(); ++i)
    {
        const DxSetting* s = i_Save->GetSetting(i);
        if (!s)
            continue;
        const std::string key = std::to_string(s->id());
        switch (s->type())
        {
        case SettingType::Bool:
            SetBool(s->id(), s->boolValue());
            Write("Loaded: (bool)" + key + " --> " + BoolText(s->boolValue()));
            break;
        case SettingType::Int:
            SetInt(s->id(), s->intValue());
            Write("Loaded: (int)" + key + " --> " + std::to_string(s->intValue()));
            break;
        case SettingType::Float:
            SetFloat(s->id(), s->floatValue());
            Write("Loaded: (float)" + key + " --> " + Invariant::FormatFloat(s->floatValue()));
            break;
        case SettingType::String:
            SetString(s->id(), s->stringValue());
            Write("Loaded: (string)" + key + " --> " + s->stringValue());
            break;
        case SettingType::None:
            break;
        }
    }
    Write("Save loaded.");
}
