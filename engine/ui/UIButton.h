#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIInteractive.h"

// A pressable widget: its click list runs on a click while it is enabled.
class UIButton : public UIInteractive
{
public:
    UIButton() = default;
    // Copies keep their enabled state; handlers belong to whoever subscribed, not to the copy.
    UIButton(const UIButton& i_Other) : UIInteractive(i_Other), m_IsEnabled(i_Other.m_IsEnabled) {}
    KS_CLONEABLE(UIButton)
    std::string_view uiKind() const override { return "Button"; }
    void DumpFields(std::string& o_Out) const override
    {
        if (!m_IsEnabled)
            o_Out += " disabled";
    }

    Event<> onClick;
    Event<bool> onPress;

    bool isEnabled() const { return m_IsEnabled; }
    void SetIsEnabled(bool i_Enabled) { m_IsEnabled = i_Enabled; }
    bool isPressed() const { return m_Pressed; }

    void OnPress(bool i_Pressed) override
    {
        if (!m_IsEnabled && i_Pressed)
            return;
        m_Pressed = i_Pressed;
        onPress.Raise(i_Pressed);
    }
    void OnClick() override
    {
        if (m_IsEnabled && isActiveAndEnabled())
            onClick.Raise();
    }

private:
    bool m_IsEnabled = true;
    bool m_Pressed = false;
};
