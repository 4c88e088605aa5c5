#pragma once
#include <cstdint>

// The states of the asset-download scene, in the order a new player goes through them.
enum class ksNewAssetDownloadFSMState : int32_t
{
    None = 0,
    DownloadBundles = 1,
    Login = 2,
    LoggedIn = 3,
    LoadMainMenu = 4,
};
