/*
 * Each tween step blends from and to by the given factor, keeps the result for value(), and writes
 * it to the object's widget, or to its panel only when there is no widget.
 */
#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

// Fades the widget or panel on its object.
class TweenAlpha : public UITweener
{
public:
    KS_CLONEABLE(TweenAlpha)
    float from = 1.0f;
    float to = 1.0f;

    float value() const { return m_Value; }

protected:
    void OnUpdate(float i_Factor) override
    {
        const float v = from + (to - from) * i_Factor;
        m_Value = v;
        if (auto* w = GetComponent<UIWidget>())
            w->alpha = v;
        else if (auto* p = GetComponent<UIPanel>())
            p->alpha = v;
    }

private:
    float m_Value{};
};
