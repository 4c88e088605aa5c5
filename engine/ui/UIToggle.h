#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIInteractive.h"
#include "engine/ui/UIWidget.h"

// An on/off switch; toggles of one non-zero group are exclusive (one on at a time).
class UIToggle : public UIInteractive
{
public:
    UIToggle() = default;
    UIToggle(const UIToggle& i_Other)
        : UIInteractive(i_Other), group(i_Other.group), activeWidget(i_Other.activeWidget), m_Value(i_Other.m_Value)
    {
    }
    KS_CLONEABLE(UIToggle)
    std::string_view uiKind() const override { return "Toggle"; }
    void DumpFields(std::string& o_Out) const override { o_Out += m_Value ? " on" : " off"; }

    int group = 0;
    // Shown while the toggle is on (the check mark).
    WeakRef<UIWidget> activeWidget;
    Event<bool> onChange;

    bool value() const { return m_Value; }
    void Set(bool i_Value);
    void OnClick() override;

private:
    bool m_Value = false;
};
