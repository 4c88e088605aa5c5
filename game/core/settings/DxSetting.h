/*
 * Holds one setting as a kind tag plus a separate field for each kind. The two-argument
 * constructors pick the tag from the value's type and fill just that field, so a reader must check
 * type() first; the other getters then return their defaults.
 */
#pragma once
#include "game/core/types/Hash.h"
#include "game/core/settings/SettingType.h"

#include <cstdint>
#include <string>

// One saved setting: its hashed key, its kind and the value of that kind.
class DxSetting
{
public:
    // No kind is set, so ApplyState skips such an entry whatever its id.
    DxSetting() : m_Id(Hash::s_NULL()) {}
    DxSetting(int32_t i_Id, int32_t i_Value) : m_Id(i_Id), m_Type(SettingType::Int), m_IntValue(i_Value) {}
    DxSetting(int32_t i_Id, bool i_Value) : m_Id(i_Id), m_Type(SettingType::Bool), m_BoolValue(i_Value) {}
    DxSetting(int32_t i_Id, float i_Value) : m_Id(i_Id), m_Type(SettingType::Float), m_FloatValue(i_Value) {}
    // Pass a real std::string: a bare literal would choose the bool constructor, because pointer
    // to bool is a built-in conversion and is preferred.
    DxSetting(int32_t i_Id, std::string i_Value) : m_Id(i_Id), m_Type(SettingType::String), m_StringValue(std::move(i_Value)) {}
    // A setting of any kind, as read back from a file.
    DxSetting(int32_t i_Id, SettingType i_Type, bool i_Bool, int32_t i_Int, float i_Float, std::string i_String)
        : m_Id(i_Id), m_Type(i_Type), m_BoolValue(i_Bool), m_IntValue(i_Int), m_FloatValue(i_Float), m_StringValue(std::move(i_String)) {}

    int32_t id() const { return m_Id; }
    SettingType type() const { return m_Type; }
    bool boolValue() const { return m_BoolValue; }
    int32_t intValue() const { return m_IntValue; }
    float floatValue() const { return m_FloatValue; }
    const std::string& stringValue() const { return m_StringValue; }

private:
    int32_t m_Id;
    SettingType m_Type = SettingType::None;
    bool m_BoolValue = false;
    int32_t m_IntValue = 0;
    float m_FloatValue = 0.0f;
    std::string m_StringValue;
};
