/*
 * Follows catalogue entries from JSON to typed objects, then into a catalogue and through a
 * refresh from the service. The factory chooses the kind from the information in an entry and
 * throws on a wrong shape, and PlayFabCatalog keeps the objects both in one list and by kind.
 * PlayFabEconomy holds the current copy, which a good answer replaces and a failed refresh leaves
 * as it was. The first tests need no service; the refresh tests log in a guest first, and one of
 * them then switches to a recording server.
 */
#include "game/backend/fixtures/BackendFixture.h"

#include "game/backend/data/JsonReadError.h"
#include "game/backend/economy/PlayFabCatalog.h"
#include "game/backend/economy/PlayFabCatalogItemFactory.h"
#include "game/backend/economy/PlayFabCatalogUtils.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "service/ServiceError.h"

using nlohmann::json;

namespace
{
// The parsed entry is gone when this returns, so the tests also rely on the built object holding
// its own copies of the ids and texts.
std::shared_ptr<PlayFabCatalogBaseItem> Build(const char* i_Entry)
{
    const json entry = json::parse(i_Entry);
    return PlayFabCatalogItemFactory::BuildCatalogObject(&entry);
}
}

TEST(CatalogueFactory, EachEntryBecomesTheKindItsInformationNames)
{
    // CustomData is a text that happens to contain JSON, and it is kept as that text, not parsed.
    // Prices do not affect the kind: with neither Bundle nor Container the entry is a plain item.
    auto item = Build(R"({"ItemId":"rifle","Description":"A rifle","CustomData":"{\"a\":1}","DisplayName":"Rifle",
                          "VirtualCurrencyPrices":{"01":5}})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemType(), PlayFabCatalogItemType::Item);
    EXPECT_EQ(item->itemId(), "rifle");
    EXPECT_EQ(item->description(), "A rifle");
    EXPECT_EQ(item->customData(), R"({"a":1})");
    EXPECT_FALSE(item->isBundleOrContainer());

    // GetCatalogObject gives null when the object is of another kind, so the assertion after it
    // checks the kind as well as the build.
    auto bundle = PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogBundle>(
        Build(R"({"ItemId":"pack","Bundle":{"BundledItems":["box","key","key"],"BundledResultTables":["t1"],
                  "BundledVirtualCurrencies":{"01":50,"02":3}}})"));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->isBundle());
    EXPECT_EQ(bundle->description(), "");
    // "key" is listed twice and counted twice: repeated ids stay separate entries and are not
    // merged into a quantity.
    ASSERT_EQ(bundle->bundledItemCount(), 3);
    EXPECT_EQ(bundle->GetBundledItem(0), "box");
    EXPECT_EQ(bundle->GetBundledItem(2), "key");
    // An index outside the list, below or above, reads as "" instead of throwing.
    EXPECT_EQ(bundle->GetBundledItem(-1), "");
    EXPECT_EQ(bundle->GetBundledItem(3), "");
    EXPECT_TRUE(bundle->ContainsResultTable("t1"));
    // Ids are compared with case: the bundle has "box", not "Box".
    EXPECT_FALSE(bundle->ContainsItem("Box"));
    EXPECT_EQ(bundle->GetBundledVirtualCurrency("02"), 3u);
    // Starts at 7 to show that a failed lookup writes 0 instead of leaving the old amount.
    uint32_t amount = 7;
    EXPECT_FALSE(bundle->TryGetBundledVirtualCurrency("03", amount));
    EXPECT_EQ(amount, 0u);

    auto container = PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogContainer>(
        Build(R"({"ItemId":"box","Container":{"ItemContents":["gem"],"KeyItemId":"key","ResultTableContents":["t2"],
                  "VirtualCurrencyContents":{"01":150}}})"));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->GetItemContent(0), "gem");
    EXPECT_EQ(container->keyItemId(), "key");
    EXPECT_EQ(container->GetResultTableContent(0), "t2");
    EXPECT_TRUE(container->TryGetVirtualCurrencyContent("01", amount));
    EXPECT_EQ(amount, 150u);

    // Both kinds of information: a bundle, and the container contents are not kept.
    auto both = Build(R"({"ItemId":"odd","Bundle":{"BundledItems":["a"]},"Container":{"ItemContents":["b"],"KeyItemId":"k"}})");
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->isBundle());
    EXPECT_FALSE(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogContainer>(both));
    EXPECT_TRUE(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogBundle>(both)->ContainsItem("a"));

    // Empty information still makes the kind; a missing key item reads "".
    auto bare = PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogContainer>(Build(R"({"ItemId":"c","Container":{}})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->keyItemId(), "");
    EXPECT_EQ(bare->itemContentCount() + bare->resultTableContentCount() + bare->virtualCurrencyContentCount(), 0);
    const json plain = json::parse(R"({"ItemId":"p"})");
    // Calling the bundle builder directly lets the caller decide the kind, so an entry without
    // Bundle information still makes a bundle, an empty one.
    EXPECT_EQ(PlayFabCatalogItemFactory::BuildCatalogBundle(&plain)->bundledItemCount(), 0);

    EXPECT_FALSE(PlayFabCatalogItemFactory::BuildCatalogObject(nullptr));
    // A default json is a JSON null, which counts as no entry just like a null pointer. Any other
    // value that is not an object, such as the 42 below, throws.
    const json null;
    EXPECT_FALSE(PlayFabCatalogItemFactory::BuildCatalogContainer(&null));
    EXPECT_FALSE(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogItem>(nullptr));
}

TEST(CatalogueFactory, EntriesOfTheWrongShapeAreReportedNotGuessed)
{
    // The rows go wrong at different depths: the entry itself, its texts, its information, and the
    // lists and amounts within. Currency amounts must be whole numbers from 0 to 4294967295, so
    // -5, 4294967296 and 1.5 are all refused.
    const char* malformed[] = {
        R"(42)",
        R"({"ItemId":7})",
        R"({"ItemId":"a","CustomData":{"k":1}})",
        R"({"ItemId":"a","Bundle":"yes"})",
        R"({"ItemId":"a","Bundle":{"BundledItems":"box"}})",
        R"({"ItemId":"a","Bundle":{"BundledItems":[1]}})",
        R"({"ItemId":"a","Bundle":{"BundledVirtualCurrencies":{"01":-5}}})",
        R"({"ItemId":"a","Bundle":{"BundledVirtualCurrencies":{"01":4294967296}}})",
        R"({"ItemId":"a","Container":{"VirtualCurrencyContents":{"01":1.5}}})",
        R"({"ItemId":"a","Container":{"KeyItemId":3}})",
    };
    for (const char* entry : malformed)
        EXPECT_THROW(Build(entry), JsonReadError) << entry;
    // The largest 32-bit unsigned amount is still accepted; the table above refuses the next
    // number up.
    EXPECT_EQ(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogBundle>(
                  Build(R"({"ItemId":"a","Bundle":{"BundledVirtualCurrencies":{"01":4294967295}}})"))
                  ->GetBundledVirtualCurrency("01"),
              4294967295u);
}

TEST(Catalogue, KeepsEveryObjectInOrderAndFindsTheFirstOfAnId)
{
    PlayFabCatalog catalog;
    auto first = std::make_shared<PlayFabCatalogItem>("dup", "first");
    auto second = std::make_shared<PlayFabCatalogItem>("dup", "second");
    auto bundle = std::make_shared<PlayFabCatalogBundle>("pack", "");
    auto container = std::make_shared<PlayFabCatalogContainer>("box", "");
    catalog.Add(first);
    catalog.Add(bundle);
    catalog.Add(second);
    catalog.Add(container);
    // Null objects are skipped by the general and the typed add alike, so they take no index.
    catalog.Add(nullptr);
    catalog.AddBundle(nullptr);
    catalog.AddItem(first); // the same object twice is kept twice

    // The order is first, bundle, second, container, first: five objects, three of them plain
    // items.
    EXPECT_EQ(catalog.count(), 5);
    EXPECT_EQ(catalog.itemCount(), 3);
    EXPECT_EQ(catalog.bundleCount(), 1);
    EXPECT_EQ(catalog.containerCount(), 1);
    EXPECT_EQ(catalog.GetBaseItem(1), bundle);
    EXPECT_EQ(catalog.GetBaseItem(4), first);
    // Indexes in a typed list count that kind only: second is item 1 here but object 2 in the
    // whole catalogue.
    EXPECT_EQ(catalog.GetItem(1), second);
    EXPECT_EQ(catalog.GetItem("dup"), first);
    EXPECT_EQ(catalog.GetBaseItem("box"), container);
    // A typed lookup does not fall back to other kinds, although GetBaseItem finds "box" as a
    // container.
    EXPECT_FALSE(catalog.GetBundle("box"));
    EXPECT_FALSE(catalog.GetContainer("Box"));
    EXPECT_FALSE(catalog.GetBaseItem(-1));
    EXPECT_FALSE(catalog.GetContainer(1));

    catalog.Clear();
    EXPECT_EQ(catalog.count() + catalog.itemCount() + catalog.bundleCount() + catalog.containerCount(), 0);
    EXPECT_FALSE(catalog.GetBundle(0));
    // The catalogue shares its objects, so one that a caller still holds stays usable after Clear.
    EXPECT_EQ(bundle->GetBundledItem(-1), "");
}

namespace
{
// The economy service over the local service, with a logged-in guest.
class CatalogueRefresh : public BackendFixture
{
protected:
    // Login has to come before a refresh, because without credentials the service answers
    // NotAuthenticated.
    void SetUp() override
    {
        BackendFixture::SetUp();
        LoginGuest("catalogue-guest");
        PlayFabEconomy::InitializeMain();
    }

    // Runs one refresh and waits for its single callback.
    Outcome Refresh()
    {
        Outcome outcome;
        // The refresh reports success without a value, while the outcome's handler takes a JSON
        // one, so an empty one is passed. The callbacks write to the local outcome, so Refresh has
        // to wait for them before returning.
        PlayFabEconomy::RefreshCatalogMain([&] { outcome.OnSuccess()(json()); }, outcome.OnFail());
        // The ASSERT macros work only in functions that return void, so this helper uses EXPECT.
        EXPECT_TRUE(Wait(outcome));
        return outcome;
    }
};
}

TEST_F(CatalogueRefresh, LoadsTheTitleCatalogueAndKeepsItWhenALaterRefreshFails)
{
    ASSERT_EQ(Refresh().successes, 1);
    EXPECT_EQ(PlayFabEconomy::catalogObjectCountMain(), 3);
    EXPECT_EQ(PlayFabEconomy::catalogItemCountMain(), 1);
    EXPECT_EQ(PlayFabEconomy::catalogBundleCountMain(), 1);
    EXPECT_EQ(PlayFabEconomy::catalogContainerCountMain(), 1);
    EXPECT_EQ(PlayFabEconomy::GetCatalogObjectMain(0)->itemId(), "crate_key");
    EXPECT_EQ(PlayFabEconomy::GetCatalogItemMain("crate_key")->description(), "Opens a supply box.");

    std::shared_ptr<PlayFabCatalogContainer> box = PlayFabEconomy::GetCatalogContainerMain("supply_box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->keyItemId(), "crate_key");
    EXPECT_EQ(box->GetVirtualCurrencyContent("01"), 150u);
    EXPECT_EQ(box->customData(), "{}");
    std::shared_ptr<PlayFabCatalogBundle> pack = PlayFabEconomy::GetCatalogBundleMain(0);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->itemId(), "starter_pack");
    EXPECT_EQ(pack->GetBundledItem(0), "supply_box");
    EXPECT_EQ(pack->GetBundledItem(1), "crate_key");
    EXPECT_EQ(pack->GetBundledVirtualCurrency("01"), 50u);

    // A second refresh replaces rather than appends.
    ASSERT_EQ(Refresh().successes, 1);
    EXPECT_EQ(PlayFabEconomy::catalogObjectCountMain(), 3);
    // Fetched again because the second refresh replaced the catalogue. The comparison at the end
    // then shows that the failed refresh kept this very object, not an equal copy.
    box = PlayFabEconomy::GetCatalogContainerMain(0);

    // The next refresh now goes out without a login, which makes the service itself refuse it.
    BackendClient::ForgetAllCredentials();
    const Outcome failed = Refresh();
    ASSERT_EQ(failed.failures, 1);
    EXPECT_EQ(failed.code(), static_cast<int>(ServiceErrorCode::NotAuthenticated));
    EXPECT_EQ(PlayFabEconomy::catalogObjectCountMain(), 3);
    EXPECT_EQ(PlayFabEconomy::GetCatalogContainerMain(0), box);
}

TEST_F(CatalogueRefresh, AMalformedCatalogueFailsAndLeavesTheCopyAlone)
{
    // The same answer shapes through a recording server: one good, then one with a bad entry.
    ASSERT_EQ(Refresh().successes, 1);
    RecordingServer server;
    BackendClient::SetServiceAddress(server.address());
    // The 3 in BundledItems is not an id, so building the second entry throws and the refresh
    // reports a malformed answer. The old catalogue must stay whole, so the new one cannot take
    // its place before the entire answer has been read.
    server.SetAnswer(R"({"code":200,"status":"OK","data":{"Catalog":[null,{"ItemId":"x","Bundle":{"BundledItems":[3]}}]}})");
    const Outcome malformed = Refresh();
    ASSERT_EQ(malformed.failures, 1);
    EXPECT_EQ(malformed.code(), BackendError::kMalformedAnswer);
    EXPECT_EQ(PlayFabEconomy::catalogObjectCountMain(), 3);

    // No list at all is an empty catalogue, and still a success.
    server.SetAnswer(R"({"code":200,"status":"OK","data":{}})");
    EXPECT_EQ(Refresh().successes, 1);
    EXPECT_EQ(PlayFabEconomy::catalogObjectCountMain(), 0);
    // Two, not three: the first refresh went to the local service before the address changed.
    ASSERT_EQ(server.requests().size(), 2u);
    // The request names no catalogue version, which leaves the choice to the service.
    EXPECT_FALSE(server.requests()[0].body.contains("CatalogVersion"));
}

TEST(CatalogueWithoutService, BeforeInitialisationAndAfterShutdownNothingIsServed)
{
    Engine engine;
    Outcome refused;
    // No engine step runs before the checks, so the refusal has to come from within the call. Its
    // null error sets it apart from a failure the service reports.
    PlayFabEconomy::RefreshCatalogMain([&] { refused.OnSuccess()(json()); }, refused.OnFail());
    EXPECT_EQ(refused.failures, 1);
    EXPECT_TRUE(refused.errorWasAbsent);
    EXPECT_EQ(PlayFabEconomy::catalogObjectCountMain(), 0);
    EXPECT_FALSE(PlayFabEconomy::GetCatalogBundleMain("starter_pack"));

    PlayFabEconomy::InitializeMain();
    Object::Destroy(PlayFabEconomy::Instance()->gameObject());
    // Gives the destruction a step to take effect, so that the calls below find no service object.
    engine.Step(0.0f);
    Outcome gone;
    PlayFabEconomy::RefreshCatalogMain([&] { gone.OnSuccess()(json()); }, gone.OnFail());
    EXPECT_EQ(gone.failures, 1);
    EXPECT_TRUE(gone.errorWasAbsent);
    // With no service object the getters answer zero or null instead of failing.
    EXPECT_EQ(PlayFabEconomy::catalogContainerCountMain(), 0);
    EXPECT_FALSE(PlayFabEconomy::GetCatalogObjectMain(0));
}
