/*
 * Tests the item, inventory and store types on their own, then the economy service that fills them
 * from a backend. The plain tests build objects from JSON text and check typed reads, use counts,
 * ordering and refusals. The fixture tests log in a guest, start the economy service and compare
 * its local inventory, balances and stores with what the backend answers. A purchase joins the
 * local inventory at once, while balances wait for a refresh or, once loaded, follow an opened
 * container. A recording server takes over where a test needs to choose the answer, and the last
 * test calls the service while it does not exist.
 */
#include "game/backend/fixtures/BackendFixture.h"

#include "game/backend/data/JsonReadError.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "service/ServiceError.h"

#include <tuple>

using nlohmann::json;

namespace
{
std::shared_ptr<PlayFabItem> Instance(const char* i_Json) { return std::make_shared<PlayFabItem>(json::parse(i_Json)); }

// The position is set even when it is nullopt, because a newly constructed item already has
// position 0 and would otherwise sort as placed.
std::shared_ptr<PlayFabStoreItem> StoreItem(const std::string& i_Id, std::optional<uint32_t> i_Position)
{
    auto item = std::make_shared<PlayFabStoreItem>(i_Id);
    item->SetDisplayPosition(i_Position);
    return item;
}

// Reads by index, so the result shows the order the store holds at this moment, not the order of
// adding.
std::vector<std::string> Ids(const PlayFabStore& i_Store)
{
    std::vector<std::string> ids;
    for (int i = 0; i < i_Store.itemCount(); ++i)
        ids.push_back(i_Store.GetItem(i)->itemId());
    return ids;
}
}

TEST(InventoryItem, ReadsTheInstanceAndItsCustomDataByType)
{
    auto item = Instance(R"({"ItemId":"crate_key","ItemInstanceId":"i1","DisplayName":"Crate key","RemainingUses":2,
                             "PurchaseDate":"2026-03-04T05:06:07Z","CustomData":{"colour":"red","level":"3"}})");
    EXPECT_EQ(item->itemInstanceId(), "i1");
    EXPECT_EQ(item->displayName(), "Crate key");
    EXPECT_EQ(item->purchaseDate(), DateTime::FromCivil(2026, 3, 4, 5, 6, 7));
    // RemainingUses is what makes the item consumable; an item without it counts as durable.
    EXPECT_TRUE(item->isConsumable());
    EXPECT_EQ(item->customDataCount(), 2);
    EXPECT_EQ(item->GetCustomData<std::string>("colour"), "red");
    // The stale text shows that a failed read overwrites the output with an empty value instead of
    // leaving it alone.
    std::string text = "stale";
    EXPECT_FALSE(item->TryGetCustomData<std::string>("size", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(item->GetCustomData<int>("size"), 0);
    // A missing key gives the default, but a key of the wrong kind throws: "level" holds the
    // string "3", which is not converted to a number.
    EXPECT_THROW(item->GetCustomData<int>("level"), JsonReadError);
    // Replaces the string with a number, so the same typed read that threw above now succeeds.
    item->SetCustomData("level", 4);
    EXPECT_EQ(item->GetCustomData<int>("level"), 4);
    EXPECT_FALSE(item->GetCustomData("size"));

    // A null answer reads as an item with empty fields instead of throwing.
    const PlayFabItem empty(json(nullptr));
    EXPECT_EQ(empty.itemId(), "");
    EXPECT_TRUE(empty.isDurable());
    EXPECT_FALSE(empty.purchaseDate());
}

TEST(InventoryItem, ConsumingStopsAtZeroAndRemovesOnlyAnItemUsedUp)
{
    PlayFabInventory inventory;
    auto durable = Instance(R"({"ItemId":"rifle","ItemInstanceId":"d1"})");
    auto keys = Instance(R"({"ItemId":"key","ItemInstanceId":"k1","RemainingUses":2})");
    // Two stacks share the id "key", so lookups by id have to choose: the one added first wins
    // until it is used up.
    auto spare = Instance(R"({"ItemId":"key","ItemInstanceId":"k2","RemainingUses":5})");
    inventory.AddItem(durable);
    inventory.AddItem(keys);
    inventory.AddItem(spare);
    // A null item is ignored, which keeps the count at 3.
    inventory.AddItem(nullptr);
    ASSERT_EQ(inventory.itemCount(), 3);
    EXPECT_EQ(inventory.GetItem("key"), keys);

    // A durable item has no use count to lower, so consuming it neither removes it nor gives it a
    // count.
    inventory.Consume("rifle", 1);
    EXPECT_EQ(inventory.itemCount(), 3);
    EXPECT_FALSE(durable->remainingUses());
    // 2 - 1 leaves 1 use, so the stack stays in the inventory.
    inventory.Consume("key", 1);
    EXPECT_EQ(keys->remainingUses(), 1);
    inventory.Consume("key", 3); // 1 - 3 stops at 0, and the first key goes
    EXPECT_EQ(keys->remainingUses(), 0);
    EXPECT_EQ(inventory.GetItem("key"), spare);
    EXPECT_EQ(inventory.itemCount(), 2);
    // 5 - 5 reaches 0 and removes the last key, so the second call with the same instance id finds
    // nothing and returns false.
    EXPECT_TRUE(inventory.ConsumeInstance("k2", 5));
    EXPECT_FALSE(inventory.HasItem("key"));
    EXPECT_FALSE(inventory.ConsumeInstance("k2", 1));
    // Consuming an id that is not held must simply return.
    inventory.Consume("nothing", 1);

    EXPECT_FALSE(inventory.Remove(nullptr));
    // Using up the first key already took it out, so removing it again reports false even though
    // the test still holds the pointer.
    EXPECT_FALSE(inventory.Remove(keys));
    EXPECT_TRUE(inventory.Remove(durable));
    EXPECT_EQ(inventory.itemCount(), 0);
    EXPECT_FALSE(inventory.GetItem(0));
}

TEST(Store, OrdersByPositionWithTheUnplacedLastAndLosesNothing)
{
    // Each item's id is its index in positions, and order lists the ids expected after sorting. A
    // "?" marks a place whose item is not fixed, because the items there tie.
    struct Case
    {
        std::vector<std::optional<uint32_t>> positions;
        std::vector<std::string> order;
    };
    // In the first case items 0 to 3 have positions 5, 3, none and 1. Sorted, that is 1 (item 3),
    // 3 (item 1), 5 (item 0), then the unplaced item 2.
    const Case cases[] = {
        {{5u, 3u, std::nullopt, 1u}, {"3", "1", "0", "2"}},
        {{std::nullopt, std::nullopt, 0u}, {"2", "?", "?"}},
        {{2u, 2u, 1u}, {"2", "?", "?"}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        PlayFabStore store("s");
        // Passing false leaves the sorting to ForceReOrder, so all the items are in place before
        // it runs.
        for (size_t i = 0; i < c.positions.size(); ++i)
            store.AddItem(StoreItem(std::to_string(i), c.positions[i]), false);
        store.ForceReOrder();
        std::vector<std::string> order = Ids(store);
        ASSERT_EQ(order.size(), c.order.size());
        for (size_t i = 0; i < order.size(); ++i)
        {
            if (c.order[i] != "?")
            {
                EXPECT_EQ(order[i], c.order[i]) << i;
            }
        }
        // Tied places were skipped above, so this checks that no item was lost or doubled. Sorting
        // as text matches the numeric order because the ids are single digits.
        std::ranges::sort(order);
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], std::to_string(i)) << "every item once";
    }

    PlayFabStore store("s");
    // Passing true sorts on adding: "late" at 9 goes in first, yet "early" at 1 ends up ahead of
    // it.
    store.AddItem(StoreItem("late", 9u), true);
    store.AddItem(StoreItem("early", 1u), true);
    store.AddItem(nullptr, true);
    EXPECT_EQ(Ids(store), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(store.GetItem("late"), store.GetItem(1));
    // An index equal to the item count gives null.
    EXPECT_FALSE(store.GetItem(2));
}

TEST(StoreItem, ReadsTheServiceItemAndRefusesWrongKinds)
{
    const PlayFabStoreItem listed = PlayFabStoreItem::FromServiceItem(
        json::parse(R"({"ItemId":"pack","CustomData":{"tag":"new"},"VirtualCurrencyPrices":{"02":2},"RealCurrencyPrices":{"RM":199}})"));
    // An item that arrives without a position stays unplaced, whereas a constructed item, or one
    // read from a null answer, starts at position 0.
    EXPECT_FALSE(listed.displayPosition()) << "none given, none kept";
    EXPECT_EQ(PlayFabStoreItem("pack").displayPosition(), 0u);
    EXPECT_EQ(PlayFabStoreItem::FromServiceItem(json(nullptr)).displayPosition(), 0u);
    EXPECT_EQ(listed.customData(), json({{"tag", "new"}}));
    EXPECT_EQ(listed.GetVirtualCurrencyPrice("02"), 2u);
    EXPECT_EQ(listed.GetRealCurrencyPrice("RM"), 199u);
    // Virtual and real prices are kept apart: a code found in one table is not found through the
    // other.
    EXPECT_FALSE(listed.HasVirtualCurrencyPrice("RM"));
    uint32_t price = 9;
    EXPECT_FALSE(listed.TryGetRealCurrencyPrice("02", price));
    EXPECT_EQ(price, 0u);

    // One wrong kind per text: a string for the whole item, a numeric id, a negative position, a
    // position given as text, a fractional price, and an array where the prices should be an
    // object.
    for (const char* bad : {R"("pack")", R"({"ItemId":1})", R"({"DisplayPosition":-1})", R"({"DisplayPosition":"1"})",
                            R"({"VirtualCurrencyPrices":{"02":2.5}})", R"({"RealCurrencyPrices":[1]})"})
        EXPECT_THROW(PlayFabStoreItem::FromServiceItem(json::parse(bad)), JsonReadError) << bad;
}

namespace
{
using Change = std::tuple<std::string, int32_t, int32_t>;

// The economy service over the local service, with a new guest holding 500 coins and 5 bucks.
class ItemsAndStores : public BackendFixture
{
protected:
    void SetUp() override
    {
        // The base fixture and the login come first, and the service must be initialised before
        // its event is subscribed to. Logging in does not load the balances, so a test that needs
        // them refreshes the inventory itself.
        BackendFixture::SetUp();
        LoginGuest("items-guest");
        PlayFabEconomy::InitializeMain();
        PlayFabEconomy::onCurrencyChangedEventMain().Add(
            [this](const std::string& i_Code, int32_t i_Previous, int32_t i_Current) { m_Changes.emplace_back(i_Code, i_Previous, i_Current); });
    }

    template <typename F>
    Outcome Run(F&& i_Call)
    {
        // Adapts calls whose success callback takes no arguments by recording an empty result for
        // them. The callbacks refer to this local, so the wait has to come before the return.
        Outcome outcome;
        i_Call([&] { outcome.OnSuccess()(json()); }, outcome.OnFail());
        EXPECT_TRUE(Wait(outcome));
        return outcome;
    }

    std::vector<std::shared_ptr<PlayFabItem>> Buy(const std::string& i_ItemId, const std::string& i_Code, int32_t i_Price,
                                                  const std::string& i_StoreId, Outcome* o_Outcome = nullptr)
    {
        std::vector<std::shared_ptr<PlayFabItem>> bought;
        Outcome outcome;
        PlayFabEconomy::PurchaseItemMain(i_ItemId, i_Code, i_Price, "", i_StoreId,
                                         [&](const std::vector<std::shared_ptr<PlayFabItem>>& i_Items) {
                                             // The items are copied out before the outcome is
                                             // marked as a success, since that mark is what the
                                             // wait below looks for.
                                             bought = i_Items;
                                             outcome.OnSuccess()(json());
                                         },
                                         outcome.OnFail());
        EXPECT_TRUE(Wait(outcome));
        if (o_Outcome)
            *o_Outcome = outcome;
        return bought;
    }

    // Balance changes in the order they were reported; tests clear the list to isolate one step.
    std::vector<Change> m_Changes;
};

int Code(ServiceErrorCode i_Code) { return static_cast<int>(i_Code); }
}

TEST_F(ItemsAndStores, PurchasesJoinTheInventoryAndLeaveTheBalancesAlone)
{
    // One purchase yields three items: the pack itself, the box and the key inside it.
    std::vector<std::shared_ptr<PlayFabItem>> bought = Buy("starter_pack", "02", 2, "Main");
    ASSERT_EQ(bought.size(), 3u);
    EXPECT_EQ(bought[0]->itemId(), "starter_pack");
    EXPECT_EQ(bought[1]->itemId(), "supply_box");
    EXPECT_EQ(bought[2]->itemId(), "crate_key");
    EXPECT_EQ(bought[2]->remainingUses(), 1);
    EXPECT_TRUE(bought[1]->purchaseDate());
    EXPECT_EQ(PlayFabEconomy::inventoryItemCountMain(), 3);
    // Compares pointers: the inventory holds the very objects passed to the callback, appended in
    // the order of the answer.
    EXPECT_EQ(PlayFabEconomy::GetInventoryItemMain(2), bought[2]);
    EXPECT_EQ(PlayFabEconomy::GetInventoryItemMain("supply_box"), bought[1]);
    EXPECT_TRUE(m_Changes.empty());
    EXPECT_FALSE(PlayFabEconomy::HasCurrencyMain("02"));

    // Refused purchases change nothing here.
    Outcome refused;
    // The store asks 1 for the key, so offering 5 is refused as a wrong price.
    EXPECT_TRUE(Buy("crate_key", "02", 5, "Main", &refused).empty());
    EXPECT_EQ(refused.code(), Code(ServiceErrorCode::WrongPrice));
    Buy("crate_key", "02", 1, "Nowhere", &refused);
    EXPECT_EQ(refused.code(), Code(ServiceErrorCode::StoreNotFound));
    EXPECT_EQ(PlayFabEconomy::inventoryItemCountMain(), 3);

    // The service took 2 bucks and granted 50 coins; a refresh brings both.
    ASSERT_EQ(Run([](auto s, auto f) { PlayFabEconomy::RefreshInventoryMain(s, f); }).successes, 1);
    // 500 + 50 granted coins gives 550, and 5 - 2 spent bucks gives 3.
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 550);
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("02"), 3);
}

TEST_F(ItemsAndStores, ConsumingAndOpeningMirrorTheServiceLocally)
{
    Buy("starter_pack", "02", 2, "Main");
    const std::string keyInstance = PlayFabEconomy::GetInventoryItemMain("crate_key")->itemInstanceId();

    // Opening before the balances are loaded: the granted coins have no code to go to.
    ASSERT_EQ(Run([](auto s, auto f) { PlayFabEconomy::UnlockContainerItemMain("Main", "supply_box", s, f); }).successes, 1);
    EXPECT_FALSE(PlayFabEconomy::HasCurrencyMain("01"));
    // The pack, the box and the key are all still listed, because opening a container does not
    // take items out of the local inventory.
    EXPECT_EQ(PlayFabEconomy::inventoryItemCountMain(), 3) << "the service grants no items from this box";

    // Once loaded, an opened box's coins are added to the held balance.
    Buy("supply_box", "01", 100, "");
    ASSERT_EQ(Run([](auto s, auto f) { PlayFabEconomy::RefreshInventoryMain(s, f); }).successes, 1);
    // 500 at the start, 50 from the pack and 150 from the first box, less 100 for the second box,
    // makes 600.
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 500 + 50 + 150 - 100);
    Outcome noKey = Run([](auto s, auto f) { PlayFabEconomy::UnlockContainerItemMain("Main", "supply_box", s, f); });
    EXPECT_EQ(noKey.code(), Code(ServiceErrorCode::ItemNotFound)) << "the only key was used by the first box";
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 600);

    Buy("crate_key", "02", 1, "Main");
    // Drops the changes reported by the refresh, so that only the one from opening the box is
    // compared.
    m_Changes.clear();
    ASSERT_EQ(Run([](auto s, auto f) { PlayFabEconomy::UnlockContainerItemMain("", "supply_box", s, f); }).successes, 1);
    EXPECT_EQ(m_Changes, (std::vector<Change>{{"01", 600, 750}}));

    // Consuming by instance id: the service accepts it and the local copy follows.
    ASSERT_EQ(Run([](auto s, auto f) { PlayFabEconomy::RefreshInventoryMain(s, f); }).successes, 1);
    const int before = PlayFabEconomy::inventoryItemCountMain();
    Buy("crate_key", "02", 1, "Main");
    // New items go to the end, so the old count is the index of the key just bought.
    const std::string fresh = PlayFabEconomy::GetInventoryItemMain(before)->itemInstanceId();
    ASSERT_NE(fresh, keyInstance);
    ASSERT_EQ(Run([&](auto s, auto f) { PlayFabEconomy::ConsumeItemMain(fresh, 1, s, f); }).successes, 1);
    EXPECT_EQ(PlayFabEconomy::inventoryItemCountMain(), before);
    for (int i = 0; i < PlayFabEconomy::inventoryItemCountMain(); ++i)
        EXPECT_NE(PlayFabEconomy::GetInventoryItemMain(i)->itemInstanceId(), fresh);

    Outcome unknown = Run([](auto s, auto f) { PlayFabEconomy::ConsumeItemMain("no-such-instance", 1, s, f); });
    EXPECT_EQ(unknown.code(), Code(ServiceErrorCode::ItemNotFound));
    EXPECT_EQ(PlayFabEconomy::inventoryItemCountMain(), before);
}

TEST_F(ItemsAndStores, StoresAreDownloadedOnceAndReplacedInPlace)
{
    std::shared_ptr<PlayFabStore> answered;
    Outcome outcome;
    // Captures answered and outcome by reference, so it can be reused after they are reset. The
    // failure callback is fetched anew from each fresh outcome.
    auto keep = [&](const std::shared_ptr<PlayFabStore>& i_Store) {
        answered = i_Store;
        outcome.OnSuccess()(json());
    };
    PlayFabEconomy::GetOrDownloadStoreMain("Main", keep, outcome.OnFail());
    ASSERT_TRUE(Wait(outcome));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->id(), "Main");
    EXPECT_EQ(Ids(*answered), (std::vector<std::string>{"starter_pack", "crate_key"}));
    EXPECT_EQ(answered->GetItem("crate_key")->GetVirtualCurrencyPrice("02"), 1u);
    EXPECT_EQ(answered->GetItem(0)->displayPosition(), 0u);

    // From memory: answered inside the call, the same object.
    std::shared_ptr<PlayFabStore> first = answered;
    outcome = Outcome();
    // Cleared so that the comparison below cannot pass on the earlier answer.
    answered.reset();
    PlayFabEconomy::GetOrDownloadStoreMain("Main", keep, outcome.OnFail());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(answered, first);

    outcome = Outcome();
    PlayFabEconomy::RefreshStoreMain("Main", keep, outcome.OnFail());
    ASSERT_TRUE(Wait(outcome));
    // A refresh refills the store object already held, so earlier holders see the new contents.
    // The count of 2 shows that items are replaced, not added again.
    EXPECT_EQ(answered, first);
    EXPECT_EQ(first->itemCount(), 2);
    EXPECT_EQ(PlayFabEconomy::storeCountMain(), 1);

    outcome = Outcome();
    PlayFabEconomy::RefreshStoreMain("Closed", keep, outcome.OnFail());
    ASSERT_TRUE(Wait(outcome));
    EXPECT_EQ(outcome.code(), Code(ServiceErrorCode::StoreNotFound));
    EXPECT_EQ(PlayFabEconomy::storeCountMain(), 1);
    EXPECT_FALSE(PlayFabEconomy::GetStoreMain("Closed"));
}

TEST_F(ItemsAndStores, AnUnorderedOrMalformedStoreAnswer)
{
    RecordingServer server;
    // The fixture has already logged in against the local service, so the recorder sees just the
    // calls made from here on.
    BackendClient::SetServiceAddress(server.address());
    server.SetAnswer(R"({"code":200,"status":"OK","data":{"Store":[{"ItemId":"a","DisplayPosition":5},{"ItemId":"b","DisplayPosition":3},
                        null,{"ItemId":"c"},{"ItemId":"d","DisplayPosition":1}]}})");
    Outcome outcome;
    std::shared_ptr<PlayFabStore> answered;
    auto keep = [&](const std::shared_ptr<PlayFabStore>& i_Store) {
        answered = i_Store;
        outcome.OnSuccess()(json());
    };
    PlayFabEconomy::RefreshStoreMain("Side", keep, outcome.OnFail());
    ASSERT_TRUE(Wait(outcome));
    ASSERT_TRUE(answered);
    // The null entry is skipped, and the rest sort as d (1), b (3), a (5), then c, which has no
    // position.
    EXPECT_EQ(Ids(*answered), (std::vector<std::string>{"d", "b", "a", "c"}));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, json({{"StoreId", "Side"}}));

    server.SetAnswer(R"({"code":200,"status":"OK","data":{"Store":[{"ItemId":"x","DisplayPosition":"first"}]}})");
    outcome = Outcome();
    PlayFabEconomy::RefreshStoreMain("Side", keep, outcome.OnFail());
    ASSERT_TRUE(Wait(outcome));
    EXPECT_EQ(outcome.code(), BackendError::kMalformedAnswer);
    EXPECT_EQ(answered->itemCount(), 4) << "the stored copy is untouched";

    // One bad entry, the 7, fails the whole answer, so the valid item "x" is not added either.
    server.SetAnswer(R"({"code":200,"status":"OK","data":{"Items":[{"ItemId":"x"},7]}})");
    Outcome bad;
    Buy("x", "01", 1, "", &bad);
    EXPECT_EQ(bad.code(), BackendError::kMalformedAnswer);
    // The balance is text instead of a number, and the granted item is dropped along with it: the
    // inventory is still empty below.
    server.SetAnswer(R"({"code":200,"status":"OK","data":{"GrantedItems":[{"ItemId":"x"}],"VirtualCurrency":{"01":"5"}}})");
    bad = Run([](auto s, auto f) { PlayFabEconomy::UnlockContainerItemMain("", "box", s, f); });
    EXPECT_EQ(bad.code(), BackendError::kMalformedAnswer);
    EXPECT_EQ(PlayFabEconomy::inventoryItemCountMain(), 0);
    // Request 2 is the purchase, after the two store refreshes. The empty store id is left out of
    // the body, while the empty catalog version is sent.
    EXPECT_EQ(server.requests()[2].body, json({{"ItemId", "x"}, {"VirtualCurrency", "01"}, {"Price", 1}, {"CatalogVersion", ""}}));
}

TEST(ItemsWithoutService, BeforeInitialisationAndAfterShutdownCallsAreRefused)
{
    Engine engine;
    // Round 0 runs before the service was ever initialised, round 1 after it was created and then
    // destroyed.
    for (int round = 0; round < 2; ++round)
    {
        if (round == 1)
        {
            PlayFabEconomy::InitializeMain();
            Object::Destroy(PlayFabEconomy::Instance()->gameObject());
            engine.Step(0.0f);
        }
        int failures = 0;
        // A null error adds 1 and a real one adds 100, so a total of 5 means five failures without
        // an error; one real error among them would give 104. Nothing is waited for, so each
        // failure must come inside its call.
        auto onFail = [&](const BackendError* i_Error) { failures += i_Error == nullptr ? 1 : 100; };
        PlayFabEconomy::PurchaseItemMain("crate_key", "02", 1, "", "", [](const auto&) {}, onFail);
        PlayFabEconomy::ConsumeItemMain("crate_key", 1, [] {}, onFail);
        PlayFabEconomy::UnlockContainerItemMain("", "supply_box", [] {}, onFail);
        PlayFabEconomy::RefreshStoreMain("Main", [](const auto&) {}, onFail);
        PlayFabEconomy::GetOrDownloadStoreMain("Main", [](const auto&) {}, onFail);
        EXPECT_EQ(failures, 5) << round;
        PlayFabEconomy::AddInventoryItemMain(std::make_shared<PlayFabItem>());
        EXPECT_EQ(PlayFabEconomy::inventoryItemCountMain(), 0);
        EXPECT_FALSE(PlayFabEconomy::HasInventoryItemMain(""));
        EXPECT_FALSE(PlayFabEconomy::GetInventoryItemMain(0));
        EXPECT_EQ(PlayFabEconomy::storeCountMain(), 0);
        EXPECT_FALSE(PlayFabEconomy::GetStoreMain("Main"));
    }
}
