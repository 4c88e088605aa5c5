#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/screens/weapons/ksUIBarAppearance.h"
#include "game/screens/weapons/ksUIWeaponStat.h"

#include <optional>
#include <string>
#include <vector>

class ksTDWeapon;
class ksPDPlayerWeapon;

// The back panel sprite of one sight category.
struct ksUIWeaponBackPanel
{
    Kestrune::GameCategory m_Category = Kestrune::GameCategory::None;
    std::string m_Sprite;
};

// One weapon of the catalogue on a card: name in its rarity's colour, picture, sight category,
// five stat bars at the player's upgrade steps, the wear bar, a state band, the event band of
// a running tournament that allows it, the equipped overlay, a lock mask, a dot and one custom
// slot (an action button or a label) with the repair price. The screen that fills the card
// decides what its button means and receives the action with the weapon id.
class ksUIWeapon : public Component
{
public:
    KS_CLONEABLE(ksUIWeapon)
    ksUIWeapon() = default;
    // A copy points at its own parts once it is created.
    ksUIWeapon(const ksUIWeapon& i_Other);

    static constexpr float s_RepairAnimationTime = 2.5f;
    static inline const std::string s_TextId_EventEnding = "lbl_event_ending";

    std::vector<ksUIWeaponBackPanel> m_BackPanels;
    WeakRef<UIWidget> m_BlackMask;
    WeakRef<UISprite> m_BackPanel;
    WeakRef<SceneObject> m_EquippedOverlay;
    WeakRef<SceneObject> m_Band;
    WeakRef<UILabel> m_BandLabel;
    WeakRef<UILabel> m_WeaponName;
    WeakRef<UITexture> m_Thumbnail;
    WeakRef<UITexture> m_CategoryIcon;
    WeakRef<SceneObject> m_MaintenanceBar;
    WeakRef<UISprite> m_MaintenanceLevel;
    WeakRef<UITweener> m_MaintenanceBlinkTween;
    std::vector<WeakRef<ksUIWeaponStat>> m_Stats;
    WeakRef<UIButton> m_MainButton;
    WeakRef<UILabel> m_MainButtonLabel;
    WeakRef<UILabel> m_MainLabel;
    WeakRef<SceneObject> m_PricePanel;
    WeakRef<SceneObject> m_BucksPanel;
    WeakRef<UILabel> m_BucksLabel;
    WeakRef<SceneObject> m_CoinsPanel;
    WeakRef<UILabel> m_CoinsLabel;
    WeakRef<SceneObject> m_Notification;
    WeakRef<SceneObject> m_EventBand;
    WeakRef<UIWidget> m_EventBandBack;
    WeakRef<UILabel> m_EventBandLabel;
    Color m_StatDefaultBarColor = Color::white();
    Color m_StatMaxBarColor = Color::white();
    std::optional<ksUIBarAppearance> m_MaintenanceBarAppearance;
    bool m_BandUseEventColor = false;
    Color m_FixedEventBandColor = Color::white();
    std::string m_WeaponId;

    Event<const std::string&> onCustomActionRequestedEvent;

    const std::string& weaponId() const { return m_WeaponId; }

    // The pack or bundle of a sight category's weapon pictures; "" for None and All.
    static std::string GetWeaponPictureContainer(Kestrune::GameCategory i_Category);
    // The menu picture of a weapon, shown by name when the pack is not loaded; nothing for a
    // category without pictures.
    static void ShowWeaponPicture(UITexture* io_Texture, const ksTDWeapon& i_Weapon);

    // The static parts; a weapon unknown to the catalogue changes nothing.
    void Bind(const std::string& i_WeaponId);
    void Bind(const ksTDWeapon* i_Weapon);
    // Event band, stats and maintenance.
    void RefreshData();

    void SetEquipped(bool i_Equipped);
    void Lock();
    void Unlock();
    void ConfigCustomPanel(bool i_ShowButton, const std::string& i_ButtonLabelId, bool i_ShowLabel, const std::string& i_LabelId,
                           bool i_ShowRepairPrice);
    void ShowBand(bool i_Visible, const std::string& i_LabelId);
    void ShowBand(const std::string& i_LabelId) { ShowBand(true, i_LabelId); }
    void SetNotificationVisible(bool i_Visible);
    void BlinkStat(const std::string& i_StatId);
    void BlinkPrecision();
    void BlinkRange();
    void BlinkZoom();
    void BlinkReliability();
    void BlinkTime();
    void PlayRepairAnimation();
    void SetMaintenanceBarActive(bool i_Active);
    void ShowMainButton();
    void ShowMainButton(const std::string& i_LabelId);
    void ShowMainLabel();
    void HideMainButtonAndLabel();
    ksUIWeaponStat* GetWeaponStat(const std::string& i_StatId) const;
    ksUIWeaponStat* GetWeaponStat(int i_Index) const;

    // The wear bar at a fraction: fill and the appearance's colour.
    void SetMaintenance(float i_Fraction);
    bool isRepairAnimationPlaying() const { return m_RepairRunning; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A copy made while its parent was still switched off is filled before it wakes: its
    // references move to its own parts at the first use.
    void EnsureParts();

private:
    UIWidget* maintenanceWidget();
    void UpdateEventBand();
    void UpdateStats();
    void UpdateMaintenance();
    Coroutine RefillRoutine(float i_Target, float i_Duration);
    void OnMainButtonClicked() { onCustomActionRequestedEvent.Raise(m_WeaponId); }

    WeakRef<const ksUIWeapon> m_CopiedFrom;
    WeakRef<UIWidget> m_MaintenanceWidget;
    ScopedConnection m_MainClick;
    CoroutineHandle m_Refill;
    bool m_RepairRunning = false;
};
