#pragma once
#include "game/core/settings/DxSettingsSave.h"
#include "game/core/settings/IGameSettingsImpl.h"
#include "game/core/text/StringUtils.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// Settings strategy over four in-memory maps (by hashed key), written on Save to
// "<data folder>/Settings.sav" and read back by Load. Every step logs with context "SAVES".
//
// File (JSON, our own): {"format": "kestrune-settings", "version": 1,
//   "settings": [{"id": -123, "type": "Int", "value": 3}, {"id": 55, "type": "Float",
//   "value": "0.5"}, {"id": 7, "type": "Bool", "value": true}, {"id": 9, "type": "String",
//   "value": "x"}]}
// Floats are their shortest invariant text, so they read back bit for bit. The file is
// written atomically (temporary file, fsync, rename): a crash leaves the old file or the new.
class DxGameSettingsImpl : public IGameSettingsImpl
{
public:
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

    // The data folder; the user's data directory when empty.
    explicit DxGameSettingsImpl(std::string i_DataDirectory = "");

    std::string filePath() const { return m_DataDirectory + "/Settings.sav"; }

    void Initialize() override {}
    void Save() override;
    void Load() override;

    void Delete(const std::string& i_Id) override { Delete(Key(i_Id)); }
    void Delete(int32_t i_Id) override;
    void DeleteInt(const std::string& i_Id) override { DeleteInt(Key(i_Id)); }
    void DeleteInt(int32_t i_Id) override { m_IntSettings.erase(i_Id); }
    void DeleteFloat(const std::string& i_Id) override { DeleteFloat(Key(i_Id)); }
    void DeleteFloat(int32_t i_Id) override { m_FloatSettings.erase(i_Id); }
    void DeleteString(const std::string& i_Id) override { DeleteString(Key(i_Id)); }
    void DeleteString(int32_t i_Id) override { m_StringSettings.erase(i_Id); }
    void DeleteBool(const std::string& i_Id) override { DeleteBool(Key(i_Id)); }
    void DeleteBool(int32_t i_Id) override { m_BoolSettings.erase(i_Id); }
    void DeleteAll() override;

    void SetInt(const std::string& i_Id, int32_t i_Value) override { SetInt(Key(i_Id), i_Value); }
    void SetInt(int32_t i_Id, int32_t i_Value) override { m_IntSettings[i_Id] = i_Value; }
    void SetFloat(const std::string& i_Id, float i_Value) override { SetFloat(Key(i_Id), i_Value); }
    void SetFloat(int32_t i_Id, float i_Value) override { m_FloatSettings[i_Id] = i_Value; }
    void SetString(const std::string& i_Id, const std::string& i_Value) override { SetString(Key(i_Id), i_Value); }
    void SetString(int32_t i_Id, const std::string& i_Value) override { m_StringSettings[i_Id] = i_Value; }
    void SetBool(const std::string& i_Id, bool i_Value) override { SetBool(Key(i_Id), i_Value); }
    void SetBool(int32_t i_Id, bool i_Value) override { m_BoolSettings[i_Id] = i_Value; }

    int32_t GetInt(const std::string& i_Id) override { return GetInt(Key(i_Id)); }
    int32_t GetInt(int32_t i_Id) override { return Find(m_IntSettings, i_Id).value_or(0); }
    float GetFloat(const std::string& i_Id) override { return GetFloat(Key(i_Id)); }
    float GetFloat(int32_t i_Id) override { return Find(m_FloatSettings, i_Id).value_or(0.0f); }
    std::string GetString(int32_t i_Id) override { return Find(m_StringSettings, i_Id).value_or(""); }
    std::string GetString(const std::string& i_Id) override { return GetString(Key(i_Id)); }
    bool GetBool(const std::string& i_Id) override { return GetBool(Key(i_Id)); }
    bool GetBool(int32_t i_Id) override { return Find(m_BoolSettings, i_Id).value_or(false); }

    bool TryGetInt(const std::string& i_Id, int32_t& o_Value) override { return TryGetInt(Key(i_Id), o_Value); }
    bool TryGetInt(int32_t i_Id, int32_t& o_Value) override { return TryGet(m_IntSettings, i_Id, o_Value); }
    bool TryGetFloat(const std::string& i_Id, float& o_Value) override { return TryGetFloat(Key(i_Id), o_Value); }
    bool TryGetFloat(int32_t i_Id, float& o_Value) override { return TryGet(m_FloatSettings, i_Id, o_Value); }
    bool TryGetString(const std::string& i_Id, std::string& o_Value) override { return TryGetString(Key(i_Id), o_Value); }
    bool TryGetString(int32_t i_Id, std::string& o_Value) override { return TryGet(m_StringSettings, i_Id, o_Value); }
    bool TryGetBool(const std::string& i_Id, bool& o_Value) override { return TryGetBool(Key(i_Id), o_Value); }
    bool TryGetBool(int32_t i_Id, bool& o_Value) override { return TryGet(m_BoolSettings, i_Id, o_Value); }

    bool HasKey(const std::string& i_Id) override { return HasKey(Key(i_Id)); }
    bool HasKey(int32_t i_Id) override { return HasIntKey(i_Id) || HasFloatKey(i_Id) || HasStringKey(i_Id) || HasBoolKey(i_Id); }
    bool HasIntKey(const std::string& i_Id) override { return HasIntKey(Key(i_Id)); }
    bool HasIntKey(int32_t i_Id) override { return m_IntSettings.contains(i_Id); }
    bool HasFloatKey(const std::string& i_Id) override { return HasFloatKey(Key(i_Id)); }
    bool HasFloatKey(int32_t i_Id) override { return m_FloatSettings.contains(i_Id); }
    bool HasStringKey(const std::string& i_Id) override { return HasStringKey(Key(i_Id)); }
    bool HasStringKey(int32_t i_Id) override { return m_StringSettings.contains(i_Id); }
    bool HasBoolKey(const std::string& i_Id) override { return HasBoolKey(Key(i_Id)); }
    bool HasBoolKey(int32_t i_Id) override { return m_BoolSettings.contains(i_Id); }

    // The record of the current state, integers first, then numbers, booleans and texts.
    DxSettingsSave CreateSave();
    // Replaces the whole state by the record's; nothing leaves the maps empty.
    void ApplyState(const DxSettingsSave* i_Save);

    static std::string Encode(const DxSettingsSave& i_Save);
    // Nothing for text that is not a settings record of this format.
    static std::optional<DxSettingsSave> Decode(const std::string& i_Text);

private:
    static int32_t Key(const std::string& i_Id) { return StringUtils::GetHashCode(i_Id); }
    template <typename V>
    static std::optional<V> Find(const std::map<int32_t, V>& i_Map, int32_t i_Id)
    {
        auto it = i_Map.find(i_Id);
        return it == i_Map.end() ? std::nullopt : std::optional<V>(it->second);
    }
    template <typename V>
    static bool TryGet(const std::map<int32_t, V>& i_Map, int32_t i_Id, V& o_Value)
    {
        auto it = i_Map.find(i_Id);
        o_Value = it == i_Map.end() ? V{} : it->second;
        return it != i_Map.end();
    }
    void Write(const std::string& i_Message) const;

    std::string m_DataDirectory;
    std::map<int32_t, bool> m_BoolSettings;
    std::map<int32_t, int32_t> m_IntSettings;
    std::map<int32_t, float> m_FloatSettings;
    std::map<int32_t, std::string> m_StringSettings;
};
