#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/match/gun/ksGun.h"
#include "game/match/rig/ksBreath.h"
#include "game/match/rig/ksCameraControl.h"
#include "game/match/rig/ksHeartbeat.h"
#include "game/match/rig/ksShotAnimation.h"

#include <functional>
#include <string>

class ksTDTrajectory;
class ksTDSpeed;
class ksTDPrecision;
class ksTDRange;
class ksTDZoom;
class ksTDReliability;
class ksTargetObject;

// The first-person shooter of the game scene: holds the weapon in play with its records at
// its upgrade steps and ties the aiming node, the sway, the recoil, the heartbeat and the gun
// together. The arm's forward direction is the aim; its world rotation is what is recorded.
class ksPlayer : public Component
{
public:
    KS_CLONEABLE(ksPlayer)
    using Callback = std::function<void()>;

    static inline const std::string s_AssetBundle_IronWeapons = "ironweapons";
    static inline const std::string s_AssetBundle_TeleWeapons = "teleweapons";
    static inline const std::string s_AssetBundle_AcogWeapons = "acogweapons";

    // Scene configuration: the rig's nodes and parts.
    WeakRef<SceneObject> m_Root;
    WeakRef<SceneObject> m_Arm;
    WeakRef<ksCameraControl> m_CameraControl;
    WeakRef<ksBreath> m_Breath;
    WeakRef<ksShotAnimation> m_ShotAnimation;
    WeakRef<ksHeartbeat> m_Heartbeat;
    WeakRef<ksGun> m_Gun;

    // Puts the weapon in play: its tables, its records at the steps, its sight, zoom and
    // firing sound; its precision record sets the aiming, the sway and the recoil (without
    // one they keep their previous settings).
    void SetWeapon(const std::string& i_WeaponId, int i_PrecisionStep, int i_RangeStep, int i_ZoomStep, int i_ReliabilityStep,
                   int i_TimeStep);

    // The arm's world position, forward direction and world Euler angles; zero without an arm.
    Vector3 position() const;
    Vector3 direction() const;
    Vector3 rotation() const;
    Vector3 rootPosition() const;

    // Levels the arm and sets the aiming node's local angles (the replayed aim).
    void SetRotation(Vector3 i_EulerAngles);
    // Levels the arm and turns the aiming node towards the world point.
    void LookAt(Vector3 i_WorldPoint);
    // Aims one scale unit below the target's centre and up to one to either side.
    void LookAtTarget(const ksTargetObject* i_Target);
    void SetControlEnabled(bool i_Enabled);
    void SetBreathEnabled(bool i_Enabled);
    void SetHeartbeatEnabled(bool i_Enabled);
    void PlayShotAnimation(float i_InitialSpeed, Callback i_Callback);
    void PlayShotSfx() const;
    // Without a gun (or without a recoil part for the kick) the callback runs at once, so the
    // flow waiting on it goes on.
    void AnimateGunIn(Callback i_Callback);
    void AnimateGunOut(Callback i_Callback);
    void SetVisible(bool i_Visible);

    const std::string& weaponId() const { return m_WeaponId; }
    Kestrune::GameCategory weaponCategory() const { return m_WeaponCategory; }
    int weaponPrecisionStep() const { return m_WeaponPrecisionStep; }
    int weaponRangeStep() const { return m_WeaponRangeStep; }
    int weaponZoomStep() const { return m_WeaponZoomStep; }
    int weaponReliabilityStep() const { return m_WeaponReliabilityStep; }
    int weaponTimeStep() const { return m_WeaponTimeStep; }
    // The weapon's records, looked up in the catalogue at each read: a session restart empties
    // the catalogue while the scene is still up, and a kept pointer would outlive its record.
    const ksTDTrajectory* weaponTrajectory() const;
    const ksTDSpeed* weaponSpeed() const;
    const ksTDPrecision* weaponPrecision() const;
    const ksTDRange* weaponRange() const;
    const ksTDZoom* weaponZoom() const;
    const ksTDReliability* weaponReliability() const;
    float weaponTime() const { return m_WeaponTime; }
    int weaponMaintenance() const { return m_WeaponMaintenance; }
    std::string weaponPrecisionId() const;
    std::string weaponRangeId() const;
    std::string weaponZoomId() const;
    std::string weaponReliabilityId() const;
    // The asset pack of the weapon's sight category; "" for another category.
    const std::string& weaponAssetPack() const { return m_WeaponAssetPack; }

private:
    void LevelArm();

    std::string m_WeaponId;
    Kestrune::GameCategory m_WeaponCategory = Kestrune::GameCategory::None;
    int m_WeaponPrecisionStep = 0;
    int m_WeaponRangeStep = 0;
    int m_WeaponZoomStep = 0;
    int m_WeaponReliabilityStep = 0;
    int m_WeaponTimeStep = 0;
    float m_WeaponTime = 0.0f;
    int m_WeaponMaintenance = 0;
    std::string m_WeaponAssetPack;
};
