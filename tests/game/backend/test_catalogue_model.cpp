/*
 * Checks how catalogue entries in JSON become typed objects and how a catalogue stores and finds
 * them. The factory picks the kind from the entry: Bundle information makes a bundle, Container
 * information a container, and neither a plain item. Callers hold the result through a shared
 * pointer to the base type and use GetCatalogObject to get the concrete kind, or null when the
 * kind differs. Missing members read as empty, whereas members of the wrong type throw
 * JsonReadError. The catalogue keeps one overall order and a separate index for each kind.
 */
#include "BackendFixture.h"

#include "game/backend/JsonReadError.h"
#include "game/backend/PlayFabCatalog.h"
#include "game/backend/PlayFabCatalogItemFactory.h"
#include "game/backend/PlayFabCatalogUtils.h"

using nlohmann::json;

namespace
{
// The parsed entry is destroyed on return, so the object has to own whatever the tests read from
// it afterwards.
std::shared_ptr<PlayFabCatalogBaseItem> Build(const char* i_Entry)
{
    const json entry = json::parse(i_Entry);
    return PlayFabCatalogItemFactory::BuildCatalogObject(&entry);
}
}

TEST(CatalogueFactory, EachEntryBecomesTheKindItsInformationNames)
{
    // CustomData arrives as JSON text inside a string. It is kept as that text, with the escapes
    // resolved but the inner object not parsed.
    auto item = Build(R"({"ItemId":"rifle","Description":"A rifle","CustomData":"{\"a\":1}","DisplayName":"Rifle",
                          "VirtualCurrencyPrices":{"01":5}})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemType(), PlayFabCatalogItemType::Item);
    EXPECT_EQ(item->itemId(), "rifle");
    EXPECT_EQ(item->description(), "A rifle");
    EXPECT_EQ(item->customData(), R"({"a":1})");
    EXPECT_FALSE(item->isBundleOrContainer());

    auto bundle = PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogBundle>(
        Build(R"({"ItemId":"pack","Bundle":{"BundledItems":["box","key","key"],"BundledResultTables":["t1"],
                  "BundledVirtualCurrencies":{"01":50,"02":3}}})"));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->isBundle());
    EXPECT_EQ(bundle->description(), "");
    // Duplicates are kept, since "key" twice means two of them: three items, with "key" at index 1
    // and again at 2.
    ASSERT_EQ(bundle->bundledItemCount(), 3);
    EXPECT_EQ(bundle->GetBundledItem(0), "box");
    EXPECT_EQ(bundle->GetBundledItem(2), "key");
    // An index below 0 or at the count gives an empty string and does not throw.
    EXPECT_EQ(bundle->GetBundledItem(-1), "");
    EXPECT_EQ(bundle->GetBundledItem(3), "");
    EXPECT_TRUE(bundle->ContainsResultTable("t1"));
    // Lookup is case-sensitive: the bundle holds "box", not "Box".
    EXPECT_FALSE(bundle->ContainsItem("Box"));
    EXPECT_EQ(bundle->GetBundledVirtualCurrency("02"), 3u);
    // Starts at 7 to prove that a failed lookup overwrites the output with 0 and doesn't leave the
    // caller's old value.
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
    // Asking for the wrong kind gives null, which shows that the object is a bundle only.
    EXPECT_FALSE(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogContainer>(both));
    EXPECT_TRUE(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogBundle>(both)->ContainsItem("a"));

    // Empty information still makes the kind; a missing key item reads "".
    auto bare = PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogContainer>(Build(R"({"ItemId":"c","Container":{}})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->keyItemId(), "");
    EXPECT_EQ(bare->itemContentCount() + bare->resultTableContentCount() + bare->virtualCurrencyContentCount(), 0);
    const json plain = json::parse(R"({"ItemId":"p"})");
    // Calling the bundle builder directly makes a bundle even though the entry has no Bundle
    // information; its lists are then empty.
    EXPECT_EQ(PlayFabCatalogItemFactory::BuildCatalogBundle(&plain)->bundledItemCount(), 0);

    // A null pointer and a JSON null both give no object. Neither throws, unlike the 42 in the
    // next test, which is a value of the wrong type.
    EXPECT_FALSE(PlayFabCatalogItemFactory::BuildCatalogObject(nullptr));
    const json null;
    EXPECT_FALSE(PlayFabCatalogItemFactory::BuildCatalogContainer(&null));
    EXPECT_FALSE(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogItem>(nullptr));
}

TEST(CatalogueFactory, EntriesOfTheWrongShapeAreReportedNotGuessed)
{
    // Each entry has one wrong type or one amount out of range. Amounts are unsigned 32-bit
    // integers, so -5, 1.5 and 4294967296 are all rejected; the last is one more than the type can
    // hold.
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
    // The largest unsigned 32-bit value is still accepted, which fixes the limit exactly between
    // 4294967295 and 4294967296.
    EXPECT_EQ(PlayFabCatalogUtils::GetCatalogObject<PlayFabCatalogBundle>(
                  Build(R"({"ItemId":"a","Bundle":{"BundledVirtualCurrencies":{"01":4294967295}}})"))
                  ->GetBundledVirtualCurrency("01"),
              4294967295u);
}

TEST(Catalogue, KeepsEveryObjectInOrderAndFindsTheFirstOfAnId)
{
    PlayFabCatalog catalog;
    // Two distinct objects share an id. Their descriptions differ, but the checks below compare
    // pointers, so they tell which object was returned.
    auto first = std::make_shared<PlayFabCatalogItem>("dup", "first");
    auto second = std::make_shared<PlayFabCatalogItem>("dup", "second");
    auto bundle = std::make_shared<PlayFabCatalogBundle>("pack", "");
    auto container = std::make_shared<PlayFabCatalogContainer>("box", "");
    catalog.Add(first);
    catalog.Add(bundle);
    catalog.Add(second);
    catalog.Add(container);
    // Adding null is ignored, through the general Add as well as the one for bundles.
    catalog.Add(nullptr);
    catalog.AddBundle(nullptr);
    catalog.AddItem(first); // the same object twice is kept twice

    // The overall order is first, bundle, second, container, first. That makes five objects, of
    // which three are plain items.
    EXPECT_EQ(catalog.count(), 5);
    EXPECT_EQ(catalog.itemCount(), 3);
    EXPECT_EQ(catalog.bundleCount(), 1);
    EXPECT_EQ(catalog.containerCount(), 1);
    EXPECT_EQ(catalog.GetBaseItem(1), bundle);
    EXPECT_EQ(catalog.GetBaseItem(4), first);
    // Index 1 counts plain items only and so gives the second item, while index 1 in the overall
    // order is the bundle.
    EXPECT_EQ(catalog.GetItem(1), second);
    EXPECT_EQ(catalog.GetItem("dup"), first);
    EXPECT_EQ(catalog.GetBaseItem("box"), container);
    // The id exists but belongs to a container, so a search among the bundles finds nothing.
    EXPECT_FALSE(catalog.GetBundle("box"));
    EXPECT_FALSE(catalog.GetContainer("Box"));
    EXPECT_FALSE(catalog.GetBaseItem(-1));
    EXPECT_FALSE(catalog.GetContainer(1));

    catalog.Clear();
    EXPECT_EQ(catalog.count() + catalog.itemCount() + catalog.bundleCount() + catalog.containerCount(), 0);
    EXPECT_FALSE(catalog.GetBundle(0));
    // Clearing drops only the catalogue's own references. The test still owns the bundle through
    // its shared pointer and can go on using it.
    EXPECT_EQ(bundle->GetBundledItem(-1), "");
}
