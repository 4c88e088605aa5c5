/*
 * Tests the local mirror of currencies and items, and the game layer on top of it that also
 * reports to analytics. PlayFabEconomy stores balances and raises an event on a store, whether the
 * change is local or comes from the service. ksPlayFabEconomy refreshes the inventory and passes
 * currency changes on after recording a resource event. The fixture initialises both, notes the
 * balance events and scripts the service's answers, while the last test leaves the game layer out
 * on purpose.
 */
#include "game/backend/fixtures/ScriptedBackend.h"
#include "engine/time/Clock.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/gamedata/Currency.h"
#include "game/presentation/analytics/GA.h"

#include <gtest/gtest.h>

#include <tuple>

using nlohmann::json;
using Kestrune::Currency;

namespace
{
using Change = std::tuple<std::string, int32_t, int32_t>;

class Economy : public ::testing::Test
{
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        AnalyticsSdk::Get().SetLogPath("");
        // The analytics object is shared by all tests in the process, so events left by an earlier
        // one would spoil the counts.
        AnalyticsSdk::Get().ClearEvents();
        GA::SetSendEventsMain(true);
        PlayFabEconomy::InitializeMain();
        ksPlayFabEconomy::InitializeMain();
        // Has to follow InitializeMain: a handler added before it is dropped, as the last test
        // shows.
        PlayFabEconomy::onCurrencyChangedEventMain().Add(
            [this](const std::string& i_Code, int32_t i_Previous, int32_t i_Current) { m_Changes.emplace_back(i_Code, i_Previous, i_Current); });
        // Serves m_Inventory as it stands when the request is answered, so tests can swap it
        // between refreshes. The balance after a credit is a fixed 125, which no local sum in
        // these tests produces. Operations not named here, such as a subtraction, fail with code
        // 1000.
        m_Backend.SetResponder([this](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
            if (i_Sent.operation == "GetUserInventory")
                return ScriptedBackend::Ok(m_Inventory);
            if (i_Sent.operation == "AddUserVirtualCurrency")
                return ScriptedBackend::Ok({{"VirtualCurrency", i_Sent.body["VirtualCurrency"]}, {"Balance", 125}});
            return ScriptedBackend::Error(1000, "InvalidParams");
        });
    }

    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ScriptedBackend m_Backend{m_Engine};
    std::vector<Change> m_Changes;
    // The null entry stands among the items to show that a refresh skips it: one item results, not
    // two.
    json m_Inventory = {{"VirtualCurrency", {{"01", 30}, {"02", 4}}},
                        {"Inventory", json::array({{{"ItemId", "crate_key"}, {"ItemInstanceId", "i1"}, {"RemainingUses", 2}}, nullptr})}};
};
}

TEST_F(Economy, BalancesNeverGoBelowZeroAndEveryStoreRaisesTheEvent)
{
    PlayFabEconomy::SetLocalCurrencyMain("01", 10);
    PlayFabEconomy::SetLocalCurrencyMain("01", 10);
    PlayFabEconomy::ForcedSubtractCurrencyMain("01", 50);
    // A change needs an existing balance, so code "09" stays absent and raises nothing, while the
    // forced add on the next line creates "02".
    PlayFabEconomy::ChangeLocalCurrencyMain("09", 10);
    PlayFabEconomy::ForcedAddCurrencyMain("02", 7);
    PlayFabEconomy::SetLocalCurrencyMain("02", -3);
    // Storing 10 over 10 still raises an event. The events carry the balance actually stored: 10 -
    // 50 and -3 both show up as 0.
    EXPECT_EQ(m_Changes, (std::vector<Change>{{"01", 0, 10}, {"01", 10, 10}, {"01", 10, 0}, {"02", 0, 7}, {"02", 7, 0}}));
    EXPECT_FALSE(PlayFabEconomy::HasCurrencyMain("09")) << "a change of an absent code leaves it absent";
    EXPECT_TRUE(PlayFabEconomy::CanSpendMain("09", 0));
    EXPECT_FALSE(PlayFabEconomy::CanSpendMain("09", 1));
    // Starts at -1 to show that a failed lookup writes 0.
    int32_t balance = -1;
    EXPECT_FALSE(PlayFabEconomy::TryGetCurrencyMain("09", balance));
    EXPECT_EQ(balance, 0);
    // A credit past 32 bits holds at the largest balance instead of wrapping below zero.
    PlayFabEconomy::SetLocalCurrencyMain("01", INT32_MAX - 1);
    PlayFabEconomy::ChangeLocalCurrencyMain("01", 5);
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), INT32_MAX);
}

TEST_F(Economy, ARefreshReplacesBalancesAndItemsWithOneEventPerCode)
{
    // The answer does not contain "03", so the refresh has to remove it rather than merge the new
    // balances into the old.
    PlayFabEconomy::SetLocalCurrencyMain("03", 99);
    m_Changes.clear();
    for (int round = 0; round < 2; ++round)
    {
        int done = 0;
        ksPlayFabEconomy::RefreshInventoryMain([&] { ++done; }, {});
        m_Engine.RunFrames(2, kDt);
        EXPECT_EQ(done, 1);
    }
    // In the second round the previous value is 0 again, not 30 or 4, because the old balances are
    // dropped before the new ones are stored. Removing "03" raises no event.
    EXPECT_EQ(m_Changes, (std::vector<Change>{{"01", 0, 30}, {"02", 0, 4}, {"01", 0, 30}, {"02", 0, 4}}));
    EXPECT_FALSE(PlayFabEconomy::HasCurrencyMain("03"));
    PlayFabInventory* inventory = PlayFabEconomy::Instance()->inventory();
    ASSERT_EQ(inventory->itemCount(), 1) << "absent entries are skipped";
    EXPECT_EQ(inventory->GetItem(0)->itemId(), "crate_key");
    EXPECT_EQ(inventory->GetItem(0)->remainingUses(), 2);
}

TEST_F(Economy, AMalformedInventoryAnswerFailsAndKeepsTheMirror)
{
    // One good refresh first fills the mirror with 30 coins and one item, the state that the
    // malformed answers must not disturb.
    int done = 0;
    ksPlayFabEconomy::RefreshInventoryMain([&] { ++done; }, {});
    m_Engine.RunFrames(2, kDt);
    ASSERT_EQ(done, 1);
    m_Changes.clear();
    const json key = {{"ItemId", "crate_key"}, {"ItemInstanceId", "i2"}};
    // Balances must be whole numbers in an object, and items must be objects in an array.
    // RemainingUses must be a number that fits 32 bits, which 5000000000 does not. The last row
    // puts a good item before a bad one, to catch a list that is replaced halfway through.
    const json malformed[] = {
        {{"VirtualCurrency", {{"01", "30"}}}},
        {{"VirtualCurrency", {{"01", 2.5}}}},
        {{"VirtualCurrency", json::array({30})}},
        {{"Inventory", json::object()}},
        {{"Inventory", json::array({7})}},
        {{"Inventory", json::array({{{"ItemId", 5}}})}},
        {{"Inventory", json::array({{{"ItemId", "crate_key"}, {"RemainingUses", "2"}}})}},
        {{"Inventory", json::array({{{"ItemId", "crate_key"}, {"RemainingUses", 5000000000LL}}})}},
        {{"Inventory", json::array({key, {{"ItemId", "crate_key"}, {"CustomData", "x"}}})}},
    };
    for (const json& answer : malformed)
    {
        m_Inventory = answer;
        // Rows without balances of their own get a valid 99 coins. If balances were stored before
        // the items are checked, the mirror would show 99 instead of 30.
        m_Inventory["VirtualCurrency"] = answer.value("VirtualCurrency", json({{"01", 99}}));
        int succeeded = 0;
        int refused = 0;
        ksPlayFabEconomy::RefreshInventoryMain([&] { ++succeeded; },
                                               [&](const BackendError* i_Error) { refused += i_Error && i_Error->code == BackendError::kMalformedAnswer; });
        m_Engine.RunFrames(2, kDt);
        EXPECT_EQ(succeeded, 0) << answer.dump();
        EXPECT_EQ(refused, 1) << answer.dump();
        EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 30) << "the coins stay in the mirror: " << answer.dump();
        EXPECT_EQ(PlayFabEconomy::Instance()->inventory()->itemCount(), 1) << answer.dump();
    }
    // The failed refreshes must not raise events either, or listeners would react to balances that
    // were never kept.
    EXPECT_TRUE(m_Changes.empty());
}

TEST_F(Economy, ServiceChangesTakeTheAnswersBalanceAndANegativeAmountIsRefused)
{
    int successes = 0;
    PlayFabEconomy::AddCurrencyMain("01", 25, [&] { ++successes; }, {});
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(successes, 1);
    // The mirror takes the balance from the answer: adding 25 to an absent balance locally would
    // give 25, not 125.
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 125);

    int refused = 0;
    // Refused inside the call, before any frame runs, and with an error that has a name, unlike
    // the null error given when there is no service.
    PlayFabEconomy::SubtractCurrencyMain("01", -5, [&] { ++successes; }, [&](const BackendError* i_Error) {
        refused += i_Error && i_Error->errorName == "InvalidParams";
    });
    EXPECT_EQ(refused, 1) << "refused at once";
    int failed = 0;
    // The service refuses this one, so the balance stays at 125: the mirror moves only once an
    // answer confirms the change.
    PlayFabEconomy::SubtractCurrencyMain("01", 5, {}, [&](const BackendError* i_Error) { failed += i_Error && i_Error->code == 1000; });
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 125);
    // The two requests are the credit of 25 and the subtraction of 5 that the service refused.
    EXPECT_EQ(m_Backend.sent().size(), 2u) << "the refused change was never sent";
}

TEST_F(Economy, MirroredChangesReportAResourceEventBeforeTheBalanceMoves)
{
    struct Case
    {
        bool add;
        std::string code;
        int32_t amount;
        std::string flow;
        std::string currency;
        int32_t balanceAfter;
    };
    PlayFabEconomy::SetLocalCurrencyMain("01", 20);
    PlayFabEconomy::SetLocalCurrencyMain("02", 0);
    // Rows run in order on shared balances: "02" goes 0 + 50 = 50, then 40, then 40 - (-5) = 45,
    // and "01" stops at 0 since 20 - 30 is below it. The direction of the net change sets the
    // flow, so subtracting -5 is a source. The code "07" is reported as coins and starts from
    // nothing.
    const std::vector<Case> cases = {
        {true, "02", 50, "source", "bucks", 50},
        {false, "01", 30, "sink", "coins", 0},
        {true, "02", -10, "sink", "bucks", 40},
        {false, "02", -5, "source", "bucks", 45},
        {true, "07", 3, "source", "coins", 3},
    };
    size_t eventsAtChange = 0;
    // Notes how many analytics events exist when the balance moves. The list is cleared before
    // each row, so a 1 here means that the report came before the change.
    PlayFabEconomy::onCurrencyChangedEventMain().Add([&](const std::string&, int32_t, int32_t) { eventsAtChange = AnalyticsSdk::Get().events().size(); });
    for (const Case& c : cases)
    {
        AnalyticsSdk::Get().ClearEvents();
        if (c.add)
            ksPlayFabEconomy::AddCurrencyMain(c.code, c.amount, "Achievements", "ach_1");
        else
            ksPlayFabEconomy::SubtractCurrencyMain(c.code, c.amount, "1vs1", "scenery_2");
        const auto events = AnalyticsSdk::Get().events();
        ASSERT_EQ(events.size(), 1u) << c.code << c.amount;
        EXPECT_EQ(events[0]["flow"], c.flow) << c.code << c.amount;
        EXPECT_EQ(events[0]["currency"], c.currency);
        // The amount is reported as passed in, with its sign: adding -10 gives a sink of -10, and
        // taking 30 gives a sink of 30, not of the 20 that were there.
        EXPECT_EQ(events[0]["amount"], static_cast<float>(c.amount));
        EXPECT_EQ(eventsAtChange, 1u) << "the event went out first";
        EXPECT_EQ(PlayFabEconomy::GetCurrencyMain(c.code), c.balanceAfter);
    }
    AnalyticsSdk::Get().ClearEvents();
    // A change of zero is not worth a resource event, so nothing is recorded.
    ksPlayFabEconomy::AddCurrencyMain(Currency::s_CoinsCode, 0, "FreeCoins", "FreeCoinsTimer");
    EXPECT_TRUE(AnalyticsSdk::Get().events().empty());
    // The table leaves 45 in "02": the whole balance can be spent, but not one more.
    EXPECT_TRUE(ksPlayFabEconomy::CanSpendMain("02", 45));
    EXPECT_FALSE(ksPlayFabEconomy::CanSpendMain("02", 46));
}

TEST(EconomyBeforeInitialisation, ChangesAreIgnoredAndHandlersDropped)
{
    AnalyticsSdk::Get().SetLogPath("");
    AnalyticsSdk::Get().ClearEvents();
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    GA::SetSendEventsMain(true);
    int raised = 0;
    // Before initialisation the handler is not queued for later but dropped: its token is invalid,
    // and raised stays 0 after the first store below.
    EXPECT_FALSE(PlayFabEconomy::onCurrencyChangedEventMain().Add([&](const std::string&, int32_t, int32_t) { ++raised; }).IsValid());
    PlayFabEconomy::InitializeMain();
    PlayFabEconomy::SetLocalCurrencyMain("01", 10);
    EXPECT_EQ(raised, 0);
    // The token is the only handle for removal, so a handler that must go away again has to keep
    // it.
    const EventToken token = PlayFabEconomy::onCurrencyChangedEventMain().Add([&](const std::string&, int32_t, int32_t) { ++raised; });
    PlayFabEconomy::SetLocalCurrencyMain("01", 11);
    PlayFabEconomy::onCurrencyChangedEventMain().Remove(token);
    PlayFabEconomy::SetLocalCurrencyMain("01", 10);
    EXPECT_EQ(raised, 1) << "added after initialisation, raised once, then removed";
    EXPECT_FALSE(ksPlayFabEconomy::CanSpendMain("01", 1)) << "the game's layer is not initialised";
    // The lower layer is ready, but without the game's layer the call neither changes the balance
    // nor reaches analytics.
    ksPlayFabEconomy::AddCurrencyMain("01", 5, "Crate", "c");
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 10);
    EXPECT_TRUE(AnalyticsSdk::Get().events().empty());

    Object::Destroy(PlayFabEconomy::Instance()->gameObject());
    // The step lets the destruction take effect, after which balances read as 0.
    engine.Step(0.1f);
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 0);
    int failures = 0;
    // With no service object the failure callback runs inside the call, with a null error, since
    // no frame follows.
    PlayFabEconomy::AddCurrencyMain("01", 1, {}, [&](const BackendError* i_Error) { failures += i_Error == nullptr; });
    EXPECT_EQ(failures, 1);
}
