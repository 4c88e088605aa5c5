#pragma once
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/ui/ksUIPanel.h"

// The off-target arrow: points from the aim towards the target.
class ksPnlShotHelp : public ksUIPanel
{
public:
    WeakRef<SceneObject> m_Root;

    void SetVisible(bool i_Visible)
    {
        if (SceneObject* root = m_Root.Get())
            root->SetActive(i_Visible);
    }
    // Turns the arrow so that its forward stays the world's and its up follows the direction.
    void PointTo(Vector3 i_Direction);

protected:
    void OnEnable() override
    {
        ksUIPanel::OnEnable();
        SetVisible(false);
    }
};
