#pragma once
#include "engine/core/PropertyAttribute.h"

// Inspector bound on an integer field.
class Less : public PropertyAttribute
{
public:
    explicit Less(int i_Threshold) : m_IntThreshold(i_Threshold) {}
    int intThreshold() const { return m_IntThreshold; }

private:
    int m_IntThreshold;
};
