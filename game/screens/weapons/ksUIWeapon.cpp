/*
 * Draws one weapon card. Bind fills in what comes from the catalogue, RefreshData the stats, wear
 * and event band, and the small setters the lock, band, button and dot that the owner decides on.
 * Bind has to come first, as the rest looks the weapon up by the id it stores. A copied card
 * starts with references to its source's parts, and EnsureParts, called from Awake, OnEnable, Bind
 * and many setters, swaps them for its own. The event band is redone in each Update, and the
 * repair animation is a coroutine that OnDisable stops.
 */
#include "game/screens/weapons/ksUIWeapon.h"

#include "base/Invariant.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/CopyRemap.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/catalogue/weapons/ksTDRarities.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapon.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Kestrune;

namespace
{
const std::string s_TextId_Percent = "lbl_wea_txt_05";
const std::string s_TextId_Zoom = "lbl_wea_txt_04";
const std::string s_TextId_Seconds = "lbl_wea_txt_02";

std::string Localized(const std::string& i_Id) { return TextManager::GetLocalizedTextMain(i_Id); }

// (value - min) / (max - min) over the stat's integer bounds; 0 when they are equal.
float Fraction(float i_Value, int32_t i_Min, int32_t i_Max)
{
    // An empty span would divide by zero. Otherwise, with bounds 10 and 60, a value of 35 gives 25
    // / 50 = 0.5; the result is not clamped here.
    if (i_Max == i_Min)
        return 0.0f;
    return (i_Value - static_cast<float>(i_Min)) / static_cast<float>(i_Max - i_Min);
}

// Rounded half to even, as whole-number text.
std::string Whole(float i_Value) { return std::to_string(static_cast<long long>(std::nearbyint(i_Value))); }

void SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active)
{
    if (SceneObject* object = i_Object.Get())
        object->SetActive(i_Active);
}
}

// Copies the scene references as they stand, so they still point at the source's parts;
// m_CopiedFrom remembers the source for EnsureParts to remap them. The click connection, the
// cached maintenance widget and the repair state are left out, so the copy starts without them. A
// new reference field has to be added both here and in EnsureParts.
ksUIWeapon::ksUIWeapon(const ksUIWeapon& i_Other)
    : Component(i_Other), m_BackPanels(i_Other.m_BackPanels), m_BlackMask(i_Other.m_BlackMask), m_BackPanel(i_Other.m_BackPanel),
      m_EquippedOverlay(i_Other.m_EquippedOverlay), m_Band(i_Other.m_Band), m_BandLabel(i_Other.m_BandLabel),
      m_WeaponName(i_Other.m_WeaponName), m_Thumbnail(i_Other.m_Thumbnail), m_CategoryIcon(i_Other.m_CategoryIcon),
      m_MaintenanceBar(i_Other.m_MaintenanceBar), m_MaintenanceLevel(i_Other.m_MaintenanceLevel),
      m_MaintenanceBlinkTween(i_Other.m_MaintenanceBlinkTween), m_Stats(i_Other.m_Stats), m_MainButton(i_Other.m_MainButton),
      m_MainButtonLabel(i_Other.m_MainButtonLabel), m_MainLabel(i_Other.m_MainLabel), m_PricePanel(i_Other.m_PricePanel),
      m_BucksPanel(i_Other.m_BucksPanel), m_BucksLabel(i_Other.m_BucksLabel), m_CoinsPanel(i_Other.m_CoinsPanel),
      m_CoinsLabel(i_Other.m_CoinsLabel), m_Notification(i_Other.m_Notification), m_EventBand(i_Other.m_EventBand),
      m_EventBandBack(i_Other.m_EventBandBack), m_EventBandLabel(i_Other.m_EventBandLabel),
      m_StatDefaultBarColor(i_Other.m_StatDefaultBarColor), m_StatMaxBarColor(i_Other.m_StatMaxBarColor),
      m_MaintenanceBarAppearance(i_Other.m_MaintenanceBarAppearance), m_BandUseEventColor(i_Other.m_BandUseEventColor),
      m_FixedEventBandColor(i_Other.m_FixedEventBandColor), m_WeaponId(i_Other.m_WeaponId), m_CopiedFrom(&i_Other)
{
}

// Does its work once per copy: m_CopiedFrom is the pending mark, and after its reset later calls
// return at the first test. While gameObject() is null the mark stays, so a later call can still
// do the remap.
void ksUIWeapon::EnsureParts()
{
    const ksUIWeapon* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    m_CopiedFrom.Reset();
    // Part serves the references to components and Object those to scene objects; both replace a
    // part of the source by the copy's counterpart.
    auto part = [&](auto& io_Ref) { io_Ref = CopyRemap::Part(*from, *this, io_Ref.Get()); };
    auto object = [&](WeakRef<SceneObject>& io_Ref) { io_Ref = CopyRemap::Object(*from, *this, io_Ref.Get()); };
    part(m_BlackMask);
    part(m_BackPanel);
    object(m_EquippedOverlay);
    object(m_Band);
    part(m_BandLabel);
    part(m_WeaponName);
    part(m_Thumbnail);
    part(m_CategoryIcon);
    object(m_MaintenanceBar);
    part(m_MaintenanceLevel);
    part(m_MaintenanceBlinkTween);
    for (WeakRef<ksUIWeaponStat>& stat : m_Stats)
        part(stat);
    part(m_MainButton);
    part(m_MainButtonLabel);
    part(m_MainLabel);
    object(m_PricePanel);
    object(m_BucksPanel);
    part(m_BucksLabel);
    object(m_CoinsPanel);
    part(m_CoinsLabel);
    object(m_Notification);
    object(m_EventBand);
    part(m_EventBandBack);
    part(m_EventBandLabel);
}

void ksUIWeapon::Awake() { EnsureParts(); }

// Looked up on first use and then cached. Both callers run EnsureParts first, so the widget comes
// from the copy's own bar and not from the source's.
UIWidget* ksUIWeapon::maintenanceWidget()
{
    if (!m_MaintenanceWidget)
        if (SceneObject* bar = m_MaintenanceBar.Get())
            m_MaintenanceWidget = bar->GetComponent<UIWidget>();
    return m_MaintenanceWidget.Get();
}

void ksUIWeapon::Start()
{
    // The band's colour as the scene set it is the colour without an event.
    if (UIWidget* back = m_EventBandBack.Get())
        m_FixedEventBandColor = back->color;
}

void ksUIWeapon::OnEnable()
{
    // Has to precede the connection: before the remap m_MainButton is the source's button, and its
    // clicks would reach this card.
    EnsureParts();
    if (UIButton* button = m_MainButton.Get(); button && !m_MainClick.connected())
        m_MainClick = button->onClick.Connect(this, &ksUIWeapon::OnMainButtonClicked);
}

void ksUIWeapon::OnDisable()
{
    m_MainClick.Disconnect();
    for (const WeakRef<ksUIWeaponStat>& stat : m_Stats)
        if (ksUIWeaponStat* bar = stat.Get())
            bar->StopBlink();
    if (UITweener* blink = m_MaintenanceBlinkTween.Get())
        blink->SetEnabled(false);
    // A running refill is stopped with the card, and the flag is cleared by hand because a stopped
    // routine does not get to its own last line.
    if (m_RepairRunning)
    {
        StopCoroutine(m_Refill);
        m_RepairRunning = false;
    }
}

void ksUIWeapon::Update() { UpdateEventBand(); }

// ---------------------------------------------------------------------------------------
// Binding

std::string ksUIWeapon::GetWeaponPictureContainer(GameCategory i_Category)
{
    switch (i_Category)
    {
    case GameCategory::Iron:
        return "ironweapons";
    case GameCategory::Acog:
        return "acogweapons";
    case GameCategory::Tele:
        return "teleweapons";
    default:
        return "";
    }
}

void ksUIWeapon::ShowWeaponPicture(UITexture* io_Texture, const ksTDWeapon& i_Weapon)
{
    if (!io_Texture)
        return;
    const std::string container = GetWeaponPictureContainer(i_Weapon.category());
    // Without a container there is nothing to load; the picture and its name are cleared so that a
    // rebound card does not keep those of its former weapon.
    if (container.empty())
    {
        io_Texture->mainTexture = nullptr;
        io_Texture->textureName.clear();
        return;
    }
    io_Texture->mainTexture = ksAssetUtils::GetAsset<Texture>(container, i_Weapon.menuIconName());
    io_Texture->textureName = i_Weapon.menuIconName();
}

void ksUIWeapon::Bind(const std::string& i_WeaponId) { Bind(WeaponUtils::GetTDWeapon(i_WeaponId)); }

// Null leaves the card and its stored id as they were. Stats and wear are not drawn here;
// RefreshData does that from the id stored below.
void ksUIWeapon::Bind(const ksTDWeapon* i_Weapon)
{
    if (!i_Weapon)
        return;
    EnsureParts();
    m_WeaponId = i_Weapon->id();

    if (UITexture* icon = m_CategoryIcon.Get())
    {
        const ksGameCategoryData* data = ksGameData::GetGameCategoryDataMain(i_Weapon->category());
        icon->mainTexture = data ? data->icon() : nullptr;
    }
    if (UISprite* back = m_BackPanel.Get())
    {
        // Cleared first, so a category without an entry ends with no sprite rather than the former
        // one; the first matching entry wins.
        back->spriteName.clear();
        for (const ksUIWeaponBackPanel& entry : m_BackPanels)
            if (entry.m_Category == i_Weapon->category())
            {
                back->spriteName = entry.m_Sprite;
                break;
            }
    }

    if (UILabel* name = m_WeaponName.Get())
    {
        const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
        const ksTDRarity* rarity = titleData ? titleData->rarities().GetRarity(i_Weapon->rarityId()) : nullptr;
        name->SetText(i_Weapon->name() + " - " + (rarity ? Localized(rarity->name()) : std::string()));
        name->color = rarity ? rarity->color() : Color::white();
    }

    ShowWeaponPicture(m_Thumbnail.Get(), *i_Weapon);

    const int32_t bucks = i_Weapon->fullRechargeBucks();
    const int32_t coins = i_Weapon->fullRechargeCoins();
    // A price of 0 hides its panel and label, so a weapon that costs 0 bucks and 50 coins shows
    // the coins alone.
    SetActive(m_BucksPanel, bucks != 0);
    SetActive(m_CoinsPanel, coins != 0);
    if (UILabel* label = m_BucksLabel.Get())
    {
        label->SetText(std::to_string(bucks));
        label->gameObject()->SetActive(bucks != 0);
    }
    if (UILabel* label = m_CoinsLabel.Get())
    {
        label->SetText(std::to_string(coins));
        label->gameObject()->SetActive(coins != 0);
    }

    SetMaintenanceBarActive(!i_Weapon->isBasicWeapon());
}

void ksUIWeapon::RefreshData()
{
    EnsureParts();
    UpdateEventBand();
    UpdateStats();
    UpdateMaintenance();
}

// ---------------------------------------------------------------------------------------
// Stats and maintenance

void ksUIWeapon::UpdateStats()
{
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(m_WeaponId);
    if (!weapon)
        return;
    const ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon(m_WeaponId);
    // A weapon that is not owned is drawn at step 0 of all five stats.
    const int32_t precisionStep = owned ? owned->precisionStep() : 0;
    const int32_t rangeStep = owned ? owned->rangeStep() : 0;
    const int32_t zoomStep = owned ? owned->zoomStep() : 0;
    const int32_t reliabilityStep = owned ? owned->reliabilityStep() : 0;
    const int32_t timeStep = owned ? owned->timeStep() : 0;

    // A card need not carry a bar for each stat; a missing one is skipped. For the first four
    // stats i_Top means that the current record is the very one the matching GetMax function
    // returns, compared by pointer.
    auto show = [this](const std::string& i_Id, float i_Fraction, const std::string& i_Text, bool i_Top) {
        ksUIWeaponStat* bar = GetWeaponStat(i_Id);
        if (!bar)
            return;
        bar->SetStatLevel(i_Fraction);
        bar->SetStatLevelLabel(i_Text);
        bar->SetBarColor(i_Top ? m_StatMaxBarColor : m_StatDefaultBarColor);
    };

    {
        const ksTDPrecision* record = WeaponUtils::GetPrecision(weapon, precisionStep);
        const float value = record ? record->percentage() : 0.0f;
        show(WeaponUtils::s_StatId_Precision, Fraction(value, WeaponUtils::precisionMin(), WeaponUtils::precisionMax()),
             Invariant::FormatFloat(value) + Localized(s_TextId_Percent), record && record == WeaponUtils::GetMaxPrecision(weapon));
    }
    {
        const ksTDRange* record = WeaponUtils::GetRange(weapon, rangeStep);
        const float meters = record ? record->range() : 0.0f;
        // The bar compares meters with the bounds directly; MeasuringUnit::Adapt is applied to the
        // text alone, so the unit shown does not move the bar.
        show(WeaponUtils::s_StatId_Range, Fraction(meters, WeaponUtils::rangeMin(), WeaponUtils::rangeMax()),
             Whole(MeasuringUnit::Adapt(meters)) + MeasuringUnit::localizedUnitLabel(), record && record == WeaponUtils::GetMaxRange(weapon));
    }
    {
        const ksTDZoom* record = WeaponUtils::GetZoom(weapon, zoomStep);
        const float value = record ? record->realValue() : 0.0f;
        // Whole zooms are written without decimals: 4 reads as 4, while 2.5 keeps one decimal and
        // reads as 2.5.
        const bool fractional = value != std::trunc(value);
        show(WeaponUtils::s_StatId_Zoom, Fraction(value, WeaponUtils::zoomMin(), WeaponUtils::zoomMax()),
             (fractional ? Invariant::FormatFixed(value, 1) : Whole(value)) + Localized(s_TextId_Zoom),
             record && record == WeaponUtils::GetMaxZoom(weapon));
    }
    {
        const ksTDReliability* record = WeaponUtils::GetReliability(weapon, reliabilityStep);
        const float value = record ? record->percentage() : 0.0f;
        show(WeaponUtils::s_StatId_Reliability, Fraction(value, WeaponUtils::reliabilityMin(), WeaponUtils::reliabilityMax()),
             Invariant::FormatFloat(value) + Localized(s_TextId_Percent), record && record == WeaponUtils::GetMaxReliability(weapon));
    }
    {
        const float value = weapon->GetTime(timeStep);
        // The tolerance used below is so small that it amounts to equality: with a bound of 10,
        // 10.0 passes and 9.99 does not.
        const int32_t max = WeaponUtils::timeMax();
        // Against the bound of all weapons, not this weapon's own top step.
        const bool top = std::fabs(value - static_cast<float>(max)) <= std::numeric_limits<float>::denorm_min();
        show(WeaponUtils::s_StatId_Time, Fraction(value, WeaponUtils::timeMin(), max), Invariant::FormatFloat(value) + Localized(s_TextId_Seconds),
             top);
    }
}

void ksUIWeapon::UpdateMaintenance()
{
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(m_WeaponId);
    if (!weapon)
        return;
    const ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon(m_WeaponId);
    const float full = static_cast<float>(weapon->maintenance());
    // A weapon that is not owned reads as full. An owned one with 50 left of 200 gives 0.25, and
    // the clamp limits a record above the catalogue value, so 250 of 200 gives 1.
    const float current = owned ? static_cast<float>(owned->maintenance()) : full;
    // A catalogue wear value of 0 would divide by zero: such a weapon reads as full.
    SetMaintenance(full > 0.0f ? std::clamp(current / full, 0.0f, 1.0f) : 1.0f);
}

// Fill and colour go together: the colour is looked up from the same fraction when an appearance
// is set and is white otherwise.
void ksUIWeapon::SetMaintenance(float i_Fraction)
{
    EnsureParts();
    UISprite* level = m_MaintenanceLevel.Get();
    if (!level)
        return;
    level->SetFillAmount(i_Fraction);
    level->color = m_MaintenanceBarAppearance ? m_MaintenanceBarAppearance->GetColor(i_Fraction) : Color::white();
}

void ksUIWeapon::PlayRepairAnimation()
{
    EnsureParts();
    // A second call restarts the refill: the routine still running is stopped first, or the two
    // would write the bar in turn.
    if (m_RepairRunning)
        StopCoroutine(m_Refill);
    // Raised before the start because the routine clears it itself, early on when there is no
    // level sprite; set afterwards it could stay true with nothing running.
    m_RepairRunning = true;
    m_Refill = StartCoroutine(RefillRoutine(1.0f, s_RepairAnimationTime));
}

Coroutine ksUIWeapon::RefillRoutine(float i_Target, float i_Duration)
{
    const float target = std::clamp(i_Target, 0.0f, 1.0f);
    UITweener* blink = m_MaintenanceBlinkTween.Get();
    if (blink)
        blink->PlayForward();
    // With nothing to fill, the blink started above has to be ended here, as the normal clean-up
    // lies beyond this co_return.
    if (!m_MaintenanceLevel)
    {
        if (blink)
            blink->SetEnabled(false);
        m_RepairRunning = false;
        co_return;
    }
    // The fill goes linearly from the present value: from 0.2 towards 1, half the duration gives
    // 0.2 + 0.8 * 0.5 = 0.6. A duration of 0 skips the loop and with it the division.
    const float start = m_MaintenanceLevel->fillAmount();
    float elapsed = 0.0f;
    while (elapsed < i_Duration)
    {
        SetMaintenance(start + (target - start) * std::clamp(elapsed / i_Duration, 0.0f, 1.0f));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    // The loop ends without drawing the final point, so the exact target is written here. The
    // references are fetched again because the parts may go away while the routine waits for
    // frames.
    if (UISprite* level = m_MaintenanceLevel.Get())
        level->SetFillAmount(target);
    if (UITweener* tween = m_MaintenanceBlinkTween.Get())
        tween->SetEnabled(false);
    m_RepairRunning = false;
}

// ---------------------------------------------------------------------------------------
// Event band

void ksUIWeapon::UpdateEventBand()
{
    const ksTDPremiumTournamentEvent* event = PremiumTournamentUtils::activeEvent();
    bool visible = false;
    std::string text;
    Color color = m_FixedEventBandColor;
    if (event)
    {
        // Being allowed in the event is not enough: the band stays hidden on weapons the player
        // does not own.
        visible = PremiumTournamentUtils::IsWeaponAllowed(event, m_WeaponId) && WeaponUtils::GetPDPlayerWeapon(m_WeaponId);
        const int32_t seconds = PremiumTournamentUtils::GetSecondsToEnd(event);
        text = seconds > 0 ? Countdown::BuildString(seconds) : Localized(s_TextId_EventEnding);
        if (m_BandUseEventColor)
            color = event->mainColor();
    }
    SetActive(m_EventBand, visible);
    // This runs on each Update while the text changes far less often, so the label is set only
    // when its text differs.
    if (UILabel* label = m_EventBandLabel.Get(); label && label->text() != text)
        label->SetText(text);
    if (UIWidget* back = m_EventBandBack.Get())
    {
        // The background keeps its own opacity.
        back->color.r = color.r;
        back->color.g = color.g;
        back->color.b = color.b;
    }
}

// ---------------------------------------------------------------------------------------
// Custom slot, band, lock and dot

void ksUIWeapon::SetEquipped(bool i_Equipped) { EnsureParts(); SetActive(m_EquippedOverlay, i_Equipped); }

// The bar is hidden through its alpha and not its active state, which belongs to
// SetMaintenanceBarActive; so Unlock does not bring back the bar that Bind switched off for a
// basic weapon.
void ksUIWeapon::Lock()
{
    EnsureParts();
    if (UIWidget* mask = m_BlackMask.Get())
        mask->gameObject()->SetActive(true);
    if (UIWidget* bar = maintenanceWidget())
        bar->alpha = 0.0f;
}

void ksUIWeapon::Unlock()
{
    EnsureParts();
    if (UIWidget* mask = m_BlackMask.Get())
        mask->gameObject()->SetActive(false);
    if (UIWidget* bar = maintenanceWidget())
        bar->alpha = 1.0f;
}

// Sets the whole slot in one call: button, label and price panel each follow their own flag, so
// none keeps the visibility of a former state. The two strings are text ids, localised here, and
// are written even to a part that is hidden.
void ksUIWeapon::ConfigCustomPanel(bool i_ShowButton, const std::string& i_ButtonLabelId, bool i_ShowLabel, const std::string& i_LabelId,
                                   bool i_ShowRepairPrice)
{
    EnsureParts();
    if (UIButton* button = m_MainButton.Get())
        button->gameObject()->SetActive(i_ShowButton);
    if (UILabel* label = m_MainButtonLabel.Get())
        label->SetText(Localized(i_ButtonLabelId));
    if (UILabel* label = m_MainLabel.Get())
    {
        label->gameObject()->SetActive(i_ShowLabel);
        label->SetText(Localized(i_LabelId));
    }
    SetActive(m_PricePanel, i_ShowRepairPrice);
}

void ksUIWeapon::ShowBand(bool i_Visible, const std::string& i_LabelId)
{
    EnsureParts();
    SetActive(m_Band, i_Visible);
    if (UILabel* label = m_BandLabel.Get())
        label->SetText(Localized(i_LabelId));
}

void ksUIWeapon::SetNotificationVisible(bool i_Visible) { EnsureParts(); SetActive(m_Notification, i_Visible); }

void ksUIWeapon::BlinkStat(const std::string& i_StatId)
{
    if (ksUIWeaponStat* bar = GetWeaponStat(i_StatId))
        bar->Blink();
}

void ksUIWeapon::BlinkPrecision() { BlinkStat(WeaponUtils::s_StatId_Precision); }
void ksUIWeapon::BlinkRange() { BlinkStat(WeaponUtils::s_StatId_Range); }
void ksUIWeapon::BlinkZoom() { BlinkStat(WeaponUtils::s_StatId_Zoom); }
void ksUIWeapon::BlinkReliability() { BlinkStat(WeaponUtils::s_StatId_Reliability); }
void ksUIWeapon::BlinkTime() { BlinkStat(WeaponUtils::s_StatId_Time); }

void ksUIWeapon::SetMaintenanceBarActive(bool i_Active) { EnsureParts(); SetActive(m_MaintenanceBar, i_Active); }

// Button and label take turns, so showing one hides the other; the price panel is left as it is.
void ksUIWeapon::ShowMainButton()
{
    EnsureParts();
    if (UIButton* button = m_MainButton.Get())
        button->gameObject()->SetActive(true);
    if (UILabel* label = m_MainLabel.Get())
        label->gameObject()->SetActive(false);
}

void ksUIWeapon::ShowMainButton(const std::string& i_LabelId)
{
    ShowMainButton();
    if (UILabel* label = m_MainButtonLabel.Get())
        label->SetText(Localized(i_LabelId));
}

void ksUIWeapon::ShowMainLabel()
{
    EnsureParts();
    if (UIButton* button = m_MainButton.Get())
        button->gameObject()->SetActive(false);
    if (UILabel* label = m_MainLabel.Get())
        label->gameObject()->SetActive(true);
}

void ksUIWeapon::HideMainButtonAndLabel()
{
    EnsureParts();
    if (UIButton* button = m_MainButton.Get())
        button->gameObject()->SetActive(false);
    if (UILabel* label = m_MainLabel.Get())
        label->gameObject()->SetActive(false);
}

ksUIWeaponStat* ksUIWeapon::GetWeaponStat(const std::string& i_StatId) const
{
    for (const WeakRef<ksUIWeaponStat>& stat : m_Stats)
        if (ksUIWeaponStat* bar = stat.Get(); bar && bar->m_StatId == i_StatId)
            return bar;
    return nullptr;
}

// An index outside the list gives null instead of reading past the vector, and so does a bar that
// no longer exists.
ksUIWeaponStat* ksUIWeapon::GetWeaponStat(int i_Index) const
{
    return i_Index >= 0 && i_Index < static_cast<int>(m_Stats.size()) ? m_Stats[static_cast<size_t>(i_Index)].Get() : nullptr;
}
