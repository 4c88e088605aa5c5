/*
 * Runs AssetBundleProvider against a real HTTP server on the loopback address and checks
 * downloads, dependencies, the disk cache, failures, queueing and lookups. Publish puts bundles
 * and a manifest with their versions and checksums on the server; a test then loads the manifest,
 * requests bundles and steps the engine until an Outcome has recorded the answer. The server's hit
 * counts tell a download from a cache hit. NewRun replaces the engine but keeps the cache
 * directory, which is how a later start of the game is imitated. Download addresses depend on the
 * platform, so the platform has to be set before the base address.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/RuntimePlatform.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/presentation/assets/AssetBundleProvider.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include "BuildConfig.h"

using Kestrune::ksAssetUtils;
namespace fs = std::filesystem;

namespace
{
// A content server on a loopback port that counts the requests per path.
class BundleServer
{
public:
    BundleServer()
    {
        // One route takes every path. The handler runs on the server's own threads while the test
        // reads and changes the maps, hence the mutex around each access.
        m_Server.Get(R"(/(.*))", [this](const httplib::Request& i_Req, httplib::Response& o_Res) {
            std::lock_guard lock(m_Mutex);
            // Counted before the lookup, so requests answered with 404 count too, and zero hits
            // means the path was never asked for.
            ++m_Hits[i_Req.path];
            auto it = m_Files.find(i_Req.path);
            if (it == m_Files.end())
            {
                o_Res.status = 404;
                return;
            }
            o_Res.set_content(it->second, "application/octet-stream");
        });
        // One request per connection, so stopping never waits for an idle keep-alive.
        m_Server.set_keep_alive_max_count(1);
        // The system picks a free port, and binding before the thread starts means the port is
        // known as soon as the constructor returns.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // Wait until the server is listening, so the first request or an early stop() does not
        // come before it is up.
        while (!m_Server.is_running())
            std::this_thread::yield();
    }
    ~BundleServer()
    {
        // stop() makes the listening call return, which lets join() finish. Destroying a thread
        // that is still joinable would end the process.
        m_Server.stop();
        m_Thread.join();
    }
    void Put(const std::string& i_Path, std::string i_Bytes)
    {
        std::lock_guard lock(m_Mutex);
        m_Files[i_Path] = std::move(i_Bytes);
    }
    int Hits(const std::string& i_Path)
    {
        std::lock_guard lock(m_Mutex);
        // Looking up a path nobody asked for inserts it with a count of zero, so no separate check
        // is needed.
        return m_Hits[i_Path];
    }
    void ResetHits()
    {
        std::lock_guard lock(m_Mutex);
        m_Hits.clear();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    int port() const { return m_Port; }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Files;
    std::map<std::string, int> m_Hits;
    int m_Port = 0;
};

// Builds the bytes of a bundle with one text asset, always called "note", which the Note helper
// reads back.
std::string Bundle(const std::string& i_Name, const std::string& i_Text)
{
    return AssetBundleBuilder(i_Name).Add("note", "text", i_Text).Build();
}

// Records how a request ended. The callbacks hold a pointer to this object, so it must stay in
// place and alive until the request has answered or been dropped. Counts are kept instead of
// flags, so a callback that fires twice shows up.
struct Outcome
{
    int completed = 0;
    int failed = 0;
    BundleRequestError error = BundleRequestError::None;
    std::string text;
    OnBundleRequestCompleted OnDone() { return [this] { ++completed; }; }
    OnBundleRequestFailed OnFail()
    {
        return [this](BundleRequestError i_Error, const std::string& i_Text) {
            ++failed;
            error = i_Error;
            text = i_Text;
        };
    }
    bool finished() const { return completed + failed > 0; }
};

// The members are public because the lambdas in the manifest failure table reach them through an
// AssetBundles reference, which protected access would not allow from the derived test class.
class AssetBundles : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Process id and test name together give each test a cache directory of its own, even when
        // several test processes run at once.
        m_Cache = fs::temp_directory_path() / ("ks-bundles-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Cache);
        BundleCache::SetRoot(m_Cache.string());
        // Fixed to Android so that paths do not depend on the machine running the test. It must
        // come before NewRun, where the base address takes on the platform's folder.
        Application::SetPlatformForTests(RuntimePlatform::Android);
        NewRun();
    }
    void TearDown() override
    {
        // The engine goes first, so nothing of it is still running when the cache root changes and
        // the directory is deleted.
        m_Engine.reset();
        Application::SetPlatformForTests(std::nullopt);
        BundleCache::SetRoot("");
        fs::remove_all(m_Cache);
    }

    // A fresh engine: a new run of the game with the same cache on disk.
    void NewRun()
    {
        // The old engine is destroyed first; assigning straight away would build the new one while
        // the old one still existed.
        m_Engine.reset();
        m_Engine = std::make_unique<Engine>(Engine::Config{&m_Clock});
        // The provider is fetched again and given its address for each engine, so nothing relies
        // on a pointer from the previous run.
        provider = AssetBundleProvider::Instance();
        provider->SetBaseDownloadURL(server.base());
    }

    // Publishes base and icons (icons needs base) at the given versions.
    void Publish(const std::string& i_BaseVersion, const std::string& i_IconsVersion, bool i_WithManifestAsset = true)
    {
        const std::string base = Bundle("base", "base " + i_BaseVersion);
        const std::string icons = Bundle("icons", "icons " + i_IconsVersion);
        AssetBundleManifest manifest;
        // Each entry holds name, version, checksum of the exact bytes served, and dependencies.
        // Publish("1", "2") lists base as version b1 and icons as version i2.
        manifest.Add({"base", "b" + i_BaseVersion, BundleCrc32(base), {}});
        manifest.Add({"icons", "i" + i_IconsVersion, BundleCrc32(icons), {"base"}});
        // Names a dependency that has no manifest entry. Its checksum is 0, and the test that
        // downloads this bundle still expects it to load.
        manifest.Add({"orphan", "o1", 0, {"missing"}});
        // The manifest travels in a bundle named after the platform folder, which gives the path
        // /Android/Android.
        AssetBundleBuilder manifestBundle("Android");
        if (i_WithManifestAsset)
            manifestBundle.Add("AssetBundleManifest", "manifest", manifest.ToJson());
        server.Put("/Android/Android", manifestBundle.Build());
        server.Put("/Android/base", base);
        server.Put("/Android/icons", icons);
    }

    // Steps frames until the condition holds, giving the loopback server time between frames.
    bool StepUntil(const std::function<bool()>& i_Condition)
    {
        // At 1 ms or more of sleep per frame this waits at least 5 seconds before giving up, while
        // the engine is stepped through about 83 seconds of frame time.
        for (int frame = 0; frame < 5000; ++frame)
        {
            if (i_Condition())
                return true;
            m_Engine->Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The loop tests before it steps, so the result of the last step still needs this check.
        return i_Condition();
    }

    // A failed ASSERT leaves just this helper, not the test that called it; the test goes on with
    // the failure recorded.
    void LoadManifest()
    {
        Outcome manifest;
        provider->LoadManifest(manifest.OnDone(), manifest.OnFail());
        ASSERT_TRUE(StepUntil([&] { return manifest.finished(); }));
        ASSERT_EQ(manifest.completed, 1) << manifest.text;
    }

    // Returns an empty string when the asset is not found, so a failed lookup shows as a text
    // mismatch and not as a null access.
    std::string Note(const std::string& i_Bundle)
    {
        auto text = AssetBundleProvider::GetAssetMain<TextAsset>(i_Bundle, "note");
        return text ? text->text : "";
    }

    // Declared first and so destroyed last, after the engine that may be talking to it.
    BundleServer server;
    fs::path m_Cache;
    ManualClock m_Clock;
    std::unique_ptr<Engine> m_Engine;
    AssetBundleProvider* provider = nullptr;
};
}

TEST_F(AssetBundles, DownloadsDependencyFirstThenServesFromCacheUntilVersionChanges)
{
    Publish("1", "1");
    LogCapture log;
    LoadManifest();
    EXPECT_TRUE(provider->isReady());
    EXPECT_FALSE(provider->IsBundleCached("icons"));

    Outcome icons;
    provider->LoadAssetBundle("icons", icons.OnDone(), icons.OnFail());
    ASSERT_TRUE(StepUntil([&] { return icons.finished(); }));
    EXPECT_EQ(icons.completed, 1);
    EXPECT_EQ(Note("icons"), "icons 1");
    EXPECT_EQ(Note("base"), "base 1");
    // Other log lines are filtered out, so the comparison below covers which downloads started and
    // in what order: manifest, then base, then icons. The double space after "from" is part of the
    // logged text.
    std::vector<std::string> downloads;
    for (const LogLine& line : log.lines())
        if (line.text.starts_with("[AssetBundleProvider] Downloading "))
            downloads.push_back(line.text);
    const std::string at = server.base() + "/Android/";
    EXPECT_EQ(downloads, (std::vector<std::string>{
                             "[AssetBundleProvider] Downloading manifest Android from  " + at + "Android.",
                             "[AssetBundleProvider] Downloading base from  " + at + "base.",
                             "[AssetBundleProvider] Downloading icons from  " + at + "icons.",
                         }));
    EXPECT_EQ(server.Hits("/Android/base"), 1);
    EXPECT_EQ(server.Hits("/Android/icons"), 1);

    // Same versions in a later run: only the manifest travels.
    NewRun();
    // Counts from the first run would hide whether this run downloads anything.
    server.ResetHits();
    LoadManifest();
    // True before any bundle is requested: the manifest gives the version, and the cache on disk
    // already holds that one.
    EXPECT_TRUE(provider->IsBundleCached("icons"));
    Outcome again;
    provider->LoadAssetBundle("icons", again.OnDone(), again.OnFail());
    ASSERT_TRUE(StepUntil([&] { return again.finished(); }));
    EXPECT_EQ(again.completed, 1);
    EXPECT_EQ(Note("icons"), "icons 1");
    EXPECT_EQ(server.Hits("/Android/Android"), 1);
    EXPECT_EQ(server.Hits("/Android/base"), 0);
    EXPECT_EQ(server.Hits("/Android/icons"), 0);

    // A new version of icons is downloaded again; base still comes from the cache.
    Publish("1", "2");
    NewRun();
    server.ResetHits();
    LoadManifest();
    // The cache holds icons as i1 while the new manifest asks for i2, so the old file does not
    // count as cached.
    EXPECT_FALSE(provider->IsBundleCached("icons"));
    Outcome updated;
    provider->LoadAssetBundle("icons", updated.OnDone(), updated.OnFail());
    ASSERT_TRUE(StepUntil([&] { return updated.finished(); }));
    EXPECT_EQ(updated.completed, 1);
    EXPECT_EQ(Note("icons"), "icons 2");
    EXPECT_EQ(server.Hits("/Android/base"), 0);
    EXPECT_EQ(server.Hits("/Android/icons"), 1);
}

TEST_F(AssetBundles, CorruptedBundleIsRefusedAndNotCached)
{
    Publish("1", "1");
    std::string icons = Bundle("icons", "icons 1");
    // XOR with a nonzero mask is sure to change the byte, while the manifest keeps the checksum of
    // the intact bundle.
    icons[icons.size() / 2] ^= 0x5A;
    server.Put("/Android/icons", icons);
    LoadManifest();
    Outcome outcome;
    provider->LoadAssetBundle("icons", outcome.OnDone(), outcome.OnFail());
    ASSERT_TRUE(StepUntil([&] { return outcome.finished(); }));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.error, BundleRequestError::InternalError);
    EXPECT_EQ(outcome.text, "CRC mismatch");
    EXPECT_FALSE(provider->IsBundleLoaded("icons"));
    EXPECT_FALSE(provider->IsBundleCached("icons"));
    // The dependency was finished before icons failed, and it stays loaded.
    EXPECT_TRUE(provider->IsBundleLoaded("base"));
}

TEST_F(AssetBundles, CorruptedCacheEntryIsDownloadedAgain)
{
    Publish("1", "1");
    LoadManifest();
    Outcome first;
    provider->LoadAssetBundle("base", first.OnDone(), first.OnFail());
    ASSERT_TRUE(StepUntil([&] { return first.finished(); }));
    // Cache files are laid out as bundle name, then version: base at version b1 is base/b1.bundle.
    const fs::path cached = m_Cache / "base" / "b1.bundle";
    ASSERT_TRUE(fs::exists(cached));
    // The temporary stream closes at the end of this statement, so the damaged file is fully
    // written before the next run reads it.
    std::ofstream(cached, std::ios::binary | std::ios::trunc) << "garbage";

    NewRun();
    server.ResetHits();
    LoadManifest();
    Outcome again;
    provider->LoadAssetBundle("base", again.OnDone(), again.OnFail());
    ASSERT_TRUE(StepUntil([&] { return again.finished(); }));
    EXPECT_EQ(again.completed, 1);
    EXPECT_EQ(Note("base"), "base 1");
    // One request shows that the damaged file was noticed and replaced by a download, although its
    // name and version still matched.
    EXPECT_EQ(server.Hits("/Android/base"), 1);
}

TEST_F(AssetBundles, UnlistedBundlesCompleteAndFailuresReachTheCaller)
{
    Publish("1", "1");
    LoadManifest();

    // A bundle the manifest does not list is skipped as if done, so title data naming one does
    // not stop every load; a dependency it names is skipped the same way.
    Outcome unlisted;
    provider->LoadAssetBundle("nowhere", unlisted.OnDone(), unlisted.OnFail());
    ASSERT_TRUE(StepUntil([&] { return unlisted.finished(); }));
    EXPECT_EQ(unlisted.completed, 1);
    EXPECT_EQ(unlisted.failed, 0);
    EXPECT_EQ(server.Hits("/Android/nowhere"), 0);

    server.Put("/Android/orphan", Bundle("orphan", "orphan 1"));
    Outcome orphan;
    provider->LoadAssetBundle("orphan", orphan.OnDone(), orphan.OnFail());
    ASSERT_TRUE(StepUntil([&] { return orphan.finished(); }));
    EXPECT_EQ(orphan.completed, 1);
    EXPECT_EQ(server.Hits("/Android/missing"), 0);
    EXPECT_EQ(Note("orphan"), "orphan 1");

    // A dependency that downloads as no bundle at all: the bundle needing it is not fetched.
    server.Put("/Android/base", "");
    Outcome protocol;
    // Base has not been loaded in this test, so it is fetched first. Its failure is reported to
    // the caller who asked for icons.
    provider->LoadAssetBundle("icons", protocol.OnDone(), protocol.OnFail());
    ASSERT_TRUE(StepUntil([&] { return protocol.finished(); }));
    EXPECT_EQ(protocol.failed, 1);
    EXPECT_EQ(protocol.error, BundleRequestError::InternalError);
    EXPECT_EQ(server.Hits("/Android/icons"), 0);
}

TEST_F(AssetBundles, ManifestFailures)
{
    struct Case
    {
        const char* name;
        std::function<void(AssetBundles&)> setUp;
        BundleRequestError error;
    };
    const std::vector<Case> cases = {
        {"no manifest asset", [](AssetBundles& t) { t.Publish("1", "1", false); }, BundleRequestError::InternalError},
        {"not found", [](AssetBundles&) {}, BundleRequestError::InternalError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new engine per case, so the provider starts without a manifest and isReady can be
        // checked.
        NewRun();
        c.setUp(*this);
        Outcome outcome;
        provider->LoadManifest(outcome.OnDone(), outcome.OnFail());
        ASSERT_TRUE(StepUntil([&] { return outcome.finished(); }));
        EXPECT_EQ(outcome.failed, 1);
        EXPECT_FALSE(provider->isReady());
        EXPECT_FALSE(provider->isDownloading());
        EXPECT_EQ(outcome.error, c.error);
    }
}

TEST_F(AssetBundles, QueueWaitsForManifestAndServesOneRequestPerFrame)
{
    Publish("1", "1");
    Outcome early;
    provider->LoadAssetBundle("base", early.OnDone(), early.OnFail());
    m_Engine->RunFrames(3, 1.0f / 60.0f);
    // Requests made before the manifest are held, not refused: the same one completes once the
    // manifest is there.
    EXPECT_EQ(provider->queuedCount(), 1u) << "waits for the manifest";
    LoadManifest();
    ASSERT_TRUE(StepUntil([&] { return early.finished(); }));
    EXPECT_EQ(early.completed, 1);

    Outcome icons;
    provider->LoadAssetBundle("icons", icons.OnDone(), icons.OnFail());
    ASSERT_TRUE(StepUntil([&] { return icons.finished(); }));

    // Everything loaded: icons and its dependency complete without downloads, one a frame.
    Outcome a, b;
    provider->LoadAssetBundle("icons", a.OnDone(), a.OnFail());
    provider->LoadAssetBundle("base", b.OnDone(), b.OnFail());
    // Two requests make three entries, because icons brings its dependency along: base, icons,
    // base. One entry is served per frame, so a completes on the second step and b on the third.
    EXPECT_EQ(provider->queuedCount(), 3u);
    m_Engine->Step(1.0f / 60.0f);
    EXPECT_EQ(provider->queuedCount(), 2u);
    m_Engine->Step(1.0f / 60.0f);
    EXPECT_EQ(a.completed, 1);
    EXPECT_EQ(b.completed, 0);
    m_Engine->Step(1.0f / 60.0f);
    EXPECT_EQ(b.completed, 1);

    Outcome second;
    provider->LoadManifest(second.OnDone(), second.OnFail());
    // Checked without stepping a frame, so the callback must have run inside the call.
    EXPECT_EQ(second.completed, 1) << "an already loaded manifest completes at once";
}

TEST_F(AssetBundles, BusyProviderAndLookupsDuringDownload)
{
    Publish("1", "1");
    LoadManifest();
    Outcome base;
    provider->LoadAssetBundle("base", base.OnDone(), base.OnFail());
    ASSERT_TRUE(StepUntil([&] { return base.finished(); }));
    EXPECT_EQ(ksAssetUtils::GetAsset<TextAsset>("base", "note")->text, "base 1");

    Outcome icons;
    provider->LoadAssetBundle("icons", icons.OnDone(), icons.OnFail());
    // Stops at the first frame with a download running, because the checks that follow need the
    // provider to be busy.
    ASSERT_TRUE(StepUntil([&] { return provider->isDownloading(); }));
    {
        LogCapture quiet;
        // Base is loaded and the same lookup worked above, so the null comes from the running
        // download. No warning is logged for it either.
        EXPECT_EQ(ksAssetUtils::GetAsset<TextAsset>("base", "note"), nullptr) << "bundles are not asked during a download";
        EXPECT_EQ(ksAssetUtils::GetAsset<TextAsset>(std::vector<std::string>{"base"}, "note"), nullptr);
        EXPECT_TRUE(quiet.lines().empty());
    }
    Outcome busy;
    provider->LoadManifest(busy.OnDone(), busy.OnFail());
    // The refusal arrives inside the call, and the icons download already under way still runs to
    // its end.
    EXPECT_EQ(busy.failed, 1);
    EXPECT_EQ(busy.error, BundleRequestError::ProviderBusy);
    EXPECT_EQ(busy.text, "");
    ASSERT_TRUE(StepUntil([&] { return icons.finished(); }));
    EXPECT_NE(ksAssetUtils::GetAsset<TextAsset>("icons", "note"), nullptr);
}

TEST_F(AssetBundles, StopDropsQueueAndRunningDownloadSilently)
{
    Publish("1", "1");
    LoadManifest();
    Outcome icons;
    provider->LoadAssetBundle("icons", icons.OnDone(), icons.OnFail());
    ASSERT_TRUE(StepUntil([&] { return provider->isDownloading(); }));
    bool stopped = false;
    provider->Stop([&] { stopped = true; });
    // Stopping has begun but is not finished: the download no longer counts as running, while the
    // callback comes in one of the next frames.
    EXPECT_TRUE(provider->isStopping());
    EXPECT_FALSE(provider->isDownloading());
    m_Engine->RunFrames(3, 1.0f / 60.0f);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(provider->isStopping());
    EXPECT_EQ(provider->queuedCount(), 0u);
    // Extra frames give a late answer the chance to arrive. Neither callback of the dropped
    // request may fire.
    m_Engine->RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(icons.finished());
}

TEST_F(AssetBundles, LookupWarningsNameTheBundlesAsked)
{
    Publish("1", "1");
    LoadManifest();
    Outcome base;
    provider->LoadAssetBundle("base", base.OnDone(), base.OnFail());
    ASSERT_TRUE(StepUntil([&] { return base.finished(); }));
    LogCapture log;
    // A list lookup warns about the bundle that is not loaded, then once more for the whole list
    // when no bundle in it has the asset.
    EXPECT_EQ(provider->GetAsset<TextAsset>(std::vector<std::string>{"icons", "base"}, "nope"), nullptr);
    EXPECT_TRUE(log.Contains("[AssetBundleProvider] Can't find bundle icons. It hasn't been loaded."));
    EXPECT_TRUE(log.Contains("[AssetBundleProvider] Can't find asset nope of type TextAsset in 'icons, base'."));
    // Icons is still not loaded, yet the search goes on to base and finds the note there.
    EXPECT_EQ(provider->GetAsset<TextAsset>(std::vector<std::string>{"icons", "base"}, "note")->text, "base 1");
    // The asset exists but has another type, which is reported the same way as a missing one. With
    // a single bundle the name is logged without quotes.
    EXPECT_EQ(provider->GetAsset<AssetBundleManifest>("base", "note"), nullptr) << "wrong kind";
    EXPECT_TRUE(log.Contains("[AssetBundleProvider] Can't find asset note of type AssetBundleManifest in base."));
}

// Uses no fixture and no server, since only the address is looked at, so it needs a clock and an
// engine of its own.
TEST(AssetBundleAddress, BaseAddressRule)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Outcome invalid;
    AssetBundleProvider::LoadManifestMain(invalid.OnDone(), invalid.OnFail());
    // The error is there without a frame being stepped, and no download is left running.
    EXPECT_EQ(invalid.error, BundleRequestError::InvalidURL) << "no base address set";
    EXPECT_FALSE(AssetBundleProvider::isDownloadingMain());

    struct Case
    {
        RuntimePlatform platform;
        std::string address;
        std::string expected;
    };
    // A slash is added unless the address already ends in one, then the platform's folder follows.
    // Linux shares the Windows folder.
    const std::vector<Case> cases = {
        {RuntimePlatform::Android, "http://cdn/x", "http://cdn/x/Android/"},
        {RuntimePlatform::Android, "http://cdn/x/", "http://cdn/x/Android/"},
        {RuntimePlatform::IPhonePlayer, "a", "a/iOS/"},
        {RuntimePlatform::OSXPlayer, "a", "a/OSX/"},
        {RuntimePlatform::WindowsPlayer, "a", "a/Windows/"},
        {RuntimePlatform::LinuxPlayer, "a", "a/Windows/"},
        {RuntimePlatform::WebGLPlayer, "a", "a/WebGL/"},
    };
    for (const Case& c : cases)
    {
        // The platform is set first because the folder it selects becomes part of the address.
        Application::SetPlatformForTests(c.platform);
        AssetBundleProvider::SetBaseDownloadURLMain(c.address);
        EXPECT_EQ(AssetBundleProvider::Instance()->baseDownloadURL(), c.expected) << c.address;
    }
    Application::SetPlatformForTests(RuntimePlatform::Android);
    AssetBundleProvider::SetLocalBundleServerAddressMain("127.0.0.1", "8080");
    EXPECT_EQ(AssetBundleProvider::Instance()->baseDownloadURL(), "http://127.0.0.1:8080/Android/");
    Application::SetPlatformForTests(std::nullopt);

    EXPECT_FALSE(AssetBundleProvider::IsBundleCachedMain("icons")) << "no manifest yet";

    // The timeout is a static that outlives this test, so it is put back at the end. A negative
    // value is stored as 0.
    const int saved = AssetBundleProvider::s_Default_Timeout;
    AssetBundleProvider::SetDefaultTimeout(-5);
    EXPECT_EQ(AssetBundleProvider::s_Default_Timeout, 0);
    AssetBundleProvider::s_Default_Timeout = saved;
}

TEST_F(AssetBundles, ShippedSampleContentDownloads)
{
    // Linux selects the Windows folder, where the sample bundles lie. The bundle called Windows in
    // the list below is the manifest.
    Application::SetPlatformForTests(RuntimePlatform::LinuxPlayer);
    for (const char* name : {"Windows", "base", "icons"})
    {
        std::ifstream in(std::string(KS_DATA_DIR) + "/Bundles/Windows/" + name, std::ios::binary);
        server.Put(std::string("/Windows/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // The address from SetUp was made for Android, so it is set again to pick up the new platform.
    provider->SetBaseDownloadURL(server.base());
    LoadManifest();
    Outcome icons;
    provider->LoadAssetBundle("icons", icons.OnDone(), icons.OnFail());
    ASSERT_TRUE(StepUntil([&] { return icons.finished(); }));
    EXPECT_EQ(icons.completed, 1) << icons.text;
    // Coins lies in base, which was never requested here by name: it is loaded as a dependency of
    // icons.
    auto coins = AssetBundleProvider::GetAssetMain<AudioClip>("base", "coins");
    ASSERT_TRUE(coins);
    EXPECT_GT(coins->length(), 0.1f);
    EXPECT_EQ(AssetBundleProvider::GetAssetMain<TextAsset>("icons", "readme")->text, "Sample bundle.\n");
    auto bullseye = ksAssetUtils::GetAsset<Texture>(std::vector<std::string>{"icons"}, "ach_bullseye");
    ASSERT_TRUE(bullseye);
    EXPECT_GT(bullseye->height(), 0);
}
