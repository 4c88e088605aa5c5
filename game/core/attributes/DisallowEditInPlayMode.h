#pragma once
#include "engine/core/PropertyAttribute.h"

// Inspector marker: the field cannot be edited while the game runs in the editor.
class DisallowEditInPlayMode : public PropertyAttribute
{
};
