/*
 * Collects settings in the order added, repeated ids included, as the carrier between the live
 * settings and their file text. Each typed adder lets the value's type choose the matching
 * DxSetting constructor.
 */
#pragma once
#include "game/core/settings/DxSetting.h"

#include <vector>

// The record a settings file holds: the settings in order.
class DxSettingsSave
{
public:
    int settingsCount() const { return static_cast<int>(m_Settings.size()); }
    void Clear() { m_Settings.clear(); }
    void AddInt(int32_t i_Id, int32_t i_Value) { m_Settings.emplace_back(i_Id, i_Value); }
    void AddFloat(int32_t i_Id, float i_Value) { m_Settings.emplace_back(i_Id, i_Value); }
    void AddBool(int32_t i_Id, bool i_Value) { m_Settings.emplace_back(i_Id, i_Value); }
    void AddString(int32_t i_Id, std::string i_Value) { m_Settings.emplace_back(i_Id, std::move(i_Value)); }
    void Add(DxSetting i_Setting) { m_Settings.push_back(std::move(i_Setting)); }
    // Nothing outside 0..count - 1.
    const DxSetting* GetSetting(int i_Index) const
    {
        // The pointer is into the vector, so a later add or Clear can invalidate it.
        return i_Index >= 0 && i_Index < settingsCount() ? &m_Settings[static_cast<size_t>(i_Index)] : nullptr;
    }

private:
    std::vector<DxSetting> m_Settings;
};
