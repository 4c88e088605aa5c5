#pragma once
#include "engine/core/PropertyAttribute.h"

// Inspector bound on an integer field.
class Greater : public PropertyAttribute
{
public:
    explicit Greater(int i_Threshold) : m_IntThreshold(i_Threshold) {}
    int intThreshold() const { return m_IntThreshold; }

private:
    int m_IntThreshold;
};
