/*
 * Tests the ad adapter against a local ad SDK that runs on its own thread and holds back its
 * notices until a test releases them. A notice normally crosses to the main thread: the SDK thread
 * blocks until a frame of the engine picks it up, which is why Deliver() keeps stepping frames
 * while it waits. Most tests choose a script and a configuration, initialise the adapter, let the
 * SDK start and the first loads answer, and only then record events. Retry delays run on game
 * time, so they are measured in frames and not by waiting.
 */
#include "engine/core/Log.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/ads/GoogleMobileAdUnitId.h"
#include "game/presentation/ads/GoogleMobileAdUtility.h"
#include "platform/device/DeviceIdentity.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include "BuildConfig.h"

using namespace std::chrono_literals;

namespace
{
// Relative to the data folder and without the ".json" that the file on disk carries.
const std::string kConfigPath = "GoogleMobileAd/GoogleMobileAdConfig";

class Ads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MobileAds::Script script;
        // Without this the SDK would answer in its own time, and no test could look at the state
        // between a request and its answer.
        script.manualRelease = true;
        sdk.Reset();
        sdk.SetScript(script);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // A data folder holding the shipped ad configuration, which a test may replace.
    static std::filesystem::path MakeDataDir()
    {
        // The process id keeps test processes running side by side out of each other's folder.
        const auto dir = std::filesystem::temp_directory_path() / ("ks_ads_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "GoogleMobileAd");
        std::filesystem::copy_file(std::filesystem::path(KS_DATA_DIR) / "GoogleMobileAd" / "GoogleMobileAdConfig.json",
                                   dir / "GoogleMobileAd" / "GoogleMobileAdConfig.json");
        return dir;
    }
    // Call it before InitializeMain(), which reads the configuration. The temporary stream closes
    // at the end of the statement, so the file is fully written on return.
    void UseConfig(const nlohmann::json& i_Config)
    {
        std::ofstream(dataDir / "GoogleMobileAd" / "GoogleMobileAdConfig.json") << i_Config.dump();
    }

    // Waits (bounded) until the SDK thread is blocked handing a notice to the main thread.
    void WaitForHandOff()
    {
        // No frame is run here, so the notice stays pending once it appears. The limit is 5000
        // waits of at least 1 ms, about five seconds.
        for (int i = 0; i < 5000 && GoogleMobileAd::Instance()->pendingHandOffs() == 0; ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(GoogleMobileAd::Instance()->pendingHandOffs(), 1u);
    }

    // Starts from the current script, so settings made earlier, manualRelease above all, stay in
    // force.
    void Script(const std::function<void(MobileAds::Script&)>& i_Change)
    {
        MobileAds::Script script = sdk.script();
        i_Change(script);
        sdk.SetScript(script);
    }

    // Hands every queued notice to the SDK thread and runs frames until it has delivered them.
    void Deliver()
    {
        sdk.Release();
        // A plain wait would never end: the SDK thread may be blocked until a frame takes its
        // notice. Each round therefore waits 1 ms and, if the SDK is still busy, runs one frame.
        // These frames also move game time on by 16 ms each.
        for (int frame = 0; frame < 1000 && !sdk.WaitUntilIdle(1ms); ++frame)
            engine.Step(0.016f);
        ASSERT_TRUE(sdk.WaitUntilIdle(1s));
    }

    // Two rounds are needed because the loads are requested only after the SDK has reported its
    // start, so their answers are not yet queued when the first round is released.
    void Start()
    {
        GoogleMobileAd::InitializeMain(kConfigPath, [this](std::shared_ptr<const AdInitializationStatus> i_Status) { status = i_Status; initCalls++; });
        Deliver(); // the SDK starts
        Deliver(); // the first loads answer
        ASSERT_TRUE(GoogleMobileAd::bInitializedMain());
    }

    // Notes each event as "label:unit", with ":-" added when the unit id is empty, as in
    // "rew-show-failed:Rew_FreeCoins:-". The adapter must exist by now, so InitializeMain() comes
    // first. The thread check makes this usable only while callbacks are handed to the main
    // thread.
    void Record(const char* i_Name, AdUnitEvent GoogleMobileAd::*i_Event)
    {
        GoogleMobileAd* ads = GoogleMobileAd::Instance();
        (ads->*i_Event).Subscribe([this, i_Name](const std::string& n, const std::string& id) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << i_Name;
            events.push_back(std::string(i_Name) + ":" + n + (id.empty() ? ":-" : ""));
        });
    }
    void RecordAll()
    {
        Record("int-loaded", &GoogleMobileAd::onInterstitialAdLoadedEvent);
        Record("int-failed", &GoogleMobileAd::onInterstitialAdFailedToLoadEvent);
        Record("int-opening", &GoogleMobileAd::onInterstitialAdOpeningEvent);
        Record("int-closed", &GoogleMobileAd::onInterstitialAdClosedEvent);
        Record("rew-loaded", &GoogleMobileAd::onRewardedAdLoadedEvent);
        Record("rew-failed", &GoogleMobileAd::onRewardedAdFailedToLoadEvent);
        Record("rew-opening", &GoogleMobileAd::onRewardedAdOpeningEvent);
        Record("rew-closed", &GoogleMobileAd::onRewardedAdClosedEvent);
        Record("rew-show-failed", &GoogleMobileAd::onRewardedAdFailedToShowEvent);
        Record("rew-reward", &GoogleMobileAd::onRewardedAdUserEarnedRewardEvent);
    }
    // Empties the list as it returns it, so each check sees just the events since the one before.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    MobileAds& sdk = MobileAds::Get();
    // Built before engine, which takes its path; the folder therefore exists when the engine is
    // constructed.
    std::filesystem::path dataDir = MakeDataDir();
    // The fixture is constructed on the thread that runs the test and steps the engine, so this is
    // the main thread's id.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    std::shared_ptr<const AdInitializationStatus> status;
    std::atomic<int> initCalls{0};
    ManualClock clock;
    Engine engine{Engine::Config{&clock, dataDir.string()}};
};

using Units = std::vector<nlohmann::json>;
// The default ids are not empty, so a unit is valid unless a test passes an empty Android id.
nlohmann::json Unit(const std::string& i_Name, const std::string& i_Type, const std::string& i_Android = "id-a", const std::string& i_IOS = "id-i")
{
    return {{"name", i_Name}, {"adType", i_Type}, {"androidAdUnitId", i_Android}, {"iosAdUnitId", i_IOS}};
}
}

// The units are added in a fixed order, and the indices 0 to 4 below refer to it.
TEST(AdConfig, UnitsAreFoundByExactNameAndValidWithAnAndroidId)
{
    GoogleMobileAdConfig config;
    auto add = [&](std::string n, GoogleMobileAdType t, std::string a) {
        GoogleMobileAdConfig::AdUnit unit;
        unit.m_Name = std::move(n);
        unit.m_AdType = t;
        unit.m_Android_AdUnitId = std::move(a);
        unit.m_IOS_AdUnitId = "ios";
        config.m_AdUnits.push_back(unit);
    };
    add("Rew", GoogleMobileAdType::RewardedVideo, "first");
    add("Rew", GoogleMobileAdType::RewardedVideo, "second");
    add("", GoogleMobileAdType::Interstitial, "x");
    add("NoId", GoogleMobileAdType::Interstitial, "");
    add("Banner", GoogleMobileAdType::Banner, "b");
    // Of two units with the same name, the first one added is found.
    EXPECT_EQ(config.FindAdUnitIndexByName("Rew"), 0);
    EXPECT_EQ(config.FindAdUnitIndexByName("rew"), -1);
    // Index 2 does have an empty name, but an empty name never finds a unit.
    EXPECT_EQ(config.FindAdUnitIndexByName(""), -1);
    EXPECT_EQ(config.GetAdUnitByName("Rew")->GetPlatformId(), "first") << "the Android build takes the Android id";
    // There are five units, so 5 is the first index past the end.
    EXPECT_EQ(config.GetAdUnitByIndex(5), nullptr);
    EXPECT_EQ(config.GetAdUnitByIndex(-1), nullptr);
    // Index 2 lacks a name and index 3 an Android id. A duplicate name and a banner are still
    // valid here; the adapter sorts those out when it starts.
    const std::vector<bool> valid = {true, true, false, false, true};
    for (int i = 0; i < config.adUnitCount(); ++i)
        EXPECT_EQ(config.GetAdUnitByIndex(i)->IsValid(), valid[static_cast<size_t>(i)]) << i;
    // The test id goes by the kind of ad: index 3 gets one although its own Android id is empty,
    // while a banner has none.
    EXPECT_EQ(config.m_AdUnits[0].GetTestId(), "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(config.m_AdUnits[3].GetTestId(), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(config.m_AdUnits[4].GetTestId(), GoogleMobileAdUnitId::invalid);

    // The shipped record names the game's seven units with their kinds.
    auto shipped = GoogleMobileAdConfig::Load(kConfigPath);
    // The loops below dereference the record, so the test has to stop here if it did not load.
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->bRunCallbacksOnMainThread());
    for (const char* name : {"Rew_FreeCoins", "Rew_BonusMatch", "Rew_DiscountTourn"})
        EXPECT_EQ(shipped->GetAdUnitByName(name)->adType(), GoogleMobileAdType::RewardedVideo) << name;
    for (const char* name : {"Int_LevelUp", "Int_Training", "Int_Start", "Int_StartTut"})
        EXPECT_EQ(shipped->GetAdUnitByName(name)->adType(), GoogleMobileAdType::Interstitial) << name;
}

TEST_F(Ads, StartsTheSdkOnceAndLoadsEveryUnitOfTheConfiguration)
{
    // Of the seven entries, three become units: the first Rew_A and the two called Shared, which
    // may share a name because they differ in kind. The second Rew_A, the unit without an Android
    // id, the banner and the bare number are passed over.
    UseConfig({{"adUnits", Units{Unit("Rew_A", "RewardedVideo", "first"), Unit("Rew_A", "RewardedVideo", "second"), Unit("Shared", "RewardedVideo"),
                                 Unit("Shared", "Interstitial"), Unit("NoId", "Interstitial", ""), Unit("Banner", "Banner"), 42}}});
    GoogleMobileAd::InitializeMain(kConfigPath, [this](std::shared_ptr<const AdInitializationStatus> i_Status) { status = i_Status; initCalls++; });
    EXPECT_FALSE(GoogleMobileAd::bInitializedMain()) << "until the SDK reports";
    EXPECT_EQ(GoogleMobileAd::rewardedAdCountMain(), 2);
    EXPECT_EQ(GoogleMobileAd::interstitialAdCountMain(), 1);
    EXPECT_TRUE(sdk.record().pauseOnBackgroundIOS);
    // The SDK's start arrives and sets off the three loads, but their answers are held back, so no
    // ad is available yet.
    Deliver();
    EXPECT_TRUE(GoogleMobileAd::bInitializedMain());
    EXPECT_EQ(initCalls, 1);
    EXPECT_TRUE(status);
    EXPECT_EQ(sdk.record().loadRequests, 3);
    EXPECT_FALSE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_A"));
    Deliver();
    EXPECT_TRUE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_A"));
    EXPECT_TRUE(GoogleMobileAd::IsAdAvailableMain(GoogleMobileAdType::Interstitial, "Shared"));
    EXPECT_TRUE(GoogleMobileAd::IsAdAvailableMain(GoogleMobileAdType::RewardedVideo, "Shared"));
    EXPECT_FALSE(GoogleMobileAd::IsAdAvailableMain(GoogleMobileAdType::Banner, "Banner"));
    EXPECT_FALSE(GoogleMobileAd::IsRewardedAdAvailableMain(""));

    // A second initialisation calls back immediately with no status and does not start the SDK
    // again.
    GoogleMobileAd::InitializeMain(kConfigPath, [this](std::shared_ptr<const AdInitializationStatus> i_Status) { status = i_Status; initCalls++; });
    EXPECT_EQ(initCalls, 2) << "answered at once";
    EXPECT_FALSE(status);
    EXPECT_EQ(sdk.record().initializeCalls, 1);
}

// With no configuration to load, the callback still comes, with a null status, and the SDK is not
// started. A rewarded show has to report its failure, as a caller may be waiting for the outcome,
// while an interstitial show stays silent.
TEST_F(Ads, WithoutItsConfigurationTheAdapterStaysIdleAndARewardedShowFails)
{
    GoogleMobileAd::InitializeMain("GoogleMobileAd/Missing", [this](std::shared_ptr<const AdInitializationStatus> i_Status) {
        status = i_Status;
        initCalls++;
    });
    EXPECT_EQ(initCalls, 1);
    EXPECT_FALSE(status);
    EXPECT_EQ(sdk.record().initializeCalls, 0);
    RecordAll();
    GoogleMobileAd::ShowInterstitialAdMain("Int_Start");
    GoogleMobileAd::ShowRewardedAdMain("Rew_FreeCoins");
    GoogleMobileAd::ShowAdMain(GoogleMobileAdType::RewardedVideo, "");
    GoogleMobileAd::ShowTestSuiteMain();
    // The second entry comes from the empty unit name: nothing stands between the label's colon
    // and the ":-" for the empty id.
    EXPECT_EQ(Take(), (std::vector<std::string>{"rew-show-failed:Rew_FreeCoins:-", "rew-show-failed::-"}));
    EXPECT_FALSE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_FreeCoins"));
}

// Follows one rewarded ad notice by notice: opened, reward, closed, then the reload. Each time the
// event may appear only after a frame has run.
TEST_F(Ads, ARewardFromTheSdkThreadReachesTheGameInTheNextFramesPoll)
{
    Start();
    RecordAll();
    GoogleMobileAd::ShowRewardedAdMain("Rew_FreeCoins");
    sdk.Release(1); // opened
    WaitForHandOff();
    EXPECT_TRUE(Take().empty()) << "the notice waits for the main thread";
    engine.Step(0.016f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rew-opening:Rew_FreeCoins"}));
    EXPECT_FALSE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_FreeCoins")) << "an opened ad is used up";
    // The SDK thread has to finish with the opening before its record is read or the next notice
    // released.
    ASSERT_TRUE(sdk.WaitUntilIdle(5s));
    EXPECT_EQ(sdk.record().placeholderUnitId, "ks-local-ads/rewarded/free-coins");

    sdk.Release(1); // reward
    WaitForHandOff();
    EXPECT_TRUE(Take().empty());
    engine.Step(0.016f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rew-reward:Rew_FreeCoins"}));

    // Read before the close is delivered, because the close is what requests the next load.
    const int loadsBefore = sdk.record().loadRequests;
    Deliver(); // closed
    EXPECT_EQ(Take(), (std::vector<std::string>{"rew-closed:Rew_FreeCoins"}));
    EXPECT_EQ(sdk.record().loadRequests, loadsBefore + 1) << "reloaded on close";
    EXPECT_EQ(sdk.record().destroyedAds, 1) << "the reload lets the shown ad go";
    EXPECT_FALSE(sdk.record().placeholderUnitId);
    EXPECT_FALSE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_FreeCoins"));
    // The reload's answer was queued during the round before and needs a release of its own.
    Deliver();
    EXPECT_TRUE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_FreeCoins"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"rew-loaded:Rew_FreeCoins"}));
}

// The same unit is shown three times under different scripts, each pass relying on the reload at
// the end of the one before.
TEST_F(Ads, RewardAndCloseComeOnceEachInTheSdksOrderAndASkippedAdGivesNoReward)
{
    struct Case
    {
        bool watchToEnd;
        // Has no effect in the third case, where the ad is not watched to the end and no reward
        // comes.
        bool rewardFirst;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {true, true, {"rew-opening:Rew_BonusMatch", "rew-reward:Rew_BonusMatch", "rew-closed:Rew_BonusMatch"}},
        {true, false, {"rew-opening:Rew_BonusMatch", "rew-closed:Rew_BonusMatch", "rew-reward:Rew_BonusMatch"}},
        {false, true, {"rew-opening:Rew_BonusMatch", "rew-closed:Rew_BonusMatch"}},
    };
    Start();
    RecordAll();
    for (const Case& c : cases)
    {
        Script([&](MobileAds::Script& s) {
            s.watchToEnd = c.watchToEnd;
            s.rewardBeforeClose = c.rewardFirst;
        });
        ASSERT_TRUE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_BonusMatch"));
        GoogleMobileAd::ShowRewardedAdMain("Rew_BonusMatch");
        GoogleMobileAd::ShowRewardedAdMain("Rew_BonusMatch"); // a second tap while showing does nothing
        Deliver();
        EXPECT_EQ(Take(), c.events);
        Deliver(); // the reload
        EXPECT_EQ(Take(), (std::vector<std::string>{"rew-loaded:Rew_BonusMatch"}));
    }
    // The interstitial never reports a reward.
    GoogleMobileAd::ShowInterstitialAdMain("Int_LevelUp");
    // A name with no unit behind it raises no event, so the list below holds only Int_LevelUp.
    GoogleMobileAd::ShowInterstitialAdMain("Int_Nobody");
    Deliver();
    EXPECT_EQ(Take(), (std::vector<std::string>{"int-opening:Int_LevelUp", "int-closed:Int_LevelUp"}));
}

// A single unit keeps the load count easy to follow: one request at the start, a second at once
// after the first failure, then one more after each growing wait.
TEST_F(Ads, ARewardedUnitThatKeepsFailingWaitsLongerBeforeEachRetry)
{
    // -1 makes each load fail until the script is changed.
    Script([](MobileAds::Script& s) { s.failLoads = -1; });
    UseConfig({{"adUnits", Units{Unit("Rew_FreeCoins", "RewardedVideo")}}});
    GoogleMobileAd::InitializeMain(kConfigPath, nullptr);
    Deliver();
    // Subscribed after the SDK has started but before the first load is answered, so the first
    // failure is recorded.
    RecordAll();
    LogCapture capture;
    Deliver(); // the first failure is retried at once
    EXPECT_EQ(Take(), (std::vector<std::string>{"rew-failed:Rew_FreeCoins"}));
    EXPECT_TRUE(capture.Contains("Rewarded ad failed to load an ad with error : No fill."));
    EXPECT_EQ(sdk.record().loadRequests, 2);

    // Then 1 s, 2 s, 4 s of game time.
    for (float delay : {1.0f, 2.0f, 4.0f})
    {
        const int requests = sdk.record().loadRequests;
        Deliver();
        EXPECT_EQ(Take(), (std::vector<std::string>{"rew-failed:Rew_FreeCoins"}));
        // Stops just short of the wait, then goes just past it. For 2 s that is 19 frames of 0.1
        // s, or 1.9 s with no request, then two more to 2.1 s with one.
        engine.RunFrames(static_cast<int>(delay * 10) - 1, 0.1f);
        EXPECT_EQ(sdk.record().loadRequests, requests) << delay;
        engine.RunFrames(2, 0.1f);
        EXPECT_EQ(sdk.record().loadRequests, requests + 1) << delay;
    }

    // A success starts the count afresh.
    Script([](MobileAds::Script& s) { s.failLoads = 0; });
    Deliver(); // the load requested before the change still fails: 8 s
    // 81 frames of 0.1 s make 8.1 s, just past the doubled wait, and the load requested then
    // succeeds.
    engine.RunFrames(81, 0.1f);
    Deliver();
    EXPECT_TRUE(GoogleMobileAd::IsRewardedAdAvailableMain("Rew_FreeCoins"));
    // Only the next load fails, which is the reload after the ad closes.
    Script([](MobileAds::Script& s) { s.failLoads = 1; });
    GoogleMobileAd::ShowRewardedAdMain("Rew_FreeCoins");
    Deliver(); // opened, reward, closed -> reload
    // Read once the reload has been requested but not answered. One more request in the following
    // round, with no game time run in between, shows that the wait has gone back to its start.
    const int requests = sdk.record().loadRequests;
    Deliver(); // the reload fails: retried at once again
    EXPECT_EQ(sdk.record().loadRequests, requests + 1);
}

// Unlike a rewarded unit, an interstitial waits before its first retry, and its failure event is
// held back for the same time. Both come together after the wait.
TEST_F(Ads, AFailedInterstitialIsRetriedAfterThreeSecondsThenReported)
{
    Script([](MobileAds::Script& s) { s.failLoads = 1; });
    UseConfig({{"adUnits", Units{Unit("Int_Start", "Interstitial")}}});
    GoogleMobileAd::InitializeMain(kConfigPath, nullptr);
    Deliver();
    RecordAll();
    LogCapture capture;
    Deliver();
    // The spelling has to match the logged text exactly.
    EXPECT_TRUE(capture.Contains("Intersitial ad failed to load an ad with error : No fill."));
    EXPECT_TRUE(capture.Contains("On_Interstitial_AdFailedToLoad 1a"));
    EXPECT_EQ(sdk.record().loadRequests, 1);
    // 2.9 s pass without a request or an event; the two frames further down bring it to 3.1 s,
    // past the three-second wait.
    engine.RunFrames(29, 0.1f);
    EXPECT_EQ(sdk.record().loadRequests, 1);
    EXPECT_TRUE(Take().empty());
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(sdk.record().loadRequests, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"int-failed:Int_Start"}));
    for (const char* line : {"On_Interstitial_AdFailedToLoad 1b", "On_Interstitial_AdFailedToLoad 2 Name=Int_Start", "On_Interstitial_AdFailedToLoad 2b"})
        EXPECT_TRUE(capture.Contains(line)) << line;
    Deliver();
    EXPECT_TRUE(GoogleMobileAd::IsInterstitialAdAvailableMain("Int_Start"));
}

// Only the subscribers from outside are dropped. The adapter must still hear its units' close
// events, or the interstitial shown here would not be loaded again.
TEST_F(Ads, RestartDropsEveryHandlerWhileUnitsKeepReloading)
{
    Start();
    RecordAll();
    GoogleMobileAd::RestartMain();
    GoogleMobileAd::ShowInterstitialAdMain("Int_Training");
    Deliver();
    // The first round closes the ad and requests the reload, the second answers it.
    Deliver();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(GoogleMobileAd::IsInterstitialAdAvailableMain("Int_Training"));
}

// With the hand-off switched off, a load event is raised straight from the SDK thread. The
// fixture's recorder cannot be used here, because it expects the main thread.
TEST_F(Ads, WithoutTheHandOffEventsRunOnTheSdkThreadAndTheRetryWaitStaysOnTheMainThread)
{
    Script([](MobileAds::Script& s) { s.failLoads = 1; });
    UseConfig({{"bRunCallbacksOnMainThread", false}, {"adUnits", Units{Unit("Int_Start", "Interstitial")}}});
    GoogleMobileAd::InitializeMain(kConfigPath, nullptr);
    Deliver();
    std::atomic<int> failures{0};
    // Written on the SDK thread and read only after Deliver() has seen that thread idle.
    std::thread::id raisedOn;
    GoogleMobileAd::Subscribe_onInterstitialAdLoadedEventMain([&](const std::string&, const std::string&) { raisedOn = std::this_thread::get_id(); });
    GoogleMobileAd::Subscribe_onInterstitialAdFailedToLoadEventMain([&](const std::string&, const std::string&) { ++failures; });
    Deliver();
    // 3.1 s of game time, just past the interstitial's retry wait; the failure is reported when it
    // ends.
    engine.RunFrames(31, 0.1f);
    EXPECT_EQ(failures, 1) << "raised on the main thread after the wait";
    Deliver();
    // A default id belongs to no thread, so this shows that the handler ran at all. Without it the
    // next check would pass even if no event came.
    EXPECT_NE(raisedOn, std::thread::id());
    EXPECT_NE(raisedOn, mainThread);
}

// The SDK thread is blocked on a hand-off that no frame will answer once the adapter is gone, so
// destroying the adapter has to release it.
TEST_F(Ads, ShuttingDownWhileANoticeWaitsForTheMainThreadDoesNotHang)
{
    Start();
    GoogleMobileAd::ShowRewardedAdMain("Rew_FreeCoins");
    sdk.Release();
    // Makes sure the SDK thread really is blocked before the adapter is destroyed; otherwise the
    // test could pass without meeting the case.
    WaitForHandOff();
    Object::Destroy(GoogleMobileAd::Instance()->gameObject());
    engine.Step(0.016f);
    EXPECT_FALSE(GoogleMobileAd::Instance());
    EXPECT_TRUE(sdk.WaitUntilIdle(1s));
}

// Uses a unit directly, without the adapter. Nothing is handed to the main thread then, so the
// local deliver helper can simply wait and needs no frames.
TEST_F(Ads, AUnitHoldsOneAdAndIsLoadedOnlyBetweenALoadAndItsShow)
{
    GoogleMobileAdInterstitialAd unit("Int_Start", "unit-id");
    std::vector<std::string> seen;
    // The label is captured as a std::string because the handler joins it with +, which two C
    // strings do not allow.
    for (auto [event, name] : {std::pair{&unit.onAdLoadedEvent(), "loaded"}, {&unit.onAdFailedToShowEvent(), "show-failed"}, {&unit.onAdClosedEvent(), "closed"}})
        event->Subscribe([&seen, name = std::string(name)](const std::string& n, const std::string& id) { seen.push_back(name + ":" + n + ":" + id); });
    auto deliver = [&] {
        sdk.Release();
        ASSERT_TRUE(sdk.WaitUntilIdle(5s));
    };
    EXPECT_FALSE(unit.bIsLoaded());
    unit.Load(AdRequest{});
    unit.Load(AdRequest{}); // replaces the first request: its answer is dropped
    deliver();
    EXPECT_TRUE(unit.bIsLoaded());
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded:Int_Start:unit-id"}));
    EXPECT_EQ(sdk.record().destroyedAds, 1) << "the stale answer's ad";
    // Loading again gives up the ad already held, so the unit is not loaded until the new answer
    // arrives.
    unit.Load(AdRequest{});
    EXPECT_FALSE(unit.bIsLoaded());
    EXPECT_EQ(sdk.record().destroyedAds, 2) << "the held ad goes before the next load";
    deliver();

    Script([](MobileAds::Script& s) { s.failShows = true; });
    LogCapture capture;
    unit.Show();
    deliver();
    EXPECT_FALSE(unit.bIsLoaded());
    EXPECT_TRUE(capture.Contains("The ad could not be presented."));
    EXPECT_EQ(seen.back(), "show-failed:Int_Start:unit-id");
    unit.Show(); // the SDK no longer allows it: nothing
    deliver();
    // Two loads and one failed show: neither the dropped answer nor the second show added an
    // event, and a show that failed does not report a close.
    EXPECT_EQ(seen.size(), 3u);
}

namespace
{
// Answers only the "android_id" setting and has nothing to offer for the other lookups, so the id
// read in the test can come from that setting alone.
class PhoneWithAndroidId final : public DeviceIdentity
{
public:
    std::optional<std::string> GetTelephonyDeviceId() override { return std::nullopt; }
    std::optional<std::string> GetSecureSetting(std::string_view i_Key) override
    {
        return i_Key == "android_id" ? std::optional<std::string>("9774d56d682e549c") : std::nullopt;
    }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return std::nullopt; }
    std::string GetDeviceUniqueIdentifier() override { return "unused"; }
};
}

TEST(AdUtility, TestDeviceIdIsTheUpperCaseMd5OfTheAsciiAndroidId)
{
    // The last letter is two bytes in UTF-8, C3 A9, yet it gives one 63 ('?'): the conversion goes
    // by character and not by byte.
    const std::vector<unsigned char> bytes = GoogleMobileAdUtility::GetASCIIBytes("caf\xC3\xA9");
    EXPECT_EQ(bytes, (std::vector<unsigned char>{'c', 'a', 'f', 63})) << "an accented letter is one '?'";
    EXPECT_EQ(GoogleMobileAdUtility::CalculateMD5Hash("caf\xC3\xA9"), "333027b148fc48b3494f9b895f9c857a");
    // Empty input is hashed like other input and gives the well-known MD5 of no bytes.
    EXPECT_EQ(GoogleMobileAdUtility::CalculateMD5Hash(std::vector<unsigned char>{}), "d41d8cd98f00b204e9800998ecf8427e");

    PhoneWithAndroidId phone;
    DeviceIdentity::SetCurrent(&phone);
    EXPECT_EQ(GoogleMobileAdUtility::GetAndroidId(), "9774d56d682e549c");
    EXPECT_EQ(GoogleMobileAdUtility::GetTestDeviceId(), "CF0695687E0ECF2F10190D24F86D0D39");
    // The phone is a local object, so the global pointer to it has to be cleared before the test
    // returns.
    DeviceIdentity::SetCurrent(nullptr);
}
