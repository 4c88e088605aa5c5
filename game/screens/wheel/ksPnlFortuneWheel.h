#pragma once
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/audio/SfxDescriptor.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/wheel/ksUIFortuneWheel.h"
#include "game/screens/wheel/ksUIFortuneWheelOverlay.h"
#include "game/screens/wheel/ksUIFortuneWheelWeapon.h"

#include <functional>
#include <memory>
#include <string>

// The stage of the server-decided wheel spins: the wheel set up from the daily bonus, the
// rifle, the bullet holes, the tap overlay, the mask, the claim button and the coin and buck
// flights. It decides nothing: the menu drives its pieces, and each operation that takes a
// callback calls it at once when its piece is missing.
class ksPnlFortuneWheel : public ksUIPanel
{
public:
    using Callback = std::function<void()>;

    KS_CLONEABLE(ksPnlFortuneWheel)
    ksPnlFortuneWheel() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlFortuneWheel(const ksPnlFortuneWheel& i_Other)
        : ksUIPanel(i_Other), m_BucksMovementEffect(i_Other.m_BucksMovementEffect), m_CoinsMovementEffect(i_Other.m_CoinsMovementEffect),
          m_ShotSfx(i_Other.m_ShotSfx), m_RewardSfx(i_Other.m_RewardSfx), m_Root(i_Other.m_Root), m_Wheel(i_Other.m_Wheel), m_Mask(i_Other.m_Mask),
          m_Overlay(i_Other.m_Overlay), m_Weapon(i_Other.m_Weapon), m_ClaimButton(i_Other.m_ClaimButton), m_RewardAnchor(i_Other.m_RewardAnchor)
    {
    }

    WeakRef<ksCurrencyMovementEffect> m_BucksMovementEffect;
    WeakRef<ksCurrencyMovementEffect> m_CoinsMovementEffect;
    SfxDescriptor m_ShotSfx;
    SfxDescriptor m_RewardSfx;
    WeakRef<SceneObject> m_Root;
    WeakRef<ksUIFortuneWheel> m_Wheel;
    WeakRef<SceneObject> m_Mask;
    WeakRef<ksUIFortuneWheelOverlay> m_Overlay;
    WeakRef<ksUIFortuneWheelWeapon> m_Weapon;
    WeakRef<UIButton> m_ClaimButton;
    WeakRef<SceneObject> m_RewardAnchor;

    Event<>& onOverlayTapEvent() { return m_OnOverlayTapEvent; }
    Event<>& onClaimRewardRequestedEvent() { return m_OnClaimRewardRequestedEvent; }
    Event<>& onShotEvent() { return m_OnShotEvent; }

    void ShowAll() { SetVisible(true); }
    void HideAll() { SetVisible(false); }
    void SetVisible(bool i_Visible) { SetObjectActive(m_Root.Get(), i_Visible); }
    void SetMaskActive(bool i_Active) { SetObjectActive(m_Mask.Get(), i_Active); }
    void SetClaimButtonActive(bool i_Active) { SetObjectActive(m_ClaimButton ? m_ClaimButton->gameObject() : nullptr, i_Active); }
    // Shows the overlay, then sets its content.
    void OpenOverlay(const std::string& i_Text, const std::shared_ptr<Texture>& i_Icon);
    void OpenOverlay();
    void CloseOverlay();
    void PlayRewardSfx();
    // A copy of the movement template flies from the reward anchor to the target.
    void PlayCoinEffect(SceneObject* i_Target, Callback i_Callback) { PlayMovement(m_CoinsMovementEffect.Get(), i_Target, std::move(i_Callback)); }
    void PlayBuckEffect(SceneObject* i_Target, Callback i_Callback) { PlayMovement(m_BucksMovementEffect.Get(), i_Target, std::move(i_Callback)); }
    void ClearWheelHoles();
    void PlayWheelRotation();
    void StopWheelRotation();
    void FinishWheelRotation(Callback i_Callback);
    // The hole of the first slice holding the id; nothing when none does.
    void SetWheelHoleVisible(const std::string& i_BonusId, bool i_Visible);
    void SetWeaponActive(bool i_Active) { SetObjectActive(m_Weapon ? m_Weapon->gameObject() : nullptr, i_Active); }
    void ShowWeapon(Callback i_Callback);
    void HideWeapon(Callback i_Callback);
    void HideWeaponInstant();
    // The shot sound and the rifle's recoil; without the rifle, neither.
    void Shot(Callback i_Callback);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetObjectActive(SceneObject* i_Object, bool i_Active)
    {
        if (i_Object)
            i_Object->SetActive(i_Active);
    }
    void PlayMovement(ksCurrencyMovementEffect* i_Template, SceneObject* i_Target, Callback i_Callback);
    void OnClaimClicked() { m_OnClaimRewardRequestedEvent.Raise(); }
    void OnOverlayTapped() { m_OnOverlayTapEvent.Raise(); }
    void OnWeaponShot() { m_OnShotEvent.Raise(); }

    Event<> m_OnOverlayTapEvent;
    Event<> m_OnClaimRewardRequestedEvent;
    Event<> m_OnShotEvent;
    ScopedConnection m_ClaimClick;
    ScopedConnection m_OverlayTap;
    ScopedConnection m_WeaponShot;
};
