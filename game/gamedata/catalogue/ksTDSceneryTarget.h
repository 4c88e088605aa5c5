#pragma once
#include "engine/core/Math.h"

#include <string>

// One target placement on a range: which target, where it stands (z is its distance) and its
// scale (x and y scale the picture; x also scales the bullet drop on it).
class ksTDSceneryTarget
{
public:
    const std::string& targetId() const { return m_TargetId; }
    void SetTargetId(std::string i_Value) { m_TargetId = std::move(i_Value); }
    Vector3 position() const { return m_Position; }
    void SetPosition(Vector3 i_Value) { m_Position = i_Value; }
    Vector3 scale() const { return m_Scale; }
    void SetScale(Vector3 i_Value) { m_Scale = i_Value; }
    ksTDSceneryTarget() = default;

private:
    std::string m_TargetId;
    Vector3 m_Position;
    Vector3 m_Scale;
};
