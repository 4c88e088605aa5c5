#include "game/match/scene/ksGameScene.h"
#include "game/match/scene/ksRangeScenes.h"
#include "game/match/scene/ksTestMenuScene.h"
#include "game/presentation/ui/ksUIBuilder.h"

#include "engine/audio/AudioSource.h"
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
#include "engine/ui/Screen.h"
#include "engine/ui/UIScreenAnchor.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/core/text/TextManager.h"
#include "game/devtools/panels/ksPnlDebugGame.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/gun/ScopeDepthOfField.h"
#include "game/match/gun/ksGun.h"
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
#include "game/match/rig/ksBreath.h"
#include "game/match/rig/ksCameraControl.h"
#include "game/match/rig/ksHeartbeat.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/rig/ksShotAnimation.h"
#include "game/match/shooting/ksTargetHole.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/presentation/audio/ksButtonSounds.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using B = ksUIBuilder;

// The HUD is laid out around the screen's corners and edges: a node stands at a point given
// as a fraction of the screen plus pixels, and its widgets sit around it, so a narrow or a
// wide screen keeps each piece at its edge.
SceneObject* At(const std::string& i_Name, SceneObject* i_Parent, Vector2 i_Relative, Vector2 i_Offset)
{
    SceneObject* node = B::Node(i_Name, i_Parent);
    node->AddComponent<UIScreenAnchor>()->Set(i_Relative, i_Offset);
    return node;
}

constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};

const Color kCardColour{0.08f, 0.10f, 0.14f, 0.85f};

// A label showing the table's text of the id in the player's language.
UILabel* Text(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height, int i_FontSize,
              const std::string& i_TextId = "")
{
    UILabel* label = B::Label(i_Name, i_Parent, i_Position, i_Width, i_Height);
    label->fontSize = i_FontSize;
    if (!i_TextId.empty())
        label->SetText(TextManager::GetLocalizedTextMain(i_TextId));
    return label;
}

// A button with its picture and, over it, its label.
UIButton* LabelledButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width,
                         int i_Height, const std::string& i_TextId, int i_FontSize)
{
    UIButton* button = B::Button(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height);
    Text("lbl_" + i_Name, button->gameObject(), {}, i_Width - 8, i_Height - 8, i_FontSize, i_TextId);
    return button;
}

// The dark card behind a group of texts.
UISprite* Card(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    UISprite* card = B::Sprite(i_Name, i_Parent, i_Position, "bg_card", i_Width, i_Height);
    card->color = kCardColour;
    card->depth = -1;
    return card;
}

// A plate on one side of the screen's top: the card with picture, name, level and experience;
// under it one cell per round with the total beside them; and, after a hit, the target
// inspector's close view of the face through a round window, with the score under it. The
// opponent's plate (i_Side -1) mirrors the player's.
ksPnlPlayer* PlayerPlate(SceneObject* i_Root, const std::string& i_Name, float i_Side)
{
    ksPnlPlayer* plate = B::Panel<ksPnlPlayer>(i_Root, i_Name, 10);
    SceneObject* o = plate->gameObject();
    TweenAlpha* fade = o->AddComponent<TweenAlpha>();
    fade->from = 0.6f;
    fade->to = 1.0f;
    fade->duration = 0.25f;
    fade->SetEnabled(false);
    plate->m_InOut = fade;
    const Vector2 corner = i_Side > 0 ? kTopLeft : kTopRight;
    // The opponent's side leaves the corner to the pause button.
    const float inset = i_Side > 0 ? 20.0f : 100.0f;

    SceneObject* card = At("player", o, corner, {i_Side * (inset + 150.0f), -58.0f});
    Card("spr_card", card, {}, 300, 92);
    ksUIPlayer* player = card->AddComponent<ksUIPlayer>();
    player->m_ProfilePicture = B::Node("tex_picture", card, {-108, 0, 0})->AddComponent<UITexture>();
    player->m_ProfilePicture->SetDimensions(68, 68);
    SceneObject* loading = B::Node("spr_picture_loading", card, {-108, 0, 0});
    B::Sprite("spr_loading", loading, {}, "icon_loading", 32, 32);
    loading->SetActive(false);
    player->m_ProfilePictureLoading = loading;
    player->m_PlayerName = Text("lbl_name", card, {38, 22, 0}, 200, 30, 18);
    // A long name is cut short as on the menu's plates, so it stays on its card.
    player->m_MaxNameLength = ksProfileScreenBuilder::s_PlateNameLength;
    SceneObject* xp = B::Node("xp", card, {0, -16, 0});
    ksUIXPBar* bar = xp->AddComponent<ksUIXPBar>();
    B::Sprite("spr_level", xp, {-38, 0, 0}, "icon_level", 34, 34);
    bar->m_Level = Text("lbl_level", xp, {-38, 0, 0}, 30, 26, 18);
    bar->m_XP = Text("lbl_xp", xp, {62, 4, 0}, 140, 24, 16);
    B::Sprite("spr_xp_back", xp, {62, -14, 0}, "bar_xp_back", 140, 6)->color = {0.25f, 0.28f, 0.33f, 1.0f};
    bar->m_Bar = B::Sprite("spr_xp_bar", xp, {62, -14, 0}, "bar_xp", 140, 6);
    bar->m_Bar->depth = 1;
    player->m_XPBar = bar;
    player->m_DefaultIcon = UIAtlas::Find("icon_player_default");
    plate->m_Player = player;

    // The total stands at the outer side, and one 52-pixel cell per round runs from it towards
    // the middle, however many rounds the range has.
    constexpr float kCell = 52.0f;
    SceneObject* scoreRoot = At("score", o, corner, {i_Side * (inset + 40.0f), -150.0f});
    ksUIScore* score = scoreRoot->AddComponent<ksUIScore>();
    score->m_Total = Text("lbl_total", scoreRoot, {}, 70, 40, 28);
    SceneObject* grid = B::Node("grid", scoreRoot, {i_Side * 72.0f, 0, 0});
    UIGrid* layout = grid->AddComponent<UIGrid>();
    layout->cellWidth = i_Side * kCell;
    layout->cellHeight = 44;
    score->m_Grid = layout;
    SceneObject* row = B::Node("row", scoreRoot);
    Card("spr_cell", row, {}, 48, 44);
    ksUIShotResultEntry* entry = row->AddComponent<ksUIShotResultEntry>();
    entry->m_Icon_TargetHit = "icon_target_hit";
    entry->m_Icon_TargetMissed = "icon_target_miss";
    entry->m_Score = Text("lbl_score", row, {0, -8, 0}, 46, 22, 16);
    entry->m_Icon = B::Sprite("spr_icon", row, {0, 11, 0}, "", 16, 16);
    TweenAlpha* rowFade = row->AddComponent<TweenAlpha>();
    rowFade->duration = 0.2f;
    rowFade->SetEnabled(false);
    entry->m_AlphaAnimation = rowFade;
    row->SetActive(false);
    score->m_ShotResultEntryTemplate = entry;
    plate->m_Score = score;

    // The inspector shows the face through a round window: a clipping panel under which the
    // 512-unit face moves so that the hit lies at its centre. The score stands under the window.
    constexpr int kWindow = 200;
    SceneObject* inspectorRoot = At("target_inspector", o, corner, {i_Side * (inset + 120.0f), -300.0f});
    ksUITargetInspector* inspector = inspectorRoot->AddComponent<ksUITargetInspector>();
    SceneObject* windowNode = B::Node("window", inspectorRoot);
    UIPanel* window = windowNode->AddComponent<UIPanel>();
    window->depth = 11;
    window->clipping = true;
    window->baseClipRegion = {-kWindow * 0.5f, -kWindow * 0.5f, static_cast<float>(kWindow), static_cast<float>(kWindow)};
    B::Sprite("spr_window", windowNode, {}, "bg_inspector", kWindow, kWindow)->depth = -1;
    SceneObject* anchor = B::Node("anchor", windowNode);
    inspector->m_Anchor = anchor;
    inspector->m_Target = B::Node("tex_target", anchor)->AddComponent<UITexture>();
    SceneObject* hole = B::Node("hole", inspectorRoot);
    ksUITargetHole* holePart = hole->AddComponent<ksUITargetHole>();
    B::Sprite("spr_hole", hole, {}, "hole", 12, 12)->depth = 2;
    holePart->m_Sparks = B::Sprite("spr_sparks", hole, {}, "sparks", 32, 32);
    holePart->m_Sparks->depth = 3;
    TweenAlpha* sparks = hole->AddComponent<TweenAlpha>();
    sparks->from = 1.0f;
    sparks->to = 0.0f;
    sparks->SetEnabled(false);
    holePart->m_Animation = sparks;
    hole->SetActive(false);
    inspector->m_HoleTemplate = holePart;
    plate->m_TargetInspector = inspector;
    constexpr Vector3 kScoreAt{0, -144, 0};
    Card("spr_shot_score", inspectorRoot, kScoreAt, 220, 70);
    plate->m_ScoreLabel = Text("lbl_shot_score", inspectorRoot, kScoreAt, 210, 64, 22);
    TweenAlpha* scoreFade = plate->m_ScoreLabel->gameObject()->AddComponent<TweenAlpha>();
    scoreFade->from = 0.0f;
    scoreFade->SetEnabled(false);
    plate->m_ScoreAnimationAlpha = scoreFade;
    TweenPosition* scoreRise = plate->m_ScoreLabel->gameObject()->AddComponent<TweenPosition>();
    scoreRise->from = kScoreAt - Vector3{0, 12, 0};
    scoreRise->to = kScoreAt;
    scoreRise->duration = 0.3f;
    scoreRise->SetEnabled(false);
    plate->m_ScoreAnimationPosition = scoreRise;
    return plate;
}

ksPnlPauseButton* PauseButton(SceneObject* i_Root, const std::string& i_Name)
{
    ksPnlPauseButton* panel = B::Panel<ksPnlPauseButton>(i_Root, i_Name, 20);
    SceneObject* corner = At("corner", panel->gameObject(), kTopRight, {-48, -48});
    panel->m_PauseButton = B::Button("btn_pause", corner, {}, "btn_pause", 76, 76);
    return panel;
}

// The eye and the gun before it: the screen's camera looks along the aim; the gun, carried by the
// arm so it sways and recoils, holds the sight picture over the scope's lens, which shows a
// narrower camera's picture of the range. The eye sees the gun's layer, the scope does not.
ksGun* BuildGun(SceneObject* i_Aim, SceneObject* i_Arm, Camera*& o_Eye)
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
    o_Eye = eye->AddComponent<Camera>();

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
    // The soft rim is blurred at a quarter of the lens picture's side: a sixteenth of its
    // pixels, and the kernel scaled to it reaches as far.
    blur->m_Downsample = 2;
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

// The heart heard while the player aims: a looped clip of the match's sounds.
ksHeartbeat* BuildHeartbeat(SceneObject* i_Rig)
{
    SceneObject* object = SceneObject::Create("Heartbeat", i_Rig);
    object->SetActive(false); // wired first, then created
    AudioSource* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->clip = Kestrune::ksAssetUtils::GetAsset<AudioClip>(ksGameScene::s_HeartbeatPack, ksGameScene::s_HeartbeatClip);
    ksHeartbeat* heartbeat = object->AddComponent<ksHeartbeat>();
    heartbeat->m_AudioSource = source;
    object->SetActive(true);
    return heartbeat;
}

// A card in the middle of the screen over a dimmed view, which takes the presses that fall
// beside the card's buttons.
SceneObject* CentreCard(SceneObject* i_Panel, SceneObject* i_Root, int i_Width, int i_Height, bool i_Dim)
{
    if (i_Dim)
    {
        UISprite* dim = B::Sprite("spr_dim", i_Panel, {}, "bg_overlay", 0, 0);
        dim->color = {0.0f, 0.0f, 0.0f, 0.55f};
        dim->depth = -2;
        dim->SetAnchor(i_Root, 0.0f, 0.0f, 1.0f, 1.0f);
        dim->blocksInput = true;
    }
    SceneObject* centre = At("card", i_Panel, kCentre, {});
    Card("spr_card", centre, {}, i_Width, i_Height);
    return centre;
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
    Camera* eye = nullptr;
    shooter->m_Gun = BuildGun(aim, arm, eye);
    shooter->m_Heartbeat = BuildHeartbeat(rig);
    // The drag is measured against the view the player aims through.
    control->m_EyeCamera = eye;
    control->m_ScopeCamera = shooter->m_Gun->m_ScopeCamera;

    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();

    // The fire button, at the thumb's corner, its name under it; a press anywhere else aims.
    ksPnlInput* input = B::Panel<ksPnlInput>(ui, "pnl_input", 25);
    SceneObject* fireCorner = At("corner", input->gameObject(), kBottomRight, {-120, 140});
    input->m_ShotTrigger = B::Button("btn_fire", fireCorner, {}, "btn_fire", 170, 170);
    Text("lbl_fire", fireCorner, {0, -106, 0}, 170, 36, 28, "lbl_fire");

    ksPnlShotTimer* timer = B::Panel<ksPnlShotTimer>(ui, "pnl_shot_timer", 15);
    SceneObject* timeTop = At("top", timer->gameObject(), kTop, {0, -88});
    SceneObject* timebar = B::Node("timebar", timeTop);
    timer->m_Timerbar = timebar->AddComponent<ksUITimebar>();
    // The bar keeps between the two plates: on a narrow screen the opponent's plate, which
    // leaves the corner to the pause button, reaches to 400 pixels from the right edge.
    const int barWidth = static_cast<int>(std::clamp(static_cast<float>(Screen::width()) - 2.0f * 410.0f, 120.0f, 400.0f));
    B::Sprite("spr_timebar_back", timebar, {}, "bar_time_back", barWidth, 14)->color = {0.2f, 0.22f, 0.26f, 0.9f};
    timer->m_Timerbar->m_Bar = B::Sprite("spr_timebar", timebar, {}, "bar_time", barWidth, 14);
    timer->m_Timerbar->m_Bar->depth = 1;
    timer->m_Time = Text("lbl_time", timeTop, {0, -28, 0}, 180, 32, 24);
    TweenScale* pulse = timer->m_Time->gameObject()->AddComponent<TweenScale>();
    pulse->style = UITweener::Style::PingPong;
    pulse->from = Vector3::one();
    pulse->to = {1.2f, 1.2f, 1.0f};
    pulse->duration = 0.5f;
    pulse->SetEnabled(false);
    timer->m_TimeRunningOutTween = pulse;
    timer->m_LowTimeThreshold = 3.0f;

    ksPnlPrize* prize = B::Panel<ksPnlPrize>(ui, "pnl_prize", 10);
    SceneObject* prizeTop = At("top", prize->gameObject(), kTop, {0, -40});
    Card("spr_card", prizeTop, {}, 150, 48);
    B::Sprite("spr_prize", prizeTop, {-46, 0, 0}, "icon_coins", 34, 34);
    prize->m_Prize = Text("lbl_prize", prizeTop, {18, 0, 0}, 96, 40, 26);

    ksPnlPauseMenu* pauseMenu = B::Panel<ksPnlPauseMenu>(ui, "pnl_pause_menu", 50);
    SceneObject* menu = CentreCard(pauseMenu->gameObject(), ui, 440, 330, true);
    Text("lbl_title", menu, {0, 112, 0}, 400, 44, 32, "lbl_pause_title");
    ksUIPauseMenu* menuWidget = menu->AddComponent<ksUIPauseMenu>();
    menuWidget->m_ResumeButton = LabelledButton("btn_resume", menu, {0, 20, 0}, "btn_green", 300, 76, "lbl_pause_resume", 26);
    menuWidget->m_QuitButton = LabelledButton("btn_quit", menu, {0, -90, 0}, "btn_red", 300, 76, "lbl_pause_quit", 26);
    pauseMenu->m_PauseMenu = menuWidget;

    ksPnlPauseButton* pause1 = PauseButton(ui, "pnl_pause_button_ranked");
    ksPnlPauseButton* pause2 = PauseButton(ui, "pnl_pause_button_training");
    ksPnlPlayer* player = PlayerPlate(ui, "pnl_player", 1.0f);
    ksPnlPlayer* opponent = PlayerPlate(ui, "pnl_opponent", -1.0f);

    ksPnlShotHint* hint = B::Panel<ksPnlShotHint>(ui, "pnl_shot_hint", 15);
    SceneObject* hintLine = At("hint", hint->gameObject(), kBottom, {0, 64});
    hint->m_HintPanel = hintLine;
    Card("spr_card", hintLine, {}, 520, 44);
    hint->m_Hint = Text("lbl_hint", hintLine, {}, 500, 36, 24);
    hint->m_Hint->color = {1.0f, 0.78f, 0.3f, 1.0f};

    ksPnlShotHelp* help = B::Panel<ksPnlShotHelp>(ui, "pnl_shot_help", 15);
    SceneObject* arrow = At("arrow", help->gameObject(), kCentre, {});
    B::Sprite("spr_arrow", arrow, {0, 150, 0}, "arrow", 48, 48);
    help->m_Root = arrow;

    // The banner drifts a little across the middle while its message stands.
    ksPnlOverlay* overlay = B::Panel<ksPnlOverlay>(ui, "pnl_overlay", 30);
    SceneObject* middle = At("middle", overlay->gameObject(), kCentre, {0, 40});
    SceneObject* banner = B::Node("banner", middle);
    Card("spr_banner", banner, {}, 860, 170);
    SceneObject* withAlert = B::Node("content_alert", banner);
    SceneObject* noAlert = B::Node("content", banner);
    overlay->m_Root = banner;
    overlay->m_ContentWithAlertRoot = withAlert;
    overlay->m_ContentNoAlertRoot = noAlert;
    overlay->m_Labels = {Text("lbl_message", withAlert, {0, 20, 0}, 820, 110, 28), Text("lbl_message", noAlert, {}, 820, 150, 28)};
    overlay->m_AlertLabel = Text("lbl_alert", withAlert, {0, -60, 0}, 820, 36, 24);
    overlay->m_AlertLabel->color = {1.0f, 0.78f, 0.3f, 1.0f};
    overlay->m_AutomaticallyHideEmptyAlerts = true;
    TweenPosition* slide = banner->AddComponent<TweenPosition>();
    slide->from = {-30, 0, 0};
    slide->to = {30, 0, 0};
    slide->duration = 2.0f;
    slide->SetEnabled(false);
    overlay->m_TweenPosition = slide;

    // The tutorial's card stands until the first press; its text says how to aim and fire.
    ksPnlTutorial* tutorial = B::Panel<ksPnlTutorial>(ui, "pnl_tutorial", 40);
    SceneObject* tutorialCard = CentreCard(tutorial->gameObject(), ui, 700, 360, false);
    Text("lbl_title", tutorialCard, {0, 130, 0}, 640, 44, 32, "lbl_tutorial_title");
    Text("lbl_tutorial", tutorialCard, {0, 10, 0}, 640, 170, 22, "lbl_tutorial_instructions");
    Text("lbl_start", tutorialCard, {0, -130, 0}, 640, 36, 22, "lbl_tutorial_start")->color = {1.0f, 0.78f, 0.3f, 1.0f};
    ksPnlTutorialEnd* tutorialEnd = B::Panel<ksPnlTutorialEnd>(ui, "pnl_tutorial_end", 40);
    SceneObject* endCard = CentreCard(tutorialEnd->gameObject(), ui, 600, 320, true);
    Text("lbl_title", endCard, {0, 110, 0}, 560, 44, 32, "lbl_tutorial_end_title");
    Text("lbl_tutorial_end", endCard, {0, 20, 0}, 560, 100, 22, "lbl_tutorial_end_message");
    tutorialEnd->m_ProceedButton = LabelledButton("btn_proceed", endCard, {0, -100, 0}, "btn_green", 280, 76, "btn_Proceed", 26);

    ksPnlDebugGame* debug = B::Panel<ksPnlDebugGame>(ui, "pnl_debug_game", 60);
    SceneObject* debugCorner = At("corner", debug->gameObject(), kBottomLeft, {140, 90});
    debug->m_ReplayLabel = Text("lbl_replay", debugCorner, {0, 40, 0}, 260, 24, 14);
    debug->m_WinButton = B::Button("btn_debug_win", debugCorner, {-85, 0, 0}, "btn_debug", 80, 34);
    debug->m_DrawButton = B::Button("btn_debug_draw", debugCorner, {0, 0, 0}, "btn_debug", 80, 34);
    debug->m_LoseButton = B::Button("btn_debug_lose", debugCorner, {85, 0, 0}, "btn_debug", 80, 34);
    for (UIButton* button : {debug->m_WinButton.Get(), debug->m_DrawButton.Get(), debug->m_LoseButton.Get()})
        B::Label("lbl", button->gameObject(), {}, 76, 30)->SetText(button == debug->m_WinButton.Get()    ? "Win"
                                                                   : button == debug->m_DrawButton.Get() ? "Draw"
                                                                                                          : "Lose");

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
    // The developers reach it alone through theirs.
    ksTestMenuScene::Register(io_Engine);
}
