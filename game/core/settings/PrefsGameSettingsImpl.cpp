/*
 * Passes text-keyed settings straight to the shared KeyValueStore and keeps no copy, so a read
 * after a write goes back to that store. Numbers and strings use the store's matching calls,
 * whereas booleans travel as strings through the two converters. The TryGet methods set a neutral
 * output, ask HasKey, and only then read.
 */
#include "game/core/settings/PrefsGameSettingsImpl.h"

#include "engine/storage/KeyValueStore.h"

bool PrefsGameSettingsImpl::ConvertBoolToString(bool i_Value, std::string& o_Value)
{
    o_Value = i_Value ? s_True : s_False;
    return true;
}

// The match is exact, so "on", "1" and "" all return false with o_Value false.
bool PrefsGameSettingsImpl::ConvertStringToBool(const std::string& i_Value, bool& o_Value)
{
    if (i_Value == s_True)
    {
        o_Value = true;
        return true;
    }
    // Covers both "OFF" and unrecognised text; only the returned comparison tells them apart.
    o_Value = false;
    return i_Value == s_False;
}

// The shared store is looked up on every call: it can be replaced (another file) at run time.
void PrefsGameSettingsImpl::Save() { KeyValueStore::Shared().Save(); }
void PrefsGameSettingsImpl::Delete(const std::string& i_Id) { KeyValueStore::Shared().DeleteKey(i_Id); }
void PrefsGameSettingsImpl::DeleteAll() { KeyValueStore::Shared().DeleteAll(); }

void PrefsGameSettingsImpl::SetInt(const std::string& i_Id, int32_t i_Value) { KeyValueStore::Shared().SetInt(i_Id, i_Value); }
void PrefsGameSettingsImpl::SetFloat(const std::string& i_Id, float i_Value) { KeyValueStore::Shared().SetFloat(i_Id, i_Value); }
void PrefsGameSettingsImpl::SetString(const std::string& i_Id, const std::string& i_Value)
{
    KeyValueStore::Shared().SetString(i_Id, i_Value);
}

// The entry is an ordinary string, so SetString with "ON" under the same key also reads back as
// true through GetBool.
void PrefsGameSettingsImpl::SetBool(const std::string& i_Id, bool i_Value)
{
    std::string text;
    ConvertBoolToString(i_Value, text);
    KeyValueStore::Shared().SetString(i_Id, text);
}

int32_t PrefsGameSettingsImpl::GetInt(const std::string& i_Id) { return KeyValueStore::Shared().GetInt(i_Id, 0); }
float PrefsGameSettingsImpl::GetFloat(const std::string& i_Id) { return KeyValueStore::Shared().GetFloat(i_Id, 0.0f); }
std::string PrefsGameSettingsImpl::GetString(const std::string& i_Id) { return KeyValueStore::Shared().GetString(i_Id, ""); }

bool PrefsGameSettingsImpl::GetBool(const std::string& i_Id)
{
    bool value = false;
    // The result can be ignored: a missing key arrives as "", which the converter turns into
    // false.
    ConvertStringToBool(GetString(i_Id), value);
    return value;
}

bool PrefsGameSettingsImpl::TryGetInt(const std::string& i_Id, int32_t& o_Value)
{
    o_Value = 0;
    // GetInt gives 0 for a missing key, so this check is what separates absence from a stored 0,
    // which returns true.
    if (!HasKey(i_Id))
        return false;
    o_Value = GetInt(i_Id);
    return true;
}

bool PrefsGameSettingsImpl::TryGetFloat(const std::string& i_Id, float& o_Value)
{
    o_Value = 0.0f;
    if (!HasKey(i_Id))
        return false;
    o_Value = GetFloat(i_Id);
    return true;
}

bool PrefsGameSettingsImpl::TryGetString(const std::string& i_Id, std::string& o_Value)
{
    // Cleared before the key is used, so i_Id and o_Value must not be the same string.
    o_Value.clear();
    if (!HasKey(i_Id))
        return false;
    o_Value = GetString(i_Id);
    return true;
}

bool PrefsGameSettingsImpl::TryGetBool(const std::string& i_Id, bool& o_Value)
{
    o_Value = false;
    if (!HasKey(i_Id))
        return false;
    // An existing key can still fail here: an entry holding "1" gives false with o_Value false.
    return ConvertStringToBool(GetString(i_Id), o_Value);
}

bool PrefsGameSettingsImpl::HasKey(const std::string& i_Id) { return KeyValueStore::Shared().HasKey(i_Id); }

// Tells whether a boolean can be read, not its value: an entry "OFF" gives true.
bool PrefsGameSettingsImpl::HasBoolKey(const std::string& i_Id)
{
    bool value = false;
    return TryGetBool(i_Id, value);
}
