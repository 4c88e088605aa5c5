/*
 * Plays or hides the sparks of one bullet hole, on the copy's own parts rather than the
 * template's. OnEnable hides the sparks, so PlayAnimation has to follow activation or they vanish
 * again.
 */
#include "game/match/hud/widgets/ksUITargetHole.h"

#include "engine/scene/CopyRemap.h"

ksUITargetHole::ksUITargetHole(const ksUITargetHole& i_Other)
    : Component(i_Other), m_Sparks(i_Other.m_Sparks), m_Animation(i_Other.m_Animation), m_CopiedFrom(&i_Other)
{
}

void ksUITargetHole::EnsureParts()
{
    const ksUITargetHole* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    m_CopiedFrom.Reset();
    m_Sparks = CopyRemap::Part(*from, *this, m_Sparks.Get());
    m_Animation = CopyRemap::Part(*from, *this, m_Animation.Get());
}

void ksUITargetHole::PlayAnimation()
{
    EnsureParts();
    SetSparksVisible(true);
    if (TweenAlpha* tween = m_Animation.Get())
    {
        // Rewound first, so that a replay starts from the beginning.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void ksUITargetHole::SetSparksVisible(bool i_Visible)
{
    EnsureParts();
    if (UISprite* sparks = m_Sparks.Get())
        sparks->SetEnabled(i_Visible);
}
