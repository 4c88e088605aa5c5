#pragma once
#include "game/gamedata/catalogue/ksTDTargetRange.h"
#include "game/gamedata/catalogue/ksTDTargetZone.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One kind of target ("Target"): its pictures (the face is the picture name followed by
// "_dif", the scoring mask by "_mask"), its coloured scoring zones and its score bands.
class ksTDTarget
{
public:
    explicit ksTDTarget(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    const std::string& pictureName() const { return m_PictureName; }
    void SetPictureName(std::string i_Value) { m_PictureName = std::move(i_Value); }
    // Hit sound, an asset of the pack "targets_audio".
    const std::string& hitAudioSfxName() const { return m_HitAudioSfxName; }
    void SetHitAudioSfxName(std::string i_Value) { m_HitAudioSfxName = std::move(i_Value); }
    int32_t windMin() const { return m_WindMin; }
    void SetWindMin(int32_t i_Value) { m_WindMin = i_Value; }
    int32_t windMax() const { return m_WindMax; }
    void SetWindMax(int32_t i_Value) { m_WindMax = i_Value; }
    bool useDecimalPoints() const { return m_UseDecimalPoints; }
    void SetUseDecimalPoints(bool i_Value) { m_UseDecimalPoints = i_Value; }
    // Number of decimals of a score on this target.
    int32_t decimalPoints() const { return m_DecimalPoints; }
    void SetDecimalPoints(int32_t i_Value) { m_DecimalPoints = i_Value; }

    int zoneCount() const { return static_cast<int>(m_Zones.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDTargetZone* GetZone(int i_Index) const
    {
        return i_Index >= 0 && i_Index < zoneCount() ? m_Zones[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // A missing record is ignored.
    void AddZone(std::unique_ptr<ksTDTargetZone> i_Record)
    {
        if (i_Record)
            m_Zones.push_back(std::move(i_Record));
    }

    int comboValueCount() const { return static_cast<int>(m_Combo.size()); }
    // 0 outside 0 .. count - 1.
    float GetComboValue(int i_Index) const { return i_Index >= 0 && i_Index < comboValueCount() ? m_Combo[static_cast<size_t>(i_Index)] : 0.0f; }
    void AddComboValue(float i_Value) { m_Combo.push_back(i_Value); }

    // Score bands.
    int rangeCount() const { return static_cast<int>(m_Ranges.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDTargetRange* GetRange(int i_Index) const
    {
        return i_Index >= 0 && i_Index < rangeCount() ? m_Ranges[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // A missing record is ignored.
    void AddRange(std::unique_ptr<ksTDTargetRange> i_Record)
    {
        if (i_Record)
            m_Ranges.push_back(std::move(i_Record));
    }

private:
    std::string m_Id;
    std::string m_PictureName;
    std::string m_HitAudioSfxName;
    int32_t m_WindMin = 0;
    int32_t m_WindMax = 0;
    bool m_UseDecimalPoints = false;
    int32_t m_DecimalPoints = 0;
    std::vector<std::unique_ptr<ksTDTargetZone>> m_Zones;
    std::vector<float> m_Combo;
    std::vector<std::unique_ptr<ksTDTargetRange>> m_Ranges;
};
