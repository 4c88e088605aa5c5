/*
 * Compares the centred object with the last one on each Update and, only when it has changed, runs
 * each child of the grid through Select. While nothing is centred the last selection stands.
 */
#include "game/screens/ranges/ksUIScenerySelector.h"

#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"

void ksUIScenerySelector::Awake() { m_CenterOnChild = GetComponent<UICenterOnChild>(); }

void ksUIScenerySelector::Update()
{
    const UICenterOnChild* center = m_CenterOnChild.Get();
    SceneObject* centered = center ? center->centeredObject() : nullptr;
    if (!centered || centered == m_LastSelectedObject.Get())
        return;
    for (Transform* child : transform().children())
        Select(&child->gameObject(), &child->gameObject() == centered);
    m_LastSelectedObject = centered;
}

void ksUIScenerySelector::Select(SceneObject* i_Child, bool i_Selected)
{
    TweenAlpha* alpha = i_Child->GetComponent<TweenAlpha>();
    if (!alpha)
    {
        // A missing tween is added on the child's first pass and reused afterwards, so later
        // changes to the alpha, scale or duration fields do not reach children already equipped.
        // It starts disabled and waits for Play below.
        alpha = i_Child->AddComponent<TweenAlpha>();
        alpha->from = m_NotSelectedAlpha;
        alpha->to = m_SelectedAlpha;
        alpha->duration = m_TweenAlphaDuration;
        alpha->delay = 0.0f;
        alpha->style = UITweener::Style::Once;
        alpha->ignoreTimeScale = false;
        alpha->SetEnabled(false);
    }
    TweenScale* scale = i_Child->GetComponent<TweenScale>();
    if (!scale)
    {
        scale = i_Child->AddComponent<TweenScale>();
        scale->from = m_NotSelectedScale;
        scale->to = m_SelectedScale;
        scale->duration = m_TweenScaleDuration;
        scale->delay = 0.0f;
        scale->style = UITweener::Style::Once;
        scale->ignoreTimeScale = false;
        scale->SetEnabled(false);
    }
    // True plays towards the selected values, false back to the unselected ones.
    alpha->Play(i_Selected);
    scale->Play(i_Selected);
    if (UIButton* button = i_Child->GetComponentInChildren<UIButton>(true))
        button->SetIsEnabled(i_Selected);
}
