#pragma once
#include "game/gamedata/catalogue/ksTDScenery.h"

#include <string_view>

namespace Kestrune
{
// Rules over the shooting ranges of title data.
class SceneryUtils
{
public:
    // The first range of the id; nothing without the back-end layer, its catalogue or the id.
    static const ksTDScenery* GetTDScenery(std::string_view i_SceneryId);
};
}
