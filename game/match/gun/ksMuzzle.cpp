/*
 * Shows a sprite for a set time through a coroutine, then hides it and calls back. Starting again
 * or disabling the component cancels the running coroutine, and its callback is then not called.
 */
#include "game/match/gun/ksMuzzle.h"

#include "engine/scene/SceneObject.h"

void ksMuzzle::PlayAnimation(Callback i_Callback)
{
    StopAnimation();
    if (!isActiveAndEnabled())
        return;
    m_Animation = StartCoroutine(Flash(std::move(i_Callback)));
}

void ksMuzzle::StopAnimation()
{
    if (m_Animation.IsRunning())
        StopCoroutine(m_Animation);
    m_Animation = {};
}

Coroutine ksMuzzle::Flash(Callback i_Callback)
{
    SetSpriteVisible(true);
    co_await WaitForSeconds(m_AnimTime);
    SetSpriteVisible(false);
    // Cleared first, so a callback that plays the flash again keeps its new handle.
    m_Animation = {};
    if (i_Callback)
        i_Callback();
}

void ksMuzzle::OnDisable()
{
    // The cancelled coroutine no longer reaches its own hiding step, so the sprite is hidden here.
    StopAnimation();
    SetSpriteVisible(false);
}

void ksMuzzle::SetSprite(std::shared_ptr<Sprite> i_Sprite)
{
    if (SpriteRenderer* renderer = m_SpriteRenderer.Get())
        renderer->sprite = std::move(i_Sprite);
}

void ksMuzzle::SetSpriteVisible(bool i_Visible)
{
    if (SpriteRenderer* renderer = m_SpriteRenderer.Get())
        renderer->SetEnabled(i_Visible);
}

void ksMuzzle::SetPosition(float i_X, float i_Y)
{
    Vector3 p = transform().localPosition;
    p.x = i_X;
    p.y = i_Y;
    transform().localPosition = p;
}
