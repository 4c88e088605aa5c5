/*
 * Declares the contract for reading, writing, deleting and persisting settings, with separate
 * calls for int, float, string and bool values. It holds no data itself: NullGameSettingsImpl and
 * PrefsGameSettingsImpl supply the behaviour, and callers can switch between them through a base
 * pointer. The plain reads have no way to report a missing entry, so code that must tell "absent"
 * from "stored as zero" goes through TryGet or HasKey.
 */
#pragma once
#include <cstdint>
#include <string>

// A way of keeping the settings. Every keyed operation comes with a text key and with a
// 32-bit integer key; a strategy may honour only one kind.
class IGameSettingsImpl
{
public:
    virtual ~IGameSettingsImpl() = default;

    virtual void Initialize() = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;

    // In PrefsGameSettingsImpl the untyped form removes the entry whatever its kind, while the
    // typed forms below do nothing, so use this one when an entry must really go.
    virtual void Delete(const std::string& i_Id) = 0;
    virtual void Delete(int32_t i_Id) = 0;
    virtual void DeleteInt(const std::string& i_Id) = 0;
    virtual void DeleteInt(int32_t i_Id) = 0;
    virtual void DeleteFloat(const std::string& i_Id) = 0;
    virtual void DeleteFloat(int32_t i_Id) = 0;
    virtual void DeleteString(const std::string& i_Id) = 0;
    virtual void DeleteString(int32_t i_Id) = 0;
    virtual void DeleteBool(const std::string& i_Id) = 0;
    virtual void DeleteBool(int32_t i_Id) = 0;
    virtual void DeleteAll() = 0;

    virtual void SetInt(const std::string& i_Id, int32_t i_Value) = 0;
    virtual void SetInt(int32_t i_Id, int32_t i_Value) = 0;
    virtual void SetFloat(const std::string& i_Id, float i_Value) = 0;
    virtual void SetFloat(int32_t i_Id, float i_Value) = 0;
    virtual void SetString(const std::string& i_Id, const std::string& i_Value) = 0;
    virtual void SetString(int32_t i_Id, const std::string& i_Value) = 0;
    virtual void SetBool(const std::string& i_Id, bool i_Value) = 0;
    virtual void SetBool(int32_t i_Id, bool i_Value) = 0;

    // A missing entry reads as 0, 0.0, "" or false in both strategies, the same as an entry
    // holding that value.
    virtual int32_t GetInt(const std::string& i_Id) = 0;
    virtual int32_t GetInt(int32_t i_Id) = 0;
    virtual float GetFloat(const std::string& i_Id) = 0;
    virtual float GetFloat(int32_t i_Id) = 0;
    virtual std::string GetString(int32_t i_Id) = 0;
    virtual std::string GetString(const std::string& i_Id) = 0;
    virtual bool GetBool(const std::string& i_Id) = 0;
    virtual bool GetBool(int32_t i_Id) = 0;

    // Both strategies overwrite o_Value even when they return false, so a default placed there
    // beforehand does not survive.
    virtual bool TryGetInt(const std::string& i_Id, int32_t& o_Value) = 0;
    virtual bool TryGetInt(int32_t i_Id, int32_t& o_Value) = 0;
    virtual bool TryGetFloat(const std::string& i_Id, float& o_Value) = 0;
    virtual bool TryGetFloat(int32_t i_Id, float& o_Value) = 0;
    virtual bool TryGetString(const std::string& i_Id, std::string& o_Value) = 0;
    virtual bool TryGetString(int32_t i_Id, std::string& o_Value) = 0;
    virtual bool TryGetBool(const std::string& i_Id, bool& o_Value) = 0;
    virtual bool TryGetBool(int32_t i_Id, bool& o_Value) = 0;

    // The typed checks need not prove the kind: in PrefsGameSettingsImpl the int, float and string
    // ones equal HasKey.
    virtual bool HasKey(const std::string& i_Id) = 0;
    virtual bool HasKey(int32_t i_Id) = 0;
    virtual bool HasIntKey(const std::string& i_Id) = 0;
    virtual bool HasIntKey(int32_t i_Id) = 0;
    virtual bool HasFloatKey(const std::string& i_Id) = 0;
    virtual bool HasFloatKey(int32_t i_Id) = 0;
    virtual bool HasStringKey(const std::string& i_Id) = 0;
    virtual bool HasStringKey(int32_t i_Id) = 0;
    virtual bool HasBoolKey(const std::string& i_Id) = 0;
    virtual bool HasBoolKey(int32_t i_Id) = 0;
};
