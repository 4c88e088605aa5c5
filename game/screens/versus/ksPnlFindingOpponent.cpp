/*
 * Switches the loading indicator on at opening when the flag asks for it, and reports it as not
 * visible when there is no indicator object.
 */
#include "game/screens/versus/ksPnlFindingOpponent.h"

#include "engine/scene/SceneObject.h"

void ksPnlFindingOpponent::OnEnable()
{
    ksUIPanel::OnEnable();
    if (m_ShowLoadingOnOpen)
        SetLoadingVisible(true);
}

void ksPnlFindingOpponent::SetLoadingVisible(bool i_Visible)
{
    if (SceneObject* loading = m_Loading.Get())
        loading->SetActive(i_Visible);
}

bool ksPnlFindingOpponent::loadingVisible() const
{
    const SceneObject* loading = m_Loading.Get();
    return loading && loading->activeSelf();
}
