#pragma once
#include "engine/core/Math.h"

#include <functional>

// The result of one simulated shot, passed by value. Everything starts zero or false; the
// simulation only sets what it reaches.
class ksShotResults
{
public:
    bool hit() const { return m_Hit; }
    void SetHit(bool i_Value) { m_Hit = i_Value; }
    bool perfectHit() const { return m_PerfectHit; }
    void SetPerfectHit(bool i_Value) { m_PerfectHit = i_Value; }
    // Points of the shot, never below 0; 0 for a miss.
    float score() const { return m_Score; }
    void SetScore(float i_Value) { m_Score = i_Value; }
    // World point where the second ray met something.
    Vector3 hitPoint() const { return m_HitPoint; }
    void SetHitPoint(Vector3 i_Value) { m_HitPoint = i_Value; }
    // The hit on the target's mask in pixels (u x width, v x height, with their fractions).
    Vector2 hitCoords() const { return m_HitCoords; }
    void SetHitCoords(Vector2 i_Value) { m_HitCoords = i_Value; }
    // Texture coordinates of the hit on the target face, 0..1 each.
    Vector2 hitCoordsNormalized() const { return m_HitCoordsNormalized; }
    void SetHitCoordsNormalized(Vector2 i_Value) { m_HitCoordsNormalized = i_Value; }

    bool m_Hit = false;
    bool m_PerfectHit = false;
    float m_Score = 0.0f;
    Vector3 m_HitPoint = {};
    Vector2 m_HitCoords = {};
    Vector2 m_HitCoordsNormalized = {};
};

using OnShotResults = std::function<void(ksShotResults)>;
