/*
 * Lets code written against IGameSettingsImpl run with no storage behind it and no null checks of
 * its own. The class has no data members, so calls may come in any order and Initialize is not a
 * precondition for the others. Plain reads return constants, while the TryGet family goes through
 * one helper that also resets the caller's variable.
 */
#pragma once
#include "game/core/settings/IGameSettingsImpl.h"

// Keeps nothing: writes are ignored, reads give 0, 0.0, "" or false, nothing is ever found.
class NullGameSettingsImpl : public IGameSettingsImpl
{
public:
    void Initialize() override {}
    void Save() override {}
    void Load() override {}

    void Delete(const std::string&) override {}
    void Delete(int32_t) override {}
    void DeleteInt(const std::string&) override {}
    void DeleteInt(int32_t) override {}
    void DeleteFloat(const std::string&) override {}
    void DeleteFloat(int32_t) override {}
    void DeleteString(const std::string&) override {}
    void DeleteString(int32_t) override {}
    void DeleteBool(const std::string&) override {}
    void DeleteBool(int32_t) override {}
    void DeleteAll() override {}

    // A value written here cannot be read back: after SetInt("volume", 7), GetInt("volume") still
    // gives 0 and TryGetInt returns false.
    void SetInt(const std::string&, int32_t) override {}
    void SetInt(int32_t, int32_t) override {}
    void SetFloat(const std::string&, float) override {}
    void SetFloat(int32_t, float) override {}
    void SetString(const std::string&, const std::string&) override {}
    void SetString(int32_t, const std::string&) override {}
    void SetBool(const std::string&, bool) override {}
    void SetBool(int32_t, bool) override {}

    int32_t GetInt(const std::string&) override { return 0; }
    int32_t GetInt(int32_t) override { return 0; }
    float GetFloat(const std::string&) override { return 0.0f; }
    float GetFloat(int32_t) override { return 0.0f; }
    std::string GetString(int32_t) override { return ""; }
    std::string GetString(const std::string&) override { return ""; }
    bool GetBool(const std::string&) override { return false; }
    bool GetBool(int32_t) override { return false; }

    // The output is reset as well as the call failing: a caller passing a variable that holds 5
    // gets false back and finds 0 in it.
    bool TryGetInt(const std::string&, int32_t& o_Value) override { return Neutral(o_Value); }
    bool TryGetInt(int32_t, int32_t& o_Value) override { return Neutral(o_Value); }
    bool TryGetFloat(const std::string&, float& o_Value) override { return Neutral(o_Value); }
    bool TryGetFloat(int32_t, float& o_Value) override { return Neutral(o_Value); }
    bool TryGetString(const std::string&, std::string& o_Value) override { return Neutral(o_Value); }
    bool TryGetString(int32_t, std::string& o_Value) override { return Neutral(o_Value); }
    bool TryGetBool(const std::string&, bool& o_Value) override { return Neutral(o_Value); }
    bool TryGetBool(int32_t, bool& o_Value) override { return Neutral(o_Value); }

    // These agree with the TryGet calls above, so checking first and reading directly lead a
    // caller down the same path.
    bool HasKey(const std::string&) override { return false; }
    bool HasKey(int32_t) override { return false; }
    bool HasIntKey(const std::string&) override { return false; }
    bool HasIntKey(int32_t) override { return false; }
    bool HasFloatKey(const std::string&) override { return false; }
    bool HasFloatKey(int32_t) override { return false; }
    bool HasStringKey(const std::string&) override { return false; }
    bool HasStringKey(int32_t) override { return false; }
    bool HasBoolKey(const std::string&) override { return false; }
    bool HasBoolKey(int32_t) override { return false; }

private:
    // T is deduced from the output argument, and T{} gives 0, 0.0f, an empty string or false.
    // Without the assignment, a caller that ignores the result could go on to read an
    // uninitialised variable.
    template <typename T>
    static bool Neutral(T& o_Value)
    {
        o_Value = T{};
        return false;
    }
};
