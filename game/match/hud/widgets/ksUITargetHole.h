#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UISprite.h"

// A bullet hole in the target inspector; a fresh one flashes its sparks.
class ksUITargetHole : public Component
{
public:
    KS_CLONEABLE(ksUITargetHole)
    ksUITargetHole() = default;
    ksUITargetHole(const ksUITargetHole& i_Other);

    WeakRef<UISprite> m_Sparks;
    WeakRef<TweenAlpha> m_Animation;

    void PlayAnimation();
    void SetSparksVisible(bool i_Visible);

protected:
    void Awake() override { EnsureParts(); }
    void OnEnable() override { SetSparksVisible(false); }

private:
    void EnsureParts();
    WeakRef<const ksUITargetHole> m_CopiedFrom;
};
