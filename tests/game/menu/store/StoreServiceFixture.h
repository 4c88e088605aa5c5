/*
 * Runs the real game service inside the test process and connects the main menu to it as a newly
 * created guest. SetUp starts the service with a database in the test's directory, points the
 * client at it, logs in and loads the player's data; tests then step frames with Wait until
 * answers from the service's threads have arrived. The service reads its time and its random draws
 * from m_Now and m_Draws, which a test may set. Local and Remote take snapshots of the client's
 * mirror before and after a reload, so that a test can compare what the client booked with what
 * the service holds.
 */
#pragma once
#include "game/backend/data/PlayFabData.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/results/ksCheckLastLoginResult.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/menu/fixtures/MainMenuFixture.h"
#include "platform/backend/BackendClient.h"
#include "service/BackendService.h"
#include "service/game/GameEnvironment.h"
#include "service/game/GameFunctions.h"

#include <chrono>
#include <deque>
#include <thread>

// The main menu over the game's own service in this process: a new guest account whose
// catalogue, player data, statistics and balances come from the service. The service's clock
// and draws are the test's.
class StoreServiceFixture : public MainMenuFixture
{
protected:
    // A day in milliseconds, 86,400,000, the unit of m_Now.
    static constexpr int64_t kDay = 24 * 3600 * 1000;

    void SetUp() override
    {
        MainMenuFixture::SetUp();
        std::filesystem::create_directories(m_Dir);
        BackendService::Config config;
        config.databasePath = (m_Dir / "service.db").string();
        config.facebookSecret = "store-secret";
        m_Service = std::make_unique<BackendService>(config);
        auto environment = std::make_shared<GameEnvironment>();
        // Reads the member on each call, so a test moves the service's time just by changing
        // m_Now.
        environment->now = [this] { return m_Now; };
        // Hands out the queued values in order and ignores its argument, then gives 0 once the
        // queue is empty. With {1} queued, the first draw is 1 and later ones are 0.
        environment->random = [this](uint64_t) -> uint64_t {
            if (m_Draws.empty())
                return 0;
            const uint64_t value = m_Draws.front();
            m_Draws.pop_front();
            return value;
        };
        RegisterGameServerFunctions(m_Service->cloudFunctions(), environment);
        // Comes after the game's own functions, so that a test's version takes the place of one
        // with the same name, and before Start, so that no request meets the old one.
        ReplaceFunctions(m_Service->cloudFunctions());
        std::string error;
        ASSERT_TRUE(m_Service->Start(&error)) << error;
        BackendClient::SetServiceAddress(m_Service->address());
        // Credentials are static and may be left from an earlier test, whose service no longer
        // exists.
        BackendClient::ForgetAllCredentials();
        PlayFabManager::InitializeMain(true);
        PlayFabData::InitializeMain();
        PlayFabEconomy::InitializeMain();
        ksPlayFabEconomy::InitializeMain();

        bool done = false, failed = false;
        // The process id keeps test processes running side by side apart, and true lets the login
        // create the account.
        PlayFabManager::LoginWithCustomIdMain(
            "store-" + std::to_string(::getpid()), true, [&](const nlohmann::json&) { done = true; }, [&](const BackendError*) { failed = done = true; });
        ASSERT_TRUE(Wait([&] { return done; }));
        ASSERT_FALSE(failed);
        // Call gives a JSON null when the function fails, so asking for a string also catches a
        // failed call.
        ASSERT_TRUE(Call("CheckUser").is_string());
        ASSERT_TRUE(Reload());
    }

    void TearDown() override
    {
        // Transfers are stopped while the service still exists. Resetting it then drops the
        // registered functions that point back to this fixture, before the fixture itself goes.
        BackendClient::StopAllTransfers();
        BackendClient::ForgetAllCredentials();
        m_Service.reset();
        MainMenuFixture::TearDown();
    }

    // A test may answer some cloud functions itself.
    virtual void ReplaceFunctions(CloudFunctionRegistry&) {}

    // Steps frames until the condition holds; the service answers on its own threads.
    bool Wait(const std::function<bool()>& i_Done, int i_MaxFrames = 3000)
    {
        return engine.StepUntil(
            [&] {
                if (i_Done())
                    return true;
                // A frame takes hardly any real time, so each unsuccessful one sleeps a
                // millisecond to let the service's threads work. The default of 3000 frames thus
                // allows at least about three seconds.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            i_MaxFrames, kFrame);
    }

    // A cloud function's result, through the client's queue.
    nlohmann::json Call(const std::string& i_Name, nlohmann::json i_Parameters = nlohmann::json::object())
    {
        // Stays null if the error callback runs, since that sets only the done flag; callers have
        // to check what they get.
        nlohmann::json result;
        bool done = false;
        ksPlayFabManager::ExecuteCloudScriptMain(
            i_Name, std::move(i_Parameters), [&](const nlohmann::json& i_Result) { result = i_Result, done = true; },
            [&](const BackendError*) { done = true; }, "");
        EXPECT_TRUE(Wait([&] { return done; })) << i_Name;
        return result;
    }

    // Catalogue, player data, statistics and balances from the service.
    bool Reload()
    {
        // One for each refresh below, counted down by success and failure alike. Three successes
        // and one failure still reach 0, and the failed flag then makes the result false. A
        // further refresh needs a higher start value.
        int pending = 4;
        bool failed = false;
        auto ok = [&] { --pending; };
        auto fail = [&](const char* i_What) {
            // The name is captured by value because the parameter is gone by the time the callback
            // runs; the counters are taken by reference and live until the wait ends.
            return [&, i_What](const BackendError* i_Error) {
                ADD_FAILURE() << i_What << ": " << (i_Error ? i_Error->message : "no error");
                failed = true, --pending;
            };
        };
        ksPlayFabManager::titleDataMain()->RefreshData(ok, fail("title data"));
        ksPlayFabManager::playerDataMain()->RefreshData(ok, fail("player data"));
        ksPlayFabManager::statisticsMain()->RefreshData(ok, fail("statistics"));
        ksPlayFabEconomy::RefreshInventoryMain(ok, fail("inventory"));
        return Wait([&] { return pending == 0; }) && !failed;
    }

    // Code "01" is coins and "02" is bucks.
    static int32_t Balance(const std::string& i_Code) { return PlayFabEconomy::GetCurrencyMain(i_Code); }

    // The owned weapons as the mirror holds them: id, wear and the five steps.
    static std::vector<std::string> Weapons()
    {
        std::vector<std::string> weapons;
        const ksPDPlayerWeapons& owned = ksPlayFabManager::playerDataMain()->playerWeapons();
        for (int i = 0; i < owned.weaponCount(); ++i)
            if (const ksPDPlayerWeapon* w = owned.GetWeapon(i))
                weapons.push_back(w->id() + " " + std::to_string(w->maintenance()) + " " + std::to_string(w->precisionStep()) +
                                  std::to_string(w->rangeStep()) + std::to_string(w->zoomStep()) + std::to_string(w->reliabilityStep()) +
                                  std::to_string(w->timeStep()));
        // Sorted so that two snapshots compare equal whatever order the mirror keeps its weapons
        // in.
        std::sort(weapons.begin(), weapons.end());
        return weapons;
    }

public:
    // What the mirror holds, then what the service holds, for the same questions.
    struct Mirror
    {
        int32_t coins = 0;
        int32_t bucks = 0;
        std::vector<std::string> weapons;
        bool operator==(const Mirror&) const = default;
    };

protected:
    static Mirror Local() { return {Balance("01"), Balance("02"), Weapons()}; }
    Mirror Remote()
    {
        // The reload overwrites the mirror, so any local value a test has changed by hand is lost;
        // take a Local snapshot first if it matters.
        EXPECT_TRUE(Reload());
        return Local();
    }

    std::unique_ptr<BackendService> m_Service;
    // Ten hours into day 20000, 1,728,036,000,000 in milliseconds. Adding kDay keeps the hour and
    // moves to the next day.
    int64_t m_Now = 20000 * kDay + 10 * 3600 * 1000;
    std::deque<uint64_t> m_Draws;
};

// Lets a failed comparison print the balances and weapons in readable form. The struct is public
// so that this free function can name it.
inline std::ostream& operator<<(std::ostream& o_Out, const StoreServiceFixture::Mirror& i_Mirror)
{
    o_Out << i_Mirror.coins << " coins, " << i_Mirror.bucks << " bucks,";
    for (const std::string& weapon : i_Mirror.weapons)
        o_Out << " [" << weapon << "]";
    return o_Out;
}
