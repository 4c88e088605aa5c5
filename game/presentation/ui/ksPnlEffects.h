#pragma once
#include "game/presentation/ui/ksUIPanel.h"

// The persistent layer that played screen effects are placed under.
class ksPnlEffects : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlEffects)
};
