/*
 * Plays matches in the real game scene on a manual clock, from loading the scene to leaving it for
 * the end screen or the menu. Tests fill the match module, load the scene and find its ksMatchFSM,
 * then inject presses and step frames until a state, a score or a scene is reached. Scores and
 * replays are read from the state machine while the match runs and from the results module once it
 * has handed them over. Placements, asset packs and an opponent's replay have to be in place
 * before the scene loads, whereas the turn order and the target mask are set right after, before
 * the match comes to use them.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UIDump.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/devtools/panels/ksPnlDebugGame.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/hud/panels/ksPnlPauseMenu.h"
#include "game/match/hud/panels/ksPnlPlayer.h"
#include "game/match/hud/panels/ksPnlShotHelp.h"
#include "game/match/rig/ksBreath.h"
#include "game/match/rig/ksCameraControl.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplay.h"
#include "game/match/replay/ksTurnReplay.h"
#include "game/match/replay/ksReplayUtils.h"
#include <cmath>
#include <limits>
#include "engine/render/Texture.h"
#include "engine/physics/Collider.h"
#include "game/match/scene/ksGameScene.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"

#include "base/Invariant.h"
#include "game/core/zip/ZipUtils.h"
#include "game/match/shooting/ksTargetHole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace
{
// Seconds per step: 50 steps make one second. Tests that count frames rely on it, such as 250
// frames for 5 s of aiming or 500 for 10 s of the turn's clock.
constexpr float kFrame = 0.02f;

// The game scene over the built-in title data and texts, with empty range and follow-up
// scenes, driven frame by frame.
class MatchFlowTest : public ::testing::Test
{
protected:
    // The process id and the test's name together keep the stores of different tests and processes
    // apart. gtest has already set the current test when it constructs the fixture, so the name
    // can be read here.
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_match_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Stands before the engine, which keeps its address, and so is destroyed after it.
    ManualClock clock;
    // The shipped packs a test loads outlive the engine, whose pack registry points at them.
    std::vector<std::unique_ptr<AssetPackDescriptor>> m_Packs;
    Engine engine{Engine::Config{&clock}};
    ksMatchModule* match = nullptr;
    ksMatchResultsModule* results = nullptr;
    // Names of the loaded scenes in load order, filled by the subscription in SetUp. Tests count
    // entries here to show that a scene was loaded once or not at all.
    std::vector<std::string> loads;

    // Preferences are redirected before anything is initialised, and the title data is loaded
    // before the modules are added. A failed load of the title data is fatal, so the test body is
    // skipped.
    void SetUp() override
    {
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
        ksPlayFabManager::InitializeMain();
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
        GameModulesManager::InitializeMain();
        match = GameModulesManager::AddModuleMain<ksMatchModule>();
        results = GameModulesManager::AddModuleMain<ksMatchResultsModule>();
        GameModulesManager::AddModuleMain<ksOpponentModule>();
        ksGameScene::Register(engine);
        for (const char* name : {"Range_Tutorial", "Range_Meadow", "Range_Quarry", "EndMatch", "MainMenu", "Login"})
            engine.RegisterScene(name, [](Scene&) {});
        engine.onSceneLoaded.Subscribe([this](Scene* i_Scene, LoadSceneMode) { loads.push_back(i_Scene->name()); });
    }
    void TearDown() override
    {
        KeyValueStore::UseSharedFile("");
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // Sets up the match module and loads the game scene in place of the current one. The weapon is
    // the iron one; a test that needs another weapon or an additive load goes through these steps
    // itself.
    void Start(const std::string& i_Range, bool i_Training, bool i_Tutorial)
    {
        match->SetSceneryId(i_Range);
        match->SetWeaponId("Weap01_Iron");
        match->SetIsTraining(i_Training);
        match->SetIsTutorial(i_Tutorial);
        // The two frames that follow let the load take effect before the state machine is searched
        // for.
        engine.LoadScene(ksGameScene::s_SceneName);
        Frame();
        Frame();
        // A test may call Start more than once. The state machine of the earlier match can still
        // be found while it waits to be destroyed, so candidates that are pending or belong to
        // another scene are passed over.
        m_Flow = nullptr;
        for (ksMatchFSM* candidate : engine.FindObjectsOfType<ksMatchFSM>())
            if (!candidate->IsPendingDestroy() && candidate->gameObject()->scene() == engine.activeScene())
                m_Flow = candidate;
        ASSERT_NE(flow(), nullptr);
    }
    ksMatchFSM* m_Flow = nullptr;
    // The step length used by Frame. A test can change it before Start to run the whole match at
    // another frame rate.
    float m_Delta = kFrame;
    void Frame() { engine.Step(m_Delta); }
    ksMatchFSM* flow() const { return m_Flow; }
    std::string ActiveScene() const { return engine.activeScene() ? engine.activeScene()->name() : ""; }
    // Steps until the condition holds; false after a minute of game time.
    template <typename F>
    bool StepUntil(F i_Condition)
    {
        // The condition is checked before each step, so one that already holds costs no frame. The
        // limit counts steps, not time: 3000 steps are 60 s at 0.02 s each, but about 21 s at
        // 1/144 s.
        for (int i = 0; i < 3000; ++i)
        {
            if (i_Condition())
                return true;
            Frame();
        }
        return i_Condition();
    }
    // Waits for the state alone. A turn's state begins before playing() becomes true, so a test
    // that wants to shoot has to wait for playing() as well.
    bool ReachTurn(ksMatchFSMState i_State)
    {
        return StepUntil([&] { return flow() && flow()->fsm().currentState() == i_State; });
    }
    // The placements of a built-in range, replaced for one test.
    static void SetPlacements(const std::string& i_Range, const std::vector<std::pair<std::string, Vector3>>& i_Placements,
                              Vector3 i_Scale = {1, 1, 1})
    {
        // Changes the loaded title data in place, so it has to be called before Start, from which
        // the match takes its targets. An id that matches no range changes nothing, and an empty
        // list leaves the range without targets.
        ksTDSceneries& sceneries = ksPlayFabManager::titleDataMain()->sceneries();
        for (int i = 0; i < sceneries.sceneriesCount(); ++i)
        {
            ksTDScenery* scenery = sceneries.GetScenery(i);
            if (scenery->id() != i_Range)
                continue;
            scenery->ClearSceneryTargets();
            for (const auto& [id, position] : i_Placements)
            {
                auto placement = std::make_unique<ksTDSceneryTarget>();
                placement->SetTargetId(id);
                placement->SetPosition(position);
                placement->SetScale(i_Scale);
                scenery->AddSceneryTarget(std::move(placement));
            }
        }
    }
    // The target faces with their scoring masks and the match's sounds, as the game ships them.
    void LoadShippedPacks()
    {
        // Has to run before Start, so that the faces, masks and sounds are registered when the
        // match asks for them.
        AssetPackManager::InitializeMain();
        for (const char* name : {"targets_1", "targets_2", "targets_3", "targets_audio", "ironweapons"})
            if (std::optional<AssetPackDescriptor> pack = AssetPackDescriptor::LoadFromResources(std::string("AssetPacks/") + name))
            {
                // The manager is given a plain pointer. Each descriptor therefore gets its own
                // heap object, whose address stays the same when the vector grows.
                m_Packs.push_back(std::make_unique<AssetPackDescriptor>(std::move(*pack)));
                AssetPackManager::AddAssetPackMain(m_Packs.back().get());
            }
        // A pack that fails to load is skipped by the loop above, so it is noticed here, where the
        // count falls short of five.
        ASSERT_EQ(m_Packs.size(), 5u);
    }
    SceneObject* UiRoot() const { return SceneObject::Find("UI Root"); }
    // Where a player sees the visible widget of that name: the centre of its rectangle on screen.
    Vector2 CentreOf(const std::string& i_Name) const
    {
        // Hidden and disabled widgets are passed over, so a tap goes to the button a player could
        // actually press. A rectangle at x = 100 with a width of 40 gives x = 120.
        for (UIWidget* widget : UiRoot()->GetComponentsInChildren<UIWidget>())
            if (widget->gameObject()->name() == i_Name && widget->isActiveAndEnabled())
            {
                const Rect r = widget->screenRect();
                return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            }
        // The failure is recorded but does not end the test, which carries on with a default
        // point.
        ADD_FAILURE() << "no visible " << i_Name;
        return {};
    }
    // A press and release at a point of the screen, taken in by the next frame.
    void Tap(Vector2 i_At)
    {
        // Goes through the input system and steps one frame, so whatever the press sets off at
        // once, such as playing() turning false after a shot, can be checked right after the call.
        Input::InjectClick(i_At);
        Frame();
    }
    void PressFire() { Tap(CentreOf("btn_fire")); }
    // A point of the view that no button covers.
    static Vector2 View() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }
    UIButton* DebugButton(const std::string& i_Name) const
    {
        // Inactive objects are searched too, because the debug panel is closed in a normal match.
        // Returns null if no button has that name.
        for (UIButton* button : UiRoot()->GetComponentsInChildren<UIButton>(true))
            if (button->gameObject()->name() == i_Name)
                return button;
        return nullptr;
    }
};

TEST_F(MatchFlowTest, TrainingShowsThePlayerTurnOnItsPanelsAndRunsItsRoundsWithoutAClock)
{
    Start("ScenarioTrainIron", true, false);
    ASSERT_TRUE(ReachTurn(ksMatchFSMState::PlayerTurn));
    ksMatchFSM* f = flow();
    EXPECT_TRUE(f->isTraining());
    EXPECT_FALSE(f->hasOpponent());
    EXPECT_TRUE(f->infiniteTime());
    EXPECT_EQ(f->numRounds(), 2);
    // The turn's state comes first and its opening message plays before playing() turns true. The
    // dump is taken after that, when the message no longer covers the panels.
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    for (int i = 0; i < 20; ++i) // the plate's fade to opaque
        Frame();
    // Training: the fire button with its label, the training pause button, the player's plate
    // with its card, picture, level and experience, the total and one cell per round (no icon
    // before a shot), the hint's panel with its line hidden (50 m lies within the iron weapon's
    // 150 m), the arrow's panel with its arrow hidden (an iron sight), and the idle banner; no
    // opponent, prize or clock.
    EXPECT_EQ(UIDump::Visible(UiRoot()), "Panel 'UI Root'\n"
                                         "  Panel 'pnl_input'\n"
                                         "    Sprite 'btn_fire' sprite=\"btn_fire\"\n"
                                         "    Button 'btn_fire'\n"
                                         "    Label 'lbl_fire' text=\"FIRE\"\n"
                                         "  Panel 'pnl_pause_button_training'\n"
                                         "    Sprite 'btn_pause' sprite=\"btn_pause\"\n"
                                         "    Button 'btn_pause'\n"
                                         "  Panel 'pnl_player'\n"
                                         "    Sprite 'spr_card' sprite=\"bg_card\"\n"
                                         "    Texture 'tex_picture' texture=\"icon_player_default\"\n"
                                         "    Label 'lbl_name' text=\"\"\n"
                                         "    Sprite 'spr_level' sprite=\"icon_level\"\n"
                                         "    Label 'lbl_level' text=\"1\"\n"
                                         "    Label 'lbl_xp' text=\"0 / 100\"\n"
                                         "    Sprite 'spr_xp_back' sprite=\"bar_xp_back\"\n"
                                         "    Sprite 'spr_xp_bar' sprite=\"bar_xp\" fill=0\n"
                                         "    Label 'lbl_total' text=\"0.0\"\n"
                                         "    Sprite 'spr_cell' sprite=\"bg_card\"\n"
                                         "    Label 'lbl_score' text=\"\"\n"
                                         "    Sprite 'spr_cell' sprite=\"bg_card\"\n"
                                         "    Label 'lbl_score' text=\"\"\n"
                                         "  Panel 'pnl_shot_hint'\n"
                                         "  Panel 'pnl_shot_help'\n"
                                         "  Panel 'pnl_overlay'\n");

    // Each shot ends a player turn; training has no opponent turns.
    std::vector<ksMatchFSMState> seen;
    // The subscription is made during the first player turn, so that turn is not in the list,
    // which begins with the end of the first round.
    f->fsm().onStateChanged().Subscribe([&](ksMatchFSMState s) { seen.push_back(s); });
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
        PressFire();
        // The press has ended the turn within its own frame. The wait at the top of the loop
        // therefore cannot be satisfied by the old turn and really waits for the next one.
        EXPECT_FALSE(f->playing());
    }
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    using S = ksMatchFSMState;
    // The first shot gives EndRound, BeginRound and PlayerTurn; the second gives EndRound and,
    // with no round left, Results and EndPlay.
    EXPECT_EQ(seen, (std::vector<S>{S::EndRound, S::BeginRound, S::PlayerTurn, S::EndRound, S::Results, S::EndPlay}));
    EXPECT_TRUE(results->isTraining());
    EXPECT_FALSE(results->hasOpponent());
    EXPECT_EQ(results->numRounds(), 2);
    // Training is not recorded, so the results module receives no replay, unlike after a ranked
    // match.
    EXPECT_EQ(results->playerReplay(), nullptr);
    EXPECT_EQ(results->sceneryId(), "ScenarioTrainIron");
}

// One press of a debug button and its expected outcome. The player and opponent values are
// fractions of the target's highest score: 1 stands for full marks in a round and 0 for nothing.
struct ForcedCase
{
    const char* name;
    bool training;
    const char* button;
    float player;
    float opponent;
};

// gtest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ForcedCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.name; }

class ForcedOutcomeTest : public MatchFlowTest, public ::testing::WithParamInterface<ForcedCase>
{
};

// A single press on a debug button settles the whole match: both rounds receive the same pair of
// scores and the match moves on to its end without a shot.
TEST_P(ForcedOutcomeTest, ReachesTheResultsModule)
{
    const ForcedCase& c = GetParam();
    if (c.training)
        Start("ScenarioTrainIron", true, false);
    else
        Start("ScenarioTutorial", false, true);
    ASSERT_TRUE(ReachTurn(ksMatchFSMState::PlayerTurn));
    ksMatchFSM* f = flow();
    // The tutorial's first turn waits for a press on its instructions; the debug button's is one.
    if (c.training)
        ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    else
        ASSERT_TRUE(StepUntil([&] { return SceneObject::Find("pnl_tutorial") != nullptr; }));
    // Read before the press, because the target goes away with the game scene, while the scores
    // are compared after EndMatch has loaded.
    const float max = static_cast<float>(f->activeTarget()->maxScore());
    UIButton* button = DebugButton(c.button);
    ASSERT_NE(button, nullptr);
    // The debug panel is the scene's to offer; here it is opened by hand.
    button->gameObject()->GetComponentInParent<ksPnlDebugGame>()->gameObject()->SetActive(true);
    // The button's world position is used directly as the point on the screen. The press still
    // goes through the input system, which is why the panel has to be activated first.
    const Vector3 at = button->transform().position();
    Input::InjectClick({at.x, at.y});
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    EXPECT_EQ(results->isTraining(), c.training);
    EXPECT_EQ(results->isTutorial(), !c.training);
    ASSERT_EQ(results->numRounds(), 2);
    for (int i = 0; i < results->numRounds(); ++i)
    {
        EXPECT_FLOAT_EQ(results->GetPlayerScore(i), c.player * max) << c.name << " round " << i;
        EXPECT_FLOAT_EQ(results->GetOpponentScore(i), c.opponent * max) << c.name << " round " << i;
    }
    EXPECT_EQ(results->playerReplay(), nullptr);
}

// The last argument names each instance after its case. gtest accepts just letters, digits and
// underscores there, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Modes, ForcedOutcomeTest,
                         ::testing::Values(ForcedCase{"TrainingWin", true, "btn_debug_win", 1, 0},
                                           ForcedCase{"TrainingDraw", true, "btn_debug_draw", 1, 1},
                                           ForcedCase{"TrainingLose", true, "btn_debug_lose", 0, 1},
                                           ForcedCase{"TutorialWin", false, "btn_debug_win", 1, 0},
                                           ForcedCase{"TutorialDraw", false, "btn_debug_draw", 1, 1},
                                           ForcedCase{"TutorialLose", false, "btn_debug_lose", 0, 1}),
                         [](const auto& i_Info) { return std::string(i_Info.param.name); });

// Without a replay the opponent has nothing to play back, so the state is entered and left without
// a shot, and the round counts as a miss for the opponent.
TEST_F(MatchFlowTest, ARankedMatchWithoutAReplayEndsEachOpponentTurnAtOnceAsAMiss)
{
    Start("Scenario01", false, false);
    // Replaces the random draw for the turn order. In these tests 0.75 lets the opponent start and
    // 0.25 the player. It has to be set before the match makes its draw.
    flow()->SetTurnOrderDraw([] { return 0.75f; }); // the opponent shoots first
    ksMatchFSM* f = flow();
    std::vector<ksMatchFSMState> seen;
    f->fsm().onStateChanged().Subscribe([&](ksMatchFSMState s) { seen.push_back(s); });
    for (int round = 0; round < 2; ++round)
    {
        // The player's turn has the weapon's clock; the opponent's weapon is unknown, so its has none.
        ASSERT_TRUE(StepUntil([&] { return f->playing(); })) << "round " << round;
        EXPECT_TRUE(f->recordMatch());
        EXPECT_FLOAT_EQ(f->turnTimer(), 20.0f);
        PressFire();
    }
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    using S = ksMatchFSMState;
    // States passed before BeginPlay are cut off, as they depend on how far the scene had come
    // when the subscription was made. Had BeginPlay not been seen, the list would be emptied and
    // the comparison would fail.
    seen.erase(seen.begin(), std::find(seen.begin(), seen.end(), S::BeginPlay));
    // The order drawn at the start holds for the whole match: the opponent goes first in both
    // rounds.
    EXPECT_EQ(seen, (std::vector<S>{S::BeginPlay, S::BeginRound, S::OpponentTurn, S::PlayerTurn, S::EndRound, S::BeginRound,
                                    S::OpponentTurn, S::PlayerTurn, S::EndRound, S::Results, S::EndPlay}));
    EXPECT_TRUE(results->hasOpponent());
    EXPECT_EQ(results->opponentWeapon(), "");
    EXPECT_EQ(results->numRounds(), 2);
    EXPECT_FALSE(results->GetOpponentTargetHit(0));
    EXPECT_NE(results->playerReplay(), nullptr); // a ranked match hands its recording over
}

TEST_F(MatchFlowTest, AMatchWithoutRoundsGoesBackToTheMenuWithAnError)
{
    // Two ways to end up without rounds: a range id the title data does not contain, and a known
    // range whose placements have been removed.
    for (const char* range : {"NoSuchRange", "Scenario02"})
    {
        SetPlacements("Scenario02", {});
        // The first pass leaves its scene names behind, so the list is emptied to count just the
        // loads of this pass.
        loads.clear();
        Start(range, true, false);
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "MainMenu"; })) << range;
        EXPECT_EQ(std::count(loads.begin(), loads.end(), "EndMatch"), 0) << range;
        EXPECT_EQ(results->numRounds(), 0) << range;
    }
}

TEST_F(MatchFlowTest, RepeatedPlacementsShareOneTargetAndRoundsFollowThePlacements)
{
    // A placement shares a target with the one directly before it if id and position are equal. In
    // the first case placements 0 and 1 share Target_0, and the third is named after its own
    // index, Target_2. In the second case placements 0 and 2 are equal but not neighbours, so
    // there are three targets. The sequence holds indices into the list of targets, not into the
    // placements.
    const struct
    {
        std::vector<std::pair<std::string, Vector3>> placements;
        std::vector<std::string> objects;
        std::vector<int> sequence;
    } cases[] = {
        {{{"Target01", {0, 1.5f, 50}}, {"Target01", {0, 1.5f, 50}}, {"Target02", {0, 1.5f, 100}}}, {"Target_0", "Target_2"}, {0, 0, 1}},
        {{{"Target01", {0, 1.5f, 50}}, {"Target02", {0, 1.5f, 50}}, {"Target01", {0, 1.5f, 50}}},
         {"Target_0", "Target_1", "Target_2"},
         {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SetPlacements("ScenarioTrainIron", c.placements);
        Start("ScenarioTrainIron", true, false);
        ksMatchFSM* f = flow();
        ASSERT_TRUE(StepUntil([&] { return f->numRounds() > 0; }));
        ASSERT_EQ(f->targets().size(), c.objects.size());
        for (size_t i = 0; i < c.objects.size(); ++i)
            EXPECT_EQ(f->targets()[i]->gameObject()->name(), c.objects[i]);
        ASSERT_EQ(f->targetSequence().size(), c.sequence.size());
        for (size_t i = 0; i < c.sequence.size(); ++i)
            EXPECT_EQ(f->targetSequence()[i], f->targets()[static_cast<size_t>(c.sequence[i])]);
        // There is one distance for each placement, also where two of them share a target, so
        // rounds can use their own index here.
        EXPECT_EQ(f->targetDistances(), (std::vector<float>{c.placements[0].second.z, c.placements[1].second.z, c.placements[2].second.z}));
        EXPECT_EQ(f->targets()[0]->gameObject()->parent()->name(), "Targets");
    }
}

TEST_F(MatchFlowTest, TotalsAreRoundedSumsAndALaterResultReplacesItsRound)
{
    Start("ScenarioTrainIron", true, false);
    ksMatchFSM* f = flow();
    ASSERT_TRUE(StepUntil([&] { return f->numRounds() == 2; }));
    // The sum is rounded to a tenth, with ties going to the even digit: 20.25 becomes 20.2 and
    // 20.75 becomes 20.8.
    const struct
    {
        float first, second, total;
    } cases[] = {{10.25f, 10.0f, 20.2f}, {10.75f, 10.0f, 20.8f}, {0.0f, 0.0f, 0.0f}};
    // The cases write to the same two rounds again and again. The total is computed from the
    // stored rounds, so the second case gives 20.8 and not the sum of both cases.
    for (const auto& c : cases)
    {
        f->SetPlayerResults(0, c.first, true, false);
        f->SetPlayerResults(1, c.second, true, false);
        EXPECT_FLOAT_EQ(f->playerTotalScore(), c.total) << c.first << " + " << c.second;
    }
    // With two rounds the valid indices are 0 and 1. The last case left both at zero, so a total
    // above zero would show that the 50 points had been taken in.
    f->SetPlayerResults(2, 50.0f, true, true); // outside the rounds: ignored
    EXPECT_FLOAT_EQ(f->playerTotalScore(), 0.0f);
    // The variables start with values other than the expected ones, so the checks show that a
    // refused call still resets its outputs.
    float score = 1;
    bool hit = true, perfect = true;
    EXPECT_FALSE(f->GetPlayerResults(-1, score, hit, perfect));
    EXPECT_EQ(score, 0.0f);
    EXPECT_FALSE(hit);
}

TEST_F(MatchFlowTest, QuittingFromThePauseMenuHandsTheRoundsOverOnceWithTheLeftFlag)
{
    Start("Scenario01", false, false);
    flow()->SetTurnOrderDraw([] { return 0.25f; }); // the player starts
    ksMatchFSM* f = flow();
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    Tap(CentreOf("btn_pause")); // the ranked match's pause button
    SceneObject* menu = SceneObject::Find("pnl_pause_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(f->playing()); // the pause menu stops nothing
    f->OnGameQuit();
    f->OnGameQuit(); // a second quit changes nothing
    EXPECT_TRUE(f->matchLeft());
    // The turn in progress is handed over finished, and nothing more is recorded into it.
    EXPECT_FALSE(f->isRecording());
    const ksTurnReplay* partial = results->playerReplay() ? results->playerReplay()->GetTurn(0) : nullptr;
    ASSERT_NE(partial, nullptr);
    // The turn was left early, yet its duration is the weapon's full 20 s: it is the length of the
    // turn's clock, not the time that was played.
    EXPECT_FLOAT_EQ(partial->duration(), 20.0f);
    const int keyPoints = partial->dataCount();
    Frame(); // a frame of 0.02 s: no 0.1 s tick, but nothing would be appended anyway
    // Stops early when EndMatch arrives. The number of key points can be compared either way,
    // because the replay belongs to the results module by now and no longer depends on the scene.
    for (int i = 0; i < 10 && ActiveScene() != "EndMatch"; ++i)
        Frame();
    EXPECT_EQ(results->playerReplay()->GetTurn(0)->dataCount(), keyPoints);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    // Gives a second load, which the second quit might have asked for, time to show up before the
    // loads are counted.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "EndMatch"), 1);
    EXPECT_TRUE(results->matchLeft());
    EXPECT_EQ(results->numRounds(), 2);
    EXPECT_NE(results->playerReplay(), nullptr);
}

TEST_F(MatchFlowTest, ALongStayInTheBackgroundRestartsTheSession)
{
    // These two are not part of the fixture's SetUp, because no other test here needs the session
    // to react to a pause.
    ApplicationPauseManager::InitializeMain();
    ksSessionManager::InitializeMain();
    Start("ScenarioTrainIron", true, false);
    ASSERT_TRUE(StepUntil([&] { return flow()->numRounds() > 0; }));
    // The limit itself does not count: after 600 nothing is loaded, while after 600.5 the login
    // scene comes.
    ApplicationPauseManager::Instance()->RaiseApplicationUnpausedEvent(600.0f);
    Frame();
    Frame();
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "Login"), 0);
    ApplicationPauseManager::Instance()->RaiseApplicationUnpausedEvent(600.5f);
    Frame();
    Frame();
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "Login"), 1);
}

TEST_F(MatchFlowTest, TheRankedPlayerClockRunsThroughThePauseMenuToATimeout)
{
    Start("Scenario01", false, false);
    flow()->SetTurnOrderDraw([] { return 0.25f; }); // the player starts
    ksMatchFSM* f = flow();
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    EXPECT_FLOAT_EQ(f->turnTimer(), 20.0f); // the iron weapon's time at step 0
    Tap(CentreOf("btn_pause"));
    ASSERT_NE(SceneObject::Find("pnl_pause_menu"), nullptr);
    for (int i = 0; i < 500; ++i) // 10 s
        Frame();
    // 500 frames of 0.02 s take 10 s off the 20 s, and the tap on the pause button took one frame
    // more, which gives about 9.98. The tolerance of 0.05 leaves room for two frames.
    EXPECT_NEAR(f->turnTimer(), 10.0f, 0.05f); // the pause menu stops nothing
    ASSERT_TRUE(StepUntil([&] { return f->fsm().currentState() == ksMatchFSMState::OpponentTurn; }));
    float score = -1;
    bool hit = true, perfect = true;
    // A timed-out round does have a result, with no hit and no points, so the call returns true.
    // It returns false for an index outside the rounds.
    EXPECT_TRUE(f->GetPlayerResults(0, score, hit, perfect));
    EXPECT_EQ(score, 0.0f);
    EXPECT_FALSE(hit);
    // The opponent has no replay and so no known weapon, which leaves this turn without a clock.
    EXPECT_FLOAT_EQ(f->turnTimer(), 0.0f);
}

// Follows one shot from the press to the score label, the total, the round's cell and the hole in
// the target's picture.
TEST_F(MatchFlowTest, AShotAtTheTargetIsSimulatedAndScoredOnBothPlates)
{
    // A face whose whole mask is the ten-point zone of the built-in round target.
    auto mask = std::make_shared<Texture>(64, 64);
    // The whole face has the same value, so the score does not depend on where exactly the bullet
    // strikes.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            mask->SetPixel(x, y, {0xA0 / 255.0f, 0, 0, 1});
    Start("ScenarioTrainIron", true, false);
    SceneObject* templateObject = nullptr;
    // The template is found by name, with inactive objects included. Its mask has to be replaced
    // before the match makes its targets from it, which is why this follows straight after Start.
    for (ksTargetObject* t : engine.FindObjectsOfType<ksTargetObject>(true))
        if (t->gameObject()->name() == "TargetTemplate")
            templateObject = t->gameObject();
    ASSERT_NE(templateObject, nullptr);
    templateObject->GetComponent<ksTargetObject>()->SetMask(mask);
    ksMatchFSM* f = flow();
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    ksPlayer* player = engine.FindObjectOfType<ksPlayer>();
    ASSERT_NE(player, nullptr);
    player->LookAt(f->activeTarget()->transform().position() + Vector3{0, 0.25f, 0});
    Frame();
    PressFire();
    EXPECT_FALSE(f->playing());
    // The shot is simulated over several frames, so the score is not there yet when the press
    // returns.
    ASSERT_TRUE(StepUntil([&] { return f->playerTotalScore() > 0.0f; }));
    EXPECT_FLOAT_EQ(f->playerTotalScore(), 10.0f);
    // Both sides have a plate of this type, so the player's is picked by name.
    ksPnlPlayer* plate = nullptr;
    for (ksPnlPlayer* p : engine.FindObjectsOfType<ksPnlPlayer>(true))
        if (p->gameObject()->name() == "pnl_player")
            plate = p;
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->m_Score->GetEntry(0)->m_Score->text(), "10.0");
    EXPECT_EQ(plate->m_TargetInspector->holeCount(), 1u);
    EXPECT_NE(plate->m_ScoreLabel->text().find("Magic!"), std::string::npos);
    ASSERT_TRUE(StepUntil([&] { return f->turnIndex() == 1; }));
}

// A recorded turn of 20 s: the aim held on the target from the start, a shot 8 s in
// (fraction 0.4) and its recorded score.
ksTurnReplay RecordedTurn(int i_Index, float i_Score, Vector3 i_Aim)
{
    namespace R = Kestrune;
    // Key point times count down like the turn's clock: the turn opens at 20.0, and a shot at 12.0
    // was fired after 8 s, which is 8 / 20 = 0.4 of the turn.
    ksTurnReplay turn(i_Index);
    ksReplayKeyPoint change;
    change.SetAction(ksReplayKeyPointAction::WeaponChange);
    change.SetTime(20.0f);
    change.SetXYZ(i_Aim);
    change.SetAdditionalInfo(R::ReplayUtils::s_ReplayInfo_WeaponId, "Weap01_Iron");
    // The upgrade steps are stored as text. With all of them at 0 the weapon plays back at its
    // base values, to which the clock of 20 s belongs.
    for (const char* key : {R::ReplayUtils::s_ReplayInfo_WeaponPrecisionStep, R::ReplayUtils::s_ReplayInfo_RangeStep,
                            R::ReplayUtils::s_ReplayInfo_ZoomStep, R::ReplayUtils::s_ReplayInfo_ReliabilityStep,
                            R::ReplayUtils::s_ReplayInfo_TimeStep})
        change.SetAdditionalInfo(key, "0");
    turn.AddKeyPoint(change, false);
    // The shot and the end of the turn share one time. The score is carried by the End point, and
    // the Shot point stays at zero.
    for (auto [action, time] : {std::pair{ksReplayKeyPointAction::Shot, 12.0f}, std::pair{ksReplayKeyPointAction::End, 12.0f}})
    {
        ksReplayKeyPoint point;
        point.SetAction(action);
        point.SetTime(time);
        point.SetXYZ(i_Aim);
        point.SetScore(action == ksReplayKeyPointAction::End ? i_Score : 0.0f);
        turn.AddKeyPoint(point, false);
    }
    // The turn's summary values come from its key points, so they are computed once all of them
    // have been added.
    turn.RecomputeDerivedData();
    return turn;
}

TEST_F(MatchFlowTest, AnOpponentReplayPlaysBackItsAimAndShotAndCountsItsBoundedRecordedScore)
{
    // Three equal placements in a row make one shared target and three rounds, one for each turn
    // of the replay.
    SetPlacements("Scenario01", {{"Target01", {0, 1.5f, 50}}, {"Target01", {0, 1.5f, 50}}, {"Target01", {0, 1.5f, 50}}});
    // At 50 m a rise of 1.5 degrees lifts the aim by about 1.31 m above the height of the rifle.
    const Vector3 aim{358.5f, 0, 0}; // 1.5 degrees up: the face at 50 m
    auto replay = std::make_shared<ksReplay>();
    replay->AddTurn(RecordedTurn(0, 9.5f, aim));
    replay->AddTurn(RecordedTurn(1, 50.0f, aim));                                      // more than the target gives
    replay->AddTurn(RecordedTurn(2, std::numeric_limits<float>::quiet_NaN(), aim));     // not a number
    ASSERT_TRUE(replay->ProcessData());
    ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>();
    opponent->SetReplay(replay);
    opponent->SetReplayFileName("fixture");
    // With this face a simulated hit gives 10 points. The recorded 9.5 differs from that, so the
    // test can tell which of the two scores was counted.
    auto mask = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            mask->SetPixel(x, y, {0xA0 / 255.0f, 0, 0, 1});
    Start("Scenario01", false, false);
    for (ksTargetObject* t : engine.FindObjectsOfType<ksTargetObject>(true))
        if (t->gameObject()->name() == "TargetTemplate")
            t->SetMask(mask);
    ksMatchFSM* f = flow();
    f->SetTurnOrderDraw([] { return 0.75f; }); // the opponent shoots first
    ASSERT_TRUE(StepUntil([&] { return f->fsm().currentState() == ksMatchFSMState::OpponentTurn; }));
    EXPECT_EQ(f->opponentWeaponId(), "Weap01_Iron");
    // The shot comes at 40 % of the opponent weapon's 20 s, not before.
    ASSERT_TRUE(StepUntil([&] { return f->turnTimer() > 0.0f && f->turnTimer() < 19.0f; }));
    // The wait before this one makes sure that the clock has started: a timer still at 0 would
    // satisfy this condition at once. It stops shortly before 12, when the shot must not have been
    // counted yet.
    ASSERT_TRUE(StepUntil([&] { return f->turnTimer() <= 12.05f; }));
    float score = 0;
    bool hit = false, perfect = false;
    f->GetOpponentResults(0, score, hit, perfect);
    EXPECT_FALSE(hit);
    ASSERT_TRUE(StepUntil([&] {
        f->GetOpponentResults(0, score, hit, perfect);
        return hit;
    }));
    // The replayed shot falls due after 0.4 * 20 = 8 s, which leaves 12 s on the clock.
    EXPECT_NEAR(f->turnTimer(), 12.0f, 0.05f);
    EXPECT_FLOAT_EQ(score, 9.5f); // the recorded score, not the simulated 10
    // The opponent shoots first in each round, so the match moves on when the player has fired
    // too. Where these shots land does not matter.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(StepUntil([&] { return f->playing(); })) << round;
        PressFire();
    }
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    EXPECT_FLOAT_EQ(results->GetOpponentScore(0), 9.5f);
    // The recorded 50 is held at the target's highest score of 10. The value that is not a number
    // counts as 0 and as a miss.
    EXPECT_FLOAT_EQ(results->GetOpponentScore(1), 10.0f);
    EXPECT_FLOAT_EQ(results->GetOpponentScore(2), 0.0f);
    EXPECT_FALSE(results->GetOpponentTargetHit(2));
    // A single value that is not a number would spoil the whole sum, so the total is checked as
    // well.
    EXPECT_TRUE(std::isfinite(results->opponentScore()));
}

TEST_F(MatchFlowTest, TheRecordedReplayOfOneMatchPlaysBackAsTheOpponentOfTheNext)
{
    auto mask = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            mask->SetPixel(x, y, {0xA0 / 255.0f, 0, 0, 1});
    // Each load of the game scene brings a new template, so this has to be called after every
    // Start.
    const auto useMask = [&] {
        for (ksTargetObject* t : engine.FindObjectsOfType<ksTargetObject>(true))
            if (t->gameObject()->name() == "TargetTemplate")
                t->SetMask(mask);
    };
    // First match, no opponent replay: the player aims at the face, waits 5 s and fires in round
    // 0, and lets round 1 time out.
    Start("Scenario01", false, false);
    useMask();
    ksMatchFSM* f = flow();
    f->SetTurnOrderDraw([] { return 0.25f; });
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    EXPECT_TRUE(f->isRecording());
    engine.FindObjectOfType<ksPlayer>()->LookAt({0, 1.75f, 50});
    engine.FindObjectOfType<ksBreath>()->Stop(); // a steady hand: the shot lands where it was aimed
    // 250 frames of 0.02 s are the 5 s the player waits before the shot.
    for (int i = 0; i < 250; ++i)
        Frame();
    PressFire();
    ASSERT_TRUE(StepUntil([&] { return f->turnIndex() == 1 && f->playing(); }));
    const float firstScore = f->playerTotalScore();
    EXPECT_GT(firstScore, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    ASSERT_NE(results->playerReplay(), nullptr);
    // The replay goes through its text form and back, so the second match plays what would come
    // out of storage and not the object still in memory.
    const std::string text = ksReplayUtils::SerializeReplay(results->playerReplay().get());
    std::shared_ptr<ksReplay> parsed = ksReplayUtils::ParseReplay(text);
    ASSERT_EQ(parsed->turnCount(), 2);
    const ksTurnReplay* shotTurn = parsed->GetTurn(0);
    ASSERT_NE(shotTurn, nullptr);
    EXPECT_TRUE(shotTurn->shot());
    // The shot time is a fraction of the turn's duration: 5 / 20 = 0.25.
    EXPECT_NEAR(shotTurn->shotTime(), 0.25f, 0.01f); // 5 s of the weapon's 20
    EXPECT_FLOAT_EQ(shotTurn->score(), firstScore);
    EXPECT_TRUE(parsed->GetTurn(1)->timedOut());
    EXPECT_EQ(parsed->weaponId(), "Weap01_Iron");

    // Second match: that replay is the opponent, who starts.
    GameModulesManager::GetModuleMain<ksOpponentModule>()->SetReplay(parsed);
    Start("Scenario01", false, false);
    useMask();
    f = flow();
    f->SetTurnOrderDraw([] { return 0.75f; });
    for (int round = 0; round < 2; ++round)
    {
        // The player's turn follows the opponent's here, so reaching it also means that the
        // replayed turn of this round is over.
        ASSERT_TRUE(StepUntil([&] { return f->playing(); })) << round;
        PressFire();
    }
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    EXPECT_FLOAT_EQ(results->GetOpponentScore(0), firstScore);
    EXPECT_TRUE(results->GetOpponentTargetHit(0));
    EXPECT_FLOAT_EQ(results->GetOpponentScore(1), 0.0f);
    EXPECT_FALSE(results->GetOpponentTargetHit(1));
}

// The service's seed opponents: played back in a match, every recorded score is where the
// replayed shot lands, so no round shows a miss that scores or a hit that scores nothing.
TEST_F(MatchFlowTest, ASeedReplayPlayedBackHitsWhereItsScoresSay)
{
    // The shipped masks are needed because this test compares simulated hits with scores recorded
    // on the real faces. They have to be loaded before Start.
    LoadShippedPacks();
    std::ifstream in(std::string(KS_SOURCE_DIR) + "/data/Service/SeedReplays.json");
    std::stringstream text;
    text << in.rdbuf();
    // Plays the first replay of the list, in the range that is stored with it.
    const nlohmann::json seed = nlohmann::json::parse(text.str())["replays"][0];
    std::shared_ptr<ksReplay> replay = ksReplayUtils::ParseReplay(ZipUtils::Unzip(seed["file"].get<std::string>()));
    ASSERT_GT(replay->turnCount(), 0);
    ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>();
    opponent->SetReplay(replay);
    opponent->SetReplayFileName("seed");
    Start(seed["scenery"].get<std::string>(), false, false);
    ksMatchFSM* f = flow();
    f->SetTurnOrderDraw([] { return 0.75f; }); // the opponent shoots first
    for (int round = 0; round < replay->turnCount(); ++round)
    {
        ASSERT_TRUE(StepUntil([&] { return f->playing(); })) << round;
        engine.FindObjectOfType<ksPlayer>()->LookAt({0, 400, 100}); // the player shoots into the sky
        PressFire();
    }
    // The holes are counted while the range still stands.
    ASSERT_TRUE(StepUntil([&] { return f->fsm().currentState() == ksMatchFSMState::Results; }));
    std::vector<Vector3> holes;
    // Inactive targets are searched too. The references to the holes are weak, so a hole that has
    // been destroyed gives null and is left out.
    for (ksTargetObject* target : engine.FindObjectsOfType<ksTargetObject>(true))
        for (const WeakRef<ksTargetHole>& hole : target->holes())
            if (const ksTargetHole* h = hole.Get())
                holes.push_back(h->transform().position());
    ASSERT_EQ(f->numRounds(), replay->turnCount()) << "a seed replay has a turn for each round of its range";
    int hits = 0;
    for (int round = 0; round < f->numRounds(); ++round)
    {
        const ksTurnReplay* turn = replay->GetTurn(round);
        ASSERT_NE(turn, nullptr) << round;
        const bool scored = turn->score() > 0.0f;
        float score = 0;
        bool hit = false, perfect = false;
        f->GetOpponentResults(round, score, hit, perfect);
        EXPECT_EQ(hit, scored) << "round " << round << ", recorded score " << turn->score();
        // A recorded score below zero counts as zero, the same as a turn without a hit.
        EXPECT_FLOAT_EQ(score, std::max(turn->score(), 0.0f)) << round;
        f->GetPlayerResults(round, score, hit, perfect);
        // The player must not hit, because the holes do not tell who made them: the comparison
        // with the number of hits at the end holds just if all of them are the opponent's.
        EXPECT_FALSE(hit) << round;
        if (!scored)
            continue;
        ++hits;
        // The replayed shot's hole lies where the recording's shot met the target.
        const ksReplayKeyPoint* end = turn->GetKeyPoint(turn->dataCount() - 1);
        ASSERT_EQ(end->action(), ksReplayKeyPointAction::End) << round;
        // The hit point is stored as text with the End point. Both values have to parse, since the
        // results are dereferenced directly; they are read just for turns that scored.
        const Vector2 recorded{*Invariant::ParseFloat(end->GetAdditionalInfo(Kestrune::ReplayUtils::s_ReplayInfo_HitPointX)),
                               *Invariant::ParseFloat(end->GetAdditionalInfo(Kestrune::ReplayUtils::s_ReplayInfo_HitPointY))};
        // A hole counts as the right one within 2 cm sideways and 2 cm in height. Depth is not
        // compared, as the recording is read for x and y alone.
        EXPECT_TRUE(std::any_of(holes.begin(), holes.end(), [&](Vector3 i_Hole) {
            return std::abs(i_Hole.x - recorded.x) <= 0.02f && std::abs(i_Hole.y - recorded.y) <= 0.02f;
        })) << "round " << round << " recorded its hit at " << recorded.x << ", " << recorded.y;
    }
    EXPECT_GT(hits, 0) << "a seed opponent that never hits shows nothing of this";
    EXPECT_EQ(holes.size(), static_cast<size_t>(hits));
}

TEST_F(MatchFlowTest, TheTutorialRepeatsItsFirstRoundUntilAHitThenEndsThroughItsEndCard)
{
    auto mask = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            mask->SetPixel(x, y, {0xA0 / 255.0f, 0, 0, 1});
    Start("ScenarioTutorial", false, true);
    for (ksTargetObject* t : engine.FindObjectsOfType<ksTargetObject>(true))
        if (t->gameObject()->name() == "TargetTemplate")
            t->SetMask(mask);
    ksMatchFSM* f = flow();
    ASSERT_TRUE(StepUntil([&] { return SceneObject::Find("pnl_tutorial") != nullptr; }));
    Tap(View()); // dismisses the instructions, fires nothing
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    EXPECT_EQ(SceneObject::Find("pnl_tutorial"), nullptr);
    ksPlayer* player = engine.FindObjectOfType<ksPlayer>();
    // The aim is changed after playing() has turned true, when the instructions are gone and the
    // turn accepts a shot.
    player->LookAt({0, 6, 25}); // well above the face: a miss
    PressFire();
    // The same round again, with the first target, and no instructions this time.
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    // Rounds are counted from 1 and turns from 0, so these two values mean that the match still
    // stands at its very first turn.
    EXPECT_EQ(f->currentRound(), 1);
    EXPECT_EQ(f->turnIndex(), 0);
    EXPECT_EQ(f->activeTarget(), f->targetSequence()[0]);
    EXPECT_EQ(SceneObject::Find("pnl_tutorial"), nullptr);
    player->LookAt({0, 1.6f, 25});
    PressFire();
    // A hit in the first round is enough: the end of the tutorial is reached without another shot.
    ASSERT_TRUE(StepUntil([&] { return f->fsm().currentState() == ksMatchFSMState::EndTutorial; }));
    EXPECT_GT(f->playerTotalScore(), 0.0f);
    SceneObject* card = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (card = SceneObject::Find("pnl_tutorial_end")) != nullptr; }));
    Tap(CentreOf("btn_proceed"));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    EXPECT_TRUE(results->isTutorial());
    EXPECT_GT(results->GetPlayerScore(0), 0.0f);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "EndMatch"), 1);
}

TEST_F(MatchFlowTest, TheOffTargetArrowPointsAScopedAimBackToTheTarget)
{
    // The range's far bank, a little behind the first target.
    SceneObject* bank = SceneObject::Create("bank");
    bank->transform().localPosition = {0, 0, 101};
    // The bank is 1 m thick around a depth of 101 m, so its front lies at 100.5 m, half a metre
    // behind the target. It gives an aim that passes the target something to hit.
    bank->AddComponent<BoxCollider>()->size = {400, 200, 1};
    match->SetWeaponId("Weap04_Acog");
    match->SetSceneryId("ScenarioTrainAcog");
    match->SetIsTraining(true);
    match->SetIsTutorial(false);
    // Loaded on top of the current scene, because Start would replace that scene and take the bank
    // with it.
    engine.LoadScene(ksGameScene::s_SceneName, LoadSceneMode::Additive);
    Frame();
    Frame();
    m_Flow = nullptr;
    for (ksMatchFSM* candidate : engine.FindObjectsOfType<ksMatchFSM>())
        m_Flow = candidate;
    ksMatchFSM* f = flow();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    ksPlayer* player = engine.FindObjectOfType<ksPlayer>();
    SceneObject* arrow = nullptr;
    for (ksPnlShotHelp* help : engine.FindObjectsOfType<ksPnlShotHelp>(true))
        arrow = help->m_Root.Get();
    ASSERT_NE(arrow, nullptr);
    player->LookAt({0, 1.5f, 100}); // on the target
    Frame();
    EXPECT_FALSE(arrow->activeSelf());
    player->LookAt({-10, 1.5f, 100}); // 10 m to its left, on the bank
    Frame();
    EXPECT_TRUE(arrow->activeSelf());
    // The arrow points along its own up direction. That vector has length 1, so an x above 0.9
    // means it is within about 26 degrees of straight right.
    EXPECT_GT(arrow->transform().up().x, 0.9f); // towards the target, to the right
}

// The player's eye: the screen's camera, and where it shows a point of the world.
Vector2 OnScreen(Vector3 i_World)
{
    // The depth that comes with the screen point is dropped, as the tests compare positions in the
    // plane of the screen.
    const SceneObject* eye = SceneObject::Find("MainCamera");
    const Vector3 at = eye->GetComponent<Camera>()->WorldToScreenPoint(i_World);
    return {at.x, at.y};
}

// Where the sight shows on the screen: the point the rifle aims at, at the target's distance.
Vector2 SightOnScreen(const ksPlayer& i_Player, Vector3 i_Target)
{
    // The point is taken as far along the aim as the target is away. Camera and rifle need not
    // share one position, so a point at another distance could appear elsewhere on the screen.
    return OnScreen(i_Player.position() + i_Player.direction() * (i_Target - i_Player.position()).magnitude());
}

TEST_F(MatchFlowTest, APlayerAimsByDraggingTheViewAndOnlyTheFireButtonFires)
{
    // A fixed seed makes the random draws the same in every run, so the number of drags and the
    // final aim can be repeated.
    Random::InitState(42);
    LoadShippedPacks();
    Start("ScenarioTutorial", false, true);
    ksMatchFSM* f = flow();
    ASSERT_TRUE(StepUntil([&] { return SceneObject::Find("pnl_tutorial") != nullptr; }));
    // The instructions' card goes at the first press, also a quick click that the window hands
    // over as the finger going down and up within one frame.
    Input::InjectTouch(0, TouchPhase::Began, View());
    Input::InjectTouch(0, TouchPhase::Ended, View());
    Frame();
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    const ksPlayer& player = *engine.FindObjectOfType<ksPlayer>();
    const ksTargetObject& target = *f->activeTarget();
    const Vector3 centre = target.transform().position();
    // Half the target's scale measured on the screen, from the centre upwards. The limits below
    // are parts of this radius, so they hold for other screen sizes and distances.
    const float faceRadius = (OnScreen(centre + Vector3{0, 0.5f * target.appliedScale(), 0}) - OnScreen(centre)).magnitude();
    // The way from the sight to the face's centre in screen units, measured anew on each call,
    // because both the drags and the breath move the aim.
    const auto error = [&] { return OnScreen(centre) - SightOnScreen(player, centre); };
    // The turn starts below the target, by about its size: off its centre.
    EXPECT_GT(error().magnitude(), faceRadius);

    // A tap on the view is no shot; a press on the view and a drag aim.
    Tap(View());
    Frame();
    EXPECT_TRUE(f->playing());
    // Presses in the middle of the view, moves by i_By in 15 equal parts and lets go: 17 frames,
    // or 0.34 s. The release is a frame of its own, so the next drag starts as a new press.
    const auto drag = [&](Vector2 i_By) {
        constexpr int kFrames = 15;
        Input::InjectMouseButton(0, true, View());
        Frame();
        for (int i = 1; i <= kFrames; ++i)
        {
            Input::InjectMouseMove(View() + i_By * (static_cast<float>(i) / kFrames));
            Frame();
        }
        Input::InjectMouseButton(0, false, View() + i_By);
        Frame();
    };
    // Each drag goes most of the way from the sight to the face's centre as the player sees it.
    const double started = engine.time();
    int drags = 0;
    // If the sight followed the finger exactly, each drag would leave a fifth of the error: 100,
    // then 20, then 4. At 0.34 s a drag, five of them fit into the 2 s allowed below, and a sixth
    // does not.
    for (; drags < 8 && error().magnitude() > 0.5f * faceRadius; ++drags)
        drag(error() * 0.8f);
    EXPECT_LT(engine.time() - started, 2.0) << "on the face within a second or two (" << drags << " drags)";
    // Steadied on the centre, as far as the breath lets it.
    for (int i = 0; i < 8 && error().magnitude() > 0.2f * faceRadius; ++i)
        drag(error() * 0.8f);
    ASSERT_LT(error().magnitude(), 0.5f * faceRadius);
    // Checks the aim in the world as well as on the screen: a ray from the rifle along its
    // direction has to meet this very target first.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(player.position(), player.direction(), hit, 3000.0f));
    EXPECT_EQ(hit.collider->gameObject(), target.gameObject()) << "the reticle is on the target";
    EXPECT_TRUE(f->playing());

    PressFire();
    EXPECT_FALSE(f->playing());
    ASSERT_TRUE(StepUntil([&] { return f->fsm().currentState() == ksMatchFSMState::EndTutorial; }));
    EXPECT_GT(f->playerTotalScore(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return SceneObject::Find("pnl_tutorial_end") != nullptr; }));
    Tap(CentreOf("btn_proceed"));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
}

// Steering, breath and heartbeat are compared as one group at every change of the turn, so one of
// them left on or off is noticed at that point.
TEST_F(MatchFlowTest, BreathAndHeartbeatGoOnAndOffWithTheAimControl)
{
    Start("Scenario01", false, false);
    ksMatchFSM* f = flow();
    f->SetTurnOrderDraw([] { return 0.25f; }); // the player starts
    ksPlayer* player = engine.FindObjectOfType<ksPlayer>();
    const ksCameraControl& control = *player->m_CameraControl.Get();
    const ksBreath& breath = *player->m_Breath.Get();
    AudioSource& heart = *player->m_Heartbeat.Get()->m_AudioSource.Get();
    ASSERT_TRUE(heart.loop);
    if (!heart.clip) // the match's sound pack is not loaded here
        heart.clip = AudioClip::Create("heartbeat", 1.0f);
    // In this order: the steering, the breath and the heartbeat. The breath counts as on while it
    // is moving and also while its next movement is merely scheduled.
    const auto aiming = [&] { return std::vector<bool>{control.m_ControlEnabled, breath.isScheduled() || breath.m_IsMoving, heart.isPlaying()}; };
    const std::vector<bool> on{true, true, true}, off{false, false, false};

    ASSERT_TRUE(StepUntil([&] { return f->fsm().currentState() == ksMatchFSMState::PlayerTurn; }));
    EXPECT_EQ(aiming(), off) << "while the turn's message plays";
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    EXPECT_EQ(aiming(), on) << "at the turn's start";
    // The breath moves the rifle away from where the aim points.
    const Vector3 rest = player->direction();
    for (int i = 0; i < 100; ++i)
        Frame();
    // Nothing has steered the rifle for 100 frames, or 2 s, so the change comes from the breath.
    // On a direction of length 1 the limit stands for about 0.06 degrees.
    EXPECT_GT((player->direction() - rest).magnitude(), 1e-3f);
    EXPECT_EQ(aiming(), on);
    PressFire();
    EXPECT_EQ(aiming(), off) << "at the shot";
    ASSERT_TRUE(StepUntil([&] { return f->fsm().currentState() == ksMatchFSMState::OpponentTurn; }));
    EXPECT_EQ(aiming(), off) << "in the opponent's turn";
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    EXPECT_EQ(aiming(), on) << "the next turn";
    // No shot is fired in this turn, so the clock runs down and the controls have to go off by
    // themselves.
    ASSERT_TRUE(StepUntil([&] { return f->turnTimer() == 0.0f; }));
    EXPECT_EQ(aiming(), off) << "at the timeout";
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
}

TEST_F(MatchFlowTest, TheAimIsRecordedEveryTenthOfASecondOfGameTimeWhateverTheFrameRate)
{
    // The steps cover different relations to the tenth of a second: 0.02 s fits five times, 1/144
    // s does not divide it evenly, and 0.15 s is longer, so some frames have to add two samples.
    for (const float delta : {0.02f, 1.0f / 30.0f, 1.0f / 144.0f, 0.15f})
    {
        m_Delta = delta;
        Start("Scenario01", false, false);
        ksMatchFSM* f = flow();
        f->SetTurnOrderDraw([] { return 0.25f; }); // the player starts
        ASSERT_TRUE(StepUntil([&] { return f->playing(); })) << delta; // the recording starts in this frame
        const double started = engine.time();
        // The loop ends up to one frame past 7.35 s. The expected number is therefore worked out
        // from the time that really passed: 368 frames of 0.02 s are 7.36 s and give 73 samples.
        while (engine.time() - started < 7.35)
            Frame();
        // The shot is taken in at the start of the next frame, before its samples.
        const double aimed = engine.time() - started;
        PressFire();
        ASSERT_TRUE(StepUntil([&] { return !f->isRecording(); })) << delta;
        const ksTurnReplay* turn = f->recordedReplay()->GetTurn(0);
        ASSERT_NE(turn, nullptr);
        int movements = 0;
        float shotTime = -1.0f;
        // Counts the aim samples up to the shot and stops there, so key points recorded after it
        // do not enter the comparison.
        for (int i = 0; i < turn->dataCount() && shotTime < 0.0f; ++i)
        {
            const ksReplayKeyPoint& point = *turn->GetKeyPoint(i);
            if (point.action() == ksReplayKeyPointAction::Movement)
                ++movements;
            else if (point.action() == ksReplayKeyPointAction::Shot)
                shotTime = point.time();
        }
        ASSERT_GE(shotTime, 0.0f) << delta;
        // One sample for each tenth of a second of game time the player aimed: 73 in 7.35 s.
        EXPECT_EQ(movements, static_cast<int>(std::floor(aimed / 0.1 + 1e-6))) << "frames of " << delta << " s, " << aimed << " s aimed";
        // The recorded time is what is left of the 20 s. After some 7.4 s of aiming it is about
        // 12.6, so a value below 12 would mean that the clock had run ahead of the frames.
        EXPECT_GT(shotTime, 12.0f) << delta;
    }
}

TEST_F(MatchFlowTest, TheDevelopersSceneStartsARankedMatchAloneThroughTheModuleFiller)
{
    // With the module emptied, the range and the weapon found further down have to come from the
    // scene's own filler and not from the fixture.
    match->Clear();
    engine.LoadScene("TestMenu");
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == ksGameScene::s_SceneName; }));
    // The state machine is stored from inside the condition, as Start, which normally finds it, is
    // not used here.
    ASSERT_TRUE(StepUntil([&] { return (m_Flow = engine.FindObjectOfType<ksMatchFSM>()) != nullptr; }));
    ksMatchFSM* f = flow();
    f->SetTurnOrderDraw([] { return 0.25f; }); // the player starts
    ASSERT_TRUE(StepUntil([&] { return f->numRounds() > 0; }));
    ASSERT_NE(f->scenery(), nullptr);
    EXPECT_EQ(f->scenery()->id(), "Scenario01");
    EXPECT_EQ(f->playerWeaponId(), "Weap01_Iron");
    EXPECT_TRUE(f->recordMatch() && f->hasOpponent()) << "a ranked match";
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    PressFire();
    EXPECT_FALSE(f->playing());
}
}
