/*
 * Runs the end-of-match screen for real: for each test it starts a service on a fresh temporary
 * directory, brings up the client's managers, modules and panels, and registers the scenes. A
 * ranked test then goes through NewPlayer, EnterRanked, FinishMatch and OpenEndMatch in that
 * order, since each step uses what the one before left in the mirrors and modules. Requests pass
 * through LossyTransport, which records them and can drop an answer. Game time moves only when the
 * engine is stepped, while answers arrive in wall time, so tests wait with WaitFor and not with a
 * fixed number of frames.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/web/WebClient.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabData.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/core/zip/ZipUtils.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksFortuneWheelModule.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/gamedata/timers/ksTimer.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/match/endmatch/ksEndMatchFSM.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/replay/ksReplay.h"
#include "game/match/replay/ksReplayUtils.h"
#include "game/match/scene/ksEndMatchScene.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksDialogEntry.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendTransport.h"
#include "service/BackendService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>
#include "BuildConfig.h"

// Sends the client's requests to the local service over loopback; the answer of the next
// request to a chosen cloud function can be lost on the way back (the service has done the
// work, the client hears of a broken connection).
class LossyTransport final : public BackendTransport
{
public:
    // The transport is a process-wide pointer that the destructor clears, so it cannot outlive the
    // object. With two instances alive, the end of either would unhook both, so a test keeps to
    // one.
    LossyTransport() { BackendClient::SetTransport(this); }
    ~LossyTransport() override { BackendClient::SetTransport(nullptr); }

    // Holds a single name: a second call before the answer is lost replaces the first. The next
    // matching Send uses it up.
    void LoseNextAnswerOf(std::string i_FunctionName) { m_Lose = std::move(i_FunctionName); }
    // Counts requests as they are sent, so one whose answer was lost counts too: a lost answer and
    // its retry give 2. A function that was not called gives 0.
    int calls(const std::string& i_FunctionName) const
    {
        auto found = m_Calls.find(i_FunctionName);
        return found == m_Calls.end() ? 0 : found->second;
    }
    // Not const, because looking up a function that was not called inserts an empty list for it.
    // The entries are in sending order, so [0] is the first attempt and [1] the retry.
    const std::vector<nlohmann::json>& parametersOf(const std::string& i_FunctionName) { return m_Parameters[i_FunctionName]; }

    WebRequestId Send(WebRequest i_Request, WebClient::Callback i_Done) override
    {
        // Parsing runs with exceptions off: a body that is not JSON yields a discarded value,
        // which is no object, so the request goes on unrecorded instead of throwing.
        const nlohmann::json body = nlohmann::json::parse(i_Request.body, nullptr, false);
        const std::string function = body.is_object() ? body.value("FunctionName", "") : "";
        bool lose = false;
        if (!function.empty())
        {
            ++m_Calls[function];
            // Recorded even when the request has no parameter (as null), so that this list stays
            // as long as the call count.
            m_Parameters[function].push_back(body.value("FunctionParameter", nlohmann::json()));
            // Decided and disarmed when the request is sent, not when its answer comes, so a retry
            // of the same function gets its real answer.
            lose = function == m_Lose;
            if (lose)
                m_Lose.clear();
        }
        // Only the answer is replaced; the request itself still goes out below, which is why the
        // service's work is done. The flag is captured by value because several requests can be
        // under way at once, each with its own fate.
        WebClient::Callback done = [lose, i_Done = std::move(i_Done)](const WebResponse& i_Response) {
            if (!lose)
            {
                i_Done(i_Response);
                return;
            }
            WebResponse broken;
            broken.error = "connection reset by peer";
            i_Done(broken);
        };
        return WebClient::Send(std::move(i_Request), std::move(done));
    }
    // Send hands back WebClient's own id unchanged, so it can be passed straight on here.
    void Cancel(WebRequestId i_Id) override { WebClient::Cancel(i_Id); }

private:
    std::string m_Lose;
    std::map<std::string, int> m_Calls;
    std::map<std::string, std::vector<nlohmann::json>> m_Parameters;
};

// The client's back-end stack against the local service (the game's title data, one seed
// replay), the persistent panels and scene modules, and the "EndMatch" scene between empty
// "MainMenu", "AssetDownload" and "Login" scenes.
class EndMatchFixture : public ::testing::Test
{
protected:
    using json = nlohmann::json;
    // Game seconds per step. WaitFor's default of 3000 frames is therefore 50 seconds of game
    // time, and a delay of s seconds takes s / kFrame frames.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        // The process id and the test's name keep test processes running side by side apart. The
        // directory is removed first in case an earlier run with the same name left one behind.
        m_Dir = std::filesystem::temp_directory_path() /
                ("ks_endmatch_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Dir);
        const std::filesystem::path data = m_Dir / "data";
        std::filesystem::create_directories(data / "Service");
        std::filesystem::create_directories(data / "PlayFab" / "TitleData");
        // The two content files are copied, not used in place, so that the seed replays can be
        // written next to them without touching the source data.
        const std::filesystem::path source(KS_DATA_DIR);
        std::filesystem::copy_file(source / "Service" / "ServiceContent.json", data / "Service" / "ServiceContent.json");
        std::filesystem::copy_file(source / "PlayFab" / "TitleData" / "TitleData-Live.json", data / "PlayFab" / "TitleData" / "TitleData-Live.json");
        // The one opponent the service holds: 5 and 5 on the two rounds of Scenario01, three
        // levels above a new player, so that a replay uploaded at level 1 comes first.
        std::ofstream(data / "Service" / "SeedReplays.json")
            << json{{"replays", json::array({{{"scenery", "Scenario01"}, {"level", 4}, {"file", ZipUtils::Zip(ReplayText({5.0f, 5.0f}))},
                                              {"owner", {{"id", "SEED-END"}, {"displayName", "Bot"}, {"level", 4}}}}})}}.dump();
        // Set before the managers come up, so that what they keep in the store starts empty for
        // each test. The first-win instructions, which show once per device, rely on this.
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());

        BackendService::Config config;
        config.databasePath = (m_Dir / "service.db").string();
        config.dataDir = data.string();
        // Both extra functions are registered before Start, so they are there from the first
        // request on.
        m_Service = std::make_unique<BackendService>(config);
        // Test set-up of a player's progress, which no client may write.
        m_Service->cloudFunctions().Register("testSetProgress", [](CloudContext& i_Context, const json& i_Parameters) {
            // The parameter names are the statistic names themselves: {"level": 2, "xpPoint": 150}
            // sets two statistics. Values that are not whole numbers are passed over.
            for (const auto& [name, value] : i_Parameters.items())
                if (value.is_number_integer()) // the client adds its version to every call
                    i_Context.store.SetStatistic(i_Context.playFabId, name, value.get<int64_t>());
            return json::object();
        });
        // The service's own record of the calling player, for comparison with the client's
        // mirrors. A key the player has not stored comes back as an empty string instead of
        // failing the call.
        m_Service->cloudFunctions().Register("testState", [](CloudContext& i_Context, const json&) {
            json statistics = json::object();
            for (const json& entry : i_Context.store.StatisticsOf(i_Context.playFabId, std::nullopt))
                statistics[entry["StatisticName"].get<std::string>()] = entry["Value"];
            json stored = json::object();
            for (const char* key : {"Victories", "playerweapon", "EquippedWeapon"})
                stored[key] = i_Context.store.GetUserValue(i_Context.playFabId, key).value_or("");
            return json{{"currencies", i_Context.store.CurrenciesOf(i_Context.playFabId)}, {"statistics", statistics}, {"data", stored}};
        });
        std::string error;
        ASSERT_TRUE(m_Service->Start(&error)) << error;
        // Asked for only after Start has succeeded. A failed ASSERT above ends SetUp, and the test
        // body is then not run.
        BackendClient::SetServiceAddress(m_Service->address());
        BackendClient::SetTimeoutSeconds(BackendClient::kDefaultTimeoutSeconds);
        // Credentials are kept statically and would carry over from the previous test in the
        // process, naming a player that this test's new database does not hold.
        BackendClient::ForgetAllCredentials();

        AnalyticsSdk::Get().SetLogPath("");
        // The event log is a singleton too. Tests compare whole lists of events, so entries left
        // by an earlier test would make them fail.
        AnalyticsSdk::Get().ClearEvents();
        GA::SetSendEventsMain(true);
        GameSettings::InitializeMain();
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
        PlayFabManager::InitializeMain(true);
        PlayFabData::InitializeMain();
        PlayFabEconomy::InitializeMain();
        ksPlayFabEconomy::InitializeMain();
        ksPlayFabManager::InitializeMain();
        // Loaded from the client's own resource, without a request, and only after
        // ksPlayFabManager has been initialised, because the title data is reached through it.
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
        ksAchievementUnlocker::InitializeMain();
        ksTimers::InitializeMain();
        // The cool-down between two prize-increase ads, 900 seconds or 15 minutes. Tests look it
        // up by this name and expect it to be running after a watched ad.
        ksTimers::AddTimerMain(std::make_shared<ksTimer>(ksEndMatchFSM::s_AdsTimer_Winner, 900.0f, false));
        ksGameOptions::Instance()->SetUploadReplayLogic(true);
        GameModulesManager::InitializeMain();
        GameModulesManager::AddModuleMain<ksPlayerModule>();
        GameModulesManager::AddModuleMain<ksUserLoginModule>();
        // Only the modules that tests set up or read are kept as pointers. They are borrowed: the
        // fixture does not delete them.
        match = GameModulesManager::AddModuleMain<ksMatchModule>();
        opponent = GameModulesManager::AddModuleMain<ksOpponentModule>();
        results = GameModulesManager::AddModuleMain<ksMatchResultsModule>();
        wheel = GameModulesManager::AddModuleMain<ksFortuneWheelModule>();
        menu = GameModulesManager::AddModuleMain<ksMainMenuModule>();
        BuildPersistentPanels();

        ksEndMatchScene::Register(engine);
        // The places the flow can leave for. Empty scenes are enough, because tests check only the
        // name of the active scene.
        for (const char* name : {"MainMenu", "AssetDownload", "Login"})
            engine.RegisterScene(name, [](Scene&) {});
    }

    void TearDown() override
    {
        // Transfers stop first, because their callbacks may refer to locals of a test that has
        // ended. The transport unhooks itself next, and the service goes last, when nothing can
        // call it any more.
        BackendClient::StopAllTransfers();
        BackendClient::ForgetAllCredentials();
        m_Transport.reset();
        m_Service.reset();
        KeyValueStore::UseSharedFile("");
        // With an error code the removal does not throw, so a directory that cannot be deleted
        // does not fail a test that passed.
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // Frames until the condition holds (network answers need a little wall time per frame).
    bool WaitFor(const std::function<bool()>& i_Done, int i_MaxFrames = 3000)
    {
        // The condition is tested before the sleep, so one that already holds costs no time.
        // Waiting also moves game time on: timers and animations run during a wait for the
        // network, and a wait that runs out has let 50 game seconds pass by default.
        return engine.StepUntil(
            [&] {
                if (i_Done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            i_MaxFrames, kFrame);
    }
    // Adds no wall time of its own, so it suits animations and timeouts counted in game time but
    // not waiting for an answer.
    void Frames(int i_Count) { engine.RunFrames(i_Count, kFrame); }

    // Turns the asynchronous call into a blocking one by stepping frames until either callback has
    // run. An error is recorded as a test failure and ends the wait as well, leaving the answer
    // null. The call takes the same way as the game's own, so the transport counts it too.
    json Cloud(const std::string& i_Name, json i_Parameters = json::object())
    {
        bool done = false;
        json answer;
        ksPlayFabManager::ExecuteCloudScriptMain(
            i_Name, std::move(i_Parameters),
            [&](const json& i_Result) {
                answer = i_Result;
                done = true;
            },
            [&](const BackendError* i_Error) {
                ADD_FAILURE() << i_Name << " failed: " << (i_Error ? i_Error->message : "no error");
                done = true;
            });
        EXPECT_TRUE(WaitFor([&] { return done; })) << i_Name;
        return answer;
    }

    // A new guest with the server's start, its data mirrored on the client.
    std::string NewPlayer(const std::string& i_CustomId, const json& i_Progress = nullptr)
    {
        bool done = false;
        PlayFabManager::LoginWithCustomIdMain(
            i_CustomId, true, [&](const json&) { done = true; },
            [&](const BackendError* i_Error) {
                ADD_FAILURE() << "login: " << (i_Error ? i_Error->message : "");
                done = true;
            });
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and so
        // does not compile in a function that returns a string.
        EXPECT_TRUE(WaitFor([&] { return done; }));
        EXPECT_EQ(Cloud("CheckUser", nullptr), "CHECK_COMPLETED");
        // Progress goes in after CheckUser and before LoadPlayer: the mirrors are read once, so
        // values written later would exist on the service only. Null leaves the start as it is.
        if (!i_Progress.is_null())
            Cloud("testSetProgress", i_Progress);
        LoadPlayer();
        return PlayFabManager::currentUserPlayFabIdMain();
    }

    // What a data load gives the mirrors: player data, statistics and balances.
    void LoadPlayer()
    {
        // Three loads run at once, and each counts down exactly once, in its success or its
        // failure callback. Another load needs a higher start value, or the wait ends before its
        // answer is in.
        int pending = 3;
        auto fail = [&](const BackendError*) {
            ADD_FAILURE() << "load failed";
            --pending;
        };
        PlayFabData::GetPlayerDataMain(
            std::nullopt,
            [&](const std::vector<PlayFabEntry>& i_Entries) {
                ksPlayFabManager::playerDataMain()->ParsePlayerData(i_Entries);
                --pending;
            },
            fail, true);
        PlayFabData::GetPlayerStatisticsMain(
            std::nullopt,
            [&](const std::vector<PlayFabStatistic>& i_Statistics) {
                ksPlayFabManager::statisticsMain()->ParseStatistics(i_Statistics);
                --pending;
            },
            fail, true);
        // The economy refreshes its own mirror, so this callback has nothing to parse, unlike the
        // two above.
        PlayFabEconomy::RefreshInventoryMain([&] { --pending; }, fail);
        ASSERT_TRUE(WaitFor([&] { return pending == 0; }));
    }

    // The menu's part: the opponent chosen and the range entered on the back end (the seed's
    // 5 and 5 on Scenario01), and the match module set up.
    void EnterRanked(const std::string& i_Range = "Scenario01", const std::string& i_Weapon = "Weap01_Iron")
    {
        // The opponent is chosen before the range is entered. The level sent is 1 whatever
        // progress the player was given.
        EXPECT_NE(Cloud("selectOpponent", {{"scenary", i_Range}, {"level", 1}}).value("opponentId", ""), "");
        const json entered = Cloud("EnterScenery", {{"sceneryId", i_Range}, {"equippedWeaponId", i_Weapon}, {"adWatched", "0"}});
        ASSERT_EQ(entered.value("code", ""), "0") << entered.dump();
        // The service has already taken the fee; this takes it from the client's mirror as well.
        // Coins() read after EnterRanked is thus the balance without the fee, and a prize of 100
        // shows as exactly 100 more.
        ksPlayFabEconomy::SubtractCurrencyMain(Kestrune::Currency::s_CoinsCode, std::stoi(entered.value("entryFee", "0")), "Scenario", i_Range);
        match->SetSceneryId(i_Range);
        match->SetWeaponId(i_Weapon);
        match->SetIsTraining(false);
        match->SetIsTutorial(false);
        opponent->SetDisplayName("Bot");
        opponent->SetLevel(1);
    }

    // The match flow's hand-over: per-round scores, and the player's recorded replay.
    void FinishMatch(const std::vector<float>& i_Player, const std::vector<float>& i_Opponent, bool i_Left = false, bool i_WithReplay = true)
    {
        // Cleared first so that nothing of an earlier match in the same test remains. Range and
        // weapon are copied from the match module, which must be set up by now. Flags such as
        // training have to be set on the results after this method.
        results->Clear();
        results->SetSceneryId(match->sceneryId());
        results->SetPlayerWeapon(match->weaponId());
        results->SetCategory(Kestrune::GameCategory::Iron);
        // The player's list sets the number of rounds, and the opponent's list is read at the same
        // indices, so it needs at least as many scores.
        results->SetNumRounds(static_cast<int>(i_Player.size()));
        for (size_t i = 0; i < i_Player.size(); ++i)
        {
            // A score above 0 counts as a hit and one of 10 or more as perfect: 9.5 and 9.0 make
            // two hits and no perfect one. The opponent gets no perfect hits.
            results->SetPlayerResults(static_cast<int>(i), i_Player[i], i_Player[i] > 0, i_Player[i] >= 10.0f);
            results->SetOpponentResults(static_cast<int>(i), i_Opponent[i], i_Opponent[i] > 0, false);
        }
        results->SetHasOpponent(true);
        results->SetMatchLeft(i_Left);
        // The replay is built from the same scores as the rounds, so both have the same total.
        // Without one, a test keeps the upload out of its requests.
        if (i_WithReplay)
            results->SetPlayerReplay(Replay(i_Player));
    }

    // A replay text whose turns end with these scores.
    static std::string ReplayText(const std::vector<float>& i_Scores)
    {
        // Each turn is two ticks: one of type 2 that carries these weapon steps and a score of 0,
        // then one of type 4 that carries the round's score. The scores 9.5 and 9.0 give two turns
        // whose last ticks hold 9.5 and 9.0.
        const char* kSteps = R"({"weaponId":"Weap01_Iron","precisionStep":"0","rangeStep":"0","zoomStep":"0","reliabilityStep":"0","timeStep":"0"})";
        json turns = json::array();
        for (float score : i_Scores)
            turns.push_back(json::array({{{"id", "0"}, {"type", "2"}, {"x", "0.00"}, {"y", "0.00"}, {"z", "0.00"}, {"value", kSteps},
                                          {"wind", "0.000"}, {"score", 0}, {"time", 10}},
                                         {{"id", "12"}, {"type", "4"}, {"x", "0.00"}, {"y", "0.00"}, {"z", "0.00"}, {"value", "{}"},
                                          {"wind", "0.000"}, {"score", score}, {"time", 8}}}));
        return json{{"ticks", turns}}.dump();
    }

    // Goes through the game's own parser, so the text has to keep the format it reads. A text it
    // rejects fails the test and gives a null pointer.
    static std::shared_ptr<ksReplay> Replay(const std::vector<float>& i_Scores)
    {
        std::unique_ptr<ksReplay> replay = ksReplayUtils::ParseReplay(ReplayText(i_Scores));
        EXPECT_TRUE(replay);
        return std::shared_ptr<ksReplay>(std::move(replay));
    }

    void OpenEndMatch()
    {
        engine.LoadScene(ksEndMatchScene::s_SceneName);
        Frames(2);
        // Forgotten before the search, so that a test which opens the scene twice cannot go on
        // with the flow of the first. One still waiting to be destroyed is skipped for the same
        // reason.
        m_Flow = nullptr;
        for (ksEndMatchFSM* candidate : engine.FindObjectsOfType<ksEndMatchFSM>())
            if (!candidate->IsPendingDestroy())
                m_Flow = candidate;
    }
    // Set by OpenEndMatch and not cleared when the scene is left, so it is for use while
    // "EndMatch" is open. It is null when no live flow was found, and state() then gives None.
    ksEndMatchFSM* flow() const { return m_Flow; }
    ksEndMatchFSMState state() const { return m_Flow ? m_Flow->fsm().currentState() : ksEndMatchFSMState::None; }
    std::string ActiveScene() const { return engine.activeScene() ? engine.activeScene()->name() : ""; }
    // Waits for the scene, whereas ActiveScene answers for this moment. Use ActiveScene to show
    // that no change has happened.
    bool InScene(const std::string& i_Name) { return WaitFor([&] { return ActiveScene() == i_Name; }); }

    // The visible proceed button of the result screen.
    void PressProceed()
    {
        ksPnlMatchResultNavbar* navbar = flow()->m_Pnl_MatchResultNavbar.Get();
        ASSERT_NE(navbar, nullptr);
        ASSERT_TRUE(navbar->gameObject()->activeInHierarchy());
        // The navbar has a proceed button in more than one layout. A hidden layout's button may
        // still be active by itself, so the whole hierarchy is asked. Raising the event skips any
        // hit test, which makes this check the only proof that a player could press it.
        for (const WeakRef<UIButton>& button : navbar->m_ProceedButtons)
            if (button && button->gameObject()->activeInHierarchy())
            {
                button->onClick.Raise();
                return;
            }
        FAIL() << "no proceed button on screen";
    }

    // Entries count from 0; a negative number presses the close button instead. The dialog has to
    // be open already, so wait for it first.
    void PressDialog(int i_Entry)
    {
        ASSERT_TRUE(dialog->gameObject()->activeSelf());
        if (i_Entry < 0)
        {
            dialog->m_CloseButton->onClick.Raise();
            return;
        }
        ksDialogEntry* entry = dialog->GetEntry(i_Entry);
        ASSERT_NE(entry, nullptr);
        entry->m_Button->onClick.Raise();
    }

    // The client's mirror, not the service's balance; the two agree only once an answer has been
    // applied.
    int Coins() const { return PlayFabEconomy::GetCurrencyMain(Kestrune::Currency::s_CoinsCode); }
    int Bucks() const { return PlayFabEconomy::GetCurrencyMain(Kestrune::Currency::s_BucksCode); }
    std::vector<std::string> DesignEvents(const std::string& i_Prefix) const
    {
        std::vector<std::string> found;
        // An id matches only when it begins with the prefix, and the order of sending is kept.
        // Comparing the whole result therefore also proves that no further event with that prefix
        // was sent.
        for (const json& event : AnalyticsSdk::Get().events())
            if (const std::string id = event.value("id", ""); id.rfind(i_Prefix, 0) == 0)
                found.push_back(id);
        return found;
    }

    // Declared before the engine, which is given its address: members are built in this order and
    // destroyed in reverse, so the clock outlives its user.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::filesystem::path m_Dir;
    std::unique_ptr<BackendService> m_Service;
    // Made with the fixture, before SetUp runs, so it is in place for the first request of the
    // test.
    std::unique_ptr<LossyTransport> m_Transport = std::make_unique<LossyTransport>();
    ksMatchModule* match = nullptr;
    ksOpponentModule* opponent = nullptr;
    ksMatchResultsModule* results = nullptr;
    ksFortuneWheelModule* wheel = nullptr;
    ksMainMenuModule* menu = nullptr;
    ksPnlDialog* dialog = nullptr;
    ksPnlLoading* loading = nullptr;
    ksPnlLoading* loadingMenu = nullptr;

private:
    static SceneObject* Child(const std::string& i_Name, SceneObject* i_Parent) { return SceneObject::Create(i_Name, i_Parent); }

    void BuildPersistentPanels()
    {
        ksStaticUI::InitializeMain();
        // Kept across scene changes, so the dialog and loading pointers stay good after the flow
        // has left "EndMatch" and tests can still ask what is on screen.
        SceneObject* persistent = SceneObject::Create("Persistent UI");
        persistent->AddComponent<UIPanel>();
        SceneObject::DontDestroyOnLoad(persistent);
        dialog = ksPnlDialog::Create(persistent);
        ksStaticUI::RegisterPanelMain(Kestrune::UIPanelId::s_PnlId_Dialog, dialog);

        // Pairs each panel id with the address of the fixture member it fills, so that one loop
        // builds both overlays.
        for (auto [id, out] : {std::pair{Kestrune::UIPanelId::s_PnlId_Loading, &loading}, std::pair{Kestrune::UIPanelId::s_PnlId_LoadingMenu, &loadingMenu}})
        {
            SceneObject* object = Child(id, persistent);
            // Hidden from the start, so that an active overlay means the flow has shown it.
            object->SetActive(false);
            object->AddComponent<UIPanel>();
            *out = object->AddComponent<ksPnlLoading>();
            (*out)->m_Label = Child("lbl_loading", object)->AddComponent<UILabel>();
            ksStaticUI::RegisterPanelMain(id, *out);
        }
    }

    ksEndMatchFSM* m_Flow = nullptr;
};
