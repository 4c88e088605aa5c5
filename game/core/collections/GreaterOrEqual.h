#pragma once
#include "engine/core/PropertyAttribute.h"

#include <limits>

// Inspector lower bound on an integer or float field; the bound of the other kind is the
// lowest value of that kind, which every value satisfies.
class GreaterOrEqual : public PropertyAttribute
{
public:
    explicit GreaterOrEqual(int i_Threshold) : m_FloatThreshold(std::numeric_limits<float>::lowest()), m_IntThreshold(i_Threshold) {}
    explicit GreaterOrEqual(float i_Threshold) : m_FloatThreshold(i_Threshold), m_IntThreshold(std::numeric_limits<int>::min()) {}
    float floatThreshold() const { return m_FloatThreshold; }
    int intThreshold() const { return m_IntThreshold; }

private:
    float m_FloatThreshold;
    int m_IntThreshold;
};
