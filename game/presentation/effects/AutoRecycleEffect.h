#pragma once
#include "game/presentation/effects/Effect.h"

// Hands its effect's object back to the object pool once the effect no longer plays; the
// effect must be played before its first frame.
class AutoRecycleEffect : public Component
{
public:
    KS_CLONEABLE(AutoRecycleEffect)

protected:
    void Awake() override;
    void Update() override;

private:
    WeakRef<Effect> m_Effect;
};
