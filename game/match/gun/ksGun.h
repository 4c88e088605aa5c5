#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

// The visible part of the shooter rig: the sight picture in front of the camera, the scope
// lens showing a magnifying camera's image, the raise and lower animation and the firing sound.
class ksGun : public Component
{
public:
    KS_CLONEABLE(ksGun)
    using Callback = std::function<void()>;

    static constexpr float s_SightZ = 0.35f; // local depth of the sight picture
    static constexpr float s_ScopeZ = 0.41f; // local depth of the scope
    static const int s_AnimatorState_In;
    static const int s_AnimatorState_Out;
    static const int s_AnimatorParam_In;

    // Scene configuration.
    WeakRef<SpriteRenderer> m_Sight;
    WeakRef<Renderer> m_Scope;
    WeakRef<Camera> m_ScopeCamera;
    std::vector<Material*> m_ScopeMaterials; // lens materials by the sight's zoom mask size

    // Shows the sprite and moves its pixel (cx, cy), counted from the top left of a 512 x 512
    // picture at 100 pixels per unit, onto the sight node's axis.
    void SetSprite(std::shared_ptr<Sprite> i_Sprite, float i_CenterX, float i_CenterY);
    // A zoom above 0 turns the scope on with the lens of that mask size and a field of view of
    // 45 / zoom degrees; 0 or less turns it off.
    void SetZoom(float i_Zoom, int i_MaskSize);
    void SetScopeActive(bool i_Active);
    void SetScopeSize(int i_MaskSize);
    void SetScopeCameraFOV(float i_Degrees);
    Material* GetScopeMaterial(int i_Index) const;
    // Jumps at once to "In" (visible) or "Out", dropping a raise or lower in progress.
    void SetVisible(bool i_Visible);
    // Raises the gun and calls back once the animation stands in "In" (at the earliest a
    // frame later); without an animation state machine at once.
    void AnimateIn(Callback i_Callback);
    void AnimateOut(Callback i_Callback);
    // Drops the raise or lower in progress without its callback.
    void StopAnimation();
    void SetSfx(std::shared_ptr<AudioClip> i_Clip) { m_Sfx = std::move(i_Clip); }
    void PlaySfx() const;

    const std::shared_ptr<AudioClip>& sfx() const { return m_Sfx; }
    Animator* animator() const { return m_Animator.Get(); }
    bool isAnimating() const { return m_Animation.IsRunning(); }

protected:
    void Awake() override;

private:
    void Animate(bool i_In, Callback i_Callback);
    Coroutine AnimateRoutine(bool i_In, Callback i_Callback);

    WeakRef<Animator> m_Animator;
    CoroutineHandle m_Animation;
    std::shared_ptr<AudioClip> m_Sfx;
};
