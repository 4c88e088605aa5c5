#pragma once
#include "game/core/settings/IGameSettingsImpl.h"

// The live settings: text keys in the program's key-value store, one entry per key, and a
// boolean as the text "ON" or "OFF". Integer keys are not kept: writes and deletes are
// ignored and reads find nothing.
class PrefsGameSettingsImpl : public IGameSettingsImpl
{
public:
    static inline const std::string s_True = "ON";
    static inline const std::string s_False = "OFF";

    // Always true; o_Value is "ON" or "OFF".
    static bool ConvertBoolToString(bool i_Value, std::string& o_Value);
    // Whether the text is exactly "ON" or "OFF"; o_Value is true only for "ON".
    static bool ConvertStringToBool(const std::string& i_Value, bool& o_Value);

    void Initialize() override {}
    void Save() override;
    void Load() override {}

    void Delete(const std::string& i_Id) override;
    void Delete(int32_t) override {}
    // The entries of one key are not split by kind, so the typed deletes have nothing to do.
    void DeleteInt(const std::string&) override {}
    void DeleteInt(int32_t) override {}
    void DeleteFloat(const std::string&) override {}
    void DeleteFloat(int32_t) override {}
    void DeleteString(const std::string&) override {}
    void DeleteString(int32_t) override {}
    void DeleteBool(const std::string&) override {}
    void DeleteBool(int32_t) override {}
    // Every entry of the store, including those other parts of the program wrote.
    void DeleteAll() override;

    void SetInt(const std::string& i_Id, int32_t i_Value) override;
    void SetInt(int32_t, int32_t) override {}
    void SetFloat(const std::string& i_Id, float i_Value) override;
    void SetFloat(int32_t, float) override {}
    void SetString(const std::string& i_Id, const std::string& i_Value) override;
    void SetString(int32_t, const std::string&) override {}
    void SetBool(const std::string& i_Id, bool i_Value) override;
    void SetBool(int32_t, bool) override {}

    int32_t GetInt(const std::string& i_Id) override;
    int32_t GetInt(int32_t) override { return 0; }
    float GetFloat(const std::string& i_Id) override;
    float GetFloat(int32_t) override { return 0.0f; }
    std::string GetString(int32_t) override { return ""; }
    std::string GetString(const std::string& i_Id) override;
    bool GetBool(const std::string& i_Id) override;
    bool GetBool(int32_t) override { return false; }

    bool TryGetInt(const std::string& i_Id, int32_t& o_Value) override;
    bool TryGetInt(int32_t, int32_t& o_Value) override { return Neutral(o_Value); }
    bool TryGetFloat(const std::string& i_Id, float& o_Value) override;
    bool TryGetFloat(int32_t, float& o_Value) override { return Neutral(o_Value); }
    bool TryGetString(const std::string& i_Id, std::string& o_Value) override;
    bool TryGetString(int32_t, std::string& o_Value) override { return Neutral(o_Value); }
    bool TryGetBool(const std::string& i_Id, bool& o_Value) override;
    bool TryGetBool(int32_t, bool& o_Value) override { return Neutral(o_Value); }

    bool HasKey(const std::string& i_Id) override;
    bool HasKey(int32_t) override { return false; }
    // Any kind of entry counts: one key holds one entry.
    bool HasIntKey(const std::string& i_Id) override { return HasKey(i_Id); }
    bool HasIntKey(int32_t) override { return false; }
    bool HasFloatKey(const std::string& i_Id) override { return HasKey(i_Id); }
    bool HasFloatKey(int32_t) override { return false; }
    bool HasStringKey(const std::string& i_Id) override { return HasKey(i_Id); }
    bool HasStringKey(int32_t) override { return false; }
    // Only an exact "ON" or "OFF" counts as a boolean.
    bool HasBoolKey(const std::string& i_Id) override;
    bool HasBoolKey(int32_t) override { return false; }

private:
    template <typename T>
    static bool Neutral(T& o_Value)
    {
        o_Value = T{};
        return false;
    }
};
