#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// Level and experience bar: the level, "current / max" and a fill of current over max.
class ksUIXPBar : public Component
{
public:
    KS_CLONEABLE(ksUIXPBar)

    WeakRef<UILabel> m_XP;
    WeakRef<UILabel> m_Level;
    WeakRef<UISprite> m_Bar;

    void SetData(int i_Level, int i_Current, int i_Max);
    void SetLevel(int i_Level);
    // A max below 1 (the last level has no next threshold) shows a full bar.
    void SetXP(int i_Current, int i_Max);
};
