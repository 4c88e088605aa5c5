#pragma once
#include "game/core/settings/IGameSettingsImpl.h"
#include "game/core/runtime/Singleton.h"

#include <memory>
#include <string>

// The local settings store: small per-device values under text or integer keys that
// survive from one run to the next. It keeps nothing itself and forwards to its strategy,
// installed by Initialize; before that, writes are ignored and reads give 0, 0.0, "" or false.
class GameSettings : public Singleton<GameSettings>
{
public:
    // Installs a fresh live strategy (the entries live in the key-value store, so a second
    // call loses nothing).
    void Initialize();
    void Save();
    void Load();
    void DeleteAll();

    void Delete(const std::string& i_Id);
    void Delete(int32_t i_Id);

    void SetInt(const std::string& i_Id, int32_t i_Value);
    void SetInt(int32_t i_Id, int32_t i_Value);
    void SetFloat(const std::string& i_Id, float i_Value);
    void SetFloat(int32_t i_Id, float i_Value);
    void SetString(const std::string& i_Id, const std::string& i_Value);
    void SetString(int32_t i_Id, const std::string& i_Value);
    void SetBool(const std::string& i_Id, bool i_Value);
    void SetBool(int32_t i_Id, bool i_Value);

    int32_t GetInt(const std::string& i_Id);
    int32_t GetInt(int32_t i_Id);
    float GetFloat(const std::string& i_Id);
    float GetFloat(int32_t i_Id);
    std::string GetString(const std::string& i_Id);
    std::string GetString(int32_t i_Id);
    bool GetBool(const std::string& i_Id);
    bool GetBool(int32_t i_Id);

    // o_Value is 0, 0.0, "" or false unless the key is found.
    bool TryGetInt(const std::string& i_Id, int32_t& o_Value);
    bool TryGetInt(int32_t i_Id, int32_t& o_Value);
    bool TryGetFloat(const std::string& i_Id, float& o_Value);
    bool TryGetFloat(int32_t i_Id, float& o_Value);
    bool TryGetString(const std::string& i_Id, std::string& o_Value);
    bool TryGetString(int32_t i_Id, std::string& o_Value);
    bool TryGetBool(const std::string& i_Id, bool& o_Value);
    bool TryGetBool(int32_t i_Id, bool& o_Value);

    bool HasKey(const std::string& i_Id);
    bool HasKey(int32_t i_Id);
    bool HasIntKey(const std::string& i_Id);
    bool HasIntKey(int32_t i_Id);
    bool HasFloatKey(const std::string& i_Id);
    bool HasFloatKey(int32_t i_Id);
    bool HasStringKey(const std::string& i_Id);
    bool HasStringKey(int32_t i_Id);
    bool HasBoolKey(const std::string& i_Id);
    bool HasBoolKey(int32_t i_Id);

    KS_TWIN(Initialize)
    KS_TWIN(Save)
    KS_TWIN(Load)
    KS_TWIN(DeleteAll)
    KS_TWIN(Delete)
    KS_TWIN(SetInt)
    KS_TWIN(SetFloat)
    KS_TWIN(SetString)
    KS_TWIN(SetBool)
    KS_TWIN(GetInt)
    KS_TWIN(GetFloat)
    KS_TWIN(GetString)
    KS_TWIN(GetBool)
    KS_TWIN(HasKey)
    KS_TWIN(HasIntKey)
    KS_TWIN(HasFloatKey)
    KS_TWIN(HasStringKey)
    KS_TWIN(HasBoolKey)
    // The output is neutral before anything else, even without the service.
    static bool TryGetIntMain(const std::string& i_Id, int32_t& o_Value);
    static bool TryGetIntMain(int32_t i_Id, int32_t& o_Value);
    static bool TryGetFloatMain(const std::string& i_Id, float& o_Value);
    static bool TryGetFloatMain(int32_t i_Id, float& o_Value);
    static bool TryGetStringMain(const std::string& i_Id, std::string& o_Value);
    static bool TryGetStringMain(int32_t i_Id, std::string& o_Value);
    static bool TryGetBoolMain(const std::string& i_Id, bool& o_Value);
    static bool TryGetBoolMain(int32_t i_Id, bool& o_Value);

private:
    std::unique_ptr<IGameSettingsImpl> m_Impl;
};
