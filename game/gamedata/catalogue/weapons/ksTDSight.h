/*
 * Value record for one sight overlay: the constructor fixes the id, and setters fill in the art
 * names, positions and zoom settings afterwards. The fields are independent, so setting hasZoom
 * changes neither zoomMaskSize nor scopeIconName. Text getters return references into the record,
 * so a caller that outlives the record or its next setter call needs a copy.
 */
#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

// A sight overlay of title data ("Sight").
class ksTDSight
{
public:
    // There is no setter for the id, so a record keeps the same key for its whole life.
    explicit ksTDSight(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    const std::string& iconName() const { return m_IconName; }
    void SetIconName(std::string i_Value) { m_IconName = std::move(i_Value); }
    // Centre of the sight in the overlay.
    Vector2 center() const { return m_Center; }
    void SetCenter(Vector2 i_Value) { m_Center = i_Value; }
    const std::string& muzleIconName() const { return m_MuzleIconName; }
    void SetMuzleIconName(std::string i_Value) { m_MuzleIconName = std::move(i_Value); }
    Vector2 muzlePosition() const { return m_MuzlePosition; }
    void SetMuzlePosition(Vector2 i_Value) { m_MuzlePosition = i_Value; }
    float muzleTime() const { return m_MuzleTime; }
    void SetMuzleTime(float i_Value) { m_MuzleTime = i_Value; }
    int32_t zoomMaskSize() const { return m_ZoomMaskSize; }
    void SetZoomMaskSize(int32_t i_Value) { m_ZoomMaskSize = i_Value; }
    bool hasZoom() const { return m_HasZoom; }
    void SetHasZoom(bool i_Value) { m_HasZoom = i_Value; }
    const std::string& scopeIconName() const { return m_ScopeIconName; }
    void SetScopeIconName(std::string i_Value) { m_ScopeIconName = std::move(i_Value); }

private:
    std::string m_Id;
    std::string m_IconName;
    Vector2 m_Center;
    std::string m_MuzleIconName;
    Vector2 m_MuzlePosition;
    float m_MuzleTime = 0.0f;
    int32_t m_ZoomMaskSize = 0;
    bool m_HasZoom = false;
    std::string m_ScopeIconName;
};
