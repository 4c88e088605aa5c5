/*
 * Implements the static helpers that take an effect from the pool, place it and play it. The plain
 * and particle forms meet in SpawnAndPlay, which sets any seed, then the pose and anchor, then
 * plays. The other functions only work out a pose, from a target's transform or from a centre,
 * direction and radius.
 */
#include "game/presentation/effects/EffectUtils.h"

#include "game/core/pool/ObjectPool.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace
{
template <typename T>
T* SpawnAndPlay(T* i_Template, Vector3 i_Position, Quaternion i_Rotation, Transform* i_Anchor,
                AnimCompletedCallback i_OnCompleted, const std::function<void(T&)>& i_BeforeAnchor)
{
    // A caller waiting on the callback must not hang because a template is absent, so completion
    // is reported at once.
    if (!i_Template)
    {
        if (i_OnCompleted)
            i_OnCompleted();
        return nullptr;
    }
    // Spawned without a parent at a neutral pose; SetTargetTransform below gives the real one.
    T* copy = ObjectPool::SpawnMain(i_Template, static_cast<SceneObject*>(nullptr), Vector3::zero(), Quaternion::identity());
    if (!copy)
        return nullptr;
    // Runs before the copy is posed and played, so that a particle seed is in place when Play
    // starts it.
    if (i_BeforeAnchor)
        i_BeforeAnchor(*copy);
    copy->SetTargetTransform(i_Position, i_Rotation, i_Anchor);
    if (!copy->isPlaying())
        copy->Play(std::move(i_OnCompleted), {});
    return copy;
}
}

Effect* EffectUtils::PlayEffect(Effect* i_Template, Vector3 i_Position, Quaternion i_Rotation, Transform* i_Anchor,
                                AnimCompletedCallback i_OnCompleted)
{
    return SpawnAndPlay<Effect>(i_Template, i_Position, i_Rotation, i_Anchor, std::move(i_OnCompleted), {});
}

// Takes the target's current pose and follows it from then on. Without a target it plays at the
// default pose.
Effect* EffectUtils::PlayEffect(Effect* i_Template, Transform* i_Target)
{
    if (!i_Target)
        return PlayEffect(i_Template);
    return PlayEffect(i_Template, i_Target->position(), i_Target->rotation(), i_Target, {});
}

ParticleEffect* EffectUtils::PlayParticleEffect(ParticleEffect* i_Template, uint32_t i_Seed, Vector3 i_Position,
                                                Quaternion i_Rotation, Transform* i_Anchor, AnimCompletedCallback i_OnCompleted)
{
    return SpawnAndPlay<ParticleEffect>(i_Template, i_Position, i_Rotation, i_Anchor, std::move(i_OnCompleted),
                                        [i_Seed](ParticleEffect& i_Copy) { i_Copy.SetParticleSeed(i_Seed); });
}

ParticleEffect* EffectUtils::PlayParticleEffect(ParticleEffect* i_Template, uint32_t i_Seed, Transform* i_Target)
{
    if (!i_Target)
        return PlayParticleEffect(i_Template, i_Seed, Vector3::zero());
    return PlayParticleEffect(i_Template, i_Seed, i_Target->position(), i_Target->rotation(), i_Target, {});
}

Effect* EffectUtils::PlayEffect2D(Effect* i_Template, Transform* i_Target)
{
    if (!i_Target)
        return PlayEffect(i_Template);
    const Vector3 at = i_Target->position();
    // The target stays the anchor, so flattening ends up in the stored offset: a target at (3, 4,
    // 5) gives (0, 0, -5), and the effect keeps to z 0 while the target moves in x and y.
    return PlayEffect(i_Template, Vector3(at.x, at.y, 0.0f), i_Target->rotation(), i_Target, {});
}

ParticleEffect* EffectUtils::PlayParticleEffect2D(ParticleEffect* i_Template, uint32_t i_Seed, Transform* i_Target)
{
    if (!i_Target)
        return PlayParticleEffect(i_Template, i_Seed, Vector3::zero());
    const Vector3 at = i_Target->position();
    // This form places the burst at the target without following it.
    return PlayParticleEffect(i_Template, i_Seed, Vector3(at.x, at.y, 0.0f), i_Target->rotation(), nullptr, {});
}

Vector2 EffectUtils::RadialDirection(Vector2 i_Direction)
{
    // Compares the squared length with the smallest normal float, so a direction shorter than
    // about 1e-19 counts as having none and is not divided by its length.
    if (i_Direction.sqrMagnitude() <= FLT_MIN)
        return {0.0f, 1.0f};
    return i_Direction.normalized();
}

Effect* EffectUtils::PlayRadialEffect2D(Effect* i_Template, Vector2 i_Centre, Vector2 i_Direction, float i_Radius,
                                        Transform* i_Anchor, AnimCompletedCallback i_OnCompleted)
{
    const Vector2 direction = RadialDirection(i_Direction);
    // The direction is of unit length, so the radius is the true distance. Centre (1, 1),
    // direction (5, 0) and radius 2 give the point (3, 1) and a turn of -90 degrees, which points
    // the effect's up side to the right.
    const Vector2 at = i_Centre + direction * i_Radius;
    // Turning (0, 1, 0) into (d, 0) is a turn about the z axis by atan2(-dx, dy).
    const float degrees = std::atan2(-direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
    return PlayEffect(i_Template, Vector3(at.x, at.y, 0.0f), Quaternion::AngleAxis(degrees, Vector3::forward()), i_Anchor,
                      std::move(i_OnCompleted));
}
