#pragma once
#include "engine/core/PropertyAttribute.h"

#include <limits>

// Inspector upper bound on an integer or float field; the bound of the other kind is the
// highest value of that kind, which every value satisfies.
class LessOrEqual : public PropertyAttribute
{
public:
    explicit LessOrEqual(int i_Threshold) : m_FloatThreshold(std::numeric_limits<float>::max()), m_IntThreshold(i_Threshold) {}
    explicit LessOrEqual(float i_Threshold) : m_FloatThreshold(i_Threshold), m_IntThreshold(std::numeric_limits<int>::max()) {}
    float floatThreshold() const { return m_FloatThreshold; }
    int intThreshold() const { return m_IntThreshold; }

private:
    float m_FloatThreshold;
    int m_IntThreshold;
};
