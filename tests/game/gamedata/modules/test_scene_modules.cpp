/*
 * Checks the modules that hold match, menu, login, wheel and opponent data. Match results are
 * filled round by round and then asked for rounded totals and an outcome, while the menu, login
 * and wheel modules are set, read and emptied directly. Only the last test needs an engine and the
 * global module manager, because there a component has to run over some frames to fill two modules
 * and open a scene.
 */
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/modules/ksFortuneWheelModule.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksModuleFiller.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds results with as many rounds as the longer list, so the shorter side leaves its remaining
// rounds unset. Player rounds count as target hits only and opponent rounds as perfect hits only,
// which shows up a mix-up of the two flags or the two sides.
ksMatchResultsModule Rounds(const std::vector<float>& i_Player, const std::vector<float>& i_Opponent)
{
    ksMatchResultsModule results;
    // The size has to come first, since a result for a round outside the match is dropped.
    results.SetNumRounds(static_cast<int32_t>(std::max(i_Player.size(), i_Opponent.size())));
    for (size_t i = 0; i < i_Player.size(); ++i)
        results.SetPlayerResults(static_cast<int>(i), i_Player[i], true, false);
    for (size_t i = 0; i < i_Opponent.size(); ++i)
        results.SetOpponentResults(static_cast<int>(i), i_Opponent[i], false, true);
    return results;
}

// The number of spins is what lets a test tell one result from another.
ksFortuneWheelResult WheelOf(int i_Spins)
{
    nlohmann::json spins = nlohmann::json::array();
    for (int i = 0; i < i_Spins; ++i)
        spins.push_back({{"id", "s"}, {"type", "Coins"}, {"currency", "10"}});
    return *ksFortuneWheelResult::Build(&spins);
}
}

TEST(SceneModules, OutcomeComparesSumsRoundedToTheEvenTenth)
{
    struct Case
    {
        std::vector<float> player, opponent;
        float playerScore;
        bool won, draw, lost;
    };
    // Halves go to the even tenth: 20.25 becomes 20.2 and draws with 20.2, while 20.75 becomes
    // 20.8 and beats 20.7. The last row reaches 20.25 as the sum of two rounds, 10.25 and 10.0.
    const Case cases[] = {
        {{}, {}, 0.0f, false, true, false},
        {{20.25f}, {20.2f}, 20.2f, false, true, false},
        {{20.75f}, {20.7f}, 20.8f, true, false, false},
        {{0.05f}, {0.0f}, 0.0f, false, true, false},
        {{45.35f}, {45.3f}, 45.4f, true, false, false},
        {{45.25f}, {45.3f}, 45.2f, false, false, true},
        {{10.25f, 10.0f}, {20.2f}, 20.2f, false, true, false},
    };
    for (const Case& c : cases)
    {
        const ksMatchResultsModule results = Rounds(c.player, c.opponent);
        EXPECT_FLOAT_EQ(results.playerScore(), c.playerScore) << c.playerScore;
        EXPECT_EQ(results.playerWon(), c.won) << c.playerScore;
        EXPECT_EQ(results.draw(), c.draw) << c.playerScore;
        EXPECT_EQ(results.playerLost(), c.lost) << c.playerScore;
        EXPECT_EQ(results.opponentWon(), c.lost) << c.playerScore;
        EXPECT_EQ(results.opponentLost(), c.won) << c.playerScore;
        // The gap is signed and taken from the rounded scores: 45.2 against 45.3 gives about -0.1.
        EXPECT_FLOAT_EQ(results.scoreGap(), results.playerScore() - results.opponentScore());
    }
}

TEST(SceneModules, RoundIndexesOutsideTheMatchAreIgnored)
{
    // The match has two rounds, so 2 is the first index past the end.
    ksMatchResultsModule results = Rounds({3.0f, 4.0f}, {1.0f});
    results.SetPlayerResults(-1, 50.0f, true, true);
    results.SetPlayerResults(2, 50.0f, true, true);
    // The outputs start at values a failed read must overwrite, so a call that merely returned
    // false would be noticed.
    float score = 9.0f;
    bool hit = true, perfect = true;
    EXPECT_FALSE(results.GetPlayerResults(2, score, hit, perfect));
    EXPECT_EQ(score, 0.0f);
    EXPECT_FALSE(hit || perfect);
    EXPECT_TRUE(results.GetOpponentResults(0, score, hit, perfect));
    EXPECT_EQ(score, 1.0f);
    EXPECT_TRUE(perfect);
    EXPECT_EQ(results.GetPlayerScore(-1), 0.0f);
    EXPECT_FALSE(results.GetOpponentPerfectHit(5));
    EXPECT_FLOAT_EQ(results.playerScore(), 7.0f);
    EXPECT_EQ(results.playerTargetHitCount(), 2);
    EXPECT_EQ(results.opponentPerfectHitCount(), 1);
    EXPECT_EQ(results.opponentTargetHitCount(), 0);

    results.SetSceneryId("Scenario02");
    results.SetPlayerWeapon("Weap01_Iron");
    results.SetMatchLeft(true);
    // Clearing drops the rounds, the weapon and the left flag but keeps the scenery id.
    results.Clear();
    EXPECT_EQ(results.sceneryId(), "Scenario02");
    EXPECT_EQ(results.playerWeapon(), "");
    EXPECT_EQ(results.numRounds(), 0);
    EXPECT_FALSE(results.matchLeft());
    EXPECT_EQ(results.playerTargetHitCount(), 0);
    EXPECT_TRUE(results.draw());
}

TEST(SceneModules, MainMenuOutcomeFlagsStayApart)
{
    ksMainMenuModule menu;
    // A draw as the end of the match writes it: won false, then lost false.
    menu.SetLastMatchWon(false);
    menu.SetLastMatchDraw(true);
    // Writing false to one flag must leave the others alone, or this last call would wipe the
    // draw.
    menu.SetLastMatchLost(false);
    EXPECT_FALSE(menu.lastMatchWon());
    EXPECT_FALSE(menu.lastMatchLost());
    EXPECT_TRUE(menu.lastMatchDraw());
    menu.SetMode(ksMainMenuMode::Tutorial);
    menu.SetLastMatchLost(true);
    menu.Clear();
    EXPECT_EQ(menu.mode(), ksMainMenuMode::None);
    EXPECT_FALSE(menu.lastMatchLost() || menu.lastMatchDraw() || menu.comingFromMatch());

    ksUserLoginModule login;
    login.SetIsOldUser(false);
    EXPECT_TRUE(login.isNewUser());
    EXPECT_FALSE(login.isOldUser());
}

TEST(SceneModules, FortuneWheelHoldsOnePendingResult)
{
    ksFortuneWheelModule wheel;
    EXPECT_FALSE(wheel.ConsumeResult().has_value());
    EXPECT_FALSE(wheel.hasPendingResult());
    wheel.SetResult(WheelOf(1));
    // The second result replaces the waiting one instead of queueing behind it, so two spins come
    // out below.
    wheel.SetResult(WheelOf(2));
    EXPECT_TRUE(wheel.hasPendingResult());
    const std::optional<ksFortuneWheelResult> consumed = wheel.ConsumeResult();
    ASSERT_TRUE(consumed.has_value());
    EXPECT_EQ(consumed->spinResultCount(), 2);
    EXPECT_FALSE(wheel.hasPendingResult());
    EXPECT_FALSE(wheel.result().has_value());
}

TEST(SceneModules, ModuleFillerSetsUpAMatchAndOpensTheGameScene)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // Set only by the builder of the "Game" scene, so it proves that the scene was really opened.
    bool gameBuilt = false;
    engine.RegisterScene("Bootstrap", [](Scene&) {});
    engine.RegisterScene("Game", [&](Scene&) { gameBuilt = true; });
    engine.LoadScene("Bootstrap");
    engine.RunFrames(1, 0.1f);

    GameModulesManager::InitializeMain();
    ksOpponentModule* opponent = GameModulesManager::AddModuleMain<ksOpponentModule>();
    ksMatchModule* match = GameModulesManager::AddModuleMain<ksMatchModule>();
    // The filler leaves the display name alone but overwrites the level, so 9 has to become 1.
    opponent->SetDisplayName("Kept");
    opponent->SetLevel(9);
    SceneObject* holder = SceneObject::Create("filler");
    ksModuleFiller* filler = holder->AddComponent<ksModuleFiller>();
    // Has to be set before the frames run, as the filler hands the flag on to the match module.
    filler->SetIsTraining(true);
    engine.RunFrames(2, 0.1f);

    EXPECT_TRUE(gameBuilt);
    EXPECT_EQ(match->sceneryId(), "Scenario01");
    EXPECT_EQ(match->weaponId(), "Weap01_Iron");
    EXPECT_TRUE(match->isTraining());
    EXPECT_EQ(opponent->playFabId(), "A_WORTH_OPPONENT");
    EXPECT_EQ(opponent->level(), 1);
    EXPECT_EQ(opponent->displayName(), "Kept");
    // A replay without turns is still a replay; the next check dereferences it, hence the
    // assertion.
    ASSERT_TRUE(opponent->replay());
    EXPECT_EQ(opponent->replay()->turnCount(), 0);

    opponent->Clear();
    EXPECT_EQ(opponent->level(), 0);
    EXPECT_EQ(opponent->displayName(), "");
    EXPECT_FALSE(opponent->replay());
}
