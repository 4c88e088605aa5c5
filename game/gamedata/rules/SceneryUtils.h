#pragma once
#include "game/gamedata/catalogue/ksTDScenery.h"
#include "game/gamedata/constants/GameCategory.h"

#include <string>
#include <string_view>

namespace Kestrune
{
// Rules over the shooting ranges of title data, read at the moment of each call.
class SceneryUtils
{
public:
    // The range that shows how the game is played; never one of a category's ranked ranges.
    static inline const std::string s_TutorialSceneryId = "ScenarioTutorial";

    // The first range of the id; nothing without the back-end layer, its catalogue or the id.
    static const ksTDScenery* GetTDScenery(std::string_view i_SceneryId);
    // None for an unknown range.
    static GameCategory GetSceneryCategory(std::string_view i_SceneryId);
    // The first training range whose category is exactly the given one (All matches only
    // ranges of category All).
    static const ksTDScenery* GetTrainingScenery(GameCategory i_Category);
    // The i-th range (from 0) of a category in catalogue order; All counts every category.
    // With i_ExcludeTraining the training ranges and the tutorial's range are passed over.
    static const ksTDScenery* GetTDSceneryByIndex(GameCategory i_Category, int i_Index, bool i_ExcludeTraining);
};
}
