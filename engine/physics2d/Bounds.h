#pragma once
#include "engine/core/Math.h"

// An axis-aligned box by centre and half-extents.
struct Bounds
{
    Vector3 center = {};
    Vector3 extents = {};

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    constexpr bool operator==(const Bounds&) const = default;
};
