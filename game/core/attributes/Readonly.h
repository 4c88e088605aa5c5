#pragma once
#include "engine/core/PropertyAttribute.h"

// Inspector marker: the field is shown but cannot be edited.
class Readonly : public PropertyAttribute
{
};
