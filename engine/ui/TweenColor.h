/*
 * Each tween step blends the two colours by the given factor and keeps the result for value(),
 * then replaces the widget's colour; without a widget only value() changes.
 */
#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

// Tints the widget on its object.
class TweenColor : public UITweener
{
public:
    KS_CLONEABLE(TweenColor)
    Color from = Color::white();
    Color to = Color::white();

    Color value() const { return m_Value; }

protected:
    void OnUpdate(float i_Factor) override
    {
        const Color v = Color::Lerp(from, to, i_Factor);
        m_Value = v;
        if (auto* w = GetComponent<UIWidget>())
            w->color = v;
    }

private:
    Color m_Value{};
};
