/*
 * Offers many short forms of a few calls that spawn and play an effect. The inline ones fill in
 * defaults and pass on to the full PlayEffect or PlayParticleEffect, so behaviour shared by all
 * forms belongs there. Forms with an anchor keep following it, while forms without one stay where
 * they were placed. Particle forms also take a seed, which is applied before the copy is played.
 */
#pragma once
#include "game/presentation/effects/Effect.h"
#include "game/presentation/effects/ParticleEffect.h"

#include <cstdint>

// Spawns copies of effect templates from the object pool at a pose and plays them. Each form
// returns the played copy, or nothing for a missing template (whose callback then runs at once).
class EffectUtils
{
public:
    // The full form the other plain ones lead to. The pose is in world space even when an anchor
    // is given; the offset from the anchor is worked out from it. The anchor may be null.
    static Effect* PlayEffect(Effect* i_Template, Vector3 i_Position, Quaternion i_Rotation, Transform* i_Anchor,
                              AnimCompletedCallback i_OnCompleted);
    static Effect* PlayEffect(Effect* i_Template) { return PlayEffect(i_Template, {}, {}, nullptr, {}); }
    static Effect* PlayEffect(Effect* i_Template, Vector3 i_Position) { return PlayEffect(i_Template, i_Position, {}, nullptr, {}); }
    static Effect* PlayEffect(Effect* i_Template, Vector3 i_Position, Quaternion i_Rotation, AnimCompletedCallback i_OnCompleted)
    {
        return PlayEffect(i_Template, i_Position, i_Rotation, nullptr, std::move(i_OnCompleted));
    }
    // Follows the target from its current pose, and accepts null.
    static Effect* PlayEffect(Effect* i_Template, Transform* i_Target);

    // The full particle form. The seed goes to the spawned copy and leaves the template as it was.
    static ParticleEffect* PlayParticleEffect(ParticleEffect* i_Template, uint32_t i_Seed, Vector3 i_Position,
                                              Quaternion i_Rotation, Transform* i_Anchor, AnimCompletedCallback i_OnCompleted);
    static ParticleEffect* PlayParticleEffect(ParticleEffect* i_Template, uint32_t i_Seed, Vector3 i_Position)
    {
        return PlayParticleEffect(i_Template, i_Seed, i_Position, {}, nullptr, {});
    }
    // Plays at a fixed pose with no anchor, for callers that still need to know when the particles
    // end.
    static ParticleEffect* PlayParticleEffect(ParticleEffect* i_Template, uint32_t i_Seed, Vector3 i_Position,
                                              Quaternion i_Rotation, AnimCompletedCallback i_OnCompleted)
    {
        return PlayParticleEffect(i_Template, i_Seed, i_Position, i_Rotation, nullptr, std::move(i_OnCompleted));
    }
    // Follows the target like the plain form; a null target plays at the origin.
    static ParticleEffect* PlayParticleEffect(ParticleEffect* i_Template, uint32_t i_Seed, Transform* i_Target);

    static Effect* PlayEffect2D(Effect* i_Template, Vector2 i_Position) { return PlayEffect(i_Template, Vector3(i_Position)); }
    // The angle is in degrees about the up axis, whereas the radial forms turn about the forward
    // axis. The two are not interchangeable.
    static Effect* PlayEffect2D(Effect* i_Template, Vector2 i_Position, float i_Angle, Transform* i_Anchor,
                                AnimCompletedCallback i_OnCompleted)
    {
        return PlayEffect(i_Template, Vector3(i_Position), AboutUp(i_Angle), i_Anchor, std::move(i_OnCompleted));
    }
    static Effect* PlayEffect2D(Effect* i_Template, Vector2 i_Position, float i_Angle, AnimCompletedCallback i_OnCompleted)
    {
        return PlayEffect2D(i_Template, i_Position, i_Angle, nullptr, std::move(i_OnCompleted));
    }
    // Plays at the target's x and y with z set to 0 and follows the target. The particle form with
    // the same arguments does not follow.
    static Effect* PlayEffect2D(Effect* i_Template, Transform* i_Target);

    // Places the effect on a circle around the centre, on the side the direction points to, and
    // turns its up side outwards. The length of the direction does not matter, only the radius
    // does.
    static Effect* PlayRadialEffect2D(Effect* i_Template, Vector2 i_Centre, Vector2 i_Direction, float i_Radius,
                                      Transform* i_Anchor, AnimCompletedCallback i_OnCompleted);
    static Effect* PlayRadialEffect2D(Effect* i_Template, Vector2 i_Centre, Vector2 i_Direction, float i_Radius,
                                      AnimCompletedCallback i_OnCompleted)
    {
        return PlayRadialEffect2D(i_Template, i_Centre, i_Direction, i_Radius, nullptr, std::move(i_OnCompleted));
    }

    static ParticleEffect* PlayParticleEffect2D(ParticleEffect* i_Template, uint32_t i_Seed, Vector2 i_Position)
    {
        return PlayParticleEffect(i_Template, i_Seed, Vector3(i_Position));
    }
    // Combines a seed with the angle about the up axis; the anchor may be null, which is how the
    // form below calls it.
    static ParticleEffect* PlayParticleEffect2D(ParticleEffect* i_Template, uint32_t i_Seed, Vector2 i_Position, float i_Angle,
                                                Transform* i_Anchor, AnimCompletedCallback i_OnCompleted)
    {
        return PlayParticleEffect(i_Template, i_Seed, Vector3(i_Position), AboutUp(i_Angle), i_Anchor, std::move(i_OnCompleted));
    }
    static ParticleEffect* PlayParticleEffect2D(ParticleEffect* i_Template, uint32_t i_Seed, Vector2 i_Position, float i_Angle,
                                                AnimCompletedCallback i_OnCompleted)
    {
        return PlayParticleEffect2D(i_Template, i_Seed, i_Position, i_Angle, nullptr, std::move(i_OnCompleted));
    }
    // Reads the target's position and rotation once, at the start. If the target moves later, the
    // particles stay behind, so use a form with an anchor to keep them attached.
    static ParticleEffect* PlayParticleEffect2D(ParticleEffect* i_Template, uint32_t i_Seed, Transform* i_Target);

    // The unit direction of the radial forms: (0, 1) for a direction of no length.
    static Vector2 RadialDirection(Vector2 i_Direction);

private:
    // Takes degrees; shared by the 2D forms that accept an angle.
    static Quaternion AboutUp(float i_Degrees) { return Quaternion::AngleAxis(i_Degrees, Vector3::up()); }
};
