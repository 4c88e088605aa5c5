/*
 * Drives the load of a player who already has an account, from title data to a filled menu, and
 * checks each way it can end: success, a dialog with or without retry, or the version handler.
 * ReturningPlayer builds the account on the service, optional faults are queued in the proxy, and
 * Load then runs the routine and gathers its ending in a Run. Local mirrors are compared with
 * values asked from the service again. Queue faults after the account is built, because building
 * it sends some of the same requests.
 */
#include "game/session/fixtures/LoadFixture.h"

#include "game/backend/results/ksFortuneWheelSpinResult.h"
#include "game/gamedata/constants/AchievementState.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/session/dataload/ksBundleDownload.h"
#include "game/session/dataload/ksLoadDataSteps.h"
#include "game/session/dataload/ksReturningPlayerLoad.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "platform/apple/KeyChain.h"

using nlohmann::json;

namespace
{
class ReturningPlayerLoad : public LoadFixture
{
protected:
    struct Run
    {
        int successes = 0;
        int failures = 0;
        int versionFailures = 0;
        std::string title;
        std::string message;
        bool allowRetry = false;
        bool allowCancel = false;
        // The load can end in three ways, each with its own counter. The wait stops at the first,
        // and Load later demands that their sum is exactly 1, so a test that expects one ending
        // also rules out the other two.
        bool ended() const { return successes + failures + versionFailures > 0; }
    };

    ksLoadDataContext Context(Run& io_Run)
    {
        ksLoadDataContext context;
        context.m_LoadingPanel = m_Panel;
        context.m_UseApple = m_UseApple;
        context.m_ArrivedLoadingEventRaised = &m_ArrivedLoadingEventRaised;
        // The handler keeps a reference to the caller's run, and the flag above is passed by
        // address; both must exist until the routine has ended.
        context.m_OnVersionCheckFailed = [&io_Run] { ++io_Run.versionFailures; };
        context.m_FakeWheel = m_FakeWheel;
        context.m_FakeWheelResult = m_FakeWheelResult;
        return context;
    }

    // One run of the load, as the login flow starts it, driven to its end.
    Run Load()
    {
        Run run;
        m_Runner->StartCoroutine(ksReturningPlayerLoad::LoadData_Routine(
            Context(run), [&run] { ++run.successes; },
            [&run](const std::string& i_Title, const std::string& i_Message, bool i_Retry, bool i_Cancel) {
                ++run.failures;
                run.title = i_Title;
                run.message = i_Message;
                run.allowRetry = i_Retry;
                run.allowCancel = i_Cancel;
            }));
        EXPECT_TRUE(WaitFrames([&] { return run.ended(); }, 20000)) << "the load never ended";
        // The extra frames let a second, unwanted ending arrive before the sum is checked.
        m_Engine.RunFrames(3, 1.0f / 60.0f);
        EXPECT_EQ(run.successes + run.failures + run.versionFailures, 1) << "exactly one ending";
        return run;
    }

    // A player who has played before: an account with coins, bucks and statistics of its own,
    // whose daily wheel was already spun today.
    std::string ReturningPlayer(const std::string& i_CustomId)
    {
        // The login comes first because the calls after it act on the account that is logged in.
        const std::string account = LoginGuest(i_CustomId);
        Call([](auto s, auto f) { ksPlayFabManager::ExecuteCloudScriptMain("CheckUser", json::object(), s, f); });
        // This books today's login with the spin skipped, so a later load finds no wheel to play.
        // Tests that need the day's spins call LoginGuest and CheckUser themselves and leave this
        // step out.
        Call([](auto s, auto f) { ksPlayFabManager::ExecuteCloudScriptMain("CheckLastLogin", json{{"forceSkipSpin", "true"}}, s, f); });
        Call([](auto s, auto f) { PlayFabManager::AddUserVirtualCurrencyMain("01", 1234, s, f); });
        Call([](auto s, auto f) { PlayFabManager::AddUserVirtualCurrencyMain("02", 56, s, f); });
        Call([](auto s, auto f) {
            PlayFabManager::UpdatePlayerStatisticsMain(std::vector<StatisticUpdate>{{"matchPlayed", 12, {}}, {"matchWon", 7, {}}, {"level", 3, {}}}, s, f);
        });
        return account;
    }

    int32_t ServerBalance(const std::string& i_Code)
    {
        // Asks the service and not the local economy, so a test can compare the two. A currency
        // missing from the answer gives -1.
        const json inventory = Call([](auto s, auto f) { PlayFabManager::GetUserInventoryMain(s, f); });
        return inventory.value("VirtualCurrency", json::object()).value(i_Code, -1);
    }

    std::string ServerPlayerName()
    {
        const json data = Call([](auto s, auto f) { PlayFabManager::GetUserDataMain(std::vector<std::string>{"PlayerName"}, "", s, f); });
        // The name lies three levels deep, under Data, PlayerName and Value; a missing level falls
        // back to an empty object and in the end to an empty name.
        return data.value("Data", json::object()).value("PlayerName", json::object()).value("Value", "");
    }

    bool m_UseApple = false;
    bool m_ArrivedLoadingEventRaised = false;
    bool m_FakeWheel = false;
    ksFakeWheelResult m_FakeWheelResult;
};
}

TEST_F(ReturningPlayerLoad, EndsInSuccessWithBalancesWeaponsAndStatisticsMirrored)
{
    const std::string account = ReturningPlayer("returning-1");
    const Run run = Load();
    ASSERT_EQ(run.successes, 1) << run.title << " / " << run.message << " " << ::testing::PrintToString(DesignEvents());

    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), ServerBalance("01"));
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("02"), ServerBalance("02"));
    // At least 1234 and not exactly that, since the coins were added on top of whatever the
    // account held before.
    EXPECT_GE(PlayFabEconomy::GetCurrencyMain("01"), 1234);
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    ASSERT_NE(playerData, nullptr);
    EXPECT_GE(playerData->playerWeapons().weaponCount(), 1) << "the account's first weapon";
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // These are the numbers ReturningPlayer sent to the service, so they show that the statistics
    // made the whole way back.
    EXPECT_EQ(statistics->matchPlayed(), 12);
    EXPECT_EQ(statistics->matchWon(), 7);
    EXPECT_EQ(statistics->level(), 3);

    // What the menus find afterwards.
    EXPECT_EQ(GameModulesManager::GetModuleMain<ksMainMenuModule>()->mode(), ksMainMenuMode::Default);
    EXPECT_FALSE(GameModulesManager::GetModuleMain<ksFortuneWheelModule>()->hasPendingResult()) << "already spun today";
    const std::shared_ptr<ksTimer> freeCoins = ksTimers::GetTimerMain("T_FreeCoins");
    ASSERT_NE(freeCoins, nullptr);
    EXPECT_TRUE(freeCoins->isActive());
    ASSERT_NE(ksTimers::GetTimerMain("T_Tournament"), nullptr);
    // Both timers must exist, but this one must not be running.
    EXPECT_FALSE(ksTimers::GetTimerMain("T_Tournament")->isActive());
    // An ad gets a timer named after its id exactly when its sequence is above 0: an id "x" with
    // sequence 2 needs "x_Timer", while with sequence 0 no such timer may exist. The comparison
    // checks both directions.
    const ksTDAds& ads = ksPlayFabManager::titleDataMain()->ads();
    for (int i = 0; i < ads.entryCount(); ++i)
        EXPECT_EQ(ksTimers::GetTimerMain(ads.GetEntry(i)->id() + "_Timer") != nullptr, ads.GetEntry(i)->sequence() > 0) << ads.GetEntry(i)->id();
    EXPECT_EQ(GameSettings::GetIntMain(ksBundleDownload::s_BundleVersionCodeKey), 1);
    EXPECT_TRUE(AssetBundleProvider::Instance()->IsBundleLoaded("base"));
    EXPECT_TRUE(AssetBundleProvider::Instance()->IsBundleLoaded("icons"));
    EXPECT_FLOAT_EQ(m_Panel->progress(), 1.0f);
    EXPECT_TRUE(m_ArrivedLoadingEventRaised);
    EXPECT_TRUE(HasDesignEvent("LOGIN:ExistingArrivedLoading:Guest"));
    EXPECT_EQ(ksPlayFabManager::userDisplayNameMain(), "Guest-" + account);
    const ksPDAchievement* tutorial = playerData->achievements().GetAchievement("Ach029");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(ServerPlayerName(), "Guest-" + account);

    // A second load of the same session finds the bundles in the cache and still succeeds;
    // the arrival event went with the first.
    AnalyticsSdk::Get().ClearEvents();
    // The flag is still set from the first load, and the events were cleared, so an arrival event
    // found now could come only from this load.
    EXPECT_EQ(Load().successes, 1);
    EXPECT_FALSE(HasDesignEvent("LOGIN:ExistingArrivedLoading:Guest"));
}

TEST_F(ReturningPlayerLoad, TheNameSentWithThePlayerInfoIsTheOneThePlayerEndsUpWith)
{
    // The key chain is pointed at a file in the test's own folder and set back with an empty path
    // at the end, because this choice is static and would reach later tests.
    KeyChain::UseFile((m_Dir / "keychain.json").string());
    AppleSignIn::InitializeMain();
    m_UseApple = true;

    struct Case
    {
        const char* appleName;
        bool takenByAnother;
        bool guestExpected;
    };
    // The first name is free and is kept. The second has just two characters, below PlayFab's
    // minimum of three for display names, and the third belongs to another account; both end in
    // the guest name built from the account id.
    const Case cases[] = {{"Robin Archer", false, false}, {"Al", false, true}, {"Taken Name", true, true}};
    int n = 0;
    for (const Case& c : cases)
    {
        if (c.takenByAnother)
        {
            // The owner logs in and claims the name first. ReturningPlayer then logs in as
            // somebody else, so the load runs for the player and not for the owner.
            LoginGuest("name-owner-" + std::to_string(n));
            Call([&](auto s, auto f) { PlayFabManager::UpdateUserTitleDisplayNameMain(c.appleName, s, f); });
        }
        const std::string account = ReturningPlayer("name-player-" + std::to_string(n++));
        // The name has to be in the key chain before the load, and it replaces the one of the
        // previous case.
        KeyChain::Set(AppleSignIn::s_KeyChain_UserName, c.appleName);
        ASSERT_EQ(Load().successes, 1) << c.appleName;
        const std::string expected = c.guestExpected ? "Guest-" + account : c.appleName;
        // The local name and the one stored on the service are both checked, so a name refused by
        // the service may not survive in either place.
        EXPECT_EQ(ksPlayFabManager::userDisplayNameMain(), expected) << c.appleName;
        EXPECT_EQ(ServerPlayerName(), expected) << c.appleName;
    }
    KeyChain::UseFile("");
}

TEST_F(ReturningPlayerLoad, EachFailingStepReportsItsDialogAndTheRetrySucceeds)
{
    struct Case
    {
        FaultProxy::Fault fault;
        const char* event;
    };
    const ServiceErrorCode refused = ServiceErrorCode::InvalidParams;
    // Each row makes one operation fail once and names the event expected from that step. Without
    // an answer of its own the fault shows up under its error code, as InvalidParams; with one,
    // even an empty json(), the event ends in UnknownError. The two bundle rows name the step
    // alone.
    const std::vector<Case> cases = {
        {{"GetTitleData", 1, refused, {}}, "NEWERROR:LoadData:TitleData:InvalidParams"},
        {{"GetTime", 1, refused, {}}, "NEWERROR:LoadData:GetTime:InvalidParams"},
        {{"ExecuteCloudScript:CheckUser", 1, refused, {}}, "NEWERROR:LoadData:CheckData:InvalidParams"},
        {{"ExecuteCloudScript:CheckUser", 1, refused, json("NOT_YET")}, "NEWERROR:LoadData:CheckData:UnknownError"},
        {{"UpdateUserTitleDisplayName", 1, refused, {}}, "NEWERROR:LoadData:UpdateName:InvalidParams"},
        {{"ExecuteCloudScript:UpdatePlayerInfo", 1, refused, json("FAIL")}, "NEWERROR:LoadData:UpdatePlayerInfo:UnknownError"},
        {{"GetUserInventory", 1, refused, {}}, "NEWERROR:LoadData:Inventory:InvalidParams"},
        {{"GetUserData", 1, refused, {}}, "NEWERROR:LoadData:PlayerData:InvalidParams"},
        {{"GetPlayerStatistics", 1, refused, {}}, "NEWERROR:LoadData:Statistics:InvalidParams"},
        {{"ExecuteCloudScript:CheckFreeCoins", 1, refused, {}}, "NEWERROR:LoadData:CheckFreeCoins:InvalidParams"},
        {{"ExecuteCloudScript:CheckFreeCoins", 1, refused, json()}, "NEWERROR:LoadData:CheckFreeCoins:UnknownError"},
        {{"GetPlayerSegments", 1, refused, {}}, "NEWERROR:LoadData:PlayerSegments:InvalidParams"},
        {{"Bundles:Windows", 1, refused, {}}, "NEWERROR:LoadData:AssetManifest"},
        {{"Bundles:icons", 1, refused, {}}, "NEWERROR:LoadData:AssetBundles"},
        {{"ExecuteCloudScript:CheckLastLogin", 1, refused, {}}, "NEWERROR:LoadData:CheckLastLogin:InvalidParams"},
        {{"ExecuteCloudScript:CheckLastLogin", 1, refused, json("null")}, "NEWERROR:LoadData:CheckLastLogin:UnknownError"},
        {{"ExecuteCloudScript:UnlockAchievement", 1, refused, {}}, "NEWERROR:LoadData:UnlockAchievement:InvalidParams"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Each case gets a new account, so what an earlier case and its retry have already booked
        // can't change the steps of this one.
        ReturningPlayer("failing-" + std::to_string(n++));
        // The manifest loads once per run of the game; dropping it makes this run fetch it.
        AssetBundleProvider::Instance()->Cleanup(true);
        // With the files still in the cache the bundle would not be requested, and the fault on
        // "Bundles:icons" would never be met.
        BundleCache::ClearCache();
        AnalyticsSdk::Get().ClearEvents();
        // The fault is added after ReturningPlayer, whose own CheckUser and CheckLastLogin calls
        // would otherwise use it up before the load.
        m_Proxy->Add(c.fault);
        const Run failed = Load();
        EXPECT_EQ(failed.failures, 1) << c.event;
        EXPECT_EQ(failed.title, "Connection error") << c.event;
        EXPECT_EQ(failed.message, "Check your network") << c.event;
        EXPECT_TRUE(failed.allowRetry && failed.allowCancel) << c.event;
        EXPECT_TRUE(HasDesignEvent(c.event)) << c.event << " in " << ::testing::PrintToString(DesignEvents());
        // The retry runs in the same session without a new login. The fault counted for one call,
        // so this time the same step goes through.
        const Run retried = Load();
        EXPECT_EQ(retried.successes, 1) << "retry after " << c.event << ": " << retried.title;
    }
}

TEST_F(ReturningPlayerLoad, ALostSessionOffersOnlyTheRestart)
{
    ReturningPlayer("lost-session");
    // The operation is one that also fails in the table above; the error code alone changes the
    // dialog's text and takes away both retry and cancel.
    m_Proxy->Add({"GetUserInventory", 1, ServiceErrorCode::NotAuthenticated, {}});
    const Run run = Load();
    ASSERT_EQ(run.failures, 1);
    EXPECT_EQ(run.title, "Session expired");
    EXPECT_EQ(run.message, "Please restart");
    EXPECT_FALSE(run.allowRetry);
    EXPECT_FALSE(run.allowCancel);
    EXPECT_TRUE(HasDesignEvent("NEWERROR:LoadData:Inventory:NotAuthenticated"));
}

TEST_F(ReturningPlayerLoad, ARetryAfterALateFailureDoesNotPlayTheDailyWheelOnTopOfBalancesThatHoldIt)
{
    // ReturningPlayer would skip the day's spin, so the account is made with the bare login and
    // CheckUser.
    LoginGuest("wheel-player");
    Call([](auto s, auto f) { ksPlayFabManager::ExecuteCloudScriptMain("CheckUser", json::object(), s, f); });
    // The daily wheel is drawn and booked by the service, then the load fails after it.
    m_Proxy->Add({"ExecuteCloudScript:UnlockAchievement", 1, ServiceErrorCode::InvalidParams, {}});
    ASSERT_EQ(Load().failures, 1);
    // The pointer is used across both loads, as the module keeps the parked result between them.
    ksFortuneWheelModule* wheel = GameModulesManager::GetModuleMain<ksFortuneWheelModule>();
    ASSERT_TRUE(wheel->hasPendingResult()) << "the first load parked the day's spins";

    // The service has already booked the day's spins, so this load downloads balances that include
    // them. The result parked by the failed load has to be dropped, or playing it would add the
    // same rewards locally again.
    ASSERT_EQ(Load().successes, 1);
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), ServerBalance("01")) << "the downloaded balances hold the wheel's rewards";
    EXPECT_FALSE(wheel->hasPendingResult()) << "playing the wheel now would book its rewards a second time";
}

TEST_F(ReturningPlayerLoad, TitleDataAskingForANewerClientEndsInTheVersionHandlerOnly)
{
    ReturningPlayer("old-client");
    // A fault can also rewrite an answer instead of refusing it: the request succeeds, but the
    // client sees the changed data.
    FaultProxy::Fault newer;
    newer.operation = "GetTitleData";
    // ClientVersion is JSON text inside a string, so a raw string is put in and not a nested
    // object.
    newer.rewrite = [](json& io_Data) { io_Data["Data"]["ClientVersion"] = R"({"android":"99.0.0","ios":"99.0.0"})"; };
    m_Proxy->Add(newer);
    const size_t before = m_Proxy->operations().size();
    const Run run = Load();
    // Load has already checked that there was exactly one ending, so this count also means that
    // neither the success nor the failure callback ran.
    EXPECT_EQ(run.versionFailures, 1);
    EXPECT_TRUE(HasDesignEvent("NEWERROR:LoadData:ClientVersion"));
    const std::vector<std::string> operations = m_Proxy->operations();
    EXPECT_EQ(std::vector<std::string>(operations.begin() + static_cast<long>(before), operations.end()), std::vector<std::string>{"GetTitleData"})
        << "the load goes no further";
}

TEST_F(ReturningPlayerLoad, TournamentEventsGetTheirPicturesOrTheDefaultOne)
{
    ReturningPlayer("pictures");
    FaultProxy::Fault pictures;
    pictures.operation = "GetTitleData";
    const std::string base = m_Proxy->address() + "/pictures/";
    // The base address is captured by value because the function is stored in the fault and runs
    // later, when the title data is answered.
    pictures.rewrite = [base](json& io_Data) {
        // The section is JSON text inside a string, so the empty addresses are replaced as text
        // and the result is written back.
        std::string config = io_Data["Data"]["PremiumTournamentsConfig"].get<std::string>();
        // Events take turns: two share a picture, the next one's is missing.
        const std::vector<std::string> urls = {base + "shared.png", base + "shared.png", base + "missing.png"};
        const std::string empty = R"("event_image_url":"")";
        size_t turn = 0;
        // The search goes on behind the inserted text, and the turn picks the address by its
        // remainder: events 0 and 1 get the shared picture, 2 the missing one, 3 the shared one
        // again.
        for (size_t at = config.find(empty); at != std::string::npos; at = config.find(empty, at), ++turn)
        {
            const std::string filled = "\"event_image_url\":\"" + urls[turn % urls.size()] + "\"";
            config.replace(at, empty.size(), filled);
            at += filled.size();
        }
        // Three events are the least with which the missing picture is used at all. A failed
        // ASSERT leaves this function early, before the changed section is written back.
        ASSERT_GT(turn, 2u);
        io_Data["Data"]["PremiumTournamentsConfig"] = config;
    };
    m_Proxy->Add(pictures);
    ASSERT_EQ(Load().successes, 1);

    ASSERT_NE(ksGameData::premiumTournamentsDefaultEventIconMain(), nullptr);
    // The events are collected after the load, when their pictures are already settled, and are
    // sorted by the address each was given.
    std::vector<ksTDPremiumTournamentEvent*> events = ksLoadDataSteps::CollectTournamentEvents(*ksPlayFabManager::titleDataMain());
    int downloaded = 0;
    int failed = 0;
    for (const ksTDPremiumTournamentEvent* event : events)
    {
        if (event->imageUrl().ends_with("shared.png"))
        {
            ++downloaded;
            // A picture must exist and must differ from the default one; otherwise a download that
            // fell back to the default would pass.
            ASSERT_NE(event->image(), nullptr);
            EXPECT_NE(event->image(), ksGameData::premiumTournamentsDefaultEventIconMain());
        }
        else if (event->imageUrl().ends_with("missing.png"))
        {
            ++failed;
            EXPECT_EQ(event->image(), ksGameData::premiumTournamentsDefaultEventIconMain()) << "the default picture";
        }
        else
            EXPECT_EQ(event->image(), nullptr) << "an event without an address is left alone";
    }
    // The smallest set of three events gives two shared addresses and one missing. These minimums
    // keep the loop from passing without having met both kinds.
    EXPECT_GE(downloaded, 2);
    EXPECT_GE(failed, 1);
}

TEST_F(ReturningPlayerLoad, TheFakeWheelIsParkedOnlyWhenTheDayHasNoSpinsOfItsOwn)
{
    ksFakeSpinResult spin;
    spin.SetBonusId("fake-coins");
    spin.SetResultType(ksFortuneWheelSpinResult::SpinResultType::Coins);
    spin.SetCurrency(50);
    m_FakeWheel = true;
    // Of the three slots the middle one is empty. The parked result is expected to hold 2 spins,
    // so empty slots are left out and not counted.
    m_FakeWheelResult.SetSpins(ksFakeWheelResult::SpinList{spin, std::nullopt, spin});
    ksFortuneWheelModule* wheel = GameModulesManager::GetModuleMain<ksFortuneWheelModule>();

    // Already spun today: the developer's wheel takes the empty slot.
    ReturningPlayer("fake-wheel-1");
    ASSERT_EQ(Load().successes, 1);
    ASSERT_TRUE(wheel->hasPendingResult());
    EXPECT_EQ(wheel->result()->spinResultCount(), 2);
    EXPECT_EQ(wheel->result()->GetSpinResult(0)->bonusId(), "fake-coins");
    // The module outlives the login, so the parked fake result is removed; otherwise the second
    // half could find this one instead of its own.
    wheel->Clear();

    // The day's own spins win.
    LoginGuest("fake-wheel-2");
    // Without the CheckLastLogin call of ReturningPlayer the day's spin is still open, so the load
    // brings real spins although the fake wheel stays switched on.
    Call([](auto s, auto f) { ksPlayFabManager::ExecuteCloudScriptMain("CheckUser", json::object(), s, f); });
    ASSERT_EQ(Load().successes, 1);
    ASSERT_TRUE(wheel->hasPendingResult());
    EXPECT_NE(wheel->result()->GetSpinResult(0)->bonusId(), "fake-coins");
}
