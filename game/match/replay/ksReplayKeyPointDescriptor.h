/*
 * Defines the key point as the asset form stores it, before a ksReplayKeyPoint is built from it.
 * The text parser creates one with its index and fills in the rest through setters. The infos are
 * then read by position, which is how the ksReplayKeyPoint constructor copies them and why a
 * repeated id ends there with its last value.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/match/replay/ksReplayKeyPointAction.h"

#include <string>
#include <string_view>
#include <vector>

// Asset form of a key point: infos are an ordered list in which equal ids may repeat.
class ksReplayKeyPointDescriptor
{
public:
    class Info
    {
    public:
        Info() = default;
        Info(std::string i_Id, std::string i_Value) : m_Id(std::move(i_Id)), m_Value(std::move(i_Value)) {}
        const std::string& id() const { return m_Id; }
        void SetId(std::string i_Id) { m_Id = std::move(i_Id); }
        const std::string& value() const { return m_Value; }
        void SetValue(std::string i_Value) { m_Value = std::move(i_Value); }

    private:
        std::string m_Id;
        std::string m_Value;
    };

    // The index is given here and has no setter.
    explicit ksReplayKeyPointDescriptor(int i_Index) : m_Index(i_Index) {}

    int index() const { return m_Index; }
    ksReplayKeyPointAction action() const { return m_Action; }
    void SetAction(ksReplayKeyPointAction i_Action) { m_Action = i_Action; }
    Vector3 xyz() const { return m_XYZ; }
    void SetXYZ(Vector3 i_XYZ) { m_XYZ = i_XYZ; }
    float time() const { return m_Time; }
    void SetTime(float i_Time) { m_Time = i_Time; }
    float wind() const { return m_Wind; }
    void SetWind(float i_Wind) { m_Wind = i_Wind; }
    float score() const { return m_Score; }
    void SetScore(float i_Score) { m_Score = i_Score; }

    // Appends; an equal id already present is kept beside the new one.
    void SetAdditionalInfo(std::string_view i_Id, std::string_view i_Value);
    // Null outside the list. The pointer is read-only and can dangle after the next
    // SetAdditionalInfo, which may move the vector's storage.
    const Info* GetInfo(int i_Index) const;
    int additionalInfoCount() const { return static_cast<int>(m_AdditionalInfo.size()); }
    int FindIndexOf(std::string_view i_Id) const;

private:
    int m_Index = 0;
    ksReplayKeyPointAction m_Action = ksReplayKeyPointAction::None;
    Vector3 m_XYZ;
    std::vector<Info> m_AdditionalInfo;
    float m_Time = 0.0f;
    float m_Wind = 0.0f;
    float m_Score = 0.0f;
};
