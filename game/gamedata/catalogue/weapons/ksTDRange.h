/*
 * Plain value record for one rung of the range ladder. The id is fixed at construction, while the
 * numbers start at 0 and are filled in afterwards through setters that store what they are given
 * unchecked.
 */
#pragma once
#include <string>

// One step of the range ladder ("WeaponRange").
class ksTDRange
{
public:
    explicit ksTDRange(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Metres, shown on the weapon card.
    float range() const { return m_Range; }
    void SetRange(float i_Value) { m_Range = i_Value; }
    float speedUp() const { return m_SpeedUp; }
    void SetSpeedUp(float i_Value) { m_SpeedUp = i_Value; }
    float trajectoryShift() const { return m_TrajectoryShift; }
    void SetTrajectoryShift(float i_Value) { m_TrajectoryShift = i_Value; }
    float power() const { return m_Power; }
    void SetPower(float i_Value) { m_Power = i_Value; }

private:
    std::string m_Id;
    float m_Range = 0.0f;
    float m_SpeedUp = 0.0f;
    float m_TrajectoryShift = 0.0f;
    float m_Power = 0.0f;
};
