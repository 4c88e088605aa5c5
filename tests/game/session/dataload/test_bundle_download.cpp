/*
 * Checks how a client gets its asset bundles: the bundle set in the title data is matched to the
 * client's version, its version code decides about the cache, and the bundles are then loaded
 * while the bar moves. Results are read from the panel, the provider, the stored settings and the
 * proxy's log of requests. The title data must be in place before the download routine starts,
 * because the routine takes the bundle names from it. The last test asks the service directly
 * which paths it answers.
 */
#include "game/session/fixtures/LoadFixture.h"

#include "game/gamedata/catalogue/service/ksTDAssetBundlesConfigEntry.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/session/dataload/ksBundleDownload.h"

#include <algorithm>
#include <vector>

namespace
{
class BundleDownload : public LoadFixture
{
protected:
    // The asset-download flow's routine to its end, with the bar's values as they changed.
    bool Download(std::vector<float>& o_Progress)
    {
        // Success and failure are counted rather than flagged, so the check after the wait notices
        // an ending reported by both callbacks.
        int successes = 0;
        int failures = 0;
        ksLoadDataContext context;
        context.m_LoadingPanel = m_Panel;
        // Both switches are on so that the routine reports the AssetStart and AssetEnd events the
        // tests look for.
        context.m_AssetBundleStartDownloadEvents = true;
        context.m_AssetBundleEndDownloadEvents = true;
        // The callbacks hold references to the local counters, so this function has to wait for an
        // ending before it returns.
        m_Runner->StartCoroutine(ksBundleDownload::DownloadBundlesRoutine(
            context, [&] { ++successes; }, [&](const std::string&, const std::string&) { ++failures; }));
        // The value at the start goes in first, which also gives back() an element to compare
        // with.
        o_Progress.push_back(m_Panel->progress());
        // The wait condition doubles as a sampler: a value is kept when it differs from the last
        // one, so 0, 0, 0.3, 0.3, 0.6 is recorded as 0, 0.3, 0.6.
        WaitFrames([&] {
            if (o_Progress.back() != m_Panel->progress())
                o_Progress.push_back(m_Panel->progress());
            return successes + failures > 0;
        });
        EXPECT_EQ(successes + failures, 1);
        return successes == 1;
    }

    void UseTitleData(const std::string& i_BundlesConfig)
    {
        // The whole built-in title data is loaded first and its bundle section is then replaced,
        // so the rest keeps its normal content. In the other order the load would put the file's
        // own section back. The accessor gives a const reference, hence the cast.
        ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath);
        const_cast<ksTDAssetBundlesConfig&>(ksPlayFabManager::titleDataMain()->assetBundlesConfig()).Parse(i_BundlesConfig);
    }
};

std::unique_ptr<ksTDAssetBundlesConfigEntry> EntryWithCode(int32_t i_Code)
{
    auto entry = std::make_unique<ksTDAssetBundlesConfigEntry>();
    entry->SetAndroidVersionCode(i_Code);
    return entry;
}
}

TEST_F(BundleDownload, TheVersionCodeKeepsClearsOrForgetsTheCache)
{
    struct Case
    {
        std::optional<int32_t> stored;
        std::optional<int32_t> configured; // nothing: no bundle set for this version
        bool cleared;
        std::optional<int32_t> storedAfter;
    };
    // A stored 5 against a configured 6 clears the cache and stores 6; equal codes change nothing;
    // no stored code counts as different. A configured 0, like a missing entry, removes the stored
    // key and leaves the cache alone.
    const Case cases[] = {
        {5, 6, true, 6}, {6, 6, false, 6}, {std::nullopt, 6, true, 6}, {4, 0, false, std::nullopt}, {4, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases)
    {
        // Settings last from case to case, so the key is removed first; otherwise the row with
        // nothing stored would find the previous row's code.
        GameSettings::DeleteMain(ksBundleDownload::s_BundleVersionCodeKey);
        if (c.stored)
            GameSettings::SetIntMain(ksBundleDownload::s_BundleVersionCodeKey, *c.stored);
        int clears = 0;
        const auto entry = c.configured ? EntryWithCode(*c.configured) : nullptr;
        // The callback counts the call and returns true in one expression, so the cache clearing
        // is reported as successful.
        ksBundleDownload::ApplyBundleVersionCode(entry.get(), [&] { return ++clears > 0; });
        EXPECT_EQ(clears, c.cleared ? 1 : 0) << c.stored.value_or(-1) << " -> " << c.configured.value_or(-1);
        int32_t after = 0;
        const bool has = GameSettings::Instance()->TryGetInt(ksBundleDownload::s_BundleVersionCodeKey, after);
        // Comparing optionals keeps a missing key apart from a stored number, including 0.
        EXPECT_EQ(has ? std::optional<int32_t>(after) : std::nullopt, c.storedAfter) << c.stored.value_or(-1) << " -> " << c.configured.value_or(-1);
    }
}

TEST(BundleDownloadText, DownloadPercentRoundsHalvesToEven)
{
    // 44.5 goes to 44 and 45.5 to 46, the even neighbour each time; rounding halves up would give
    // 45 for the first.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.445f, "Downloading 2/5 (44%)"}, {0.455f, "Downloading 2/5 (46%)"}, {0.0f, "Downloading 2/5 (0%)"}, {1.0f, "Downloading 2/5 (100%)"}};
    for (const auto& [progress, text] : cases)
        EXPECT_EQ(ksBundleDownload::ProgressDetail("Downloading 2/5", progress), text) << progress;
}

TEST_F(BundleDownload, TheBarClimbsToSixTenthsOverTheBundlesAndARerunFindsThemCached)
{
    UseTitleData(R"({"versions":[{"version":"0.1.0","url":"","android_version_code":"1","bundles":[{"name":"base"},{"name":"icons"}]}]})");
    std::vector<float> progress;
    ASSERT_TRUE(Download(progress));
    // The six tenths are shared out by bundle: with two of them each adds 0.3, and the start value
    // makes the third entry.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.3f, 0.6f}));
    EXPECT_EQ(m_Panel->loadingDetail(), "Loading");
    EXPECT_TRUE(AssetBundleProvider::Instance()->IsBundleCached("base"));
    for (const char* event : {"LOGIN:AssetStart:1:New", "LOGIN:AssetEnd:1:New", "LOGIN:AssetStart:2:New", "LOGIN:AssetEnd:2:New"})
        EXPECT_TRUE(HasDesignEvent(event)) << event;

    // A later run of the game: the same bundles come from the cache, without a download.
    AssetBundleProvider::Instance()->Cleanup(true);
    // The proxy's log keeps growing, so its length is noted here and the second run is judged by
    // the entries after it.
    const size_t before = m_Proxy->operations().size();
    progress.clear();
    // The first run's events would still be found by the check that no AssetStart is sent, so they
    // are dropped.
    AnalyticsSdk::Get().ClearEvents();
    ASSERT_TRUE(Download(progress));
    EXPECT_FALSE(HasDesignEvent("LOGIN:AssetStart:1:New")) << "a cached bundle is no download";
    const std::vector<std::string> operations = m_Proxy->operations();
    EXPECT_EQ(std::vector<std::string>(operations.begin() + static_cast<long>(before), operations.end()),
              std::vector<std::string>{"Bundles:Windows"})
        << "only the manifest is fetched again";
}

TEST_F(BundleDownload, ABundleTheManifestDoesNotListCountsAsLoaded)
{
    // The unknown name stands between two real ones: "icons" can load only if the routine goes on
    // after "ghost".
    UseTitleData(R"({"versions":[{"version":"0.1.0","url":"","android_version_code":"1","bundles":[{"name":"base"},{"name":"ghost"},{"name":"icons"}]}]})");
    std::vector<float> progress;
    ASSERT_TRUE(Download(progress)) << "a stale name in the title data must not end the load in the retry dialog";
    EXPECT_FLOAT_EQ(progress.back(), 0.6f);
    EXPECT_TRUE(AssetBundleProvider::Instance()->IsBundleLoaded("icons"));
}

TEST_F(BundleDownload, WithoutASetForThisVersionOnlyTheManifestLoads)
{
    // The title data holds no set for this client and so no address for it; the provider gets its
    // base address here to be able to fetch the manifest.
    AssetBundleProvider::SetBaseDownloadURLMain(m_Proxy->address() + ksBundleDownload::s_ServiceBundlesPath);
    // A code is stored beforehand so that its removal can be seen.
    GameSettings::SetIntMain(ksBundleDownload::s_BundleVersionCodeKey, 3);
    UseTitleData(R"({"versions":[{"version":"9.0.0","url":"","android_version_code":"1","bundles":[{"name":"base"}]}]})");
    std::vector<float> progress;
    ASSERT_TRUE(Download(progress));
    EXPECT_FALSE(GameSettings::HasKeyMain(ksBundleDownload::s_BundleVersionCodeKey));
    EXPECT_TRUE(AssetBundleProvider::isReadyMain()) << "the manifest came from the provider's address";
    EXPECT_FALSE(AssetBundleProvider::Instance()->IsBundleLoaded("base"));
    EXPECT_FLOAT_EQ(m_Panel->progress(), 0.6f);
}

TEST_F(BundleDownload, TheServiceServesOnlyPlainBundleNamesOfItsPlatformFolders)
{
    httplib::Client client(m_Service->address());
    // In the third path %2F is an encoded slash, so the decoded name leads back to the same base
    // bundle that the first path gets with 200. Its 404 therefore comes from the form of the name
    // and not from an absent file.
    const std::vector<std::pair<std::string, int>> cases = {
        {"/Bundles/Windows/base", 200}, {"/Bundles/Windows/missing", 404}, {"/Bundles/Windows/..%2FWindows%2Fbase", 404},
        {"/Bundles/Linux/base", 404},   {"/Bundles/Windows/.hidden", 404},
    };
    for (const auto& [path, status] : cases)
    {
        auto answer = client.Get(path);
        // An empty result means that no HTTP answer came at all; it has to be ruled out before the
        // status is read.
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, status) << path;
    }
}
