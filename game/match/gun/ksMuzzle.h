#pragma once
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

// A muzzle flash: its picture shows for a moment and hides again.
class ksMuzzle : public Component
{
public:
    KS_CLONEABLE(ksMuzzle)
    using Callback = std::function<void()>;

    WeakRef<SpriteRenderer> m_SpriteRenderer;
    float m_AnimTime = 0.1f; // seconds of game time the flash shows

    // Restarts the flash: shows the picture, waits, hides it and calls back.
    void PlayAnimation(Callback i_Callback);
    void StopAnimation();
    void SetSprite(std::shared_ptr<Sprite> i_Sprite);
    void SetSpriteVisible(bool i_Visible);
    // Local x and y; z is kept.
    void SetPosition(float i_X, float i_Y);
    void SetAnimTime(float i_Seconds) { m_AnimTime = i_Seconds; }

protected:
    void OnEnable() override { SetSpriteVisible(false); }
    void OnDisable() override;

private:
    Coroutine Flash(Callback i_Callback);

    CoroutineHandle m_Animation;
};
