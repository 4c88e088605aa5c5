#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

// One row of the score table: a round's score with a hit or miss icon; the highlighted row
// (the current turn's) is fully opaque, the others half.
class ksUIShotResultEntry : public Component
{
public:
    KS_CLONEABLE(ksUIShotResultEntry)
    ksUIShotResultEntry() = default;
    ksUIShotResultEntry(const ksUIShotResultEntry& i_Other);

    std::string m_Icon_TargetMissed;
    std::string m_Icon_TargetHit;
    WeakRef<UILabel> m_Score;
    WeakRef<UISprite> m_Icon;
    WeakRef<TweenAlpha> m_AlphaAnimation;

    void SetScore(float i_Score);
    void Clear();
    void SetHighlighted(bool i_Highlighted);
    void ClearHighlight();
    const std::string& GetIcon(float i_Score) const { return i_Score > 0.0f ? m_Icon_TargetHit : m_Icon_TargetMissed; }

protected:
    void Awake() override;

private:
    // A copy's parts still name the template's until it is placed.
    void EnsureParts();
    WeakRef<const ksUIShotResultEntry> m_CopiedFrom;
};
