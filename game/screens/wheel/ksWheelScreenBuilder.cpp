#include "game/screens/wheel/ksWheelScreenBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"

#include <cmath>
#include <numbers>

namespace
{
UITexture* Picture(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Size)
{
    UITexture* picture = ksScreenKit::Node(i_Name, i_Parent, i_Position)->AddComponent<UITexture>();
    picture->SetDimensions(i_Size, i_Size);
    return picture;
}

// A currency icon that flies from the reward to the currency bar; the copies land on the
// effects layer, so the template stays hidden.
ksCurrencyMovementEffect* Flight(const std::string& i_Name, SceneObject* i_Parent, const std::string& i_Sprite)
{
    SceneObject* object = ksScreenKit::Node(i_Name, i_Parent);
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
    using Kit = ksScreenKit;
    ksPnlFortuneWheel* panel = Kit::Panel<ksPnlFortuneWheel>(i_Parent, "pnl_fortune_wheel", 30);
    SceneObject* o = panel->gameObject();
    panel->m_CoinsMovementEffect = Flight("fx_coins_template", o, "icon_coins");
    panel->m_BucksMovementEffect = Flight("fx_bucks_template", o, "icon_bucks");

    SceneObject* root = Kit::Node("root", o);
    panel->m_Root = root;
    // The currency bar takes the top right; the title keeps to the left of it.
    SceneObject* topLeft = Kit::Pinned("top_left", root, Kit::s_TopLeft, {220.0f, -60.0f});
    Kit::Text("lbl_title", topLeft, {}, 380, 50, "lbl_wheel_title")->fontSize = 28;

    // The wheel turns about its centre; the slices sit on a circle and turn with it.
    SceneObject* middle = Kit::Pinned("middle", root, Kit::s_Middle, {0.0f, 10.0f});
    SceneObject* wheelObject = Kit::Node("wheel", middle);
    Kit::Sprite("spr_wheel", wheelObject, {}, "wheel", 420, 420);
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
        const Vector3 at{static_cast<float>(145.0 * std::sin(angle)), static_cast<float>(145.0 * std::cos(angle)), 0.0f};
        SceneObject* slice = Kit::Node("slice_" + std::to_string(i), wheelObject, at);
        ksUIFortuneWheelEntry* entry = slice->AddComponent<ksUIFortuneWheelEntry>();
        entry->m_Icon = Picture("tex_icon", slice, {0, 18, 0}, 44);
        entry->m_Label = Kit::Label("lbl_amount", slice, {0, -22, 0}, 90, 30);
        SceneObject* hole = Kit::Sprite("spr_hole", slice, {}, "hole", 28, 28)->gameObject();
        hole->SetActive(false);
        entry->m_Hole = hole;
        wheel->m_Entries.push_back(entry);
    }
    panel->m_Wheel = wheel;
    // The flights start and end at the anchors' local places: this one sits straight under the
    // root, which stays at the screen's origin, and is held at the wheel's middle.
    panel->m_RewardAnchor = Kit::Pinned("reward_anchor", root, Kit::s_Middle, {0.0f, 10.0f});

    // The rifle slides in from below the screen, under the wheel; its fire button sits at the
    // bottom right, where the thumb is.
    SceneObject* bottom = Kit::Pinned("bottom", root, Kit::s_Bottom);
    SceneObject* weaponObject = Kit::Node("weapon", bottom, {0, -200, 0});
    Kit::Sprite("spr_rifle", weaponObject, {}, "rifle_wheel", 480, 130);
    ksUIFortuneWheelWeapon* weapon = weaponObject->AddComponent<ksUIFortuneWheelWeapon>();
    weapon->m_HideWeaponOnEnable = true;
    TweenPosition* slide = weaponObject->AddComponent<TweenPosition>();
    slide->from = {0, -200, 0};
    slide->to = {0, 70, 0};
    slide->duration = 0.4f;
    slide->SetEnabled(false);
    weapon->m_WeaponEnterExitTween = slide;
    TweenScale* recoil = weaponObject->AddComponent<TweenScale>();
    recoil->from = {1.1f, 1.1f, 1.0f};
    recoil->to = {1, 1, 1};
    recoil->duration = 0.25f;
    recoil->SetEnabled(false);
    weapon->m_WeaponShotTween = recoil;
    SceneObject* bottomRight = Kit::Pinned("bottom_right", root, Kit::s_BottomRight, {-110.0f, 110.0f});
    UIButton* fire = Kit::GlyphButton("btn_shot", bottomRight, {}, "btn_fire", 160, 160, "lbl_wheel_fire");
    fire->gameObject()->SetActive(false);
    weapon->m_ShotButton = fire;
    panel->m_Weapon = weapon;

    UISprite* mask = Kit::Dim(root, 0.6f);
    mask->gameObject()->SetName("spr_mask");
    mask->blocksInput = false;
    mask->depth = 10;
    mask->gameObject()->SetActive(false);
    panel->m_Mask = mask->gameObject();

    // Above the mask: the reward text and icon, and the tap layer that takes a press anywhere.
    // The layer is an undrawn widget, so the wheel and the texts show through it; the claim
    // button lies above it and takes its own presses.
    SceneObject* overlayObject = Kit::Node("overlay", root);
    overlayObject->SetActive(false);
    ksUIFortuneWheelOverlay* overlay = overlayObject->AddComponent<ksUIFortuneWheelOverlay>();
    SceneObject* tapObject = Kit::Node("btn_tap", overlayObject, Kit::s_Centre);
    UIWidget* tapArea = tapObject->AddComponent<UIWidget>();
    tapArea->depth = 11;
    Kit::FillScreen(tapArea, o);
    overlay->m_TapButton = tapObject->AddComponent<UIButton>();
    SceneObject* overlayMiddle = Kit::Pinned("middle", overlayObject, Kit::s_Middle, {0.0f, 10.0f});
    SceneObject* noIcon = Kit::Node("no_icon_layout", overlayMiddle);
    // The text stands over the wheel's many colours and its hub: a dark band behind it, between
    // the slices' icons, keeps it readable before the spin, when the mask is not yet down.
    UISprite* band = Kit::Sprite("spr_text_back", noIcon, {}, "", 236, 50);
    band->color = Color::black();
    band->alpha = 0.6f;
    band->depth = 11;
    UILabel* text = Kit::Label("lbl_text", noIcon, {}, 700, 80);
    text->fontSize = 36;
    text->depth = 12;
    overlay->m_Labels.push_back(text);
    overlay->m_NoIconLayout = noIcon;
    SceneObject* withIcon = Kit::Node("icon_layout", overlayMiddle);
    overlay->m_Icon = Picture("tex_icon", withIcon, {-90, 0, 0}, 96);
    overlay->m_Icon->depth = 12;
    UILabel* reward = Kit::Label("lbl_text", withIcon, {70, 0, 0}, 200, 80);
    reward->fontSize = 36;
    reward->depth = 12;
    overlay->m_Labels.push_back(reward);
    overlay->m_IconLayout = withIcon;
    panel->m_Overlay = overlay;

    SceneObject* claimAt = Kit::Pinned("bottom_claim", root, Kit::s_Bottom, {0.0f, 80.0f});
    UIButton* claim = Kit::TextButton("btn_claim", claimAt, {}, "btn_green", 300, 90, "lbl_wheel_claim");
    claim->GetComponent<UISprite>()->depth = 20;
    claim->gameObject()->GetComponentInChildren<UILabel>(true)->depth = 21;
    claim->gameObject()->SetActive(false);
    panel->m_ClaimButton = claim;
    return panel;
}
