#pragma once
#include "engine/scene/Component.h"

// Marks a bullet hole on a target; the object it sits on is the hole.
class ksTargetHole : public Component
{
public:
    KS_CLONEABLE(ksTargetHole)
};
