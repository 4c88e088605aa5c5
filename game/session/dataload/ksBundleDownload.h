#pragma once
#include "engine/routine/Coroutine.h"
#include "game/session/dataload/ksLoadDataContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ksPlayFabTitleData;
class ksTDAssetBundlesConfigEntry;

// The download of the asset bundles the menus need: a short wait for the bundle cache, the
// cache thrown away when the bundle set's version code changed, the provider pointed at the
// set for this application version, the manifest, then each bundle in turn with its progress
// on the loading panel. The returning player's load and the asset-download flow run the same
// steps with their own progress span, analytics wording and failure events.
class ksBundleDownload
{
public:
    static constexpr float s_Caching_MaxInitTime = 5.0f; // seconds of game time
    static inline const std::string s_BundleVersionCodeKey = "BundleVersionCode";
    // A bundle set without an address of its own is served by the game's back-end service.
    static inline const std::string s_ServiceBundlesPath = "/Bundles/";

    struct Settings
    {
        float progressStart = 0.0f; // bar before the first bundle
        float progressSpan = 0.6f;  // bar added over all bundles
        std::string eventKind;      // last part of "LOGIN" : "AssetStart" / "AssetEnd"
        std::vector<std::optional<std::string>> manifestFailureEvent;
        std::vector<std::optional<std::string>> bundleFailureEvent;
    };

    // How a run ended; read once the routine is over.
    struct Outcome
    {
        bool succeeded = false;
        bool failed = false;
    };

    // The steps alone; the caller shows the failure. Runs as a routine of its own (see
    // ksChildRoutine) or inside another.
    static Coroutine Run(ksLoadDataContext i_Context, Settings i_Settings, std::shared_ptr<Outcome> o_Outcome);

    // The asset-download flow's routine: the bar from 0 to 0.6; i_OnFail gets the localised
    // connection texts. Neither callback runs when the routine is stopped.
    static Coroutine DownloadBundlesRoutine(ksLoadDataContext i_Context, std::function<void()> i_OnSuccess,
                                            std::function<void(const std::string&, const std::string&)> i_OnFail);
    static Settings AssetDownloadSettings();

    // Empties the downloaded-bundle cache; logs the outcome and answers whether it worked.
    static bool ClearBundleCache();
    // The bundle set for this application version, if any.
    static const ksTDAssetBundlesConfigEntry* BestEntry(const ksPlayFabTitleData* i_TitleData);
    // Where the provider fetches a set's bundles from.
    static std::string BaseAddress(const ksTDAssetBundlesConfigEntry& i_Entry);
    // Applies the "BundleVersionCode" rule to the set: keeps, clears or removes.
    static void ApplyBundleVersionCode(const ksTDAssetBundlesConfigEntry* i_Entry, const std::function<bool()>& i_ClearCache);
    // base + " (" + whole per cent, halves to even, + "%)".
    static std::string ProgressDetail(const std::string& i_Base, float i_Progress);
};
