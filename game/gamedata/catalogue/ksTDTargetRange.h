#pragma once
#include <string>

// A score band of a target and the shoot text shown for a score inside it.
class ksTDTargetRange
{
public:
    float minPoints() const { return m_MinPoints; }
    void SetMinPoints(float i_Value) { m_MinPoints = i_Value; }
    float maxPoints() const { return m_MaxPoints; }
    void SetMaxPoints(float i_Value) { m_MaxPoints = i_Value; }
    const std::string& shootTextId() const { return m_ShootTextId; }
    void SetShootTextId(std::string i_Value) { m_ShootTextId = std::move(i_Value); }
    ksTDTargetRange() = default;

private:
    float m_MinPoints = 0.0f;
    float m_MaxPoints = 0.0f;
    std::string m_ShootTextId;
};
