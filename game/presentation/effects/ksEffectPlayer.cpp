/*
 * Puts an effect under the effects panel before playing it, so that panel's children are the set
 * Restart destroys. The panel is held weakly and looked up through the static interface.
 */
#include "game/presentation/effects/ksEffectPlayer.h"

#include "game/gamedata/UIPanelId.h"
#include "game/presentation/ui/ksStaticUI.h"

void ksEffectPlayer::Initialize() { m_Pnl_Effects = ksStaticUI::GetPanelMain<ksPnlEffects>(Kestrune::UIPanelId::s_PnlId_Effects); }

ksPnlEffects* ksEffectPlayer::mPnlEffects()
{
    // Looked up again when Initialize found no panel or the panel has since been destroyed.
    if (!m_Pnl_Effects)
        m_Pnl_Effects = ksStaticUI::GetPanelMain<ksPnlEffects>(Kestrune::UIPanelId::s_PnlId_Effects);
    return m_Pnl_Effects.Get();
}

Transform* ksEffectPlayer::mEffectPanelTransform()
{
    ksPnlEffects* panel = mPnlEffects();
    return panel ? &panel->transform() : nullptr;
}

void ksEffectPlayer::Play(Effect* i_Effect, AnimCompletedCallback i_OnCompleted)
{
    if (!i_Effect)
    {
        // Answered here so a flow waiting on the callback goes on without an effect.
        if (i_OnCompleted)
            i_OnCompleted();
        return;
    }
    i_Effect->transform().SetParent(mEffectPanelTransform(), false);
    i_Effect->Play(std::move(i_OnCompleted), {});
}

void ksEffectPlayer::Stop(Effect* i_Effect)
{
    if (i_Effect)
        i_Effect->Stop();
}

void ksEffectPlayer::Restart()
{
    Transform* layer = mEffectPanelTransform();
    if (!layer || layer->childCount() == 0)
        return;
    // A local copy of the list, so destroying children cannot disturb the loop.
    const std::vector<Transform*> children = layer->children();
    for (Transform* child : children)
        Object::Destroy(&child->gameObject());
}
