/*
 * Shows one shot's score, icon and highlight, and makes a copied row use its own parts. A copy
 * starts with the template's label, icon and tween; EnsureParts swaps them once the copy has an
 * object. It runs before a part is touched, so that a call ahead of Awake doesn't write into the
 * template.
 */
#include "game/match/hud/widgets/ksUIShotResultEntry.h"

#include "base/Invariant.h"
#include "engine/scene/CopyRemap.h"

ksUIShotResultEntry::ksUIShotResultEntry(const ksUIShotResultEntry& i_Other)
    : Component(i_Other), m_Icon_TargetMissed(i_Other.m_Icon_TargetMissed), m_Icon_TargetHit(i_Other.m_Icon_TargetHit),
      m_Score(i_Other.m_Score), m_Icon(i_Other.m_Icon), m_AlphaAnimation(i_Other.m_AlphaAnimation), m_CopiedFrom(&i_Other)
{
}

void ksUIShotResultEntry::EnsureParts()
{
    const ksUIShotResultEntry* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    // Resetting makes the swap happen once; later calls return above.
    m_CopiedFrom.Reset();
    m_Score = CopyRemap::Part(*from, *this, m_Score.Get());
    m_Icon = CopyRemap::Part(*from, *this, m_Icon.Get());
    m_AlphaAnimation = CopyRemap::Part(*from, *this, m_AlphaAnimation.Get());
}

void ksUIShotResultEntry::Awake()
{
    EnsureParts();
    if (TweenAlpha* tween = m_AlphaAnimation.Get())
    {
        // Half opaque is the resting state, full the highlighted one; SetHighlighted plays between
        // them.
        tween->from = 0.5f;
        tween->to = 1.0f;
    }
}

void ksUIShotResultEntry::SetScore(float i_Score)
{
    EnsureParts();
    if (UILabel* label = m_Score.Get())
        label->SetText(Invariant::FormatFixed(i_Score, 1));
    if (UISprite* icon = m_Icon.Get())
    {
        // The icon goes by the unrounded score: 0.04 reads 0.0 but gets the hit icon, exactly 0
        // the missed one.
        icon->spriteName = GetIcon(i_Score);
        icon->SetEnabled(true);
    }
}

void ksUIShotResultEntry::Clear()
{
    // Has to come first, as it also runs EnsureParts for the label and icon below.
    ClearHighlight();
    if (UILabel* label = m_Score.Get())
        label->SetText("");
    // A row not yet shot shows no icon (a sprite without a name would draw a plain square).
    if (UISprite* icon = m_Icon.Get())
    {
        icon->spriteName.clear();
        icon->SetEnabled(false);
    }
}

void ksUIShotResultEntry::SetHighlighted(bool i_Highlighted)
{
    EnsureParts();
    if (TweenAlpha* tween = m_AlphaAnimation.Get())
        tween->Play(i_Highlighted);
}

void ksUIShotResultEntry::ClearHighlight()
{
    EnsureParts();
    if (TweenAlpha* tween = m_AlphaAnimation.Get())
        tween->ResetToBeginning();
}
