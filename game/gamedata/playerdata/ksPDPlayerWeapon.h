#pragma once
#include <cstdint>
#include <string>

// One weapon the player owns: its wear counter and its five upgrade steps.
class ksPDPlayerWeapon
{
public:
    explicit ksPDPlayerWeapon(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // 0 means broken; the weapon rules give the value back on repair.
    int32_t maintenance() const { return m_Maintenance; }
    void SetMaintenance(int32_t i_Value) { m_Maintenance = i_Value; }
    int32_t precisionStep() const { return m_PrecisionStep; }
    void SetPrecisionStep(int32_t i_Value) { m_PrecisionStep = i_Value; }
    int32_t rangeStep() const { return m_RangeStep; }
    void SetRangeStep(int32_t i_Value) { m_RangeStep = i_Value; }
    int32_t zoomStep() const { return m_ZoomStep; }
    void SetZoomStep(int32_t i_Value) { m_ZoomStep = i_Value; }
    int32_t reliabilityStep() const { return m_ReliabilityStep; }
    void SetReliabilityStep(int32_t i_Value) { m_ReliabilityStep = i_Value; }
    int32_t timeStep() const { return m_TimeStep; }
    void SetTimeStep(int32_t i_Value) { m_TimeStep = i_Value; }

    bool isUpgraded() const
    {
        // Summed wide: stored steps are outside input and must not overflow here.
        return int64_t{m_PrecisionStep} + m_RangeStep + m_ZoomStep + m_ReliabilityStep + m_TimeStep > 0;
    }
    bool isBroken() const { return m_Maintenance == 0; }

private:
    std::string m_Id;
    int32_t m_Maintenance = 0;
    int32_t m_PrecisionStep = 0;
    int32_t m_RangeStep = 0;
    int32_t m_ZoomStep = 0;
    int32_t m_ReliabilityStep = 0;
    int32_t m_TimeStep = 0;
};
