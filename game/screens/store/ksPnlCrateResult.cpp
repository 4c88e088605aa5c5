/*
 * Presents what came out of an opened crate: a new weapon, an upgraded stat or a repair. Show
 * picks one of three methods; each uses Setup for the title, subtitle style and buttons, sets the
 * glow, and then fills the subtitle and a weapon card, plays a card animation where one applies,
 * and ends with its sound. The card is created once in Awake from a template and rebound for each
 * result, so Awake must have run before a result can show it. Separately, PlayEffect runs the
 * opening effect, where the end of the flash starts the crate's movement.
 */
#include "game/screens/store/ksPnlCrateResult.h"

#include "base/Invariant.h"
#include "game/core/text/LabelTextUtils.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/GameCategoryUtils.h"
#include "game/gamedata/rules/CrateUtils.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/presentation/audio/SfxPlayer.h"
#include "game/screens/weapons/ksUIWeapon.h"

#include <algorithm>
#include <cmath>

using Kestrune::CrateResult;
using Kestrune::WeaponUtils;

namespace
{
const std::string s_TitleId_NewWeapon = "lbl_Weapon_Unlocked";
const std::string s_TitleId_Upgrade = "popUp_Upgrade_Title";
const std::string s_TitleId_Repair = "popUp_Repair_Title";
const std::string s_UnitId_Percentage = "lbl_wea_txt_05";
const std::string s_UnitId_Zoom = "lbl_wea_txt_04";
const std::string s_UnitId_Time = "lbl_wea_txt_02";

std::string CategoryTextId(Kestrune::GameCategory i_Category)
{
    // Only these three categories have a text of their own here; the others share the default.
    switch (i_Category)
    {
    case Kestrune::GameCategory::Iron:
        return "lbl_Iron";
    case Kestrune::GameCategory::Acog:
        return "lbl_Acog";
    case Kestrune::GameCategory::Tele:
        return "lbl_Tele";
    default:
        return "";
    }
}

std::string PropertyTextId(const std::string& i_PropertyId)
{
    if (i_PropertyId == WeaponUtils::s_StatId_Precision)
        return "prf_m05";
    if (i_PropertyId == WeaponUtils::s_StatId_Range)
        return "lbl_wea_info_03";
    if (i_PropertyId == WeaponUtils::s_StatId_Zoom)
        return "lbl_wea_info_04";
    if (i_PropertyId == WeaponUtils::s_StatId_Reliability)
        return "lbl_wea_info_05";
    if (i_PropertyId == WeaponUtils::s_StatId_Time)
        return "lbl_wea_info_02";
    return "";
}

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int RoundHalfEven(float i_Value) { return static_cast<int>(std::nearbyint(i_Value)); }

// The gain between two records of a stat, with its unit; nothing when either is missing.
template <typename T, typename F>
std::optional<std::string> Gain(const T* i_Previous, const T* i_Current, F i_Format)
{
    // A missing record yields no gain at all, which the caller shows as the bare stat name instead
    // of a made-up difference.
    if (!i_Previous || !i_Current)
        return std::nullopt;
    return i_Format(*i_Previous, *i_Current);
}
}

// A copy takes over the parts and settings only. The tweens, the connections and the weapon card
// are left out, because the copy's own Awake and OnEnable find or create them; a new setting has
// to be added to this list by hand or copies will lose it.
ksPnlCrateResult::ksPnlCrateResult(const ksPnlCrateResult& i_Other)
    : ksUIPanel(i_Other), m_Flash(i_Other.m_Flash), m_Crate(i_Other.m_Crate), m_CrateOpenedSfx(i_Other.m_CrateOpenedSfx),
      m_NewWeaponSfx(i_Other.m_NewWeaponSfx), m_WeaponUpgradedSfx(i_Other.m_WeaponUpgradedSfx), m_WeaponRepairedSfx(i_Other.m_WeaponRepairedSfx),
      m_PlayEffectOnOpen(i_Other.m_PlayEffectOnOpen), m_Title(i_Other.m_Title), m_Subtitle(i_Other.m_Subtitle),
      m_SubtitleWithIcon(i_Other.m_SubtitleWithIcon), m_UIWeaponTemplate(i_Other.m_UIWeaponTemplate), m_Content(i_Other.m_Content),
      m_Glow(i_Other.m_Glow), m_GlowOnNewWeapon(i_Other.m_GlowOnNewWeapon), m_GlowOnUpgradeWeapon(i_Other.m_GlowOnUpgradeWeapon),
      m_GlowOnRepairWeapon(i_Other.m_GlowOnRepairWeapon), m_OneButtonLayout(i_Other.m_OneButtonLayout), m_TwoButtonLayout(i_Other.m_TwoButtonLayout),
      m_ProceedButtons(i_Other.m_ProceedButtons), m_EquipButton(i_Other.m_EquipButton)
{
}

void ksPnlCrateResult::Awake()
{
    ksUIPanel::Awake();
    // Both tweens sit on the pictures they move and are looked up once here, so OnEnable and
    // PlayEffect can use them. Either may be missing, and each use checks for that.
    if (UISprite* flash = m_Flash.Get())
        m_FlashTweenAlpha = flash->GetComponent<TweenAlpha>();
    if (UITexture* crate = m_Crate.Get())
        m_CrateTweenPosition = crate->GetComponent<TweenPosition>();
    CreateWeaponCard();
}

void ksPnlCrateResult::OnEnable()
{
    ksUIPanel::OnEnable();
    // Emptied before refilling, so the list holds one connection for each button however often the
    // panel is enabled.
    m_ProceedClicks.clear();
    for (const WeakRef<UIButton>& button : m_ProceedButtons)
        if (UIButton* b = button.Get())
            m_ProceedClicks.push_back(b->onClick.Connect(this, &ksPnlCrateResult::OnProceedClicked));
    if (UIButton* button = m_EquipButton.Get())
        m_EquipClick = button->onClick.Connect(this, &ksPnlCrateResult::OnEquipClicked);
    if (TweenAlpha* tween = m_FlashTweenAlpha.Get())
        m_FlashFinished = tween->onFinished.Connect(this, &ksPnlCrateResult::OnFlashFinished);
    if (TweenPosition* tween = m_CrateTweenPosition.Get())
        m_CrateFinished = tween->onFinished.Connect(this, &ksPnlCrateResult::OnCrateFinished);
    // Started last, once the handlers are connected, so the end of the flash is sure to be heard.
    if (m_PlayEffectOnOpen)
        PlayEffect();
}

void ksPnlCrateResult::OnDisable()
{
    // Lets go of everything OnEnable connected; the next OnEnable binds it afresh.
    m_ProceedClicks.clear();
    m_EquipClick.Disconnect();
    m_FlashFinished.Disconnect();
    m_CrateFinished.Disconnect();
}

void ksPnlCrateResult::SetCrateIcon(const std::string& i_CrateId)
{
    UITexture* picture = m_Crate.Get();
    if (!picture)
        return;
    const ksTDCrate* crate = Kestrune::CrateUtils::GetTDCrate(i_CrateId);
    // An unknown crate clears the picture, so the one from an earlier crate does not linger. The
    // opened picture is the crate's icon name with "_o" added: an icon called "box" loads "box_o".
    picture->mainTexture = crate ? Kestrune::ksAssetUtils::GetAsset<Texture>("icone", crate->iconName() + "_o") : nullptr;
}

void ksPnlCrateResult::Show(CrateResult i_Kind, const std::string& i_WeaponId, const std::string& i_PropertyId)
{
    // The property id matters to an upgrade alone; the other kinds ignore it.
    switch (i_Kind)
    {
    case CrateResult::NewWeapon:
        ShowNewWeapon(i_WeaponId);
        break;
    case CrateResult::Upgrade:
        ShowWeaponUpgrade(i_WeaponId, i_PropertyId);
        break;
    case CrateResult::Repair:
        ShowWeaponRepair(i_WeaponId);
        break;
    case CrateResult::None:
        break;
    }
}

void ksPnlCrateResult::ShowNewWeapon(const std::string& i_WeaponId)
{
    // Title, buttons and glow are set before the weapon is checked, so they change even when the
    // method returns early; subtitle text, card and sound then stay untouched.
    Setup({CrateResult::NewWeapon});
    SetGlow(m_GlowOnNewWeapon);
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(i_WeaponId);
    // Both records are needed: the weapon's definition gives the category, and the card can only
    // show a weapon the player owns.
    if (!weapon || !WeaponUtils::GetPDPlayerWeapon(i_WeaponId))
        return;
    SetSubtitle(TextManager::GetLocalizedTextMain(CategoryTextId(weapon->category())));
    const std::shared_ptr<Texture> icon = Kestrune::GameCategoryUtils::GetGameCategoryIcon(weapon->category());
    if (ksIconLabel* subtitle = m_SubtitleWithIcon.Get())
        subtitle->SetIcon(icon);
    // Setup has already chosen the subtitle with an icon. This corrects the choice once the icon
    // is known: without one the plain label takes over, and it already holds the same text.
    SetSubtitleIconActive(icon != nullptr);
    SetWeaponCard(i_WeaponId);
    SfxPlayer::PlayMain(&m_NewWeaponSfx);
}

void ksPnlCrateResult::ShowWeaponUpgrade(const std::string& i_WeaponId, const std::string& i_PropertyId)
{
    Setup({CrateResult::Upgrade});
    SetGlow(m_GlowOnUpgradeWeapon);
    if (!WeaponUtils::GetPDPlayerWeapon(i_WeaponId))
        return;
    // The owned weapon's current step is taken as the result of the upgrade, so the upgrade must
    // be stored in the player's data before this is called.
    SetSubtitle(BuildUpgradeSubtitle(i_WeaponId, i_PropertyId));
    SetWeaponCard(i_WeaponId);
    // Comes after SetWeaponCard, so the blink runs on a card that already shows this weapon.
    BlinkCardStat(i_PropertyId);
    SfxPlayer::PlayMain(&m_WeaponUpgradedSfx);
}

void ksPnlCrateResult::ShowWeaponRepair(const std::string& i_WeaponId)
{
    Setup({CrateResult::Repair});
    SetGlow(m_GlowOnRepairWeapon);
    // A repair has no detail line, so the text of an earlier result is wiped from both subtitle
    // labels.
    SetSubtitle("");
    SetWeaponCard(i_WeaponId);
    // Follows the binding of the card for the same reason as the blink of an upgrade.
    PlayCardMaintenanceRefill();
    SfxPlayer::PlayMain(&m_WeaponRepairedSfx);
}

std::string ksPnlCrateResult::BuildUpgradeSubtitle(const std::string& i_WeaponId, const std::string& i_PropertyId)
{
    std::string text = TextManager::GetLocalizedTextMain(PropertyTextId(i_PropertyId));
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(i_WeaponId);
    const ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon(i_WeaponId);
    // Without both records no step can be compared, and the stat's name stands alone.
    if (!weapon || !owned)
        return text;
    // The gain is measured against the step just below: step 3 is compared with 2. Step 0 has
    // nothing below it and is compared with itself, which gives a difference of 0.
    auto previousOf = [](int32_t i_Step) { return std::max<int32_t>(0, i_Step - 1); };
    std::optional<std::string> gain;
    if (i_PropertyId == WeaponUtils::s_StatId_Precision)
    {
        const int32_t step = owned->precisionStep();
        gain = Gain(WeaponUtils::GetPrecision(weapon, previousOf(step)), WeaponUtils::GetPrecision(weapon, step),
                    [](const ksTDPrecision& i_From, const ksTDPrecision& i_To) {
                        // Going from 60 to 62.5 gives 2.5, followed by the localized unit.
                        return Invariant::FormatFloat(i_To.percentage() - i_From.percentage()) + TextManager::GetLocalizedTextMain(s_UnitId_Percentage);
                    });
    }
    else if (i_PropertyId == WeaponUtils::s_StatId_Reliability)
    {
        const int32_t step = owned->reliabilityStep();
        gain = Gain(WeaponUtils::GetReliability(weapon, previousOf(step)), WeaponUtils::GetReliability(weapon, step),
                    [](const ksTDReliability& i_From, const ksTDReliability& i_To) {
                        return Invariant::FormatFloat(i_To.percentage() - i_From.percentage()) + TextManager::GetLocalizedTextMain(s_UnitId_Percentage);
                    });
    }
    else if (i_PropertyId == WeaponUtils::s_StatId_Range)
    {
        const int32_t step = owned->rangeStep();
        // Each range is rounded as shown before the difference is taken.
        gain = Gain(WeaponUtils::GetRange(weapon, previousOf(step)), WeaponUtils::GetRange(weapon, step), [](const ksTDRange& i_From, const ksTDRange& i_To) {
            // The player sees rounded ranges, so the gain has to match them: 100.4 and 100.6 show
            // as 100 and 101, and the gain reads 1, not 0.2. Both are converted to the displayed
            // unit before rounding.
            const int to = RoundHalfEven(Kestrune::MeasuringUnit::Adapt(i_To.range()));
            const int from = RoundHalfEven(Kestrune::MeasuringUnit::Adapt(i_From.range()));
            return std::to_string(to - from) + Kestrune::MeasuringUnit::localizedUnitLabel();
        });
    }
    else if (i_PropertyId == WeaponUtils::s_StatId_Zoom)
    {
        const int32_t step = owned->zoomStep();
        gain = Gain(WeaponUtils::GetZoom(weapon, previousOf(step)), WeaponUtils::GetZoom(weapon, step), [](const ksTDZoom& i_From, const ksTDZoom& i_To) {
            const float difference = i_To.realValue() - i_From.realValue();
            // One decimal appears only when there is a fraction: a difference of 0.5 reads "0.5",
            // while 2.0 reads "2".
            const std::string value = difference != std::trunc(difference) ? Invariant::FormatFixed(difference, 1) : std::to_string(RoundHalfEven(difference));
            return value + TextManager::GetLocalizedTextMain(s_UnitId_Zoom);
        });
    }
    else if (i_PropertyId == WeaponUtils::s_StatId_Time)
    {
        const int32_t step = owned->timeStep();
        // Times come as plain numbers and not as records, so there is no missing case to test and
        // the gain is always set.
        const float difference = weapon->GetTime(step) - weapon->GetTime(previousOf(step));
        gain = Invariant::FormatFloat(difference) + TextManager::GetLocalizedTextMain(s_UnitId_Time);
    }
    // Empty when a record was missing or the property matched none of the branches. Otherwise the
    // name is followed by " +", the number and its unit.
    if (gain)
        text += " +" + *gain;
    return text;
}

void ksPnlCrateResult::PlayEffect()
{
    // Both tweens are rewound before anything plays, so the effect can be repeated from any state.
    TweenAlpha* flash = m_FlashTweenAlpha.Get();
    TweenPosition* crate = m_CrateTweenPosition.Get();
    if (flash)
        flash->ResetToBeginning();
    if (crate)
    {
        crate->ResetToBeginning();
        // Holds the crate at its starting position while the flash runs; OnFlashFinished sets it
        // going.
        crate->SetEnabled(false);
    }
    if (flash)
        flash->PlayForward();
}

void ksPnlCrateResult::OnFlashFinished()
{
    if (TweenPosition* crate = m_CrateTweenPosition.Get())
        crate->PlayForward();
    // The sound is tied to the end of the flash and plays even when there is no crate tween.
    SfxPlayer::PlayMain(&m_CrateOpenedSfx);
}

void ksPnlCrateResult::ShowOneButtonLayout()
{
    if (SceneObject* layout = m_OneButtonLayout.Get())
        layout->SetActive(true);
    if (SceneObject* layout = m_TwoButtonLayout.Get())
        layout->SetActive(false);
}

void ksPnlCrateResult::ShowTwoButtonLayout()
{
    if (SceneObject* layout = m_OneButtonLayout.Get())
        layout->SetActive(false);
    if (SceneObject* layout = m_TwoButtonLayout.Get())
        layout->SetActive(true);
}

void ksPnlCrateResult::SetSubtitleIconActive(bool i_Active)
{
    // The two subtitle labels take turns in the same role: the plain one shows exactly when the
    // one with the icon does not.
    if (UILabel* subtitle = m_Subtitle.Get())
        subtitle->gameObject()->SetActive(!i_Active);
    if (ksIconLabel* subtitle = m_SubtitleWithIcon.Get())
        subtitle->gameObject()->SetActive(i_Active);
}

void ksPnlCrateResult::Setup(const Config& i_Config)
{
    // Sets only what depends on the kind of result. Texts, glow and card are left to the calling
    // Show method, which runs this first and may then refine it, as ShowNewWeapon does with the
    // subtitle icon.
    switch (i_Config.m_CrateResult)
    {
    case CrateResult::NewWeapon:
        LabelTextUtils::SetText(m_Title.Get(), s_TitleId_NewWeapon);
        SetSubtitleIconActive(true);
        // A new weapon is the one result shown with the two-button layout; upgrade and repair use
        // the single button.
        ShowTwoButtonLayout();
        break;
    case CrateResult::Upgrade:
        LabelTextUtils::SetText(m_Title.Get(), s_TitleId_Upgrade);
        SetSubtitleIconActive(false);
        ShowOneButtonLayout();
        break;
    case CrateResult::Repair:
        LabelTextUtils::SetText(m_Title.Get(), s_TitleId_Repair);
        SetSubtitleIconActive(false);
        ShowOneButtonLayout();
        break;
    case CrateResult::None:
        break;
    }
}

void ksPnlCrateResult::SetGlow(bool i_Visible)
{
    if (SceneObject* glow = m_Glow.Get())
        glow->SetActive(i_Visible);
}

void ksPnlCrateResult::SetSubtitle(const std::string& i_Text)
{
    // Both labels get the text, whichever is visible, so switching between them later needs no
    // second write.
    if (UILabel* subtitle = m_Subtitle.Get())
        subtitle->SetText(i_Text);
    if (ksIconLabel* subtitle = m_SubtitleWithIcon.Get())
        subtitle->SetLabel(i_Text);
}

// The weapon card.

void ksPnlCrateResult::CreateWeaponCard()
{
    const ksUIWeapon* cardTemplate = m_UIWeaponTemplate.Get();
    SceneObject* content = m_Content.Get();
    // An existing card ends the method here, so a repeated call cannot put a second one into the
    // content area.
    if (!cardTemplate || !content || m_UIWeapon)
        return;
    SceneObject* card = SceneObject::Instantiate(*cardTemplate->gameObject(), nullptr);
    card->SetName(s_CardName);
    card->SetParent(content, false);
    card->SetActive(true);
    // The card's own rectangle is its content area's: the template is a bare object when the
    // grids lay their cards out by position, so the copy gets the widget that carries the anchors.
    UIWidget* widget = card->GetComponent<UIWidget>();
    if (!widget)
        widget = card->AddComponent<UIWidget>();
    // Anchors from 0, 0 to 1, 1 with the content as target make the card span the whole area and
    // follow its size.
    widget->SetAnchor(content, 0.0f, 0.0f, 1.0f, 1.0f);
    m_UIWeapon = card->GetComponent<ksUIWeapon>();
}

ksUIWeapon* ksPnlCrateResult::uiWeapon() const { return m_UIWeapon.Get(); }

bool ksPnlCrateResult::SetWeaponCard(const std::string& i_WeaponId)
{
    ksUIWeapon* card = m_UIWeapon.Get();
    // On failure the card is not touched and keeps whatever it showed before; false tells the
    // caller so.
    if (!card || !WeaponUtils::GetTDWeapon(i_WeaponId) || !WeaponUtils::GetPDPlayerWeapon(i_WeaponId))
        return false;
    card->Bind(i_WeaponId);
    card->RefreshData();
    // Custom panel, band and notification mark are switched off after every refresh, so the result
    // shows the weapon without them.
    card->ConfigCustomPanel(false, "", false, "", false);
    card->ShowBand(false, "");
    card->SetNotificationVisible(false);
    return true;
}

void ksPnlCrateResult::BlinkCardStat(const std::string& i_PropertyId)
{
    // Does nothing when no card could be created, so the rest of the result still appears.
    if (ksUIWeapon* card = m_UIWeapon.Get())
        card->BlinkStat(i_PropertyId);
}

void ksPnlCrateResult::PlayCardMaintenanceRefill()
{
    // Like the blink, this needs the card to be bound first; ShowWeaponRepair takes care of that
    // order.
    if (ksUIWeapon* card = m_UIWeapon.Get())
        card->PlayRepairAnimation();
}
