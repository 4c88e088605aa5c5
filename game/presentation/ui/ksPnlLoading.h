#pragma once
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The loading overlay: a text over a dimmed background, reset on hiding as its flags say.
class ksPnlLoading : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlLoading)

    std::string m_DefaultLabel;
    float m_DefaultAlpha = 0.8f;
    bool m_ResetLabelOnClose = false;
    bool m_ResetAlphaOnClose = false;
    WeakRef<UIWidget> m_Back;
    WeakRef<UILabel> m_Label;

    const std::string& defaultLabel() const { return m_DefaultLabel; }
    void SetDefaultLabel(std::string i_Id) { m_DefaultLabel = std::move(i_Id); }
    float defaultAlpha() const { return m_DefaultAlpha; }
    bool resetLabelOnClose() const { return m_ResetLabelOnClose; }
    void SetResetLabelOnClose(bool i_Reset) { m_ResetLabelOnClose = i_Reset; }
    bool resetAlphaOnClose() const { return m_ResetAlphaOnClose; }
    void SetResetAlphaOnClose(bool i_Reset) { m_ResetAlphaOnClose = i_Reset; }

    // Shows the text as given (already localised).
    void SetLabel(const std::string* i_Text);
    void SetLabel(const std::string& i_Text) { SetLabel(&i_Text); }
    void SetAlpha(float i_Alpha);

protected:
    void OnDisable() override;
};
