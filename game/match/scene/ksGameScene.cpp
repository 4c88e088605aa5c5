#include "game/match/scene/ksGameScene.h"
#include "game/match/scene/ksRangeScenes.h"
#include "game/presentation/ui/ksUIBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/devtools/panels/ksPnlDebugGame.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/hud/panels/ksPnlInput.h"
#include "game/match/hud/panels/ksPnlOverlay.h"
#include "game/match/hud/panels/ksPnlPauseButton.h"
#include "game/match/hud/panels/ksPnlPauseMenu.h"
#include "game/match/hud/panels/ksPnlPlayer.h"
#include "game/match/hud/panels/ksPnlPrize.h"
#include "game/match/hud/panels/ksPnlShotHelp.h"
#include "game/match/hud/panels/ksPnlShotHint.h"
#include "game/match/hud/panels/ksPnlShotTimer.h"
#include "game/match/hud/panels/ksPnlTutorial.h"
#include "game/match/hud/panels/ksPnlTutorialEnd.h"
#include "game/match/gun/ScopeDepthOfField.h"
#include "game/match/gun/ksGun.h"
#include "game/match/rig/ksBreath.h"
#include "game/match/rig/ksCameraControl.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/rig/ksShotAnimation.h"
#include "game/match/shooting/ksTargetHole.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/presentation/audio/ksButtonSounds.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using B = ksUIBuilder;

ksPnlPlayer* PlayerPlate(SceneObject* i_Root, const std::string& i_Name, float i_X)
{
    ksPnlPlayer* plate = B::Panel<ksPnlPlayer>(i_Root, i_Name, 10);
    SceneObject* o = plate->gameObject();
    TweenAlpha* fade = o->AddComponent<TweenAlpha>();
    fade->from = 0.5f;
    fade->to = 1.0f;
    fade->duration = 0.25f;
    fade->SetEnabled(false);
    plate->m_InOut = fade;

    SceneObject* card = B::Node("player", o, {i_X, 560, 0});
    ksUIPlayer* player = card->AddComponent<ksUIPlayer>();
    player->m_ProfilePicture = B::Node("tex_picture", card, {-120, 0, 0})->AddComponent<UITexture>();
    player->m_ProfilePicture->SetDimensions(64, 64);
    SceneObject* loading = B::Node("spr_picture_loading", card, {-120, 0, 0});
    loading->AddComponent<UISprite>()->spriteName = "icon_loading";
    loading->SetActive(false);
    player->m_ProfilePictureLoading = loading;
    player->m_PlayerName = B::Label("lbl_name", card, {0, 16, 0}, 200, 30);
    SceneObject* xp = B::Node("xp", card, {0, -16, 0});
    ksUIXPBar* bar = xp->AddComponent<ksUIXPBar>();
    bar->m_Level = B::Label("lbl_level", xp, {-90, 0, 0}, 40, 24);
    bar->m_XP = B::Label("lbl_xp", xp, {40, 0, 0}, 140, 24);
    bar->m_Bar = B::Sprite("spr_xp_bar", xp, {40, -14, 0}, "bar_xp", 140, 6);
    player->m_XPBar = bar;
    plate->m_Player = player;

    SceneObject* scoreRoot = B::Node("score", o, {i_X, 480, 0});
    ksUIScore* score = scoreRoot->AddComponent<ksUIScore>();
    SceneObject* grid = B::Node("grid", scoreRoot);
    UIGrid* layout = grid->AddComponent<UIGrid>();
    layout->cellWidth = 48;
    layout->cellHeight = 32;
    score->m_Grid = layout;
    score->m_Total = B::Label("lbl_total", scoreRoot, {0, -40, 0}, 100, 32);
    SceneObject* row = B::Node("row", scoreRoot);
    ksUIShotResultEntry* entry = row->AddComponent<ksUIShotResultEntry>();
    entry->m_Icon_TargetHit = "icon_target_hit";
    entry->m_Icon_TargetMissed = "icon_target_miss";
    entry->m_Score = B::Label("lbl_score", row, {0, 0, 0}, 44, 24);
    entry->m_Icon = B::Sprite("spr_icon", row, {0, 16, 0}, "", 16, 16);
    TweenAlpha* rowFade = row->AddComponent<TweenAlpha>();
    rowFade->duration = 0.2f;
    rowFade->SetEnabled(false);
    entry->m_AlphaAnimation = rowFade;
    row->SetActive(false);
    score->m_ShotResultEntryTemplate = entry;
    plate->m_Score = score;

    SceneObject* inspectorRoot = B::Node("target_inspector", o, {i_X, 300, 0});
    ksUITargetInspector* inspector = inspectorRoot->AddComponent<ksUITargetInspector>();
    SceneObject* anchor = B::Node("anchor", inspectorRoot);
    inspector->m_Anchor = anchor;
    inspector->m_Target = B::Node("tex_target", anchor)->AddComponent<UITexture>();
    SceneObject* hole = B::Node("hole", inspectorRoot);
    ksUITargetHole* holePart = hole->AddComponent<ksUITargetHole>();
    B::Sprite("spr_hole", hole, {}, "hole", 12, 12);
    holePart->m_Sparks = B::Sprite("spr_sparks", hole, {}, "sparks", 32, 32);
    TweenAlpha* sparks = hole->AddComponent<TweenAlpha>();
    sparks->from = 1.0f;
    sparks->to = 0.0f;
    sparks->SetEnabled(false);
    holePart->m_Animation = sparks;
    hole->SetActive(false);
    inspector->m_HoleTemplate = holePart;
    plate->m_TargetInspector = inspector;
    plate->m_ScoreLabel = B::Label("lbl_shot_score", inspectorRoot, {0, 120, 0}, 240, 60);
    TweenAlpha* scoreFade = plate->m_ScoreLabel->gameObject()->AddComponent<TweenAlpha>();
    scoreFade->from = 0.0f;
    scoreFade->SetEnabled(false);
    plate->m_ScoreAnimationAlpha = scoreFade;
    TweenPosition* scoreRise = plate->m_ScoreLabel->gameObject()->AddComponent<TweenPosition>();
    scoreRise->from = {0, 100, 0};
    scoreRise->to = {0, 120, 0};
    scoreRise->SetEnabled(false);
    plate->m_ScoreAnimationPosition = scoreRise;
    return plate;
}

ksPnlPauseButton* PauseButton(SceneObject* i_Root, const std::string& i_Name)
{
    ksPnlPauseButton* panel = B::Panel<ksPnlPauseButton>(i_Root, i_Name, 20);
    panel->m_PauseButton = B::Button("btn_pause", panel->gameObject(), {940, 580, 0}, "btn_pause", 60, 60);
    return panel;
}

// The eye and the gun before it: the screen's camera looks along the aim; the gun, carried by the
// arm so it sways and recoils, holds the sight picture over the scope's lens, which shows a
// narrower camera's picture of the range. The eye sees the gun's layer, the scope does not.
ksGun* BuildGun(SceneObject* i_Aim, SceneObject* i_Arm)
{
    static constexpr float kLensSize = 0.3f;  // metres across, at the scope's depth
    static constexpr float kSightScale = 0.05f; // the 512 pixel sight picture to its depth
    static constexpr int kLensPixels = 512;
    // The lens picture and its materials stay for the process: every match shows them again.
    static RenderTexture s_LensPicture(kLensPixels, kLensPixels, 16);
    static std::vector<std::unique_ptr<Material>> s_LensMaterials = [] {
        // One lens per zoom mask size of the sights, each a round view just inside its sight's
        // circle. The open iron sight's ring lets the range show around it; the scopes' tubes
        // are dark around their view.
        struct Mask
        {
            float radius;
            Color surround;
        };
        const Mask masks[] = {{0.64f, {0, 0, 0, 0}}, {0.92f, {0, 0, 0, 1}}, {0.96f, {0, 0, 0, 1}}};
        std::vector<std::unique_ptr<Material>> materials;
        for (size_t i = 0; i < std::size(masks); ++i)
        {
            materials.push_back(std::make_unique<Material>(nullptr));
            materials.back()->name = "mat_scope_lens_" + std::to_string(i);
            materials.back()->SetMainTexture({nullptr, &s_LensPicture});
            materials.back()->SetFloat(Material::s_MaskRadius, masks[i].radius);
            materials.back()->SetColor(Material::s_MaskColor, masks[i].surround);
        }
        return materials;
    }();
    const int gunLayer = LayerNames::NameToLayer("TransparentFX");

    SceneObject* eye = SceneObject::Create("MainCamera", i_Aim);
    eye->AddComponent<Camera>();

    SceneObject* gunObject = SceneObject::Create("Gun", i_Arm);
    SceneObject* sight = SceneObject::Create("Sight", gunObject);
    sight->SetLayer(gunLayer);
    sight->transform().localPosition = {0.0f, 0.0f, ksGun::s_SightZ};
    sight->transform().localScale = {kSightScale, kSightScale, 1.0f};
    SceneObject* lens = SceneObject::Create("Scope", gunObject);
    lens->SetLayer(gunLayer);
    lens->transform().localPosition = {0.0f, 0.0f, ksGun::s_ScopeZ};
    lens->transform().localScale = {kLensSize, kLensSize, 1.0f};
    Renderer* lensRenderer = lens->AddComponent<Renderer>();
    SceneObject* scopeEye = SceneObject::Create("ScopeCamera", gunObject);
    scopeEye->SetActive(false); // wired first, then created
    Camera* scopeCamera = scopeEye->AddComponent<Camera>();
    scopeCamera->targetTexture = &s_LensPicture;
    scopeCamera->cullingMask = ~(1 << gunLayer);
    // The scope's picture is sharp around the aim and soft towards its rim.
    static const Shader s_BlurShader(Shader::s_BoxBlur, "");
    static const Shader s_BlendShader(Shader::s_CentreBlend, "");
    ScopeDepthOfField* blur = scopeEye->AddComponent<ScopeDepthOfField>();
    blur->m_BlurShader = &s_BlurShader;
    blur->m_BlendShader = &s_BlendShader;
    scopeEye->SetActive(true);

    ksGun* gun = gunObject->AddComponent<ksGun>();
    gun->m_Sight = sight->AddComponent<SpriteRenderer>();
    gun->m_Scope = lensRenderer;
    gun->m_ScopeCamera = scopeCamera;
    for (const auto& material : s_LensMaterials)
        gun->m_ScopeMaterials.push_back(material.get());
    gun->SetScopeActive(false); // until a weapon with a zoom is set
    return gun;
}
}

void ksGameScene::Build(Scene& /*io_Scene*/)
{
    // The target every placement of the range is copied from.
    SceneObject* targetTemplate = SceneObject::Create("TargetTemplate");
    targetTemplate->AddComponent<MeshCollider>();
    targetTemplate->AddComponent<Renderer>();
    ksTargetObject* target = targetTemplate->AddComponent<ksTargetObject>();
    targetTemplate->SetActive(false);
    // A bullet hole: a small torn picture a few centimetres wide on the target's face.
    SceneObject* holeTemplate = SceneObject::Create("HoleTemplate");
    holeTemplate->transform().localScale = {0.05f, 0.05f, 1.0f};
    Material* holeLook = holeTemplate->AddComponent<Renderer>()->instanceMaterial();
    if (const std::shared_ptr<Texture> hole = Kestrune::ksAssetUtils::GetAsset<Texture>("scenery", "hole"))
        holeLook->SetMainTexture({hole.get(), nullptr});
    holeTemplate->AddComponent<ksTargetHole>();
    holeTemplate->SetActive(false);
    target->m_HoleTemplate = holeTemplate;

    // The shooter, at the world origin where the bullet's drop curve starts: the aim turns, the
    // arm carries the recoil; the gun's look comes with the weapon's pack, not with the scene.
    SceneObject* rig = SceneObject::Create("Player");
    SceneObject* aim = SceneObject::Create("Aim", rig);
    SceneObject* arm = SceneObject::Create("Arm", aim);
    ksCameraControl* control = aim->AddComponent<ksCameraControl>();
    ksBreath* breath = aim->AddComponent<ksBreath>();
    breath->m_Arm = arm;
    ksShotAnimation* recoil = arm->AddComponent<ksShotAnimation>();
    recoil->m_Arm = arm;
    ksPlayer* shooter = rig->AddComponent<ksPlayer>();
    shooter->m_Root = rig;
    shooter->m_Arm = arm;
    shooter->m_CameraControl = control;
    shooter->m_Breath = breath;
    shooter->m_ShotAnimation = recoil;
    shooter->m_Gun = BuildGun(aim, arm);

    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();

    ksPnlInput* input = B::Panel<ksPnlInput>(ui, "pnl_input", 5);
    input->m_ShotTrigger = B::Button("btn_fire", input->gameObject(), {500, 300, 0}, "", 1000, 600);
    // The whole view is the trigger: it takes the touches and shows nothing over the range.
    input->m_ShotTrigger->gameObject()->GetComponent<UISprite>()->color.a = 0.0f;

    ksPnlShotTimer* timer = B::Panel<ksPnlShotTimer>(ui, "pnl_shot_timer", 15);
    SceneObject* timebar = B::Node("timebar", timer->gameObject(), {500, 40, 0});
    timer->m_Timerbar = timebar->AddComponent<ksUITimebar>();
    timer->m_Timerbar->m_Bar = B::Sprite("spr_timebar", timebar, {}, "bar_time", 400, 12);
    timer->m_Time = B::Label("lbl_time", timer->gameObject(), {500, 64, 0}, 160, 30);
    TweenScale* pulse = timer->m_Time->gameObject()->AddComponent<TweenScale>();
    pulse->style = UITweener::Style::PingPong;
    pulse->from = Vector3::one();
    pulse->to = {1.2f, 1.2f, 1.0f};
    pulse->duration = 0.5f;
    pulse->SetEnabled(false);
    timer->m_TimeRunningOutTween = pulse;
    timer->m_LowTimeThreshold = 3.0f;

    ksPnlPrize* prize = B::Panel<ksPnlPrize>(ui, "pnl_prize", 10);
    B::Sprite("spr_prize", prize->gameObject(), {500, 580, 0}, "icon_coins", 32, 32);
    prize->m_Prize = B::Label("lbl_prize", prize->gameObject(), {540, 580, 0}, 100, 30);

    ksPnlPauseMenu* pauseMenu = B::Panel<ksPnlPauseMenu>(ui, "pnl_pause_menu", 50);
    SceneObject* menu = B::Node("pause_menu", pauseMenu->gameObject());
    ksUIPauseMenu* menuWidget = menu->AddComponent<ksUIPauseMenu>();
    menuWidget->m_ResumeButton = B::Button("btn_resume", menu, {500, 340, 0}, "btn_green", 240, 70);
    menuWidget->m_QuitButton = B::Button("btn_quit", menu, {500, 250, 0}, "btn_red", 240, 70);
    pauseMenu->m_PauseMenu = menuWidget;

    ksPnlPauseButton* pause1 = PauseButton(ui, "pnl_pause_button_ranked");
    ksPnlPauseButton* pause2 = PauseButton(ui, "pnl_pause_button_training");
    ksPnlPlayer* player = PlayerPlate(ui, "pnl_player", 160);
    ksPnlPlayer* opponent = PlayerPlate(ui, "pnl_opponent", 840);

    ksPnlShotHint* hint = B::Panel<ksPnlShotHint>(ui, "pnl_shot_hint", 15);
    SceneObject* hintLine = B::Node("hint", hint->gameObject(), {500, 100, 0});
    hint->m_HintPanel = hintLine;
    hint->m_Hint = B::Label("lbl_hint", hintLine, {}, 400, 30);

    ksPnlShotHelp* help = B::Panel<ksPnlShotHelp>(ui, "pnl_shot_help", 15);
    SceneObject* arrow = B::Node("arrow", help->gameObject(), {500, 300, 0});
    B::Sprite("spr_arrow", arrow, {0, 80, 0}, "arrow", 40, 40);
    help->m_Root = arrow;

    ksPnlOverlay* overlay = B::Panel<ksPnlOverlay>(ui, "pnl_overlay", 30);
    SceneObject* banner = B::Node("banner", overlay->gameObject(), {500, 380, 0});
    SceneObject* withAlert = B::Node("content_alert", banner);
    SceneObject* noAlert = B::Node("content", banner);
    overlay->m_Root = banner;
    overlay->m_ContentWithAlertRoot = withAlert;
    overlay->m_ContentNoAlertRoot = noAlert;
    overlay->m_Labels = {B::Label("lbl_message", withAlert, {0, 20, 0}, 600, 90), B::Label("lbl_message", noAlert, {}, 600, 90)};
    overlay->m_AlertLabel = B::Label("lbl_alert", withAlert, {0, -50, 0}, 600, 30);
    overlay->m_AutomaticallyHideEmptyAlerts = true;
    TweenPosition* slide = banner->AddComponent<TweenPosition>();
    slide->from = {-500, 380, 0};
    slide->to = {1500, 380, 0};
    slide->duration = 2.0f;
    slide->SetEnabled(false);
    overlay->m_TweenPosition = slide;

    ksPnlTutorial* tutorial = B::Panel<ksPnlTutorial>(ui, "pnl_tutorial", 40);
    B::Label("lbl_tutorial", tutorial->gameObject(), {500, 300, 0}, 600, 200)->SetText("tut_instructions");
    ksPnlTutorialEnd* tutorialEnd = B::Panel<ksPnlTutorialEnd>(ui, "pnl_tutorial_end", 40);
    B::Label("lbl_tutorial_end", tutorialEnd->gameObject(), {500, 360, 0}, 600, 120);
    tutorialEnd->m_ProceedButton = B::Button("btn_proceed", tutorialEnd->gameObject(), {500, 220, 0}, "btn_green", 240, 70);

    ksPnlDebugGame* debug = B::Panel<ksPnlDebugGame>(ui, "pnl_debug_game", 60);
    debug->m_ReplayLabel = B::Label("lbl_replay", debug->gameObject(), {120, 120, 0}, 240, 24);
    debug->m_WinButton = B::Button("btn_debug_win", debug->gameObject(), {40, 80, 0}, "btn_debug", 70, 30);
    debug->m_DrawButton = B::Button("btn_debug_draw", debug->gameObject(), {120, 80, 0}, "btn_debug", 70, 30);
    debug->m_LoseButton = B::Button("btn_debug_lose", debug->gameObject(), {200, 80, 0}, "btn_debug", 70, 30);

    SceneObject* flowObject = SceneObject::Create("MatchFSM");
    flowObject->SetActive(false); // wired first, then created
    ksMatchFSM* flow = flowObject->AddComponent<ksMatchFSM>();
    flow->m_Player = shooter;
    flow->m_TargetTemplate = target;
    flow->m_Pnl_Input = input;
    flow->m_Pnl_ShotTimer = timer;
    flow->m_Pnl_Prize = prize;
    flow->m_Pnl_PauseMenu = pauseMenu;
    flow->m_Pnl_PauseButton1 = pause1;
    flow->m_Pnl_PauseButton2 = pause2;
    flow->m_Pnl_Player = player;
    flow->m_Pnl_Opponent = opponent;
    flow->m_Pnl_ShotHint = hint;
    flow->m_Pnl_ShotHelp = help;
    flow->m_Pnl_Overlay = overlay;
    flow->m_Pnl_Tutorial = tutorial;
    flow->m_Pnl_TutorialEnd = tutorialEnd;
    flow->m_Pnl_DebugGame = debug;
    // What the player hears once a shot is judged, by the outcome's key.
    flow->m_TargetEffect_Miss = ksAudioLibrary::Sfx("outcome_miss");
    flow->m_TargetEffect_Timeout = ksAudioLibrary::Sfx("outcome_timeout");
    flow->m_TargetEffect_Bad = ksAudioLibrary::Sfx("outcome_bad");
    flow->m_TargetEffect_Good = ksAudioLibrary::Sfx("outcome_good");
    flow->m_TargetEffect_Great = ksAudioLibrary::Sfx("outcome_great");
    flow->m_TargetEffect_Magic = ksAudioLibrary::Sfx("outcome_magic");
    ksButtonSounds::AddTo(ui);
    flowObject->SetActive(true);
}

void ksGameScene::Register(Engine& io_Engine)
{
    io_Engine.RegisterScene(s_SceneName, &ksGameScene::Build);
    // The match loads its range's scene beside this one.
    ksRangeScenes::Register(io_Engine);
}
