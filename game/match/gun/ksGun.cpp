/*
 * Drives the sight picture, the scope and its camera, and an animator that raises or lowers the
 * gun. Raising and lowering share one coroutine, which sets the animator's flag and then polls
 * until the wanted state is reached before calling back. A single handle tracks that coroutine, so
 * each new request, jump or stop first cancels the one in progress. The scene references are
 * looked up at each use, and a missing one skips its step.
 */
#include "game/match/gun/ksGun.h"

#include "engine/scene/SceneObject.h"
#include "game/presentation/audio/SfxPlayer.h"

const int ksGun::s_AnimatorState_In = Animator::StringToHash("In");
const int ksGun::s_AnimatorState_Out = Animator::StringToHash("Out");
const int ksGun::s_AnimatorParam_In = Animator::StringToHash("In");

namespace
{
// Changes only z, so the x and y laid out in the scene survive.
void SetDepth(Component* i_Node, float i_Z)
{
    if (!i_Node)
        return;
    Vector3 p = i_Node->transform().localPosition;
    p.z = i_Z;
    i_Node->transform().localPosition = p;
}
}

void ksGun::Awake()
{
    m_Animator = gameObject()->GetComponentInChildren<Animator>(true);
    SetDepth(m_Sight.Get(), s_SightZ);
    SetDepth(m_Scope.Get(), s_ScopeZ);
}

void ksGun::SetSprite(std::shared_ptr<Sprite> i_Sprite, float i_CenterX, float i_CenterY)
{
    SpriteRenderer* sight = m_Sight.Get();
    if (!sight)
        return;
    sight->sprite = std::move(i_Sprite);
    const Vector3 scale = sight->transform().localScale;
    // Offsets from the middle pixel 256 become units at 100 pixels each. At scale 1 a centre of
    // (306, 306) gives x = -0.5 and y = +0.5: the signs differ because picture rows count
    // downwards while local y points up.
    sight->transform().localPosition = {(256.0f - i_CenterX) * scale.x / 100.0f, (i_CenterY - 256.0f) * scale.y / 100.0f, s_SightZ};
}

void ksGun::SetZoom(float i_Zoom, int i_MaskSize)
{
    if (i_Zoom > 0.0f)
    {
        SetScopeActive(true);
        SetScopeSize(i_MaskSize);
        // A zoom of 4 gives 11.25 degrees; the branch on a zoom above 0 also keeps this division
        // away from zero.
        SetScopeCameraFOV(45.0f / i_Zoom);
    }
    else
        SetScopeActive(false);
}

void ksGun::SetScopeActive(bool i_Active)
{
    if (Renderer* scope = m_Scope.Get())
        scope->gameObject()->SetActive(i_Active);
    if (Camera* camera = m_ScopeCamera.Get())
        camera->gameObject()->SetActive(i_Active);
}

void ksGun::SetScopeSize(int i_MaskSize)
{
    if (Renderer* scope = m_Scope.Get())
        scope->SetSharedMaterial(GetScopeMaterial(i_MaskSize));
}

void ksGun::SetScopeCameraFOV(float i_Degrees)
{
    if (Camera* camera = m_ScopeCamera.Get())
        camera->fieldOfView = i_Degrees;
}

// An index outside the list gives null, which SetScopeSize hands on to the renderer as it is.
Material* ksGun::GetScopeMaterial(int i_Index) const
{
    return i_Index >= 0 && static_cast<size_t>(i_Index) < m_ScopeMaterials.size() ? m_ScopeMaterials[static_cast<size_t>(i_Index)]
                                                                                    : nullptr;
}

void ksGun::SetVisible(bool i_Visible)
{
    StopAnimation();
    Animator* animator = m_Animator.Get();
    if (!animator)
        return;
    // The flag follows the jump, or the state machine's own transitions would move it back.
    animator->SetBool(s_AnimatorParam_In, i_Visible);
    animator->Play(i_Visible ? s_AnimatorState_In : s_AnimatorState_Out, 0);
}

void ksGun::AnimateIn(Callback i_Callback) { Animate(true, std::move(i_Callback)); }

void ksGun::AnimateOut(Callback i_Callback) { Animate(false, std::move(i_Callback)); }

void ksGun::Animate(bool i_In, Callback i_Callback)
{
    StopAnimation();
    // With no animator to wait for, or while the component is inactive, the callback runs before
    // this returns, so a caller waiting for it is not left hanging.
    if (!m_Animator.Get() || !isActiveAndEnabled())
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    m_Animation = StartCoroutine(AnimateRoutine(i_In, std::move(i_Callback)));
}

Coroutine ksGun::AnimateRoutine(bool i_In, Callback i_Callback)
{
    if (Animator* animator = m_Animator.Get())
        animator->SetBool(s_AnimatorParam_In, i_In);
    // Gives the animator a frame to act on the flag before its state is read.
    co_await NextFrame();
    const int wanted = i_In ? s_AnimatorState_In : s_AnimatorState_Out;
    for (;;)
    {
        // Looked up again every frame because the animator can go away during the wait; the loop
        // then ends and the callback still runs.
        Animator* animator = m_Animator.Get();
        if (!animator || animator->GetCurrentAnimatorStateInfo(0).shortNameHash == wanted)
            break;
        co_await NextFrame();
    }
    // Cleared before the callback, which may start another animation and store a new handle here.
    m_Animation = {};
    if (i_Callback)
        i_Callback();
}

void ksGun::StopAnimation()
{
    if (m_Animation.IsRunning())
        StopCoroutine(m_Animation);
    m_Animation = {};
}

void ksGun::PlaySfx() const { SfxPlayer::PlayMain(m_Sfx); }
