/*
 * Runs manifest and bundle downloads as coroutines that share one routine handle and one web
 * request. LoadManifest starts its download at once, while LoadAssetBundle only queues requests,
 * which Update takes from the front one at a time once the manifest is loaded and nothing is
 * downloading or stopping. The base URL has to be set before either kind of download starts.
 * Loaded bundles stay in m_LoadedBundles until Cleanup; Stop drops the queue and the running
 * download but keeps what is already loaded.
 */
#include "game/presentation/assets/AssetBundleProvider.h"

#include "engine/assets/BundleCache.h"

namespace
{
// The manifest bundle is fetched under the platform folder's name, but the asset inside it is
// looked up under this fixed name.
constexpr const char* kManifestAssetName = "AssetBundleManifest";

// Covers just these two results, so the routines also test for a null bundle to catch a request
// that ended without usable content.
bool IsTransportFailure(WebRequestResult i_Result)
{
    return i_Result == WebRequestResult::ConnectionError || i_Result == WebRequestResult::ProtocolError;
}
}

// A platform not listed gives an empty string, and LoadManifest then ends with InvalidURL, because
// the folder name is also the manifest's bundle name.
std::string AssetBundleProvider::GetPlatformForAssetBundles(RuntimePlatform i_Platform)
{
    switch (i_Platform)
    {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "iOS";
    case RuntimePlatform::OSXPlayer:
        return "OSX";
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::LinuxPlayer:
        return "Windows";
    case RuntimePlatform::WebGLPlayer:
        return "WebGL";
    }
    return "";
}

float AssetBundleProvider::donwloadProgress() const
{
    return m_ActiveWebRequest ? std::clamp(m_ActiveWebRequest->downloadProgress(), 0.0f, 1.0f) : 0.0f;
}

void AssetBundleProvider::SetBaseDownloadURL(const std::string& i_Address)
{
    std::string url = i_Address;
    // Adds the slash only when it is absent, so "base" and "base/" both become "base/Android/" on
    // Android, and the manifest is then fetched from "base/Android/Android".
    if (url.empty() || url.back() != '/')
        url += '/';
    m_BaseDownloadURL = url + GetPlatformName() + "/";
}

void AssetBundleProvider::SetLocalBundleServerAddress(const std::string& i_Address, const std::string& i_Port)
{
    SetBaseDownloadURL("http://" + i_Address + ":" + i_Port + "/");
}

void AssetBundleProvider::LoadManifest(OnBundleRequestCompleted i_OnCompleted, OnBundleRequestFailed i_OnFailed)
{
    LoadManifestInternal(GetPlatformName(), std::move(i_OnCompleted), std::move(i_OnFailed));
}

void AssetBundleProvider::LoadManifestInternal(const std::string& i_Name, OnBundleRequestCompleted i_OnCompleted,
                                               OnBundleRequestFailed i_OnFailed)
{
    // The busy test comes before the loaded test, so a call during a bundle download fails with
    // ProviderBusy even when the manifest is already there.
    if (isDownloading())
    {
        Log::Warning("[AssetBundleProvider] Can't download " + i_Name + ". Multiple downloads are not allowed.");
        if (i_OnFailed)
            i_OnFailed(BundleRequestError::ProviderBusy, "");
        return;
    }
    if (m_Manifest)
    {
        Log::Info("[AssetBundleProvider] Manifest already loaded. Skip request for " + i_Name + ".");
        if (i_OnCompleted)
            i_OnCompleted();
        return;
    }
    StartDownload(ManifestRoutine(i_Name, std::move(i_OnCompleted), std::move(i_OnFailed)));
}

void AssetBundleProvider::StartDownload(Coroutine i_Routine)
{
    // Until StartCoroutine returns, m_ActiveRoutine still holds the previous handle. The flag
    // keeps isDownloading() true for code the new routine runs in that time, such as a failure
    // callback, so a second download cannot start from there.
    m_StartingDownload = true;
    m_ActiveRoutine = StartCoroutine(std::move(i_Routine));
    m_StartingDownload = false;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first wait.
Coroutine AssetBundleProvider::ManifestRoutine(std::string i_Name, OnBundleRequestCompleted i_OnCompleted,
                                               OnBundleRequestFailed i_OnFailed)
{
    if (m_BaseDownloadURL.empty() || i_Name.empty())
    {
        Log::Info("[AssetBundleProvider] Can't download manifest. Invalid url.");
        if (i_OnFailed)
            i_OnFailed(BundleRequestError::InvalidURL, "");
        co_return;
    }
    const std::string url = m_BaseDownloadURL + i_Name;
    Log::Info("[AssetBundleProvider] Downloading manifest " + i_Name + " from  " + url + ".");
    m_ActiveWebRequest = BundleWebRequest::GetAssetBundle(url);
    m_ActiveWebRequest->SetTimeout(s_Default_Timeout);
    m_ActiveWebRequest->SendWebRequest();
    // A request that was reset also ends the wait, and the routine then leaves without calling
    // either callback.
    co_await WaitUntil{[this] { return !m_ActiveWebRequest || m_ActiveWebRequest->isDone(); }};
    if (!m_ActiveWebRequest)
        co_return;

    const WebRequestResult result = m_ActiveWebRequest->result();
    const std::string error = m_ActiveWebRequest->error();
    std::shared_ptr<AssetBundle> bundle = m_ActiveWebRequest->assetBundle();
    if (IsTransportFailure(result) || !bundle)
    {
        if (i_OnFailed)
            i_OnFailed(BundleRequestError::InternalError, error);
    }
    else if (std::shared_ptr<AssetBundleManifest> manifest = bundle->LoadAsset<AssetBundleManifest>(kManifestAssetName))
    {
        // Both members are set before the callback, so isReady() is already true inside it. The
        // bundle is kept so that Cleanup can unload it later.
        m_ManifestBundle = bundle;
        m_Manifest = manifest;
        Log::Info("[AssetBundleProvider] Download completed.");
        if (i_OnCompleted)
            i_OnCompleted();
    }
    else
    {
        // Without a manifest no queued request could ever start: report it instead of waiting.
        bundle->Unload(true);
        if (i_OnFailed)
            i_OnFailed(BundleRequestError::InternalError, "The bundle holds no AssetBundleManifest.");
    }
    if (m_ActiveWebRequest)
        m_ActiveWebRequest->Dispose();
    m_ActiveWebRequest.reset();
}

void AssetBundleProvider::Enqueue(BundleRequest i_Request)
{
    Log::Info("[AssetBundleProvider] Adding request for " + i_Request.bundleName() + ".");
    m_Requests.push_back(std::move(i_Request));
}

// Queues the dependencies ahead of the bundle, all sharing one chain. If "a" needs "b" and "c",
// the queue gets b, c, a; should b fail, c is not fetched and a's failure callback receives b's
// error. Dependencies carry no callbacks, so the caller hears only about the bundle it asked for.
// Without a manifest the bundle is queued alone and waits in Update.
void AssetBundleProvider::LoadAssetBundle(const std::string& i_BundleName, OnBundleRequestCompleted i_OnCompleted,
                                          OnBundleRequestFailed i_OnFailed)
{
    auto chain = std::make_shared<BundleRequest::Chain>();
    if (!m_Manifest)
        Log::Error("[AssetBundleProvider] Can't evaluate dependencies for " + i_BundleName + ". Missing manifest.");
    else
        for (const std::string& dependency : m_Manifest->GetAllDependencies(i_BundleName))
            Enqueue(BundleRequest(dependency, nullptr, nullptr, chain, true));
    Enqueue(BundleRequest(i_BundleName, std::move(i_OnCompleted), std::move(i_OnFailed), chain, false));
}

void AssetBundleProvider::Update()
{
    if (!m_Manifest || isDownloading() || m_Stopping || m_Requests.empty())
        return;
    // The request is moved out and popped first, so callbacks that queue more bundles or call
    // Stop, which clears the queue, cannot invalidate it.
    BundleRequest request = std::move(m_Requests.front());
    m_Requests.pop_front();
    LoadBundleInternal(request);
}

// Records only the first failed dependency in the chain, so later failures do not replace the
// error that the dependent bundle will report. A failure of the bundle itself goes straight to its
// own callback and leaves the chain untouched.
void AssetBundleProvider::Fail(const BundleRequest& i_Request, BundleRequestError i_Error, const std::string& i_Text)
{
    if (const auto& chain = i_Request.chain(); chain && i_Request.isDependency() && !chain->failed)
    {
        chain->failed = true;
        chain->failedBundle = i_Request.bundleName();
        chain->error = i_Error;
        chain->errorText = i_Text;
    }
    if (i_Request.onFailed())
        i_Request.onFailed()(i_Error, i_Text);
}

// The order of the tests matters: a bundle already loaded counts as done even if its chain has
// failed, and a failed chain is handled before anything is fetched. A dependency shared by two
// bundles is queued twice, and once the first download has succeeded the second request ends at
// the first test.
void AssetBundleProvider::LoadBundleInternal(const BundleRequest& i_Request)
{
    const std::string& name = i_Request.bundleName();
    if (m_LoadedBundles.contains(name))
    {
        Log::Info("[AssetBundleProvider] Bundle " + name + " already loaded, skip download.");
        if (i_Request.onCompleted())
            i_Request.onCompleted()();
        return;
    }
    if (const auto& chain = i_Request.chain(); chain && chain->failed)
    {
        // A bundle is unusable without its dependencies; the rest of the chain is not fetched.
        if (!i_Request.isDependency() && i_Request.onFailed())
            i_Request.onFailed()(chain->error, "Dependency " + chain->failedBundle + " failed: " + chain->errorText);
        return;
    }
    if (isDownloading())
    {
        Log::Warning("[AssetBundleProvider] Can't download " + name + ". Multiple downloads are not allowed.");
        Fail(i_Request, BundleRequestError::ProviderBusy, "");
        return;
    }
    if (m_Manifest && m_Manifest->Contains(name))
    {
        StartDownload(BundleRoutine(i_Request));
        return;
    }
    // Skipped as if done: a name the manifest lacks (stale title data, say) must not stop the load.
    Log::Info("[AssetBundleProvider] Can't download " + name + ". It is not present in manifest.");
    if (i_Request.onCompleted())
        i_Request.onCompleted()();
}

// The request is copied into the coroutine because Update's local one is gone once Update returns,
// while the download is still running.
Coroutine AssetBundleProvider::BundleRoutine(BundleRequest i_Request)
{
    const std::string name = i_Request.bundleName();
    if (m_BaseDownloadURL.empty() || name.empty())
    {
        Log::Info("[AssetBundleProvider] Can't download bundle. Invalid url.");
        Fail(i_Request, BundleRequestError::InvalidURL, "");
        co_return;
    }
    const std::string url = m_BaseDownloadURL + name;
    Log::Info("[AssetBundleProvider] Downloading " + name + " from  " + url + ".");
    // The hash from the manifest identifies the bundle's version, the same value that
    // IsBundleCached checks. The manifest request passes none.
    m_ActiveWebRequest = BundleWebRequest::GetAssetBundle(url, m_Manifest->GetAssetBundleHash(name),
                                                          m_Manifest->GetAssetBundleCrc(name));
    m_ActiveWebRequest->SetTimeout(s_Default_Timeout);
    m_ActiveWebRequest->SendWebRequest();
    co_await WaitUntil{[this] { return !m_ActiveWebRequest || m_ActiveWebRequest->isDone(); }};
    if (!m_ActiveWebRequest)
        co_return;

    const WebRequestResult result = m_ActiveWebRequest->result();
    const std::string error = m_ActiveWebRequest->error();
    std::shared_ptr<AssetBundle> bundle = m_ActiveWebRequest->assetBundle();
    if (IsTransportFailure(result) || !bundle)
        Fail(i_Request, BundleRequestError::InternalError, error);
    else
    {
        // Stored before the callback runs, so the callback can already call GetAsset on this
        // bundle.
        m_LoadedBundles[name] = bundle;
        Log::Info("[AssetBundleProvider] Download completed.");
        if (i_Request.onCompleted())
            i_Request.onCompleted()();
    }
    if (m_ActiveWebRequest)
        m_ActiveWebRequest->Dispose();
    // Without a request donwloadProgress() falls back to 0.
    m_ActiveWebRequest.reset();
}

// Cached means the version named by the current manifest, so the answer is false until the
// manifest is loaded and the cache is ready.
bool AssetBundleProvider::IsBundleCached(const std::string& i_BundleName) const
{
    if (!m_Manifest || !BundleCache::ready())
        return false;
    return BundleCache::IsVersionCached(i_BundleName, m_Manifest->GetAssetBundleHash(i_BundleName));
}

// Ends the routine before disposing its request, so the routine cannot resume and report the
// aborted download as a failure. m_Stopping keeps Update from starting queued requests until
// StopRoutine has finished. A call made while a stop is in progress returns at once, and its
// callback is not kept.
void AssetBundleProvider::Stop(std::function<void()> i_OnCompleted)
{
    if (m_Stopping)
        return;
    m_Stopping = true;
    m_Requests.clear();
    m_ActiveRoutine.Stop();
    m_ActiveRoutine = {};
    const bool hadWebRequest = m_ActiveWebRequest != nullptr;
    if (m_ActiveWebRequest)
        m_ActiveWebRequest->Dispose();
    StartCoroutine(StopRoutine(hadWebRequest, std::move(i_OnCompleted)));
}

Coroutine AssetBundleProvider::StopRoutine(bool i_HadWebRequest, std::function<void()> i_OnCompleted)
{
    if (i_HadWebRequest)
    {
        // The disposed request object is kept until the next frame; without a request the stop
        // needs no wait.
        co_await NextFrame{};
        m_ActiveWebRequest.reset();
    }
    // Cleared before the callback, so the callback sees the provider as no longer stopping.
    m_Stopping = false;
    if (i_OnCompleted)
        i_OnCompleted();
}

// Leaves the queue and a running download alone, which are Stop's part. With the manifest gone,
// Update starts nothing until LoadManifest succeeds again.
void AssetBundleProvider::Cleanup(bool i_UnloadAllLoadedObjects)
{
    if (m_ManifestBundle)
        m_ManifestBundle->Unload(i_UnloadAllLoadedObjects);
    m_ManifestBundle.reset();
    m_Manifest.reset();
    for (auto& [name, bundle] : m_LoadedBundles)
        bundle->Unload(i_UnloadAllLoadedObjects);
    m_LoadedBundles.clear();
}
