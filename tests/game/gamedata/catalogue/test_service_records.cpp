/*
 * Parses the records that describe asset bundles, client versions and content delivery, and checks
 * the typed values read from them. Bundle sets get the closest look, because picking the best set
 * for a client version depends on the order in which the sets are listed. Each test ends with
 * documents whose wrong value kinds must fail the parse.
 */
#include "game/gamedata/ksPlayFabTitleData.h"

#include <gtest/gtest.h>

TEST(ServiceRecords, BundleSetsVersionsAndTheBestSet)
{
    ksPlayFabTitleData titleData;
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("AssetBundles_Config", R"({"versions":[
        {"version":"1.0","url":"http://cdn/1.0/","android_version_code":"3","bundles":[{"name":"ranges"},null,{"name":7}]},
        null,
        {"version":"1.2","url":"http://cdn/1.2/","android_version_code":"4"},
        {"version":"2.0"}]})")}));
    const ksTDAssetBundlesConfig& config = titleData.assetBundlesConfig();
    // The list has four elements; the null one is skipped.
    ASSERT_EQ(config.versionCount(), 3);
    const ksTDAssetBundlesConfigEntry& first = *config.GetVersion("1.0");
    EXPECT_EQ(first.platformVersionCode(), 3);
    ASSERT_EQ(first.bundleCount(), 2);
    EXPECT_EQ(first.GetBundle(0)->bundleName(), "ranges");
    // A numeric bundle name reads as an empty text and the bundle stays. The "version":2 of
    // AssetBundles_List in the next test fails the parse instead.
    EXPECT_EQ(first.GetBundle(1)->bundleName(), "");
    const auto best = [&config](const char* i_Version) {
        // The result is null when no set fits, so it is turned into "none" before the comparison.
        const ksTDAssetBundlesConfigEntry* entry = config.GetBestVersion(i_Version);
        return entry ? entry->version() : std::string("none");
    };
    // For 1.5 the sets 1.0 and 1.2 are not above it and 2.0 is, so 1.2 is the answer. For 0.9 the
    // first set is already above, which leaves nothing.
    EXPECT_EQ(best("1.5"), "1.2");
    EXPECT_EQ(best("2.0.1"), "2.0");
    EXPECT_EQ(best("0.9"), "none");

    ksTDAssetBundlesConfig unordered;
    unordered.Parse(R"({"versions":[{"version":"1.2"},{"version":"1.0"},{"version":"2.0"}]})");
    EXPECT_EQ(unordered.GetBestVersion("1.5")->version(), "1.0") << "the walk stops at the first set above";
    // The first set, 1.2, is already above 1.1, so the walk ends with nothing although the 1.0
    // behind it would fit.
    EXPECT_EQ(unordered.GetBestVersion("1.1"), nullptr);

    for (const char* document : {R"({"versions":[1]})", R"({"versions":[{"bundles":[2]}]})", R"({"versions":{}})"})
        EXPECT_FALSE(titleData.ParseTitleData({PlayFabEntry("AssetBundles_Config", document)})) << document;
}

TEST(ServiceRecords, ListInfoClientVersionAndContentDelivery)
{
    ksPlayFabTitleData titleData;
    // The default is 1, not 0, until a document is parsed; the Windows code below drops to 0
    // because its member is absent from the parsed document.
    EXPECT_EQ(titleData.assetBundlesInfo().androidVersionCode(), 1) << "before any document";
    ASSERT_TRUE(titleData.ParseTitleData({
        PlayFabEntry("AssetBundles_List", R"([{"name":"ranges","version":"2","android":"3","ios":"4"}])"),
        PlayFabEntry("AssetBundles_Info", R"({"url":"http://cdn/","android_folder":"Android","android_version_code":"5"})"),
        PlayFabEntry("ClientVersion", R"({"android":"1.2.0","ios":"1.1"})"),
        PlayFabEntry("ApplicationCDN", R"({"usePlayFab":" TRUE ","externUrl":"http://mirror/"})"),
    }));
    EXPECT_EQ(titleData.assetBundles().GetAssetBundle("ranges")->androidVersion(), 3);
    EXPECT_EQ(titleData.assetBundlesInfo().platformVersionCode(), 5);
    EXPECT_EQ(titleData.assetBundlesInfo().windowsVersionCode(), 0) << "a parse sets every field";
    EXPECT_EQ(titleData.clientVersion().androidVersion(), "1.2.0");
    // The flag is read from a text, ignoring the spaces around it and its letter case. A real JSON
    // true is refused below.
    EXPECT_TRUE(titleData.applicationCDN().usePlayFab());

    for (const auto& entry : {PlayFabEntry("ClientVersion", R"({"android":1.2})"), PlayFabEntry("ApplicationCDN", R"({"usePlayFab":true})"),
                              PlayFabEntry("AssetBundles_List", R"([{"name":"x","version":2}])")})
        EXPECT_FALSE(titleData.ParseTitleData({entry})) << entry.name();
}
