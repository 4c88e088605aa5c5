#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/match/shooting/ksShotResults.h"
#include "game/match/shooting/ksTargetObject.h"

#include <cstdint>
#include <vector>

class ksTDSpeed;
class ksTDTrajectory;
class SceneObject;

// One trigger pull becomes a shot result after the bullet's flight time. A straight ray along
// the aim finds how far downrange the bullet goes; the speed table gives the flight time over
// the 10 m steps of that distance; then a short ray laid along the drop curve at that
// distance decides where the bullet meets the range, and the active target's mask scores it.
class ksShot : public Component
{
public:
    static constexpr float s_RaycastMaxDistance = 3000.0f; // reach of the first ray, metres
    static constexpr float s_RaycastHitDistance = 100.0f;  // reach of the second ray, metres
    static constexpr float s_MarkerOffset = 0.3f;          // the second ray starts this far before the table point
    static constexpr int s_DistanceStep = 10;              // metres between two table entries
    static constexpr float s_MinimumFlightTime = 0.5f;     // seconds: no result comes sooner

    // Fires from the origin along the unit direction with the weapon's ballistic tables (either
    // may be missing) and its range record's trajectory shift and speed-up. Returns at once;
    // the callback (which may be empty) gets the result on a later frame. A shot still in
    // flight is dropped without its callback.
    void Shot(Vector3 i_Origin, Vector3 i_Direction, const ksTDSpeed* i_Speed, const ksTDTrajectory* i_Trajectory,
              float i_TrajectoryShift, float i_SpeedUp, OnShotResults i_Callback);
    void SetActiveTarget(ksTargetObject* i_Target) { m_ActiveTarget = i_Target; }
    ksTargetObject* activeTarget() const { return m_ActiveTarget.Get(); }
    // Cancels the shot in flight; its callback never runs.
    void Stop();
    bool isShooting() const { return m_ShotRoutine.IsRunning(); }
    SceneObject* trajectoryMarker() const { return m_TrajectoryMarker.Get(); }

    // Points of the first zone whose colour the pixel's red and green match exactly (zones
    // whose blue byte is 0), else of the first within 40/255 in red and green; 0 when none
    // matches or the arrays are missing, empty or of different lengths.
    static float ComputeScore(Color i_Color, const std::vector<Color>& i_Colors, const std::vector<int>& i_Points);
    // Red and green of the first colour each within 40/255 of the second's, bounds included.
    static bool CompareColorRG(Color i_Color0, Color i_Color1);
    // The fraction of a point the blue channel carries: 230/255 gives 0, 255/255 gives 0.99.
    static float ComputeScoreFraction(Color i_Color);
    // The whole score of a mask pixel that is not transparent: 0 on opaque black, else the
    // zone's points plus, with decimals, the blue channel's fraction cut to that many decimals.
    // A fraction below 0 (blue under 230) adds nothing: points are never taken away.
    static float ComputePixelScore(Color i_Color, const std::vector<Color>& i_Colors, const std::vector<int>& i_Points,
                                   int i_DecimalPoints);

    // Seconds the bullet flies to the world depth z over a speed table (values by 10 m step).
    // A step whose speed plus speed-up is 0 or less flies at the last usable step's speed (the
    // first usable one for leading steps); with no usable step the flight takes no time.
    static float ComputeFlightTime(float i_Distance, const std::vector<int32_t>& i_Speeds, float i_SpeedUp);
    // The drop-table step the bullet arrives at for the world depth z, and the shift that holds
    // for it (0 when the step is the first).
    static int ChooseDropStep(float i_Distance, int i_ValueCount, float& io_Shift);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Coroutine ShotRoutine(Vector3 i_Origin, Vector3 i_Direction, bool i_HasSpeed, std::vector<int32_t> i_Speeds,
                          bool i_HasTrajectory, std::vector<int32_t> i_Drops, float i_TrajectoryShift, float i_SpeedUp,
                          OnShotResults i_Callback);
    void Arrive(Vector3 i_Direction, const std::vector<int32_t>& i_Drops, float i_Distance, float i_TrajectoryShift,
                ksShotResults& io_Result);

    WeakRef<ksTargetObject> m_ActiveTarget;
    WeakRef<SceneObject> m_TrajectoryMarker;
    CoroutineHandle m_ShotRoutine;
};
