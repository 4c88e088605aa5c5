#pragma once
#include <cstdint>

// The states of the main menu. The values are stored on the back stack; 4 is not used.
enum class ksMainMenuFSMState : int32_t
{
    None = 0,
    Tutorial = 1,
    MainMenu = 2,
    FortuneWheel = 3,
    Options = 5,
    PlayerProfile = 6,
    Achievements = 7,
    ScenerySelection = 8,
    GameEvents = 9,
    PremiumTournament = 10,
    Leaderboard = 11,
    Shop = 12,
    PurchasingCrate = 13,
    StoreCoins = 14,
    StoreBucks = 15,
    Training = 16,
    Inventory = 17,
    FindingOpponent = 18,
    Versus = 19,
    LoadGame = 20,
};
