/*
 * Defines the key point that the replay's parser fills, its writer walks and ksReplay takes the
 * weapon from. Aim, time, wind and score are plain fields, while values such as the weapon's steps
 * and the hit coordinates travel as text under a key. The setters check nothing; that a score is
 * finite is checked by the code that reads the text.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/match/replay/ksReplayKeyPointAction.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ksReplayKeyPointDescriptor;

// One sample of a recorded turn: the aim at a tick, what happened, and extra values by key.
class ksReplayKeyPoint
{
public:
    using InfoList = std::vector<std::pair<std::string, std::string>>;

    ksReplayKeyPoint() = default;
    explicit ksReplayKeyPoint(const ksReplayKeyPointDescriptor& i_Descriptor);

    int index() const { return m_Index; }
    void SetIndex(int i_Index) { m_Index = i_Index; }
    ksReplayKeyPointAction action() const { return m_Action; }
    void SetAction(ksReplayKeyPointAction i_Action) { m_Action = i_Action; }
    Vector3 xyz() const { return m_XYZ; }
    void SetXYZ(Vector3 i_XYZ) { m_XYZ = i_XYZ; }
    float x() const { return m_XYZ.x; }
    void SetX(float i_X) { m_XYZ.x = i_X; }
    float y() const { return m_XYZ.y; }
    void SetY(float i_Y) { m_XYZ.y = i_Y; }
    float z() const { return m_XYZ.z; }
    void SetZ(float i_Z) { m_XYZ.z = i_Z; }
    float time() const { return m_Time; }
    void SetTime(float i_Time) { m_Time = i_Time; }
    float wind() const { return m_Wind; }
    void SetWind(float i_Wind) { m_Wind = i_Wind; }
    float score() const { return m_Score; }
    void SetScore(float i_Score) { m_Score = i_Score; }

    // Infos keep the order in which their keys were first set; the text writer relies on it.
    int additionalInfoCount() const { return static_cast<int>(m_AdditionalInfo.size()); }
    std::vector<std::string> additionalInfoKeys() const;
    // This is the live list: SetAdditionalInfo can move its entries, so do not hold on to an
    // element across that call.
    const InfoList& additionalInfo() const { return m_AdditionalInfo; }
    void SetAdditionalInfo(std::string_view i_Id, std::string_view i_Value);
    bool HasAdditionalInfo(std::string_view i_Id) const;
    bool TryGetAdditionalInfo(std::string_view i_Id, std::string& o_Value) const;
    // Gives "" for a missing key, the same as for a stored empty text; TryGetAdditionalInfo tells
    // the two apart.
    std::string GetAdditionalInfo(std::string_view i_Id) const;

    // The infos are compared in order, so the same pairs set in a different order make two key
    // points unequal; so does a NaN in a float field.
    bool operator==(const ksReplayKeyPoint&) const = default;

private:
    int m_Index = 0;
    ksReplayKeyPointAction m_Action = ksReplayKeyPointAction::None;
    Vector3 m_XYZ;
    InfoList m_AdditionalInfo;
    float m_Time = 0.0f;
    float m_Wind = 0.0f;
    float m_Score = 0.0f;
};
