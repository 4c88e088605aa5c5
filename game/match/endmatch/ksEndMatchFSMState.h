#pragma once
#include <cstdint>

// The states of the end-of-match scene.
enum class ksEndMatchFSMState : int32_t
{
    None = 0,
    PreIdle = 1,
    Idle = 2,
    RewardPlayer = 3,
    LoadMainMenu = 4,
    LoadAssetDownload = 5,
};
