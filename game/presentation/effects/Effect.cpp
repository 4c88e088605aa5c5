/*
 * Holds the life cycle shared by the effect kinds: Play starts one, and it ends through Finish,
 * Stop or StopSilently. Of these only Finish runs the completion callback; all three call OnStop,
 * so a kind does its clean-up there. Update follows the anchor first and then lets the kind
 * advance.
 */
#include "game/presentation/effects/Effect.h"

#include "engine/core/Engine.h"

Effect::Effect(const Effect& i_Other) : Component(i_Other)
{
    // A copy starts idle, with the template's pose offsets and no anchor.
    m_LocalPosition = i_Other.m_LocalPosition;
    m_LocalRotation = i_Other.m_LocalRotation;
}

Transform* Effect::targetTransform() const
{
    SceneObject* anchor = m_TargetTransform.Get();
    return anchor ? &anchor->transform() : nullptr;
}

void Effect::Play(AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent)
{
    if (m_IsPlaying)
        return;
    m_IsPlaying = true;
    m_AnimCompletedCallback = std::move(i_OnCompleted);
    // The playing flag and callback are set first because OnPlay may call Finish straight away.
    // NotifyPlay still runs after that.
    OnPlay(i_OnEvent);
    NotifyPlay(i_OnEvent);
}

void Effect::Stop()
{
    if (!m_IsPlaying)
        return;
    NotifyStop();
    OnStop();
    m_TargetTransform.Reset();
    m_FollowTransform = false;
    m_AnimCompletedCallback = nullptr;
    m_IsPlaying = false;
}

// Used when the component is disabled. Unlike Stop it skips NotifyStop, so a composite's children
// are not told to stop.
void Effect::StopSilently()
{
    OnStop();
    m_TargetTransform.Reset();
    m_FollowTransform = false;
    m_AnimCompletedCallback = nullptr;
    m_IsPlaying = false;
}

void Effect::Finish()
{
    OnStop();
    if (AnimCompletedCallback callback = std::move(m_AnimCompletedCallback))
    {
        m_AnimCompletedCallback = nullptr;
        // Still playing while it runs, so a Play from inside the callback is ignored.
        callback();
    }
    m_IsPlaying = false;
}

void Effect::SetTargetTransform(Vector3 i_WorldPosition, Quaternion i_WorldRotation, Transform* i_Anchor)
{
    if (!i_Anchor)
    {
        m_TargetTransform.Reset();
        m_FollowTransform = false;
        m_LocalPosition = i_WorldPosition;
        m_LocalRotation = i_WorldRotation;
    }
    else
    {
        m_TargetTransform = &i_Anchor->gameObject();
        m_FollowTransform = true;
        // The offset is kept along world axes, so a turning anchor turns the effect but does not
        // swing it around. With the anchor at x 2 and the effect at x 5 the offset is 3; when the
        // anchor moves to 4, the effect goes to 7.
        m_LocalPosition = i_WorldPosition - i_Anchor->position();
        m_LocalRotation = i_Anchor->rotation().inverse() * i_WorldRotation;
    }
    UpdatePosition();
}

void Effect::UpdatePosition()
{
    Vector3 basePosition;
    Quaternion baseRotation;
    if (SceneObject* anchor = m_TargetTransform.Get(); m_FollowTransform && anchor && anchor->activeSelf())
    {
        basePosition = anchor->transform().position();
        baseRotation = anchor->transform().rotation();
    }
    transform().localPosition = basePosition + m_LocalPosition;
    transform().localRotation = baseRotation * m_LocalRotation;
}

void Effect::Awake() { OnAwake(); }
void Effect::Start() { OnStart(); }

void Effect::Update()
{
    if (!m_IsPlaying)
        return;
    if (m_FollowTransform)
    {
        SceneObject* anchor = m_TargetTransform.Get();
        if (!anchor || !anchor->activeSelf())
        {
            // A lost or inactive anchor ends the effect without completion, and OnUpdate is
            // skipped for this frame.
            Stop();
            return;
        }
        UpdatePosition();
    }
    OnUpdate(Time::deltaTime());
}

void Effect::OnDisable()
{
    if (m_IsPlaying)
        StopSilently();
}
