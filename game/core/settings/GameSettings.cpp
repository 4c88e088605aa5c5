/*
 * Passes each settings call on to one strategy object held in m_Impl. Until Initialize has run,
 * that pointer is null, and each member tests it before use and falls back to a neutral result.
 * The static Main forms of TryGet add one step in front: they fetch the shared instance, which may
 * be null, and then call the matching member.
 */
#include "game/core/settings/GameSettings.h"

#include "game/core/settings/PrefsGameSettingsImpl.h"

// Assigning m_Impl destroys any earlier strategy, so no pointer to it may be kept across this
// call. The new strategy is in place before its own Initialize runs.
void GameSettings::Initialize()
{
    m_Impl = std::make_unique<PrefsGameSettingsImpl>();
    m_Impl->Initialize();
}

void GameSettings::Save()
{
    if (m_Impl)
        m_Impl->Save();
}

void GameSettings::Load()
{
    if (m_Impl)
        m_Impl->Load();
}

void GameSettings::DeleteAll()
{
    // The strategy decides when removal lasts: DxGameSettingsImpl, for one, clears its maps and
    // leaves the file alone until Save.
    if (m_Impl)
        m_Impl->DeleteAll();
}

// The text key goes on unhashed; turning it into an integer id is left to the strategy. The two
// overloads therefore meet only where the strategy maps text to ids.
void GameSettings::Delete(const std::string& i_Id)
{
    if (m_Impl)
        m_Impl->Delete(i_Id);
}

void GameSettings::Delete(int32_t i_Id)
{
    if (m_Impl)
        m_Impl->Delete(i_Id);
}

void GameSettings::SetInt(const std::string& i_Id, int32_t i_Value)
{
    if (m_Impl)
        m_Impl->SetInt(i_Id, i_Value);
}

void GameSettings::SetInt(int32_t i_Id, int32_t i_Value)
{
    if (m_Impl)
        m_Impl->SetInt(i_Id, i_Value);
}

void GameSettings::SetFloat(const std::string& i_Id, float i_Value)
{
    if (m_Impl)
        m_Impl->SetFloat(i_Id, i_Value);
}

void GameSettings::SetFloat(int32_t i_Id, float i_Value)
{
    if (m_Impl)
        m_Impl->SetFloat(i_Id, i_Value);
}

void GameSettings::SetString(const std::string& i_Id, const std::string& i_Value)
{
    if (m_Impl)
        m_Impl->SetString(i_Id, i_Value);
}

void GameSettings::SetString(int32_t i_Id, const std::string& i_Value)
{
    if (m_Impl)
        m_Impl->SetString(i_Id, i_Value);
}

void GameSettings::SetBool(const std::string& i_Id, bool i_Value)
{
    if (m_Impl)
        m_Impl->SetBool(i_Id, i_Value);
}

void GameSettings::SetBool(int32_t i_Id, bool i_Value)
{
    if (m_Impl)
        m_Impl->SetBool(i_Id, i_Value);
}

// A result of 0 can mean a stored 0, an absent key or no strategy. Use TryGetInt where the
// difference matters.
int32_t GameSettings::GetInt(const std::string& i_Id)
{
    return m_Impl ? m_Impl->GetInt(i_Id) : int32_t(0);
}

int32_t GameSettings::GetInt(int32_t i_Id)
{
    return m_Impl ? m_Impl->GetInt(i_Id) : int32_t(0);
}

float GameSettings::GetFloat(const std::string& i_Id)
{
    return m_Impl ? m_Impl->GetFloat(i_Id) : float(0.0f);
}

float GameSettings::GetFloat(int32_t i_Id)
{
    return m_Impl ? m_Impl->GetFloat(i_Id) : float(0.0f);
}

// The text is returned by value, so it stays valid after the entry is changed or deleted.
std::string GameSettings::GetString(const std::string& i_Id)
{
    return m_Impl ? m_Impl->GetString(i_Id) : std::string("");
}

std::string GameSettings::GetString(int32_t i_Id)
{
    return m_Impl ? m_Impl->GetString(i_Id) : std::string("");
}

bool GameSettings::GetBool(const std::string& i_Id)
{
    return m_Impl ? m_Impl->GetBool(i_Id) : bool(false);
}

bool GameSettings::GetBool(int32_t i_Id)
{
    return m_Impl ? m_Impl->GetBool(i_Id) : bool(false);
}

bool GameSettings::HasKey(const std::string& i_Id)
{
    return m_Impl ? m_Impl->HasKey(i_Id) : bool(false);
}

bool GameSettings::HasKey(int32_t i_Id)
{
    return m_Impl ? m_Impl->HasKey(i_Id) : bool(false);
}

// Asks about ints alone: where a strategy keeps kinds apart, as DxGameSettingsImpl does, a key
// holding just a float gives false here yet true from HasKey.
bool GameSettings::HasIntKey(const std::string& i_Id)
{
    return m_Impl ? m_Impl->HasIntKey(i_Id) : bool(false);
}

bool GameSettings::HasIntKey(int32_t i_Id)
{
    return m_Impl ? m_Impl->HasIntKey(i_Id) : bool(false);
}

bool GameSettings::HasFloatKey(const std::string& i_Id)
{
    return m_Impl ? m_Impl->HasFloatKey(i_Id) : bool(false);
}

bool GameSettings::HasFloatKey(int32_t i_Id)
{
    return m_Impl ? m_Impl->HasFloatKey(i_Id) : bool(false);
}

bool GameSettings::HasStringKey(const std::string& i_Id)
{
    return m_Impl ? m_Impl->HasStringKey(i_Id) : bool(false);
}

bool GameSettings::HasStringKey(int32_t i_Id)
{
    return m_Impl ? m_Impl->HasStringKey(i_Id) : bool(false);
}

bool GameSettings::HasBoolKey(const std::string& i_Id)
{
    return m_Impl ? m_Impl->HasBoolKey(i_Id) : bool(false);
}

bool GameSettings::HasBoolKey(int32_t i_Id)
{
    return m_Impl ? m_Impl->HasBoolKey(i_Id) : bool(false);
}

// The output is reset first because the && skips the strategy when there is none. An o_Value of 5
// passed in before Initialize comes back as 0 with a false return.
bool GameSettings::TryGetInt(const std::string& i_Id, int32_t& o_Value)
{
    o_Value = int32_t{};
    return m_Impl && m_Impl->TryGetInt(i_Id, o_Value);
}

// A static shortcut for callers that hold no GameSettings. The result is false if the instance or
// its strategy is absent, or if the strategy finds no such key.
bool GameSettings::TryGetIntMain(const std::string& i_Id, int32_t& o_Value)
{
    o_Value = int32_t{};
    GameSettings* settings = Instance();
    return settings && settings->TryGetInt(i_Id, o_Value);
}

bool GameSettings::TryGetInt(int32_t i_Id, int32_t& o_Value)
{
    o_Value = int32_t{};
    return m_Impl && m_Impl->TryGetInt(i_Id, o_Value);
}

bool GameSettings::TryGetIntMain(int32_t i_Id, int32_t& o_Value)
{
    o_Value = int32_t{};
    GameSettings* settings = Instance();
    return settings && settings->TryGetInt(i_Id, o_Value);
}

bool GameSettings::TryGetFloat(const std::string& i_Id, float& o_Value)
{
    o_Value = float{};
    return m_Impl && m_Impl->TryGetFloat(i_Id, o_Value);
}

bool GameSettings::TryGetFloatMain(const std::string& i_Id, float& o_Value)
{
    o_Value = float{};
    GameSettings* settings = Instance();
    return settings && settings->TryGetFloat(i_Id, o_Value);
}

bool GameSettings::TryGetFloat(int32_t i_Id, float& o_Value)
{
    o_Value = float{};
    return m_Impl && m_Impl->TryGetFloat(i_Id, o_Value);
}

bool GameSettings::TryGetFloatMain(int32_t i_Id, float& o_Value)
{
    o_Value = float{};
    GameSettings* settings = Instance();
    return settings && settings->TryGetFloat(i_Id, o_Value);
}

// i_Id and o_Value must be different strings: the reset would otherwise empty the key before the
// lookup.
bool GameSettings::TryGetString(const std::string& i_Id, std::string& o_Value)
{
    o_Value = std::string{};
    return m_Impl && m_Impl->TryGetString(i_Id, o_Value);
}

// The two strings must differ here as well, since o_Value is cleared before i_Id is used.
bool GameSettings::TryGetStringMain(const std::string& i_Id, std::string& o_Value)
{
    o_Value = std::string{};
    GameSettings* settings = Instance();
    return settings && settings->TryGetString(i_Id, o_Value);
}

bool GameSettings::TryGetString(int32_t i_Id, std::string& o_Value)
{
    o_Value = std::string{};
    return m_Impl && m_Impl->TryGetString(i_Id, o_Value);
}

bool GameSettings::TryGetStringMain(int32_t i_Id, std::string& o_Value)
{
    o_Value = std::string{};
    GameSettings* settings = Instance();
    return settings && settings->TryGetString(i_Id, o_Value);
}

bool GameSettings::TryGetBool(const std::string& i_Id, bool& o_Value)
{
    o_Value = bool{};
    return m_Impl && m_Impl->TryGetBool(i_Id, o_Value);
}

bool GameSettings::TryGetBoolMain(const std::string& i_Id, bool& o_Value)
{
    o_Value = bool{};
    GameSettings* settings = Instance();
    return settings && settings->TryGetBool(i_Id, o_Value);
}

// The return value, not o_Value, tells a stored false from an absent key.
bool GameSettings::TryGetBool(int32_t i_Id, bool& o_Value)
{
    o_Value = bool{};
    return m_Impl && m_Impl->TryGetBool(i_Id, o_Value);
}

bool GameSettings::TryGetBoolMain(int32_t i_Id, bool& o_Value)
{
    o_Value = bool{};
    GameSettings* settings = Instance();
    // The member resets o_Value once more; the reset above is what covers a null instance.
    return settings && settings->TryGetBool(i_Id, o_Value);
}
