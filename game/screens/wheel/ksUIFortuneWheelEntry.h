#pragma once
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

#include <memory>
#include <string>

// One slice of the fortune wheel: the reward's amount and icon, and the bullet hole that marks
// the slice the back end chose.
class ksUIFortuneWheelEntry : public Component
{
public:
    KS_CLONEABLE(ksUIFortuneWheelEntry)

    WeakRef<UILabel> m_Label;
    WeakRef<UITexture> m_Icon;
    WeakRef<SceneObject> m_Hole;
    std::string m_BonusId;

    const std::string& bonusId() const { return m_BonusId; }
    void SetBonusId(std::string i_BonusId) { m_BonusId = std::move(i_BonusId); }

    void SetData(const std::string& i_Text, const std::shared_ptr<Texture>& i_Icon)
    {
        SetLabel(i_Text);
        SetIcon(i_Icon);
    }
    void SetLabel(const std::string& i_Text)
    {
        if (UILabel* label = m_Label.Get())
            label->SetText(i_Text);
    }
    void SetIcon(const std::shared_ptr<Texture>& i_Icon)
    {
        if (UITexture* icon = m_Icon.Get())
            icon->mainTexture = i_Icon;
    }
    void SetHoleVisible(bool i_Visible)
    {
        if (SceneObject* hole = m_Hole.Get())
            hole->SetActive(i_Visible);
    }
    // Empty text, no icon, hole hidden.
    void Clear()
    {
        SetData("", nullptr);
        SetHoleVisible(false);
    }
};
