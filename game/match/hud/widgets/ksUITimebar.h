#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UISprite.h"

// A bar that empties as a turn runs out.
class ksUITimebar : public Component
{
public:
    KS_CLONEABLE(ksUITimebar)

    WeakRef<UISprite> m_Bar;

    // Fill of time over duration; nothing for a duration too small to divide by.
    void SetTime(float i_Time, float i_Duration)
    {
        SetBarPercentage(i_Duration < 0.0001f ? 0.0f : i_Time / i_Duration);
    }
    void SetBarPercentage(float i_Fraction)
    {
        if (UISprite* bar = m_Bar.Get())
            bar->SetFillAmount(i_Fraction); // clamped to 0..1 by the sprite
    }
};
