/*
 * Runs the bundle download as one coroutine that waits on callback-driven requests. The cache and
 * its version code come first, then the download address, the manifest and the bundles one after
 * another; the first failure ends the run. Run reports through the shared Outcome and leaves any
 * message to its caller. DownloadBundlesRoutine is such a caller: it turns the outcome into its
 * success or failure callback.
 */
#include "game/session/dataload/ksBundleDownload.h"

#include "engine/assets/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/catalogue/service/ksTDAssetBundlesConfigEntry.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/assets/AssetBundleProvider.h"
#include "game/session/dataload/ksChildRoutine.h"
#include "platform/backend/BackendClient.h"
#include "BuildConfig.h"

#include <cmath>
#include <filesystem>

namespace
{
// The state of one request, owned jointly by the waiting routine and the callbacks, so a callback
// that comes after the routine was stopped still has a live object to write to.
struct BundleAnswer
{
    bool arrived = false;
    bool failed = false;
};

OnBundleRequestCompleted OnCompleted(const std::shared_ptr<BundleAnswer>& i_Answer)
{
    return [i_Answer] { i_Answer->arrived = true; };
}
OnBundleRequestFailed OnFailed(const std::shared_ptr<BundleAnswer>& i_Answer)
{
    return [i_Answer](BundleRequestError, const std::string& i_Text) {
        if (!i_Text.empty())
            Log::Warning("Bundle request failed: " + i_Text);
        // The waits test only arrived, so a failure has to set it as well or the routine would
        // wait for ever.
        i_Answer->failed = true;
        i_Answer->arrived = true;
    };
}

// This build never runs inside an editor: the developer's local bundle server is a tool of
// editor runs only.
constexpr bool kRunsInEditor = false;
}

bool ksBundleDownload::ClearBundleCache()
{
    const std::string root = BundleCache::root();
    bool cleared = false;
    if (!root.empty())
    {
        BundleCache::ClearCache();
        std::error_code ec;
        // Success is judged by the folder being gone from disk; an error while looking counts as
        // not cleared, and so does an empty root.
        cleared = !std::filesystem::exists(root, ec) && !ec;
    }
    Log::Info(cleared ? "Cache cleared." : "Can't clear cache.");
    return cleared;
}

const ksTDAssetBundlesConfigEntry* ksBundleDownload::BestEntry(const ksPlayFabTitleData* i_TitleData)
{
    return i_TitleData ? i_TitleData->assetBundlesConfig().GetBestVersion(KS_VERSION) : nullptr;
}

std::string ksBundleDownload::BaseAddress(const ksTDAssetBundlesConfigEntry& i_Entry)
{
    if (!i_Entry.url().empty())
        return i_Entry.url();
    std::string service = BackendClient::serviceAddress();
    // The bundle path starts with a slash of its own, so trailing ones are dropped here to avoid a
    // doubled slash in the address.
    while (!service.empty() && service.back() == '/')
        service.pop_back();
    return service.empty() ? std::string() : service + s_ServiceBundlesPath;
}

void ksBundleDownload::ApplyBundleVersionCode(const ksTDAssetBundlesConfigEntry* i_Entry, const std::function<bool()>& i_ClearCache)
{
    const auto clear = [&] { return i_ClearCache ? i_ClearCache() : ClearBundleCache(); };
    if (!i_Entry || i_Entry->platformVersionCode() < 1)
    {
        // With the key gone, the next set that carries a code finds nothing stored and clears the
        // cache.
        GameSettings::DeleteMain(s_BundleVersionCodeKey);
        return;
    }
    const int32_t code = i_Entry->platformVersionCode();
    int32_t stored = 0;
    GameSettings* settings = GameSettings::Instance();
    if (settings && settings->TryGetInt(s_BundleVersionCodeKey, stored))
    {
        if (stored == code)
            Log::Info("Your Bundle Version Code is up to date.");
        else
        {
            Log::Info("New Bundle Version Code: " + std::to_string(code) + " (Previous: " + std::to_string(stored) + "). Cache will be cleared.");
            clear();
        }
    }
    else
    {
        Log::Info("Invalid Bundle Version Code. Cache will be cleared.");
        clear();
    }
    // Written after the clear: an application closed between the two clears again on its next run
    // instead of taking the old bundles for current ones.
    GameSettings::SetIntMain(s_BundleVersionCodeKey, code);
    Log::Info("Bundle Version Code updated to " + std::to_string(code));
}

// For example, 0.125 becomes 12.5 and shows as "(12%)", while 0.375 becomes 37.5 and shows as
// "(38%)".
std::string ksBundleDownload::ProgressDetail(const std::string& i_Base, float i_Progress)
{
    // The default rounding mode rounds halves to even.
    const float percent = std::nearbyint(i_Progress * 100.0f);
    return i_Base + " (" + std::to_string(static_cast<int>(percent)) + "%)";
}

Coroutine ksBundleDownload::Run(ksLoadDataContext i_Context, Settings i_Settings, std::shared_ptr<Outcome> o_Outcome)
{
    // The cache may take a moment to come up; it is waited for a few seconds at most.
    float elapsed = 0.0f;
    while (!BundleCache::ready() && elapsed < s_Caching_MaxInitTime)
    {
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    // A cache that did not come up in time is logged and reported, but the download still goes on.
    const bool cacheReady = BundleCache::ready();
    Log::Info(std::string("Cache ready: ") + (cacheReady ? "True" : "False"));
    GA::NewDesignEventMain({"Check", "Caching", cacheReady ? "Ready" : "NotReady"});

    const ksTDAssetBundlesConfigEntry* entry = BestEntry(ksPlayFabManager::titleDataMain());
    // Has to come before the manifest and bundle requests, because it may empty the cache that
    // IsBundleCachedMain is asked about below.
    ApplyBundleVersionCode(entry, i_Context.m_ClearBundleCache);

    // kRunsInEditor is false, so the local server is not chosen here. Without an entry no address
    // is set at all.
    if (ksGameOptions::useAssetBundleLocalServerMain() && kRunsInEditor)
        AssetBundleProvider::SetLocalBundleServerAddressMain(ksGameOptions::localServerAddressMain(), ksGameOptions::localServerPortMain());
    else if (entry)
        AssetBundleProvider::SetBaseDownloadURLMain(BaseAddress(*entry));

    auto manifest = std::make_shared<BundleAnswer>();
    // Without a provider no callback would come, so the failure callback is called by hand and the
    // wait below ends at once.
    if (AssetBundleProvider::Instance())
        AssetBundleProvider::LoadManifestMain(OnCompleted(manifest), OnFailed(manifest));
    else
        OnFailed(manifest)(BundleRequestError::InternalError, "no bundle provider");
    // The predicate borrows a raw pointer; the shared pointer in this routine's frame keeps the
    // answer alive during the wait.
    const BundleAnswer* manifestState = manifest.get();
    co_await WaitUntil([manifestState] { return manifestState->arrived; });
    if (manifest->failed)
    {
        GA::NewDesignEventMain(i_Settings.manifestFailureEvent);
        o_Outcome->failed = true;
        co_return;
    }

    // The title data may have been refilled while the manifest came: look the set up again.
    entry = BestEntry(ksPlayFabManager::titleDataMain());
    // Without a set the count is 0: the loop, and its division by count, is skipped and the run
    // succeeds.
    const int count = entry ? entry->bundleCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        // The bar shows the bundles already finished: with a start of 0, a span of 0.6 and three
        // bundles it stands at 0, 0.2 and 0.4. The end of the span is left to the caller.
        i_Context.SetProgress(i_Settings.progressStart + i_Settings.progressSpan * static_cast<float>(i) / static_cast<float>(count));
        const ksTDAssetBundlesConfigEntry::ksTDBundle* bundle = entry->GetBundle(i);
        if (!bundle)
            continue;
        const std::string name = bundle->bundleName();
        const std::string number = std::to_string(i + 1);
        // Asked before the load starts and kept, since the download itself may change the answer
        // that the end event below depends on.
        const bool cached = AssetBundleProvider::IsBundleCachedMain(name);
        if (cached)
            Log::Info("AssetBundle " + name + " already cached.");
        else
        {
            if (i_Context.m_AssetBundleStartDownloadEvents)
                GA::NewDesignEventMain({"LOGIN", "AssetStart", number, i_Settings.eventKind});
            Log::Info("AssetBundle " + name + " newer or not cached.");
        }

        // A new answer for each bundle, so a late callback from one cannot mark another as
        // arrived. Cached bundles are loaded too; they only go without the progress text and the
        // events.
        auto answer = std::make_shared<BundleAnswer>();
        AssetBundleProvider::LoadAssetBundleMain(name, OnCompleted(answer), OnFailed(answer));
        const BundleAnswer* state = answer.get();
        if (cached)
            co_await WaitUntil([state] { return state->arrived; });
        else
        {
            const std::string base = TextManager::GetLocalizedTextMain("lbl_downloading_bundle") + " " + number + "/" + std::to_string(count);
            while (!state->arrived)
            {
                i_Context.SetDetail(ProgressDetail(base, AssetBundleProvider::downalodProgressMain()));
                co_await NextFrame{};
            }
        }
        if (answer->failed)
        {
            GA::NewDesignEventMain(i_Settings.bundleFailureEvent);
            o_Outcome->failed = true;
            co_return;
        }
        if (!cached && i_Context.m_AssetBundleEndDownloadEvents)
            GA::NewDesignEventMain({"LOGIN", "AssetEnd", number, i_Settings.eventKind});
    }
    // Set only at the very end, so a run stopped on the way leaves both flags false.
    o_Outcome->succeeded = true;
}

ksBundleDownload::Settings ksBundleDownload::AssetDownloadSettings()
{
    Settings settings;
    settings.progressStart = 0.0f;
    // Must match the 0.6 that DownloadBundlesRoutine sets after a success, or the bar would jump.
    settings.progressSpan = 0.6f;
    settings.eventKind = "New";
    settings.manifestFailureEvent = {"NEWERROR", "AssetsDownload", "AssetMenifest"};
    settings.bundleFailureEvent = {"NEWERROR", "AssetsDownload", "AssetBundles"};
    return settings;
}

Coroutine ksBundleDownload::DownloadBundlesRoutine(ksLoadDataContext i_Context, std::function<void()> i_OnSuccess,
                                                   std::function<void(const std::string&, const std::string&)> i_OnFail)
{
    i_Context.SetDetail(TextManager::GetLocalizedTextMain("lbl_loading"));
    i_Context.SetProgress(0.0f);
    auto outcome = std::make_shared<Outcome>();
    Component* owner = co_await ksCurrentRoutineOwner{};
    // The child lives in this routine's frame, so stopping this routine destroys it and stops the
    // download too.
    ksChildRoutine steps(owner, Run(i_Context, AssetDownloadSettings(), outcome));
    co_await WaitForRoutine(steps.handle());
    // Tests succeeded rather than failed, so a child that ended without setting either flag also
    // counts as a failure.
    if (!outcome->succeeded)
    {
        const std::string title = TextManager::GetLocalizedTextMain("lbl_title_error_connection");
        const std::string message = TextManager::GetLocalizedTextMain("lbl_message_error_connection");
        if (i_OnFail)
            i_OnFail(title, message);
        co_return;
    }
    i_Context.SetDetail(TextManager::GetLocalizedTextMain("lbl_loading"));
    // Run sets the bar only before a bundle, so the full span is reached here, also when the set
    // was empty.
    i_Context.SetProgress(0.6f);
    if (i_OnSuccess)
        i_OnSuccess();
}
