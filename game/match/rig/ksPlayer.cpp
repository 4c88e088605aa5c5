/*
 * Gives callers one handle on the shooter's parts. SetWeapon stores the id and the steps, then
 * hands the values found for them to the gun, the aiming node, the sway and the recoil; the record
 * getters repeat the lookup from the same stored id and steps. Most other methods pass a call on
 * to one part. Parts are held weakly and tested at each use: without one, a setting is dropped, a
 * vector is zero and a callback still runs.
 */
#include "game/match/rig/ksPlayer.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/presentation/audio/SfxPlayer.h"

using Kestrune::GameCategory;
using Kestrune::WeaponUtils;

namespace
{
// Copies the id out, so the string outlives the record; a null record gives an empty one.
template <typename Record>
std::string IdOf(const Record* i_Record)
{
    return i_Record ? i_Record->id() : std::string();
}

template <typename T>
std::shared_ptr<T> Lookup(const std::string& i_Pack, const std::string& i_Name)
{
    if (i_Pack.empty() || i_Name.empty())
        return nullptr;
    return Kestrune::ksAssetUtils::GetAsset<T>(i_Pack, i_Name);
}
}

void ksPlayer::SetWeapon(const std::string& i_WeaponId, int i_PrecisionStep, int i_RangeStep, int i_ZoomStep, int i_ReliabilityStep,
                         int i_TimeStep)
{
    m_WeaponId = i_WeaponId;
    m_WeaponPrecisionStep = i_PrecisionStep;
    m_WeaponRangeStep = i_RangeStep;
    m_WeaponZoomStep = i_ZoomStep;
    m_WeaponReliabilityStep = i_ReliabilityStep;
    m_WeaponTimeStep = i_TimeStep;

    m_WeaponCategory = WeaponUtils::GetWeaponCategory(i_WeaponId);
    // The id and the steps must be stored before this point, because both getters read them from
    // the members.
    const ksTDPrecision* precision = weaponPrecision();
    const ksTDZoom* zoom = weaponZoom();
    // Time and maintenance are kept as plain values, so they survive an emptied catalogue, unlike
    // the records.
    m_WeaponTime = WeaponUtils::GetTime(i_WeaponId, i_TimeStep);
    m_WeaponMaintenance = WeaponUtils::GetMaintenance(i_WeaponId);

    switch (m_WeaponCategory)
    {
    case GameCategory::Tele: m_WeaponAssetPack = s_AssetBundle_TeleWeapons; break;
    case GameCategory::Acog: m_WeaponAssetPack = s_AssetBundle_AcogWeapons; break;
    case GameCategory::Iron: m_WeaponAssetPack = s_AssetBundle_IronWeapons; break;
    // Without the clearing, the previous weapon's pack would stay and be searched for this one's
    // sprite and sound.
    default: m_WeaponAssetPack.clear(); break;
    }

    // These pointers are used only within this call. A missing record gives empty names and zeros,
    // which replace the previous weapon's values in the gun.
    const ksTDSight* sight = WeaponUtils::GetWeaponSight(i_WeaponId);
    const std::string sightName = sight ? sight->iconName() : std::string();
    const Vector2 centre = sight ? sight->center() : Vector2{};
    const int maskSize = sight ? sight->zoomMaskSize() : 0;
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(i_WeaponId);
    const std::string sfxName = weapon ? weapon->sfxName() : std::string();

    if (ksGun* gun = m_Gun.Get())
    {
        gun->SetSprite(Lookup<Sprite>(m_WeaponAssetPack, sightName), centre.x, centre.y);
        gun->SetSfx(Lookup<AudioClip>(m_WeaponAssetPack, sfxName));
        gun->SetZoom(zoom ? zoom->realValue() : 0.0f, maskSize);
    }

    // Placed after the gun, so a weapon without a precision record still gets its sprite, sound
    // and zoom.
    if (!precision)
        return;
    const ksTDPrecision& p = *precision;
    if (ksCameraControl* control = m_CameraControl.Get())
    {
        control->SetMaxSpeed(p.speedClamp());
        // A record value of 1.2 arrives as 0.012, which ksCameraControl scales to 1.2 views per
        // screen height of drag.
        control->SetRotationSpeed(p.rotationSpeed() / 100.0f);
        control->SetInertia(p.inerziaTouch() / 100.0f, p.inerziaRelease() / 100.0f);
    }
    if (ksBreath* breath = m_Breath.Get())
    {
        breath->SetAmplitude(p.noiseAmplificationMin(), p.noiseAmplificationMax());
        breath->SetWaitTime(p.noiseWaitMin(), p.noiseWaitMax());
        breath->SetMovementTime(p.noiseMoveTime());
        breath->SetMovementSpeed(p.noiseMoveSpeed());
    }
    if (ksShotAnimation* recoil = m_ShotAnimation.Get())
    {
        // These figures are asked for without a weapon id, yet they are set only when there is a
        // precision record.
        recoil->SetSpeedThresholds(static_cast<float>(WeaponUtils::speedRecoilMin()), static_cast<float>(WeaponUtils::speedRecoilMax()));
        recoil->SetRecoil(static_cast<float>(WeaponUtils::recoilMin()), static_cast<float>(WeaponUtils::recoilMax()));
    }
}

Vector3 ksPlayer::position() const
{
    const SceneObject* arm = m_Arm.Get();
    return arm ? arm->transform().position() : Vector3{};
}

Vector3 ksPlayer::direction() const
{
    const SceneObject* arm = m_Arm.Get();
    return arm ? arm->transform().forward() : Vector3{};
}

Vector3 ksPlayer::rotation() const
{
    const SceneObject* arm = m_Arm.Get();
    return arm ? arm->transform().eulerAngles() : Vector3{};
}

Vector3 ksPlayer::rootPosition() const
{
    const SceneObject* root = m_Root.Get();
    return root ? root->transform().position() : Vector3{};
}

// The sway can leave the arm turned; clearing its local rotation keeps that offset out of the new
// aim.
void ksPlayer::LevelArm()
{
    if (SceneObject* arm = m_Arm.Get())
        arm->transform().localRotation = Quaternion::identity();
}

void ksPlayer::SetRotation(Vector3 i_EulerAngles)
{
    LevelArm();
    if (ksCameraControl* control = m_CameraControl.Get())
        control->SetRotation(i_EulerAngles);
}

void ksPlayer::LookAt(Vector3 i_WorldPoint)
{
    LevelArm();
    if (ksCameraControl* control = m_CameraControl.Get())
        control->LookAt(i_WorldPoint);
}

void ksPlayer::LookAtTarget(const ksTargetObject* i_Target)
{
    // Returns before the arm is levelled, so a null target leaves the aim as it was.
    if (!i_Target)
        return;
    const float s = i_Target->appliedScale();
    const float r = Random::Range(-s, s);
    const Vector3 at = i_Target->transform().position();
    // For a scale of 0.5 at (2, 1.5, 50) and a draw of 0.2 the aim point is (1.8, 1, 50).
    LookAt({at.x - r, at.y - s, at.z});
}

void ksPlayer::SetControlEnabled(bool i_Enabled)
{
    if (ksCameraControl* control = m_CameraControl.Get())
        control->SetControlEnabled(i_Enabled);
}

void ksPlayer::SetBreathEnabled(bool i_Enabled)
{
    if (ksBreath* breath = m_Breath.Get())
    {
        // Enabling it again in mid-sway drops that movement and draws a new target from where the
        // arm is.
        if (i_Enabled)
            breath->Play();
        else
            breath->Stop();
    }
}

void ksPlayer::SetHeartbeatEnabled(bool i_Enabled)
{
    if (ksHeartbeat* heartbeat = m_Heartbeat.Get())
    {
        if (i_Enabled)
            heartbeat->Play();
        else
            heartbeat->Stop();
    }
}

void ksPlayer::PlayShotAnimation(float i_InitialSpeed, Callback i_Callback)
{
    // The callback is moved only when there is a recoil part, so the other branch still holds it.
    // The test there is needed because calling an empty std::function throws.
    if (ksShotAnimation* recoil = m_ShotAnimation.Get())
        recoil->Play(i_InitialSpeed, std::move(i_Callback));
    else if (i_Callback)
        i_Callback();
}

void ksPlayer::PlayShotSfx() const
{
    if (const ksGun* gun = m_Gun.Get())
        SfxPlayer::PlayMain(gun->sfx());
}

void ksPlayer::AnimateGunIn(Callback i_Callback)
{
    if (ksGun* gun = m_Gun.Get())
        gun->AnimateIn(std::move(i_Callback));
    else if (i_Callback)
        i_Callback();
}

void ksPlayer::AnimateGunOut(Callback i_Callback)
{
    if (ksGun* gun = m_Gun.Get())
        gun->AnimateOut(std::move(i_Callback));
    else if (i_Callback)
        i_Callback();
}

void ksPlayer::SetVisible(bool i_Visible)
{
    if (ksGun* gun = m_Gun.Get())
        gun->SetVisible(i_Visible);
}

// Trajectory and speed depend on the id alone; the getters below also take a stored step, so the
// same weapon can give another record after an upgrade.
const ksTDTrajectory* ksPlayer::weaponTrajectory() const { return WeaponUtils::GetTrajectory(m_WeaponId); }
const ksTDSpeed* ksPlayer::weaponSpeed() const { return WeaponUtils::GetSpeed(m_WeaponId); }
const ksTDPrecision* ksPlayer::weaponPrecision() const { return WeaponUtils::GetPrecision(m_WeaponId, m_WeaponPrecisionStep); }
const ksTDRange* ksPlayer::weaponRange() const { return WeaponUtils::GetRange(m_WeaponId, m_WeaponRangeStep); }
const ksTDZoom* ksPlayer::weaponZoom() const { return WeaponUtils::GetZoom(m_WeaponId, m_WeaponZoomStep); }
const ksTDReliability* ksPlayer::weaponReliability() const
{
    return WeaponUtils::GetReliability(m_WeaponId, m_WeaponReliabilityStep);
}

std::string ksPlayer::weaponPrecisionId() const { return IdOf(weaponPrecision()); }
std::string ksPlayer::weaponRangeId() const { return IdOf(weaponRange()); }
std::string ksPlayer::weaponZoomId() const { return IdOf(weaponZoom()); }
std::string ksPlayer::weaponReliabilityId() const { return IdOf(weaponReliability()); }
