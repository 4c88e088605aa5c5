#pragma once
#include <string>

class Engine;

// The "AssetDownload" scene, built in code: the loading panel and the flow that downloads the
// bundles, creates a new player's account and loads its data after the tutorial match.
class ksAssetDownloadScene
{
public:
    static inline const std::string s_SceneName = "AssetDownload";
    static inline const std::string s_FlowName = "AssetDownloadFSM";

    static void Register(Engine& io_Engine);
    static void Build();
};
