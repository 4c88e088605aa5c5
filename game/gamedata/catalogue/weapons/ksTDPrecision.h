/*
 * Holds one precision step as an id and a set of float values. The id is fixed at construction;
 * the values start at 0 and are filled through setters, as ksTDPrecisions::Parse does for each
 * element. Nothing is computed or checked here: each getter returns exactly what was last set.
 */
#pragma once
#include <string>

// One step of the precision ladder ("WeaponPrecision"): the card's percentage and the
// aiming and breathing values of the shooter.
class ksTDPrecision
{
public:
    explicit ksTDPrecision(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    float percentage() const { return m_Percentage; }
    // Stored as given, without clamping or scaling, so the document and the readers of this value
    // have to agree on its scale.
    void SetPercentage(float i_Value) { m_Percentage = i_Value; }
    float rotationSpeed() const { return m_RotationSpeed; }
    void SetRotationSpeed(float i_Value) { m_RotationSpeed = i_Value; }
    float speedClamp() const { return m_SpeedClamp; }
    void SetSpeedClamp(float i_Value) { m_SpeedClamp = i_Value; }
    float inerziaTouch() const { return m_InerziaTouch; }
    void SetInerziaTouch(float i_Value) { m_InerziaTouch = i_Value; }
    float inerziaRelease() const { return m_InerziaRelease; }
    void SetInerziaRelease(float i_Value) { m_InerziaRelease = i_Value; }
    // The minimum and maximum are independent fields. Neither setter compares them, so their order
    // is whatever the document gives.
    float noiseAmplificationMin() const { return m_NoiseAmplificationMin; }
    void SetNoiseAmplificationMin(float i_Value) { m_NoiseAmplificationMin = i_Value; }
    float noiseAmplificationMax() const { return m_NoiseAmplificationMax; }
    void SetNoiseAmplificationMax(float i_Value) { m_NoiseAmplificationMax = i_Value; }
    float noiseMoveTime() const { return m_NoiseMoveTime; }
    void SetNoiseMoveTime(float i_Value) { m_NoiseMoveTime = i_Value; }
    float noiseMoveSpeed() const { return m_NoiseMoveSpeed; }
    void SetNoiseMoveSpeed(float i_Value) { m_NoiseMoveSpeed = i_Value; }
    // As with the amplification pair, the two wait bounds are stored without being compared.
    float noiseWaitMin() const { return m_NoiseWaitMin; }
    void SetNoiseWaitMin(float i_Value) { m_NoiseWaitMin = i_Value; }
    float noiseWaitMax() const { return m_NoiseWaitMax; }
    void SetNoiseWaitMax(float i_Value) { m_NoiseWaitMax = i_Value; }
    float realValue() const { return m_RealValue; }
    void SetRealValue(float i_Value) { m_RealValue = i_Value; }

private:
    std::string m_Id;
    // A value that is never set reads as 0, which cannot be told apart from a 0 in the document.
    float m_Percentage = 0.0f;
    float m_RotationSpeed = 0.0f;
    float m_SpeedClamp = 0.0f;
    float m_InerziaTouch = 0.0f;
    float m_InerziaRelease = 0.0f;
    float m_NoiseAmplificationMin = 0.0f;
    float m_NoiseAmplificationMax = 0.0f;
    float m_NoiseMoveTime = 0.0f;
    float m_NoiseMoveSpeed = 0.0f;
    float m_NoiseWaitMin = 0.0f;
    float m_NoiseWaitMax = 0.0f;
    float m_RealValue = 0.0f;
};
