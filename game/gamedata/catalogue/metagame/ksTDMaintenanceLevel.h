/*
 * Pairs a maintenance level's id, fixed at construction, with a number and a colour that are set
 * afterwards.
 */
#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

// A weapon maintenance level ("MaintenanceLevels") and its display colour.
class ksTDMaintenanceLevel
{
public:
    explicit ksTDMaintenanceLevel(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    int32_t value() const { return m_Value; }
    void SetValue(int32_t i_Value) { m_Value = i_Value; }
    Color color() const { return m_Color; }
    void SetColor(Color i_Value) { m_Color = i_Value; }

private:
    std::string m_Id;
    int32_t m_Value = 0;
    // White is what a level shows as its colour until SetColor is called.
    Color m_Color = Color::white();
};
