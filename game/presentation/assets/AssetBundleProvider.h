#pragma once
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWebRequest.h"
#include "engine/assets/RuntimePlatform.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/core/runtime/Singleton.h"
#include "game/presentation/assets/BundleRequest.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Downloads the content server's manifest and bundles, one download at a time, through the
// versioned bundle cache, and answers asset lookups from the bundles loaded in this run.
// Bundles live at base address + platform folder + "/" + bundle name; the manifest is the
// bundle named like the platform folder.
class AssetBundleProvider : public Singleton<AssetBundleProvider>
{
public:
    // Seconds every download may take; the bootstrap sets its configured value (0: no limit).
    static inline int s_Default_Timeout = 120;
    static void SetDefaultTimeout(int i_Seconds) { s_Default_Timeout = i_Seconds < 0 ? 0 : i_Seconds; }

    void Initialize() {}
    static void InitializeMain() { Instance(); }

    bool isReady() const { return m_Manifest != nullptr; }
    bool isDownloading() const { return m_StartingDownload || m_ActiveRoutine.IsRunning(); }
    bool isStopping() const { return m_Stopping; }
    float donwloadProgress() const;
    static bool isReadyMain() { return Instance() ? Instance()->isReady() : false; }
    static bool isDownloadingMain() { return Instance() ? Instance()->isDownloading() : false; }
    static float downalodProgressMain() { return Instance() ? Instance()->donwloadProgress() : 0.0f; }
    const std::string& baseDownloadURL() const { return m_BaseDownloadURL; }
    size_t queuedCount() const { return m_Requests.size(); }

    void SetBaseDownloadURL(const std::string& i_Address);
    void SetLocalBundleServerAddress(const std::string& i_Address, const std::string& i_Port);
    KS_TWIN(SetBaseDownloadURL)
    KS_TWIN(SetLocalBundleServerAddress)

    void LoadManifest(OnBundleRequestCompleted i_OnCompleted, OnBundleRequestFailed i_OnFailed);
    void LoadAssetBundle(const std::string& i_BundleName, OnBundleRequestCompleted i_OnCompleted,
                         OnBundleRequestFailed i_OnFailed);
    KS_TWIN(LoadManifest)
    KS_TWIN(LoadAssetBundle)

    bool IsBundleCached(const std::string& i_BundleName) const;
    KS_TWIN(IsBundleCached)

    bool IsBundleLoaded(const std::string& i_BundleName) const { return m_LoadedBundles.contains(i_BundleName); }

    template <typename T>
    std::shared_ptr<T> GetAsset(const std::string& i_BundleName, const std::string& i_AssetName) const
    {
        auto it = m_LoadedBundles.find(i_BundleName);
        if (it == m_LoadedBundles.end())
        {
            Log::Warning("[AssetBundleProvider] Can't find bundle " + i_BundleName + ". It hasn't been loaded.");
            return nullptr;
        }
        std::shared_ptr<T> asset = it->second->LoadAsset<T>(i_AssetName);
        if (!asset)
            Log::Warning("[AssetBundleProvider] Can't find asset " + i_AssetName + " of type " + TypeName::SimpleOf<T>() +
                         " in " + i_BundleName + ".");
        return asset;
    }
    template <typename T>
    std::shared_ptr<T> GetAsset(const std::vector<std::string>& i_BundleNames, const std::string& i_AssetName) const
    {
        for (const std::string& name : i_BundleNames)
        {
            auto it = m_LoadedBundles.find(name);
            if (it == m_LoadedBundles.end())
            {
                Log::Warning("[AssetBundleProvider] Can't find bundle " + name + ". It hasn't been loaded.");
                continue;
            }
            if (std::shared_ptr<T> asset = it->second->LoadAsset<T>(i_AssetName))
                return asset;
        }
        std::string list;
        for (const std::string& name : i_BundleNames)
            list += (list.empty() ? "" : ", ") + name;
        Log::Warning("[AssetBundleProvider] Can't find asset " + i_AssetName + " of type " + TypeName::SimpleOf<T>() +
                     " in '" + list + "'.");
        return nullptr;
    }
    template <typename T>
    static std::shared_ptr<T> GetAssetMain(const std::string& i_BundleName, const std::string& i_AssetName)
    {
        const AssetBundleProvider* self = Instance();
        return self ? self->GetAsset<T>(i_BundleName, i_AssetName) : nullptr;
    }
    template <typename T>
    static std::shared_ptr<T> GetAssetMain(const std::vector<std::string>& i_BundleNames, const std::string& i_AssetName)
    {
        const AssetBundleProvider* self = Instance();
        return self ? self->GetAsset<T>(i_BundleNames, i_AssetName) : nullptr;
    }

    // Empties the queue and ends the running download; none of their callbacks runs.
    void Stop(std::function<void()> i_OnCompleted);
    // Unloads the manifest (the provider is no longer ready) and every loaded bundle.
    void Cleanup(bool i_UnloadAllLoadedObjects);
    KS_TWIN(Stop)
    KS_TWIN(Cleanup)

    // The content folder of the running platform: "Android", "iOS", "OSX", "Windows" or
    // "WebGL". Desktop builds other than macOS (our Linux build) use the desktop folder
    // "Windows": bundles in our format do not depend on the platform.
    static std::string GetPlatformName() { return GetPlatformForAssetBundles(Application::platform()); }
    static std::string GetPlatformForAssetBundles(RuntimePlatform i_Platform);

protected:
    void Update() override;

private:
    void LoadManifestInternal(const std::string& i_Name, OnBundleRequestCompleted i_OnCompleted,
                              OnBundleRequestFailed i_OnFailed);
    void LoadBundleInternal(const BundleRequest& i_Request);
    void Enqueue(BundleRequest i_Request);
    void StartDownload(Coroutine i_Routine);
    Coroutine ManifestRoutine(std::string i_Name, OnBundleRequestCompleted i_OnCompleted, OnBundleRequestFailed i_OnFailed);
    Coroutine BundleRoutine(BundleRequest i_Request);
    Coroutine StopRoutine(bool i_HadWebRequest, std::function<void()> i_OnCompleted);
    static void Fail(const BundleRequest& i_Request, BundleRequestError i_Error, const std::string& i_Text);

    std::string m_BaseDownloadURL;
    std::shared_ptr<AssetBundle> m_ManifestBundle;
    std::shared_ptr<AssetBundleManifest> m_Manifest;
    std::map<std::string, std::shared_ptr<AssetBundle>> m_LoadedBundles;
    CoroutineHandle m_ActiveRoutine;
    std::unique_ptr<BundleWebRequest> m_ActiveWebRequest;
    std::deque<BundleRequest> m_Requests;
    bool m_Stopping = false;
    bool m_StartingDownload = false;
};
