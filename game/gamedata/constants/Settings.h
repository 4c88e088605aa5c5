#pragma once
#include "game/gamedata/constants/GameCategory.h"

#include <string>

namespace Kestrune
{
// Keys of the local settings store; all hold integers.
class Settings
{
public:
    static inline const std::string s_LoginWithApple = "LoginWithApple";
    static inline const std::string s_LoginWithFacebook = "LoginWithFacebook";
    static inline const std::string s_Meters = "Metri";  // 0 metres, 1 yards
    static inline const std::string s_Audio = "AudioOn"; // 0 or absent plays sound, anything else mutes

    // "Last_" + the category's name + "_ClickedScenery": the range id picked last in it.
    static std::string GetLastSceneryClickedSettingId(GameCategory i_Category);
};
}
