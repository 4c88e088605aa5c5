#pragma once
#include "engine/input/Input.h"
#include "game/presentation/effects/Effect.h"

// Developer tool: plays and stops an effect from the keyboard.
class _TestPlayer : public Component
{
public:
    KS_CLONEABLE(_TestPlayer)
    WeakRef<Effect> effect;
    KeyCode playKey = KeyCode::P;
    KeyCode stopKey = KeyCode::S;

protected:
    void Update() override;
};
