#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UICenterOnChild.h"

// Sits on a grid with a centre-on-child component and brings out the centred card: full
// alpha and scale with its button working, the other cards faded, scaled back and not
// pressable.
class ksUIScenerySelector : public Component
{
public:
    KS_CLONEABLE(ksUIScenerySelector)
    ksUIScenerySelector() = default;
    ksUIScenerySelector(const ksUIScenerySelector& i_Other)
        : Component(i_Other), m_NotSelectedAlpha(i_Other.m_NotSelectedAlpha), m_SelectedAlpha(i_Other.m_SelectedAlpha),
          m_TweenAlphaDuration(i_Other.m_TweenAlphaDuration), m_NotSelectedScale(i_Other.m_NotSelectedScale),
          m_SelectedScale(i_Other.m_SelectedScale), m_TweenScaleDuration(i_Other.m_TweenScaleDuration)
    {
    }

    float m_NotSelectedAlpha = 0.5f;
    float m_SelectedAlpha = 1.0f;
    float m_TweenAlphaDuration = 0.5f;
    Vector3 m_NotSelectedScale = Vector3::one();
    Vector3 m_SelectedScale = Vector3::one();
    float m_TweenScaleDuration = 0.5f;

    SceneObject* lastSelectedObject() const { return m_LastSelectedObject.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Select(SceneObject* i_Child, bool i_Selected);

    WeakRef<SceneObject> m_LastSelectedObject;
    WeakRef<UICenterOnChild> m_CenterOnChild;
};
