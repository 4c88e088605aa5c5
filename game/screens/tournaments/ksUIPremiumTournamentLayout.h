#pragma once
#include "engine/scene/Component.h"

// Common base of the tournament box's layouts, shown one at a time.
class ksUIPremiumTournamentLayout : public Component
{
public:
    // Forgets the events the layout shows; its visibility does not change.
    virtual void Clear() {}
};
