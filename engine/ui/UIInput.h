#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIInteractive.h"
#include "engine/ui/UILabel.h"

#include <string>

// A text field: a click selects it; while selected it takes the typed text, a backspace
// removes the last character and return submits.
class UIInput : public UIInteractive
{
public:
    UIInput() = default;
    UIInput(const UIInput& i_Other)
        : UIInteractive(i_Other), label(i_Other.label), characterLimit(i_Other.characterLimit),
          defaultText(i_Other.defaultText), m_Value(i_Other.m_Value)
    {
    }
    KS_CLONEABLE(UIInput)
    std::string_view uiKind() const override { return "Input"; }
    void DumpFields(std::string& o_Out) const override
    {
        o_Out += " value=\"" + m_Value + "\"";
        if (m_Selected)
            o_Out += " selected";
    }

    WeakRef<UILabel> label;
    int characterLimit = 0; // 0: no limit
    std::string defaultText;
    Event<> onChange;
    Event<> onSubmit;

    const std::string& value() const { return m_Value; }
    void SetValue(std::string i_Value);
    bool isSelected() const { return m_Selected; }
    void SetSelected(bool i_Selected);
    void OnClick() override { SetSelected(true); }

protected:
    void Update() override;
    void OnDisable() override { m_Selected = false; }

private:
    void UpdateLabel();
    std::string m_Value;
    bool m_Selected = false;
};
