#pragma once
#include <string>

// One step of the zoom ladder ("WeaponZoom").
class ksTDZoom
{
public:
    explicit ksTDZoom(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    float percentage() const { return m_Percentage; }
    void SetPercentage(float i_Value) { m_Percentage = i_Value; }
    // Zoom factor given to the sight.
    float realValue() const { return m_RealValue; }
    void SetRealValue(float i_Value) { m_RealValue = i_Value; }

private:
    std::string m_Id;
    float m_Percentage = 0.0f;
    float m_RealValue = 0.0f;
};
