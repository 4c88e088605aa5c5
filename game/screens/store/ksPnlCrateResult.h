#pragma once
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/gamedata/rules/CrateResult.h"
#include "game/presentation/audio/SfxDescriptor.h"
#include "game/presentation/ui/ksIconLabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>
#include <vector>

class ksUIWeapon;

// What an opened crate gave: a flash and the opened crate sliding in, then a new weapon, an
// upgrade of one property or a repair on the panel's own weapon card, with one button (go on)
// or two (go on, equip). The flow applies the result to the player's data first, so the card
// shows the weapon as it is after the gift.
class ksPnlCrateResult : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlCrateResult)
    ksPnlCrateResult() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlCrateResult(const ksPnlCrateResult& i_Other);

    // The layout of one result kind.
    struct Config
    {
        Kestrune::CrateResult m_CrateResult = Kestrune::CrateResult::None;
    };

    static inline const std::string s_CardName = "UIWeapon";

    WeakRef<UISprite> m_Flash;
    WeakRef<UITexture> m_Crate;
    SfxDescriptor m_CrateOpenedSfx;
    SfxDescriptor m_NewWeaponSfx;
    SfxDescriptor m_WeaponUpgradedSfx;
    SfxDescriptor m_WeaponRepairedSfx;
    bool m_PlayEffectOnOpen = false;
    WeakRef<UILabel> m_Title;
    WeakRef<UILabel> m_Subtitle;
    WeakRef<ksIconLabel> m_SubtitleWithIcon;
    WeakRef<ksUIWeapon> m_UIWeaponTemplate;
    WeakRef<SceneObject> m_Content;
    WeakRef<SceneObject> m_Glow;
    bool m_GlowOnNewWeapon = true;
    bool m_GlowOnUpgradeWeapon = true;
    bool m_GlowOnRepairWeapon = true;
    WeakRef<SceneObject> m_OneButtonLayout;
    WeakRef<SceneObject> m_TwoButtonLayout;
    std::vector<WeakRef<UIButton>> m_ProceedButtons;
    WeakRef<UIButton> m_EquipButton;
    WeakRef<ksUIWeapon> m_UIWeapon;
    WeakRef<TweenAlpha> m_FlashTweenAlpha;
    WeakRef<TweenPosition> m_CrateTweenPosition;

    bool playEffectOnOpen() const { return m_PlayEffectOnOpen; }
    void SetPlayEffectOnOpen(bool i_Play) { m_PlayEffectOnOpen = i_Play; }

    Event<>& onProceedEvent() { return m_OnProceedEvent; }
    Event<>& onEquipSelectedEvent() { return m_OnEquipSelectedEvent; }
    Event<>& onEffectCompletedEvent() { return m_OnEffectCompletedEvent; }

    // The opened crate's picture; an unknown crate clears it.
    void SetCrateIcon(const std::string& i_CrateId);
    // By kind; None leaves the panel as it is.
    void Show(Kestrune::CrateResult i_Kind, const std::string& i_WeaponId, const std::string& i_PropertyId);
    void ShowNewWeapon(const std::string& i_WeaponId);
    void ShowWeaponUpgrade(const std::string& i_WeaponId, const std::string& i_PropertyId);
    void ShowWeaponRepair(const std::string& i_WeaponId);
    // The panel's own card, made from the template at creation; nothing without a template.
    ksUIWeapon* uiWeapon() const;
    // Restarts the flash, then the crate slide; the end of the slide raises onEffectCompletedEvent.
    void PlayEffect();
    void ShowOneButtonLayout();
    void ShowTwoButtonLayout();
    void SetSubtitleIconActive(bool i_Active);

    // The property's name and its gain from the step before the owned weapon's current one,
    // with its unit ("Range +11 yd"); the name alone when a step's record is missing.
    static std::string BuildUpgradeSubtitle(const std::string& i_WeaponId, const std::string& i_PropertyId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateWeaponCard();
    void Setup(const Config& i_Config);
    void SetGlow(bool i_Visible);
    void SetSubtitle(const std::string& i_Text);
    // False when the card is missing or the weapon is unknown or not owned.
    bool SetWeaponCard(const std::string& i_WeaponId);
    void BlinkCardStat(const std::string& i_PropertyId);
    void PlayCardMaintenanceRefill();
    void OnProceedClicked() { m_OnProceedEvent.Raise(); }
    void OnEquipClicked() { m_OnEquipSelectedEvent.Raise(); }
    void OnFlashFinished();
    void OnCrateFinished() { m_OnEffectCompletedEvent.Raise(); }

    Event<> m_OnProceedEvent;
    Event<> m_OnEquipSelectedEvent;
    Event<> m_OnEffectCompletedEvent;
    std::vector<ScopedConnection> m_ProceedClicks;
    ScopedConnection m_EquipClick;
    ScopedConnection m_FlashFinished;
    ScopedConnection m_CrateFinished;
};
