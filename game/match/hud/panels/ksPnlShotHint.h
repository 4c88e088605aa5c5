#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The hint line: the zero-range alert while the target lies beyond the weapon's range.
class ksPnlShotHint : public ksUIPanel
{
public:
    WeakRef<SceneObject> m_HintPanel;
    WeakRef<UILabel> m_Hint;

    void SetHint(const std::string& i_Text)
    {
        if (UILabel* label = m_Hint.Get())
            label->SetText(i_Text);
    }
    void SetHintVisible(bool i_Visible) { SetHintPanelActive(i_Visible); }
    void SetHintPanelActive(bool i_Active)
    {
        if (SceneObject* panel = m_HintPanel.Get())
            panel->SetActive(i_Active);
    }
};
