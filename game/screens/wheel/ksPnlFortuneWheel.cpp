/*
 * Passes calls on the wheel stage to its wheel, overlay, weapon and flight effects, and turns
 * their button, tap and shot events into the panel's own events. The pieces are held by weak
 * reference and looked up on every use, so a missing one costs only its own visuals. Operations
 * that take a callback still run it in that case, so a sequence chained through callbacks does not
 * stall. The event connections last from OnEnable to OnDisable, so presses reach the panel's
 * subscribers only in between.
 */
#include "game/screens/wheel/ksPnlFortuneWheel.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/presentation/audio/SfxPlayer.h"
#include "game/presentation/effects/ksEffectPlayer.h"

void ksPnlFortuneWheel::Awake()
{
    ksUIPanel::Awake();
    // The slices show the title data present now; later changes are not shown.
    if (ksUIFortuneWheel* wheel = m_Wheel.Get())
        if (const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain())
            wheel->Setup(&titleData->dailyBonus());
}

void ksPnlFortuneWheel::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_ClaimButton.Get())
        m_ClaimClick = button->onClick.Connect(this, &ksPnlFortuneWheel::OnClaimClicked);
    if (ksUIFortuneWheelOverlay* overlay = m_Overlay.Get())
        m_OverlayTap = overlay->onTapEvent().Connect(this, &ksPnlFortuneWheel::OnOverlayTapped);
    if (ksUIFortuneWheelWeapon* weapon = m_Weapon.Get())
        m_WeaponShot = weapon->onShotEvent().Connect(this, &ksPnlFortuneWheel::OnWeaponShot);
}

void ksPnlFortuneWheel::OnDisable()
{
    m_ClaimClick.Disconnect();
    m_OverlayTap.Disconnect();
    m_WeaponShot.Disconnect();
}

void ksPnlFortuneWheel::OpenOverlay(const std::string& i_Text, const std::shared_ptr<Texture>& i_Icon)
{
    OpenOverlay();
    if (ksUIFortuneWheelOverlay* overlay = m_Overlay.Get())
        overlay->SetData(i_Text, i_Icon);
}

// The reference is tested before gameObject() is called through it; SetObjectActive then ignores
// the null of a missing overlay.
void ksPnlFortuneWheel::OpenOverlay() { SetObjectActive(m_Overlay ? m_Overlay->gameObject() : nullptr, true); }

void ksPnlFortuneWheel::CloseOverlay() { SetObjectActive(m_Overlay ? m_Overlay->gameObject() : nullptr, false); }

void ksPnlFortuneWheel::PlayRewardSfx() { SfxPlayer::PlayMain(&m_RewardSfx); }

void ksPnlFortuneWheel::PlayMovement(ksCurrencyMovementEffect* i_Template, SceneObject* i_Target, Callback i_Callback)
{
    if (!i_Template)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    SceneObject* copy = SceneObject::Instantiate(*i_Template->gameObject(), nullptr);
    copy->SetParent(i_Template->gameObject()->parent(), false);
    // The builder leaves the templates switched off, so the copy has to be switched on to be seen.
    copy->SetActive(true);
    ksCurrencyMovementEffect* effect = copy->GetComponent<ksCurrencyMovementEffect>();
    if (!effect)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    effect->SetPositionData(m_RewardAnchor.Get(), i_Target);
    // Each flight is a copy of its own, dropped once it has landed.
    WeakRef<SceneObject> flight = copy;
    // The lambda outlives this call, so it holds the copy weakly: if the scene has already dropped
    // the copy, Get gives null and there is nothing to destroy. The caller's callback runs first,
    // while the landed copy still exists.
    ksEffectPlayer::PlayMain(effect, [flight, i_Callback = std::move(i_Callback)] {
        if (i_Callback)
            i_Callback();
        if (SceneObject* object = flight.Get())
            Object::Destroy(object);
    });
}

void ksPnlFortuneWheel::ClearWheelHoles()
{
    if (ksUIFortuneWheel* wheel = m_Wheel.Get())
        wheel->ClearHoles();
}

void ksPnlFortuneWheel::PlayWheelRotation()
{
    if (ksUIFortuneWheel* wheel = m_Wheel.Get())
        wheel->PlayRotation();
}

void ksPnlFortuneWheel::StopWheelRotation()
{
    if (ksUIFortuneWheel* wheel = m_Wheel.Get())
        wheel->StopRotation();
}

void ksPnlFortuneWheel::FinishWheelRotation(Callback i_Callback)
{
    // The callback is moved away only when there is a wheel to take it, so the other branch still
    // has it to run.
    if (ksUIFortuneWheel* wheel = m_Wheel.Get())
        wheel->FinishRotation(std::move(i_Callback));
    else if (i_Callback)
        i_Callback();
}

void ksPnlFortuneWheel::SetWheelHoleVisible(const std::string& i_BonusId, bool i_Visible)
{
    // An id that no slice holds gives index -1, which GetWheelEntry turns into null, so no hole
    // changes.
    if (ksUIFortuneWheel* wheel = m_Wheel.Get())
        if (ksUIFortuneWheelEntry* entry = wheel->GetWheelEntry(std::string_view(i_BonusId)))
            entry->SetHoleVisible(i_Visible);
}

void ksPnlFortuneWheel::ShowWeapon(Callback i_Callback)
{
    if (ksUIFortuneWheelWeapon* weapon = m_Weapon.Get())
        weapon->ShowWeapon(std::move(i_Callback));
    else if (i_Callback)
        i_Callback();
}

void ksPnlFortuneWheel::HideWeapon(Callback i_Callback)
{
    if (ksUIFortuneWheelWeapon* weapon = m_Weapon.Get())
        weapon->HideWeapon(std::move(i_Callback));
    else if (i_Callback)
        i_Callback();
}

void ksPnlFortuneWheel::HideWeaponInstant()
{
    if (ksUIFortuneWheelWeapon* weapon = m_Weapon.Get())
        weapon->HideWeaponInstant();
}

void ksPnlFortuneWheel::Shot(Callback i_Callback)
{
    ksUIFortuneWheelWeapon* weapon = m_Weapon.Get();
    if (!weapon)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    // The sound belongs to the panel and the recoil to the weapon. A rifle that is present but
    // inactive therefore still sounds, while its Shot runs the callback at once without a recoil.
    SfxPlayer::PlayMain(&m_ShotSfx);
    weapon->Shot(std::move(i_Callback));
}
