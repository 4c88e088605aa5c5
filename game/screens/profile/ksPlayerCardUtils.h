#pragma once
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class ksPDAchievements;

namespace Kestrune
{
// What the player card and the profile page show alike: the name, the picture and whether an
// achievement reward waits to be collected.
class PlayerCardUtils
{
public:
    // The name stored in the player data, else the account's display name.
    static std::string GetPlayerName();
    // The downloaded profile picture; nothing (the plate's default picture) without one.
    static std::shared_ptr<Sprite> GetPlayerIcon();
    // True when at least one achievement is unlocked and not yet collected.
    static bool HasRewardWaiting();
    // The player's achievement list; nothing without player data.
    static ksPDAchievements* GetPlayerAchievements();
};
}
