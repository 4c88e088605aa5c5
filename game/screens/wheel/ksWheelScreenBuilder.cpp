#include "game/screens/wheel/ksWheelScreenBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"

#include <cmath>
#include <numbers>

namespace
{
UITexture* Picture(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Size)
{
    UITexture* picture = ksUIBuilder::Node(i_Name, i_Parent, i_Position)->AddComponent<UITexture>();
    picture->SetDimensions(i_Size, i_Size);
    return picture;
}

// A currency icon that flies from the reward to the currency bar; the copies land on the
// effects layer, so the template stays hidden.
ksCurrencyMovementEffect* Flight(const std::string& i_Name, SceneObject* i_Parent, const std::string& i_Sprite)
{
    SceneObject* object = ksUIBuilder::Node(i_Name, i_Parent);
    object->SetActive(false);
    UISprite* icon = object->AddComponent<UISprite>();
    icon->spriteName = i_Sprite;
    icon->SetDimensions(48, 48);
    TweenPosition* tween = object->AddComponent<TweenPosition>();
    tween->duration = 0.6f;
    tween->SetEnabled(false);
    return object->AddComponent<ksCurrencyMovementEffect>();
}
}

ksPnlFortuneWheel* ksWheelScreenBuilder::BuildFortuneWheel(SceneObject* i_Parent)
{
    ksPnlFortuneWheel* panel = ksUIBuilder::Panel<ksPnlFortuneWheel>(i_Parent, "pnl_fortune_wheel", 30);
    SceneObject* o = panel->gameObject();
    panel->m_CoinsMovementEffect = Flight("fx_coins_template", o, "icon_coins");
    panel->m_BucksMovementEffect = Flight("fx_bucks_template", o, "icon_bucks");

    SceneObject* root = ksUIBuilder::Node("root", o);
    panel->m_Root = root;
    ksUIBuilder::Label("lbl_title", root, {640, 680, 0}, 600, 50)->SetText("DAILY BONUS");

    // The wheel turns about its centre; the slices sit on a circle and turn with it.
    SceneObject* wheelObject = ksUIBuilder::Node("wheel", root, {640, 380, 0});
    ksUIBuilder::Sprite("spr_wheel", wheelObject, {}, "wheel", 460, 460);
    ksUIFortuneWheel* wheel = wheelObject->AddComponent<ksUIFortuneWheel>();
    TweenRotation* loop = wheelObject->AddComponent<TweenRotation>();
    loop->from = {0, 0, 0};
    loop->to = {0, 0, -360};
    loop->duration = 1.2f;
    wheel->m_LoopRotationTween = loop;
    TweenRotation* final = wheelObject->AddComponent<TweenRotation>();
    final->from = {0, 0, 0};
    final->to = {0, 0, -720};
    final->duration = 1.5f;
    wheel->m_FinalRotationTween = final;
    AudioSource* spinSound = wheelObject->AddComponent<AudioSource>();
    spinSound->loop = true;
    spinSound->playOnAwake = false;
    wheel->m_LoopRotationAudioSource = spinSound;
    for (int i = 0; i < s_SliceCount; ++i)
    {
        const double angle = 2.0 * std::numbers::pi * i / s_SliceCount;
        const Vector3 at{static_cast<float>(160.0 * std::sin(angle)), static_cast<float>(160.0 * std::cos(angle)), 0.0f};
        SceneObject* slice = ksUIBuilder::Node("slice_" + std::to_string(i), wheelObject, at);
        ksUIFortuneWheelEntry* entry = slice->AddComponent<ksUIFortuneWheelEntry>();
        entry->m_Icon = Picture("tex_icon", slice, {0, 18, 0}, 48);
        entry->m_Label = ksUIBuilder::Label("lbl_amount", slice, {0, -22, 0}, 90, 30);
        SceneObject* hole = ksUIBuilder::Sprite("spr_hole", slice, {}, "hole", 28, 28)->gameObject();
        hole->SetActive(false);
        entry->m_Hole = hole;
        wheel->m_Entries.push_back(entry);
    }
    panel->m_Wheel = wheel;
    panel->m_RewardAnchor = ksUIBuilder::Node("reward_anchor", root, {640, 380, 0});

    // The rifle slides in from below the screen.
    SceneObject* weaponObject = ksUIBuilder::Node("weapon", root, {640, -200, 0});
    ksUIBuilder::Sprite("spr_rifle", weaponObject, {}, "rifle_wheel", 520, 160);
    ksUIFortuneWheelWeapon* weapon = weaponObject->AddComponent<ksUIFortuneWheelWeapon>();
    weapon->m_HideWeaponOnEnable = true;
    TweenPosition* slide = weaponObject->AddComponent<TweenPosition>();
    slide->from = {640, -200, 0};
    slide->to = {640, 90, 0};
    slide->duration = 0.4f;
    slide->SetEnabled(false);
    weapon->m_WeaponEnterExitTween = slide;
    TweenScale* recoil = weaponObject->AddComponent<TweenScale>();
    recoil->from = {1.1f, 1.1f, 1.0f};
    recoil->to = {1, 1, 1};
    recoil->duration = 0.25f;
    recoil->SetEnabled(false);
    weapon->m_WeaponShotTween = recoil;
    UIButton* fire = ksUIBuilder::Button("btn_shot", root, {1120, 120, 0}, "btn_fire", 160, 160);
    fire->gameObject()->SetActive(false);
    weapon->m_ShotButton = fire;
    panel->m_Weapon = weapon;

    SceneObject* mask = ksUIBuilder::Sprite("spr_mask", root, ksUIBuilder::s_Centre, "mask", 1280, 720)->gameObject();
    mask->GetComponent<UISprite>()->alpha = 0.6f;
    mask->SetActive(false);
    panel->m_Mask = mask;

    // Above the mask: the tap layer with its reward text and icon.
    SceneObject* overlayObject = ksUIBuilder::Node("overlay", root);
    overlayObject->SetActive(false);
    ksUIFortuneWheelOverlay* overlay = overlayObject->AddComponent<ksUIFortuneWheelOverlay>();
    UIButton* tap = ksUIBuilder::Button("btn_tap", overlayObject, ksUIBuilder::s_Centre, "", 1280, 720);
    tap->GetComponent<UISprite>()->depth = 10;
    overlay->m_TapButton = tap;
    SceneObject* noIcon = ksUIBuilder::Node("no_icon_layout", overlayObject);
    overlay->m_Labels.push_back(ksUIBuilder::Label("lbl_text", noIcon, {640, 380, 0}, 700, 80));
    overlay->m_NoIconLayout = noIcon;
    SceneObject* withIcon = ksUIBuilder::Node("icon_layout", overlayObject);
    overlay->m_Icon = Picture("tex_icon", withIcon, {560, 380, 0}, 96);
    overlay->m_Labels.push_back(ksUIBuilder::Label("lbl_text", withIcon, {720, 380, 0}, 300, 80));
    overlay->m_IconLayout = withIcon;
    panel->m_Overlay = overlay;

    UIButton* claim = ksUIBuilder::Button("btn_claim", root, {640, 160, 0}, "btn_green", 300, 90);
    ksUIBuilder::Label("lbl_claim", claim->gameObject(), {}, 280, 60)->SetText("CLAIM");
    claim->gameObject()->SetActive(false);
    panel->m_ClaimButton = claim;
    return panel;
}
