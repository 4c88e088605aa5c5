#pragma once
#include "engine/core/Math.h"

// Helpers over 3D vectors.
class Vector3Utils
{
public:
    // v - n (v . n); the normal is expected to have unit length.
    static Vector3 ProjectOnPlane(Vector3 i_V, Vector3 i_Normal) { return i_V - i_Normal * Vector3::Dot(i_V, i_Normal); }
    // Up for a zero vector; zero for one too short to normalise.
    static Vector3 GetDirection(Vector3 i_V)
    {
        if (i_V == Vector3::zero())
            return Vector3::up();
        return i_V.normalized();
    }
    static Vector2 GetVector2XY(Vector3 i_V) { return {i_V.x, i_V.y}; }
    static Vector2 GetVector2XZ(Vector3 i_V) { return {i_V.x, i_V.z}; }
    static Vector2 GetVector2YZ(Vector3 i_V) { return {i_V.y, i_V.z}; }
};
