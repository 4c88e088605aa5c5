#pragma once
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

// Debug builds only: while the key is held game time runs at the alternative speed, else at 1.
// It sets the time scale every frame, but leaves it alone while the application is in the
// background, where time must stay frozen.
class ksTimeSpeeder : public Component
{
public:
    KS_CLONEABLE(ksTimeSpeeder)

#ifdef NDEBUG
    static constexpr bool s_Enabled = false;
#else
    static constexpr bool s_Enabled = true;
#endif

    KeyCode m_Key = KeyCode::T;
    float m_AlternativeTime = 2.0f; // a negative value counts as 0

protected:
    void Update() override;
};
