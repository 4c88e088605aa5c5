#include "engine/core/Engine.h"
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
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/hud/panels/ksPnlPauseMenu.h"
#include "game/match/hud/panels/ksPnlPlayer.h"
#include "game/match/scene/ksGameScene.h"
#include "game/match/shooting/ksTargetObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
constexpr float kFrame = 0.02f;

// The game scene over the built-in title data and texts, with empty range and follow-up
// scenes, driven frame by frame.
class MatchFlowTest : public ::testing::Test
{
protected:
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_match_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksMatchModule* match = nullptr;
    ksMatchResultsModule* results = nullptr;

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
        for (const char* name : {"Range_Tutorial", "Range_Meadow", "Range_Quarry", "EndMatch", "MainMenu"})
            engine.RegisterScene(name, [](Scene&) {});
    }
    void TearDown() override
    {
        KeyValueStore::UseSharedFile("");
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    void Start(const std::string& i_Range, bool i_Training, bool i_Tutorial)
    {
        match->SetSceneryId(i_Range);
        match->SetWeaponId("Weap01_Iron");
        match->SetIsTraining(i_Training);
        match->SetIsTutorial(i_Tutorial);
        engine.LoadScene(ksGameScene::s_SceneName);
        Frame();
        ASSERT_NE(flow(), nullptr);
    }
    void Frame() { engine.Step(kFrame); }
    ksMatchFSM* flow() const { return engine.FindObjectOfType<ksMatchFSM>(); }
    std::string ActiveScene() const { return engine.activeScene() ? engine.activeScene()->name() : ""; }
    // Steps until the condition holds; false after a minute of game time.
    template <typename F>
    bool StepUntil(F i_Condition)
    {
        for (int i = 0; i < 3000; ++i)
        {
            if (i_Condition())
                return true;
            Frame();
        }
        return i_Condition();
    }
    bool ReachTurn(ksMatchFSMState i_State)
    {
        return StepUntil([&] { return flow() && flow()->fsm().currentState() == i_State; });
    }
    SceneObject* UiRoot() const { return SceneObject::Find("UI Root"); }
    UIButton* DebugButton(const std::string& i_Name) const
    {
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
    ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
    for (int i = 0; i < 20; ++i) // the plate's fade to opaque
        Frame();
    // Training: the fire surface, the training pause button, the player's plate with one row per
    // round, the hint (no rig, so no weapon range: every distance lies beyond it), the arrow's
    // panel with its arrow hidden, and the idle banner; no opponent, prize or clock.
    EXPECT_EQ(UIDump::Visible(UiRoot()), "Panel 'UI Root'\n"
                                         "  Panel 'pnl_input'\n"
                                         "    Sprite 'btn_fire' sprite=\"\"\n"
                                         "    Button 'btn_fire'\n"
                                         "  Panel 'pnl_pause_button_training'\n"
                                         "    Sprite 'btn_pause' sprite=\"btn_pause\"\n"
                                         "    Button 'btn_pause'\n"
                                         "  Panel 'pnl_player'\n"
                                         "    Texture 'tex_picture' texture=\"\"\n"
                                         "    Label 'lbl_name' text=\"\"\n"
                                         "    Label 'lbl_level' text=\"1\"\n"
                                         "    Label 'lbl_xp' text=\"0 / 100\"\n"
                                         "    Sprite 'spr_xp_bar' sprite=\"bar_xp\" fill=0\n"
                                         "    Label 'lbl_score' text=\"\"\n"
                                         "    Sprite 'spr_icon' sprite=\"\"\n"
                                         "    Label 'lbl_score' text=\"\"\n"
                                         "    Sprite 'spr_icon' sprite=\"\"\n"
                                         "    Label 'lbl_total' text=\"0.0\"\n"
                                         "  Panel 'pnl_shot_hint'\n"
                                         "    Label 'lbl_hint' text=\"Zero range: -50 m\"\n"
                                         "  Panel 'pnl_shot_help'\n"
                                         "  Panel 'pnl_overlay'\n");

    // Each shot ends a player turn; training has no opponent turns.
    std::vector<ksMatchFSMState> seen;
    f->fsm().onStateChanged().Subscribe([&](ksMatchFSMState s) { seen.push_back(s); });
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(StepUntil([&] { return f->playing(); }));
        Input::InjectClick({500, 300});
        Frame();
        EXPECT_FALSE(f->playing());
    }
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "EndMatch"; }));
    using S = ksMatchFSMState;
    EXPECT_EQ(seen, (std::vector<S>{S::EndRound, S::BeginRound, S::PlayerTurn, S::EndRound, S::Results, S::EndPlay}));
    EXPECT_TRUE(results->isTraining());
    EXPECT_FALSE(results->hasOpponent());
    EXPECT_EQ(results->numRounds(), 2);
    EXPECT_EQ(results->playerReplay(), nullptr);
    EXPECT_EQ(results->sceneryId(), "ScenarioTrainIron");
}

struct ForcedCase
{
    const char* name;
    bool training;
    const char* button;
    float player;
    float opponent;
};

class ForcedOutcomeTest : public MatchFlowTest, public ::testing::WithParamInterface<ForcedCase>
{
};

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
    const float max = static_cast<float>(f->activeTarget()->maxScore());
    UIButton* button = DebugButton(c.button);
    ASSERT_NE(button, nullptr);
    // The debug panel is the scene's to offer; here it is opened by hand.
    button->gameObject()->GetComponentInParent<ksPnlDebugGame>()->gameObject()->SetActive(true);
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

INSTANTIATE_TEST_SUITE_P(Modes, ForcedOutcomeTest,
                         ::testing::Values(ForcedCase{"TrainingWin", true, "btn_debug_win", 1, 0},
                                           ForcedCase{"TrainingDraw", true, "btn_debug_draw", 1, 1},
                                           ForcedCase{"TrainingLose", true, "btn_debug_lose", 0, 1},
                                           ForcedCase{"TutorialWin", false, "btn_debug_win", 1, 0},
                                           ForcedCase{"TutorialDraw", false, "btn_debug_draw", 1, 1},
                                           ForcedCase{"TutorialLose", false, "btn_debug_lose", 0, 1}),
                         [](const auto& i_Info) { return std::string(i_Info.param.name); });
}
