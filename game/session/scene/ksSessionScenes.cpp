#include "game/session/scene/ksSessionScenes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/core/text/TextManager.h"
#include "game/devtools/panels/ksDebugPanelBuilder.h"
#include "game/devtools/panels/ksPnlDebugLogin.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/presentation/audio/ksButtonSounds.h"
#include "game/presentation/ui/ksPnlAchievementPopup.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlEffects.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksPnlLoadingMatch.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/session/bootstrap/ksBootstrap.h"
#include "game/session/bootstrap/ksSplashScreen.h"
#include "game/session/launch/ksVogAnalyticsSetup.h"
#include "game/session/launch/ksVogIdfa.h"
#include "game/session/launch/ksVogPrivacy.h"
#include "game/session/launch/ksVogPushMessaging.h"
#include "game/session/launch/ksVogRemoteConfig.h"
#include "game/session/login/ksNewLoginFSM.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/panels/ksPnlLoginLoading.h"
#include "game/session/panels/ksPnlVersion.h"
#include "game/session/startup/ksStartup.h"

#include <algorithm>

namespace
{
SceneObject* Child(const char* i_Name, SceneObject* i_Parent)
{
    SceneObject* child = SceneObject::Create(i_Name);
    child->SetParent(i_Parent, false);
    return child;
}

// A panel object: inactive until opened, with its widget root.
SceneObject* PanelRoot(const char* i_Name)
{
    SceneObject* root = SceneObject::Create(i_Name);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    return root;
}

// A widget over the whole screen: the panel's own rectangle is the screen, as it does not clip.
template <typename T>
T* ScreenWide(const char* i_Name, SceneObject* i_Panel)
{
    T* widget = Child(i_Name, i_Panel)->AddComponent<T>();
    widget->SetDimensions(static_cast<int>(ksUIBuilder::s_Width), static_cast<int>(ksUIBuilder::s_Height));
    widget->SetAnchor(i_Panel, 0.0f, 0.0f, 1.0f, 1.0f);
    return widget;
}

// A node kept at a point of the screen (0..1 of its width and height), whatever its size.
SceneObject* Pinned(const char* i_Name, SceneObject* i_Parent, Vector2 i_ScreenPoint, Vector2 i_Offset = {})
{
    SceneObject* node = Child(i_Name, i_Parent);
    node->AddComponent<UIScreenAnchor>()->Set(i_ScreenPoint, i_Offset);
    return node;
}

// The loading overlay: the screen darkened behind its text, taking every press while it shows.
SceneObject* BuildLoading(const char* i_Name)
{
    SceneObject* root = PanelRoot(i_Name);
    auto* panel = root->AddComponent<ksPnlLoading>();
    UISprite* back = ScreenWide<UISprite>("back", root);
    back->color = Color::black();
    back->blocksInput = true;
    panel->m_Back = back;
    panel->SetAlpha(panel->defaultAlpha());
    UILabel* label = ksUIBuilder::Label("lbl_loading", Pinned("middle", root, {0.5f, 0.5f}), {}, 900, 60);
    label->fontSize = 30;
    label->depth = 1;
    panel->m_Label = label;
    panel->SetDefaultLabel("lbl_loading");
    panel->SetResetLabelOnClose(true);
    panel->SetResetAlphaOnClose(true);
    panel->SetLabel(TextManager::GetLocalizedTextMain(panel->defaultLabel()));
    return root;
}

// The match-loading screen: the range's picture over the whole screen, on black where the
// picture leaves room or is missing.
SceneObject* BuildLoadingMatch()
{
    SceneObject* root = PanelRoot("pnl_loading_match");
    auto* panel = root->AddComponent<ksPnlLoadingMatch>();
    UISprite* back = ScreenWide<UISprite>("back", root);
    back->color = Color::black();
    back->blocksInput = true;
    UITexture* picture = ScreenWide<UITexture>("background", root);
    picture->depth = 1;
    panel->m_Background = picture;
    return root;
}

SceneObject* BuildDialog() { return ksPnlDialog::Create()->gameObject(); }

// The achievement popup: a banner that slides up from the bottom edge into the band between
// the home screen's middle row and its bottom bar, holds for a few seconds and slides back
// out; the unlocker shows the next one when it is out.
SceneObject* BuildAchievementPopup()
{
    SceneObject* root = PanelRoot("pnl_achievement_popup");
    auto* panel = root->AddComponent<ksPnlAchievementPopup>();
    constexpr float kBandY = 165;
    SceneObject* bottom = Pinned("bottom", root, {0.5f, 0.0f}, {0.0f, kBandY});
    SceneObject* banner = Child("banner", bottom);
    constexpr int kWidth = 560;
    constexpr int kHeight = 96;
    constexpr float kShownY = 0;
    constexpr float kHiddenY = -kBandY - kHeight * 0.5f - 16;
    ksUIBuilder::Sprite("spr_background", banner, {}, "panel_popup", kWidth, kHeight);
    UITexture* icon = Child("icon", banner)->AddComponent<UITexture>();
    icon->transform().localPosition = {-kWidth * 0.5f + 16 + 36, 0, 0};
    icon->SetDimensions(72, 72);
    icon->depth = 1;
    panel->m_Icon = icon;
    UILabel* label = ksUIBuilder::Label("lbl_achievement", banner, {52, 0, 0}, kWidth - 136, kHeight - 20);
    label->fontSize = 22;
    label->depth = 1;
    panel->m_Label = label;
    auto* tween = banner->AddComponent<TweenPosition>();
    tween->from = {0, kHiddenY, 0};
    tween->to = {0, kShownY, 0};
    tween->duration = 4.0f;
    // In over the first tenth, held, out over the last tenth.
    tween->curve = [](float i_Factor) { return std::clamp(std::min(i_Factor, 1.0f - i_Factor) * 10.0f, 0.0f, 1.0f); };
    banner->transform().localPosition = tween->from;
    panel->m_Tween = tween;
    panel->SetResetAnimationOnClose(true);
    return root;
}

SceneObject* At(const char* i_Name, SceneObject* i_Parent, float i_X, float i_Y)
{
    SceneObject* child = Child(i_Name, i_Parent);
    child->transform().localPosition = {i_X, i_Y, 0};
    return child;
}

UILabel* SizedLabel(const char* i_Name, SceneObject* i_Parent, float i_X, float i_Y, int i_Width, int i_Height)
{
    UILabel* label = At(i_Name, i_Parent, i_X, i_Y)->AddComponent<UILabel>();
    label->SetDimensions(i_Width, i_Height);
    return label;
}

UIButton* SizedButton(const char* i_Name, SceneObject* i_Parent, int i_Width, int i_Height, const char* i_Sprite = "")
{
    SceneObject* object = Child(i_Name, i_Parent);
    if (*i_Sprite)
    {
        UISprite* sprite = object->AddComponent<UISprite>();
        sprite->spriteName = i_Sprite;
        sprite->color = Color{0.18f, 0.55f, 0.3f, 1.0f};
        sprite->SetDimensions(i_Width, i_Height);
    }
    else
        object->AddComponent<UIWidget>()->SetDimensions(i_Width, i_Height);
    return object->AddComponent<UIButton>();
}

// The privacy notice over the launch scene: title, text, the policy link and the accept
// button in one column in the screen's middle, and the page's card the link opens.
void BuildPrivacy(SceneObject* i_Runner)
{
    SceneObject* ui = SceneObject::Create("UIRoot [Privacy]");
    ui->AddComponent<UIPanel>()->depth = 80;

    // The page opens in the browser; the card over the notice names it and closes it. It is
    // modal: the notice waits behind it until the player is back.
    SceneObject* webViewObject = SceneObject::Create("pnl_privacy_webview", ui);
    webViewObject->SetActive(false); // wired first, then created
    webViewObject->AddComponent<UIPanel>()->depth = 1;
    SceneObject* webRoot = Child("root", webViewObject);
    UISprite* dim = ScreenWide<UISprite>("spr_dim", webRoot);
    dim->SetAnchor(ui, 0.0f, 0.0f, 1.0f, 1.0f);
    dim->color = Color::black();
    dim->alpha = 0.7f;
    dim->blocksInput = true;
    SceneObject* card = Pinned("card", webRoot, {0.5f, 0.5f});
    constexpr int kCardWidth = 820;
    constexpr int kCardHeight = 200;
    ksUIBuilder::Sprite("spr_background", card, {}, "panel_popup", kCardWidth, kCardHeight)->depth = 1;
    auto* webView = webViewObject->AddComponent<ksUIWebView>();
    webView->m_Root = webRoot;
    UILabel* pageTitle = SizedLabel("lbl_title", card, 0, 0, kCardWidth - 200, 60);
    pageTitle->depth = 2;
    webView->m_Title = pageTitle;
    UIButton* close = ksUIBuilder::Button(ksSessionScenes::s_CloseButtonName, At("close", card, kCardWidth * 0.5f - 56, kCardHeight * 0.5f - 56),
                                          {}, "btn_close", 72, 72);
    close->GetComponent<UISprite>()->depth = 2;
    webView->m_CloseButton = close;
    webViewObject->SetActive(true);

    // The column's rows go down from above the screen's middle, on a card over the range, both
    // shown with the notice only.
    SceneObject* content = Pinned("pnl_privacy", ui, {0.5f, 0.5f}, {0.0f, 180.0f});
    UISprite* range = Child("spr_range", content)->AddComponent<UISprite>();
    range->spriteName = "bg_login";
    range->SetAnchor(ui, 0.0f, 0.0f, 1.0f, 1.0f);
    range->depth = -10;
    ksUIBuilder::Sprite("spr_card", content, {0.0f, -150.0f, 0.0f}, "panel_popup", 920, 440)->depth = -9;
    SceneObject* column = Child("column", content);
    UIGrid* layout = column->AddComponent<UIGrid>();
    layout->arrangement = UIGrid::Arrangement::Vertical;
    layout->cellHeight = 100;

    SceneObject* step = Child("Privacy", i_Runner);
    step->SetActive(false); // wired first, then created
    auto* privacy = step->AddComponent<ksVogPrivacy>();
    privacy->m_WebView = webView;
    privacy->m_Content = content;
    privacy->m_VerticalLayoutGroup = layout;
    privacy->m_TitleText = SizedLabel("lbl_title", column, 0, 0, 700, 50);
    // Two lines on the narrowest screen.
    privacy->m_MessageText = SizedLabel("lbl_message", column, 0, 0, 880, 64);
    privacy->m_MessageText->fontSize = 17;
    UIButton* link = SizedButton("btn_link", column, 300, 60);
    privacy->m_LinkButton = link;
    privacy->m_LinkText = SizedLabel("lbl_link", link->gameObject(), 0, 0, 300, 60);
    UIButton* accept = SizedButton("btn_accept", column, 300, 70, "btn_green");
    privacy->m_AcceptButton = accept;
    privacy->m_AcceptText = SizedLabel("lbl_accept", accept->gameObject(), 0, 0, 300, 70);
    step->SetActive(true);
}

SceneObject* BuildEffects()
{
    SceneObject* root = PanelRoot("pnl_effects");
    root->AddComponent<ksPnlEffects>();
    return root;
}
}

void ksSessionScenes::Register(Engine& io_Engine)
{
    // The desktop's back key, as a phone's: it presses the back button of the screen on top or
    // the close button of the dialog or card on top, wherever the game shows one; where there
    // is none, the scene's own flow reads it (the quit question at home and at the sign-in).
    io_Engine.uiEvents().BindKey(KeyCode::Escape, {std::string(s_BackButtonName), std::string(s_CloseButtonName)});
    io_Engine.RegisterScene(s_LaunchScene, [](Scene&) { BuildLaunch(); });
    io_Engine.RegisterScene("Bootstrap", [](Scene&) { BuildBootstrap(); });
    io_Engine.RegisterScene("Login", [](Scene&) { BuildLogin(); });
    io_Engine.RegisterScene("MainMenu", [](Scene&) {});
}

namespace
{
// The range in the morning light over the whole screen, under the panels of its root.
SceneObject* RangeBackdrop(SceneObject* i_UiRoot)
{
    SceneObject* backdrop = ksUIBuilder::PanelObject("pnl_title_backdrop", i_UiRoot, -10);
    ksUIBuilder::Sprite("spr_background", backdrop, ksUIBuilder::s_Centre, "bg_login", 1280, 720)->SetAnchor(backdrop, 0.0f, 0.0f, 1.0f, 1.0f);
    return backdrop;
}
}

void ksSessionScenes::BuildLaunch()
{
    SceneObject* runner = SceneObject::Create("Startup");
    // The remote configuration comes first: the privacy notice reads what it stores.
    SceneObject* remoteConfig = Child("RemoteConfig", runner);
    remoteConfig->AddComponent<ksVogRemoteConfig>();
    BuildPrivacy(runner);
    Child("Idfa", runner)->AddComponent<ksVogIdfa>();
    Child("Analytics", runner)->AddComponent<ksVogAnalyticsSetup>();
    runner->AddComponent<ksVogPushMessaging>();
    runner->AddComponent<ksStartup>();
}

void ksSessionScenes::BuildBootstrap()
{
    // The splash: the game's name over the range that the login screen then shows.
    SceneObject* splashTemplate = SceneObject::Create("splash_template");
    splashTemplate->SetActive(false);
    splashTemplate->AddComponent<UIPanel>();
    SceneObject* splashBackdrop = RangeBackdrop(splashTemplate);
    SceneObject* middle = Child("middle", splashBackdrop);
    middle->AddComponent<UIScreenAnchor>()->Set({0.5f, 0.5f}, {0.0f, 60.0f});
    ksUIBuilder::Sprite("spr_title", middle, {}, "logo_title", 720, 200);
    splashBackdrop->SetActive(true);

    SceneObject* object = SceneObject::Create("Bootstrap");
    auto* splash = object->AddComponent<ksSplashScreen>();
    splash->SetTemplate(splashTemplate);
    splash->SetDuration(2.0f);

    auto* bootstrap = object->AddComponent<ksBootstrap>();
    // The packs built into the game: range pictures and icons, target faces and masks, sight
    // overlays and sounds, the ranges' scenery. Their descriptors live as long as the process, as the pack registry does.
    static const std::vector<std::unique_ptr<AssetPackDescriptor>> s_ShippedPacks = [] {
        std::vector<std::unique_ptr<AssetPackDescriptor>> packs;
        for (const char* name : {"icone", "targets_1", "targets_2", "targets_3", "targets_audio", "ironweapons", "acogweapons", "teleweapons",
                                 "scenery"})
            if (std::optional<AssetPackDescriptor> descriptor = AssetPackDescriptor::LoadFromResources(std::string("AssetPacks/") + name))
                packs.push_back(std::make_unique<AssetPackDescriptor>(std::move(*descriptor)));
        return packs;
    }();
    for (const auto& pack : s_ShippedPacks)
        bootstrap->m_AssetPacks.push_back(pack.get());
    bootstrap->m_SplashScreen = splash;
    // The game's mixer: the music and the sounds under its master, all at full volume in its
    // default state. It lives as long as the process, as the audio system's mixers do.
    static const std::shared_ptr<AudioMixer> s_Mixer = [] {
        std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Kestrune");
        mixer->AddGroup(s_MusicGroup);
        mixer->AddGroup(s_SoundGroup);
        mixer->AddSnapshot(s_DefaultSnapshot);
        return mixer;
    }();
    bootstrap->m_MusicPlayerChannel = s_Mixer->FindGroup(s_MusicGroup);
    bootstrap->m_DefaultSnapshot = s_Mixer->FindSnapshot(s_DefaultSnapshot);
    // The analytics service's settings object; the stand-in service needs nothing on it.
    SceneObject* analytics = SceneObject::Create(s_AnalyticsObjectName);
    analytics->SetActive(false);
    bootstrap->m_GameAnalyticsObjectTemplate = analytics;
    bootstrap->m_PreloadedPanels = {
        {"pnl_loading", nullptr, [] { return BuildLoading("pnl_loading"); }, false},
        {"pnl_loading_menu", nullptr, [] { return BuildLoading("pnl_loading_menu"); }, false},
        {"pnl_loading_match", nullptr, &BuildLoadingMatch, false},
        {"pnl_dialog", nullptr, &BuildDialog, false},
        {"pnl_achievement_popup", nullptr, &BuildAchievementPopup, false},
        {"pnl_effects", nullptr, &BuildEffects, true},
    };
}

void ksSessionScenes::BuildTitleBackdrop(SceneObject* i_UiRoot)
{
    // The name stays at the top whatever the screen's width; the buttons and the progress
    // line keep the lower third.
    SceneObject* backdrop = RangeBackdrop(i_UiRoot);
    SceneObject* top = Child("top", backdrop);
    top->AddComponent<UIScreenAnchor>()->Set({0.5f, 1.0f}, {0.0f, -190.0f});
    ksUIBuilder::Sprite("spr_title", top, {}, "logo_title", 720, 200);
    backdrop->SetActive(true);
}

void ksSessionScenes::BuildLogin()
{
    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();
    BuildTitleBackdrop(ui);
    ksPnlVersion* version = ksPnlVersion::Create(ui);
    ksPnlLoginButtons* buttons = ksPnlLoginButtons::Create(ui);
    ksPnlLoginLoading* loading = ksPnlLoginLoading::Create(ui);
    // The buttons' faces: a coloured plate with its label over each button's area.
    const auto face = [](UIButton* i_Button, const char* i_Text, Color i_Color) {
        if (!i_Button)
            return;
        SceneObject* plate = Child("face", i_Button->gameObject());
        UISprite* sprite = plate->AddComponent<UISprite>();
        sprite->spriteName = "btn_login";
        sprite->color = i_Color;
        sprite->SetAnchor(i_Button->gameObject(), 0.0f, 0.0f, 1.0f, 1.0f);
        UILabel* label = Child("lbl", plate)->AddComponent<UILabel>();
        label->SetAnchor(plate, 0.0f, 0.0f, 1.0f, 1.0f);
        label->SetText(TextManager::GetLocalizedTextMain(i_Text));
    };
    face(buttons->m_FacebookLoginButton.Get(), "lbl_login_facebook", Color{0.23f, 0.35f, 0.6f, 1.0f});
    face(buttons->m_GuestLoginButton.Get(), "lbl_login_guest", Color{0.18f, 0.55f, 0.3f, 1.0f});
    face(buttons->m_AppleLoginButton.Get(), "lbl_login_apple", Color{0.1f, 0.1f, 0.1f, 1.0f});

    SceneObject* flowObject = SceneObject::Create(s_LoginFlowName);
    flowObject->SetActive(false); // wired first, then created
    auto* flow = flowObject->AddComponent<ksNewLoginFSM>();
    flow->m_SkipMenu = s_SkipMenu;
    flow->m_Pnl_Version = version;
    flow->m_Pnl_LoginButtons = buttons;
    flow->m_Pnl_LoginLoading = loading;
    ksPnlDebugLogin* debug = ksDebugPanelBuilder::BuildLogin(ui);
    ksDebugPanelBuilder::BindLogin(*debug, *flow);
    flow->m_Pnl_Debug = debug;
    flow->m_Playlist = ksAudioLibrary::Playlist({"theme_login"});
    ksButtonSounds::AddTo(ui);
    flowObject->SetActive(true);
}
