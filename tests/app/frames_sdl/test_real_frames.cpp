#include "game/session/login/LoginFixture.h"

#include "engine/input/Input.h"
#include "engine/input/sdl/SdlEventPump.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILabel.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/gun/ksGun.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/scene/ksRangeScenes.h"
#include "game/match/shooting/ksShot.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/gamedata/catalogue/weapons/ksTDRange.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/currency/ksUICurrency.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/scene/ksAssetDownloadScene.h"
#include "game/match/scene/ksEndMatchScene.h"
#include "game/match/scene/ksGameScene.h"

#include <SDL.h>

#include <cmath>

using MenuStates = ksMainMenuFSMState;

namespace
{
// The real game from its bootstrap, drawn by the SDL renderer into the offscreen driver's
// window at the size the game lays its interface out on. A frame is drawn when a test asks
// for one, so the many frames the flow takes to get there cost no drawing.
class RealFrames : public LoginFixture
{
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Screen::SetSize(kWidth, kHeight);
        LoginFixture::SetUp();
        ksAssetDownloadScene::Register(engine);
        ksGameScene::Register(engine);
        ksMainMenuScene::Register(engine);
        ksEndMatchScene::Register(engine);
        SdlRenderer::Config config;
        config.width = kWidth;
        config.height = kHeight;
        config.vsync = false;
        config.hidden = true;
        std::string error;
        renderer = SdlRenderer::Create(config, &error);
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override
    {
        renderer.reset();
        LoginFixture::TearDown();
    }

    std::shared_ptr<Texture> Draw()
    {
        renderer->DrawFrame();
        return renderer->ReadPixels();
    }

    static bool Near(Color a, Color b, float i_Tolerance = 0.1f)
    {
        return std::fabs(a.r - b.r) <= i_Tolerance && std::fabs(a.g - b.g) <= i_Tolerance && std::fabs(a.b - b.b) <= i_Tolerance;
    }

    // The share of a screen rectangle's pixels near a colour (the frame's rows, like the
    // interface's, run from the bottom).
    static float ShareOf(const Texture& i_Frame, Rect i_Rect, Color i_Color)
    {
        int near = 0;
        int all = 0;
        const int x0 = std::max(0, static_cast<int>(std::ceil(i_Rect.x)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(i_Rect.y)));
        const int x1 = std::min(i_Frame.width(), static_cast<int>(i_Rect.x + i_Rect.width));
        const int y1 = std::min(i_Frame.height(), static_cast<int>(i_Rect.y + i_Rect.height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                ++all;
                near += Near(i_Frame.GetPixel(x, y), i_Color) ? 1 : 0;
            }
        return all > 0 ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
    }

    // A label's text is drawn: some of its rectangle in the text's colour, and not all of it
    // (a filled block is no text).
    static void ExpectTextDrawn(const Texture& i_Frame, const UILabel& i_Label)
    {
        const Rect rect = i_Label.screenRect();
        ASSERT_GT(rect.width, 4.0f);
        ASSERT_GT(rect.height, 4.0f);
        ASSERT_FALSE(i_Label.text().empty());
        const float share = ShareOf(i_Frame, rect, i_Label.color);
        EXPECT_GT(share * rect.width * rect.height, 40.0f) << "\"" << i_Label.text() << "\" at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        EXPECT_LT(share, 0.7f) << "\"" << i_Label.text() << "\": a block of the text's colour, not glyphs";
    }

    template <typename T>
    T* Live() const
    {
        for (T* candidate : engine.FindObjectsOfType<T>())
            if (!candidate->IsPendingDestroy() && candidate->gameObject()->scene() == engine.activeScene())
                return candidate;
        return nullptr;
    }
    ksMainMenuFSM* Menu() const { return Live<ksMainMenuFSM>(); }
    MenuStates MenuState() const { return Menu() ? Menu()->currentState() : MenuStates::None; }

    // Where a world point shows through a camera: its pixel in the camera's picture (rows from
    // the bottom), as the renderer projects with the vertical field of view over the height.
    static Vector2 Project(const Camera& i_Camera, Vector3 i_World, float i_Width, float i_Height)
    {
        const Vector3 view = i_Camera.transform().rotation().inverse() * (i_World - i_Camera.transform().position());
        const float f = 1.0f / std::tan(i_Camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
        const float nx = view.x * f / (i_Width / i_Height * view.z);
        const float ny = view.y * f / view.z;
        return {(nx + 1.0f) * 0.5f * i_Width, (ny + 1.0f) * 0.5f * i_Height};
    }
    // Whether a pixel within i_Radius of a point is near a colour.
    static bool NearAround(const Texture& i_Frame, Vector2 i_At, Color i_Color, int i_Radius, float i_Tolerance = 0.1f)
    {
        for (int dy = -i_Radius; dy <= i_Radius; ++dy)
            for (int dx = -i_Radius; dx <= i_Radius; ++dx)
            {
                const int x = static_cast<int>(i_At.x) + dx;
                const int y = static_cast<int>(i_At.y) + dy;
                if (x >= 0 && y >= 0 && x < i_Frame.width() && y < i_Frame.height() && Near(i_Frame.GetPixel(x, y), i_Color, i_Tolerance))
                    return true;
            }
        return false;
    }

    // The first launch's tutorial match on the Iron range, until the player's turn: the flow,
    // the rig, its gun and the screen's camera.
    void StartTutorialMatch(const std::string& i_Guest)
    {
        ksNewLoginFSM* login = StartLogin(i_Guest);
        ASSERT_NE(login, nullptr);
        login->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
        ASSERT_TRUE(StepUntil([&] { return (ActiveIs("MainMenu") && Menu() && MenuState() != MenuStates::None) || DialogOpen(); }, 6000));
        ASSERT_EQ(MenuState(), MenuStates::Tutorial);
        Menu()->m_Pnl_CategorySelectionTutorial->m_IronButton->m_Button->onClick.Raise();
        ASSERT_TRUE(StepUntil([&] { return ActiveIs("Game"); }, 600));
        ASSERT_TRUE(StepUntil([&] {
            flow = Live<ksMatchFSM>();
            if (SceneObject::Find("pnl_tutorial"))
                Input::InjectClick({500, 300});
            return flow && flow->playing() && flow->fsm().currentState() == ksMatchFSMState::PlayerTurn && flow->activeTarget();
        }, 6000));
        player = engine.FindObjectOfType<ksPlayer>();
        ASSERT_NE(player, nullptr);
        gun = engine.FindObjectOfType<ksGun>();
        ASSERT_NE(gun, nullptr);
        for (Camera* camera : Camera::allCameras())
            if (!camera->targetTexture && !camera->orthographic && camera->isActiveAndEnabled())
                eye = camera;
        ASSERT_NE(eye, nullptr);
    }

    // A point of the face and the colour its picture has there (local coordinates of the face).
    static Color FaceColorAt(const ksTargetObject& i_Target, Vector2 i_Local)
    {
        const Texture& picture = *i_Target.assignedTexture();
        return picture.GetPixel(static_cast<int>((i_Local.x + 0.5f) * static_cast<float>(picture.width() - 1)),
                                static_cast<int>((i_Local.y + 0.5f) * static_cast<float>(picture.height() - 1)));
    }

    std::unique_ptr<SdlRenderer> renderer;
    ksMatchFSM* flow = nullptr;
    ksPlayer* player = nullptr;
    ksGun* gun = nullptr;
    const Camera* eye = nullptr;
};
}

TEST_F(RealFrames, LoginScreenShowsTheGuestButtonsLabel)
{
    ksNewLoginFSM* login = StartLogin("guest-frames-login");
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(State(), ksNewLoginFSMState::Idle);
    UIButton* guest = login->m_Pnl_LoginButtons->m_GuestLoginButton.Get();
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(guest->gameObject()->activeInHierarchy());
    const UILabel* label = guest->gameObject()->GetComponentInChildren<UILabel>();
    ASSERT_NE(label, nullptr);

    const std::shared_ptr<Texture> frame = Draw();
    ExpectTextDrawn(*frame, *label);
}

TEST_F(RealFrames, MainMenuHomeShowsTheCoinBalance)
{
    CreateGuest("guest-frames-menu");
    ksNewLoginFSM* login = StartLogin("guest-frames-menu");
    ASSERT_NE(login, nullptr);
    login->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    ASSERT_TRUE(StepUntil([&] { return (ActiveIs("MainMenu") && Menu() && MenuState() != MenuStates::None) || DialogOpen(); }, 6000));
    ksMainMenuFSM* menu = Menu();
    ASSERT_NE(menu, nullptr);
    if (MenuState() != MenuStates::MainMenu)
        menu->ChangeTo(menu->GetFirstState());
    ASSERT_TRUE(StepUntil([&] { return MenuState() == MenuStates::MainMenu && !menu->fsm().isInTransition(); }, 600));
    // The bar counts up to the balance: it settles first.
    for (int i = 0; i < 120; ++i)
        engine.Step(kFrame);

    ksPnlCurrency* bar = menu->m_Pnl_Currency.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    ASSERT_TRUE(bar->m_Coins);
    const UILabel* coins = bar->m_Coins->m_Quantity.Get();
    ASSERT_NE(coins, nullptr);
    int32_t balance = -1;
    ASSERT_TRUE(PlayFabEconomy::TryGetCurrencyMain("01", balance));
    EXPECT_NE(coins->text().find(std::to_string(balance)), std::string::npos) << coins->text();

    const std::shared_ptr<Texture> frame = Draw();
    ExpectTextDrawn(*frame, *coins);
}

TEST_F(RealFrames, TheMenuRestartsTheSessionOnlyAfterMoreThanTenMinutesMinimised)
{
    CreateGuest("guest-frames-away");
    ksNewLoginFSM* login = StartLogin("guest-frames-away");
    ASSERT_NE(login, nullptr);
    login->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    ASSERT_TRUE(StepUntil([&] { return (ActiveIs("MainMenu") && Menu() && MenuState() != MenuStates::None) || DialogOpen(); }, 6000));
    ASSERT_TRUE(ActiveIs("MainMenu"));

    // The desktop's minimise and restore, as the window reports them.
    auto away = [&](double i_Seconds) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        SdlEventPump::Translate(e);
        for (int i = 0; i < 3; ++i)
            engine.Step(kFrame);
        clock.Advance(i_Seconds);
        e.window.event = SDL_WINDOWEVENT_RESTORED;
        SdlEventPump::Translate(e);
        for (int i = 0; i < 3; ++i)
            engine.Step(kFrame);
    };
    const double timeBefore = engine.time();
    away(599.0);
    EXPECT_TRUE(ActiveIs("MainMenu"));
    EXPECT_LT(engine.time() - timeBefore, 1.0) << "game time stands still while the window is away";
    EXPECT_EQ(engine.timeScale(), 1.0f);
    away(601.0);
    EXPECT_TRUE(StepUntil([&] { return ActiveIs("Login"); }, 60)) << "back after ten minutes: the session starts again";
}

TEST_F(RealFrames, MatchThroughTheScopeShowsTheTargetsFaceInTheLensAndTheSightsCentre)
{
    ASSERT_NO_FATAL_FAILURE(StartTutorialMatch("guest-frames-match"));
    ksTargetObject* target = flow->activeTarget();
    player->LookAt(target->transform().position());
    for (int i = 0; i < 3; ++i)
        engine.Step(kFrame);

    ASSERT_TRUE(gun->m_ScopeCamera && gun->m_ScopeCamera->isActiveAndEnabled()) << "the weapon's zoom puts the scope up";
    ASSERT_TRUE(gun->m_Scope && gun->m_Sight && gun->m_Sight->sprite);
    const Camera& scope = *gun->m_ScopeCamera;
    const RenderTexture& lensPicture = *scope.targetTexture;

    // A point of the face off its centre (the sight's post stands at the centre): through the
    // scope into the lens picture, from the lens quad on to the screen.
    ASSERT_TRUE(target->assignedTexture()) << "the range's face picture";
    const Renderer* face = target->gameObject()->GetComponent<Renderer>();
    ASSERT_TRUE(face && face->sharedMaterial());
    ASSERT_EQ(face->sharedMaterial()->mainTexture().texture, target->assignedTexture().get()) << "the face is drawn with its picture";
    const Texture& picture = *face->sharedMaterial()->mainTexture().texture;
    const Vector3 onFace = target->transform().TransformPoint({0.3f, 0.0f, 0.0f});
    const Color faceColor = picture.GetPixel(static_cast<int>(0.8f * picture.width()), picture.height() / 2);
    const Vector2 inLens = Project(scope, onFace, static_cast<float>(lensPicture.width()), static_cast<float>(lensPicture.height()));
    const Vector3 onLens = gun->m_Scope->transform().TransformPoint(
        {inLens.x / static_cast<float>(lensPicture.width()) - 0.5f, inLens.y / static_cast<float>(lensPicture.height()) - 0.5f, 0.0f});
    const Vector2 onScreen = Project(*eye, onLens, kWidth, kHeight);
    // The sight's post, a little below its aiming point (the picture's centre, 100 pixels a unit).
    const Sprite& sight = *gun->m_Sight->sprite;
    const Vector2 post = Project(*eye, gun->m_Sight->transform().TransformPoint({0.0f, -0.2f, 0.0f}), kWidth, kHeight);
    const Color ink = sight.texture()->GetPixel(sight.texture()->width() / 2, sight.texture()->height() / 2 - 20);
    ASSERT_GT(ink.a, 0.5f);

    const std::shared_ptr<Texture> frame = Draw();
    EXPECT_TRUE(NearAround(*frame, onScreen, faceColor, 2)) << "the face at " << onScreen.x << "," << onScreen.y;
    // What the lens shows away from the target (inside the sight's ring) is not the face's colour,
    // so the match above is the face.
    const Vector2 besideTarget = Project(*eye, gun->m_Scope->transform().TransformPoint({0.15f, 0.15f, 0.0f}), kWidth, kHeight);
    EXPECT_FALSE(Near(frame->GetPixel(static_cast<int>(besideTarget.x), static_cast<int>(besideTarget.y)), faceColor));
    EXPECT_TRUE(Near(frame->GetPixel(static_cast<int>(post.x), static_cast<int>(post.y)), ink)) << "the sight at " << post.x << "," << post.y;

    // The post is the sight's own: without the sight the lens shows there.
    gun->m_Sight->SetEnabled(false);
    const std::shared_ptr<Texture> bare = Draw();
    EXPECT_FALSE(Near(bare->GetPixel(static_cast<int>(post.x), static_cast<int>(post.y)), ink));
}

TEST_F(RealFrames, CentredShotHitsTheTargetsCentreSeenOverTheRangesGround)
{
    ASSERT_NO_FATAL_FAILURE(StartTutorialMatch("guest-frames-shot"));
    // The range's own scene stands beside the game's, its ground an eye height under the sight line.
    SceneObject* scenery = SceneObject::Find("Scenery");
    ASSERT_NE(scenery, nullptr) << "Range_Tutorial is built";
    EXPECT_EQ(scenery->scene()->name(), "Range_Tutorial");
    SceneObject* lane = SceneObject::Find("lane");
    ASSERT_TRUE(lane && lane->GetComponent<Renderer>());
    EXPECT_NEAR(lane->transform().position().y, player->position().y - ksRangeScenes::s_EyeHeight, 1e-4f);
    const Color laneColor = lane->GetComponent<Renderer>()->sharedMaterial()->GetColor("_Color");
    // The targets stand on legs from the ground to their lower edge.
    ksTargetObject* target = flow->activeTarget();
    const Transform& face = target->transform();
    int legs = 0;
    for (const Renderer* renderer : engine.FindObjectsOfType<Renderer>())
    {
        const Transform& leg = renderer->transform();
        if (renderer->gameObject()->name() != "stand" || std::fabs(leg.position().z - face.position().z) > 0.1f)
            continue;
        ++legs;
        EXPECT_NEAR(leg.position().y - 0.5f * leg.localScale.y, lane->transform().position().y, 1e-3f);
        EXPECT_NEAR(leg.position().y + 0.5f * leg.localScale.y, face.position().y - 0.5f * face.localScale.y, 1e-3f);
    }
    EXPECT_EQ(legs, 2);

    // The aim held still on the target's centre, the sight off to look at the lens itself.
    player->SetBreathEnabled(false);
    player->LookAt(target->transform().position());
    for (int i = 0; i < 3; ++i)
        engine.Step(kFrame);
    gun->m_Sight->SetEnabled(false);
    const std::shared_ptr<Texture> frame = Draw();
    // The lens's centre lies on the line of fire, and shows the face's centre there.
    const Vector2 aim = Project(*eye, gun->m_Scope->transform().position(), kWidth, kHeight);
    EXPECT_NEAR(aim.x, kWidth * 0.5f, 1.0f);
    EXPECT_NEAR(aim.y, kHeight * 0.5f, 1.0f);
    EXPECT_TRUE(NearAround(*frame, aim, FaceColorAt(*target, {0, 0}), 1)) << "the face's centre at " << aim.x << "," << aim.y;
    // The lane runs under the eye, the sky above the targets.
    EXPECT_TRUE(Near(frame->GetPixel(kWidth / 2, 4), laneColor)) << "the ground at the bottom of the view";
    EXPECT_TRUE(Near(frame->GetPixel(kWidth / 2, kHeight - 4), eye->backgroundColor)) << "the sky at the top";

    // Fired from there, the shot lands in the centre's ring.
    ksShot* shot = engine.FindObjectOfType<ksShot>();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->activeTarget(), target);
    bool arrived = false;
    ksShotResults result;
    const ksTDRange* range = player->weaponRange();
    shot->Shot(player->position(), player->direction(), player->weaponSpeed(), player->weaponTrajectory(),
               range ? range->trajectoryShift() : 0.0f, range ? range->speedUp() : 0.0f, [&](ksShotResults i_Result) {
                   arrived = true;
                   result = i_Result;
               });
    ASSERT_TRUE(StepUntil([&] { return arrived; }, 600));
    EXPECT_TRUE(result.m_Hit);
    EXPECT_GE(result.m_Score, 9.0f);
    EXPECT_NEAR(result.m_HitCoordsNormalized.x, 0.5f, 0.05f);
    EXPECT_NEAR(result.m_HitCoordsNormalized.y, 0.5f, 0.05f);
}

TEST_F(RealFrames, TeleScopeShowsARoundViewDarkAroundIt)
{
    ASSERT_NO_FATAL_FAILURE(StartTutorialMatch("guest-frames-tele"));
    ksTargetObject* target = flow->activeTarget();
    player->SetWeapon("Weap07_Tele", 0, 0, 0, 0, 0);
    player->SetBreathEnabled(false);
    player->LookAt(target->transform().position());
    for (int i = 0; i < 3; ++i)
        engine.Step(kFrame);
    ASSERT_TRUE(gun->m_ScopeCamera && gun->m_ScopeCamera->isActiveAndEnabled());
    EXPECT_NEAR(gun->m_ScopeCamera->fieldOfView, 45.0f / 4.0f, 1e-3f);
    ASSERT_EQ(gun->m_Scope->sharedMaterial(), gun->GetScopeMaterial(2)) << "the tele sight's mask size";
    // The lens itself, without the sight's picture over it.
    gun->m_Sight->SetEnabled(false);
    const std::shared_ptr<Texture> frame = Draw();
    const Transform& lens = gun->m_Scope->transform();
    auto onLens = [&](float i_X, float i_Y) { return Project(*eye, lens.TransformPoint({i_X, i_Y, 0.0f}), kWidth, kHeight); };
    auto pixel = [&](Vector2 i_At) { return frame->GetPixel(static_cast<int>(i_At.x), static_cast<int>(i_At.y)); };
    // The centre shows the target, the corners the scope's dark tube.
    EXPECT_TRUE(NearAround(*frame, onLens(0, 0), FaceColorAt(*target, {0, 0}), 1));
    const Color black{0, 0, 0, 1};
    for (Vector2 corner : {Vector2{0.45f, 0.45f}, Vector2{-0.45f, 0.45f}, Vector2{-0.45f, -0.45f}, Vector2{0.45f, -0.45f}})
        EXPECT_TRUE(Near(pixel(onLens(corner.x, corner.y)), black, 0.02f)) << "a dark corner at " << corner.x << "," << corner.y;
    // Just inside the disc's edge, the range shows.
    EXPECT_FALSE(Near(pixel(onLens(0.4f, 0.0f)), black, 0.02f));
    EXPECT_FALSE(Near(pixel(onLens(0.0f, -0.4f)), black, 0.02f));
    // Outside the lens, the eye's own view of the range.
    EXPECT_FALSE(Near(pixel(onLens(0.0f, -0.6f)), black, 0.02f));
}
