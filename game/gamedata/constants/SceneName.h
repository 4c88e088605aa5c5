#pragma once
#include "game/gamedata/constants/GameScene.h"

#include <array>
#include <string>

namespace Kestrune
{
// A scene is always loaded by the name this table gives for its value.
class SceneName
{
public:
    static inline const std::array<std::string, 8> s_Scenes = {"PreWarm", "Bootstrap", "Login", "MainMenu",
                                                                "TestMenu", "Game", "EndMatch", "AssetDownload"};

    // "" for a value outside the table.
    static std::string GetSceneName(GameScene i_Scene)
    {
        const int index = static_cast<int>(i_Scene);
        return index >= 0 && index < static_cast<int>(s_Scenes.size()) ? s_Scenes[static_cast<size_t>(index)] : std::string();
    }
};
}
