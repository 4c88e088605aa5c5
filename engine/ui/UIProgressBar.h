#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

// A value from 0 to 1 shown by the fill amount of its foreground sprite.
class UIProgressBar : public UIComponent
{
public:
    UIProgressBar() = default;
    UIProgressBar(const UIProgressBar& i_Other)
        : UIComponent(i_Other), foreground(i_Other.foreground), m_Value(i_Other.m_Value)
    {
    }
    KS_CLONEABLE(UIProgressBar)
    std::string_view uiKind() const override { return "ProgressBar"; }
    void DumpFields(std::string& o_Out) const override { o_Out += " value=" + Invariant::FormatFloat(m_Value); }

    WeakRef<UISprite> foreground;
    Event<> onChange;

    float value() const { return m_Value; }
    void SetValue(float i_Value)
    {
        i_Value = std::clamp(i_Value, 0.0f, 1.0f);
        if (UISprite* fg = foreground.Get())
            fg->SetFillAmount(i_Value);
        if (i_Value == m_Value)
            return;
        m_Value = i_Value;
        onChange.Raise();
    }

private:
    float m_Value = 0.0f;
};

// A scroll view's bar: the value is the scrolled fraction, the bar size the visible fraction.
class UIScrollBar : public UIProgressBar
{
public:
    KS_CLONEABLE(UIScrollBar)
    std::string_view uiKind() const override { return "ScrollBar"; }
    float barSize = 1.0f;
};
