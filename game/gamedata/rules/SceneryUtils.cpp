/*
 * Finds shooting ranges in the title data by id, by category and by position. The category
 * searches walk the catalogue in order and return the first fit, or null when title data is absent
 * or nothing fits.
 */
#include "game/gamedata/rules/SceneryUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
const ksTDScenery* SceneryUtils::GetTDScenery(std::string_view i_SceneryId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? titleData->sceneries().GetScenery(i_SceneryId) : nullptr;
}

GameCategory SceneryUtils::GetSceneryCategory(std::string_view i_SceneryId)
{
    const ksTDScenery* scenery = GetTDScenery(i_SceneryId);
    return scenery ? scenery->category() : GameCategory::None;
}

const ksTDScenery* SceneryUtils::GetTrainingScenery(GameCategory i_Category)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData)
        return nullptr;
    const ksTDSceneries& sceneries = titleData->sceneries();
    for (int i = 0; i < sceneries.sceneriesCount(); ++i)
    {
        const ksTDScenery* scenery = sceneries.GetScenery(i);
        if (scenery->category() == i_Category && scenery->useInTraining())
            return scenery;
    }
    return nullptr;
}

const ksTDScenery* SceneryUtils::GetTDSceneryByIndex(GameCategory i_Category, int i_Index, bool i_ExcludeTraining)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (i_Category == GameCategory::None || !titleData || i_Index < 0)
        return nullptr;
    const ksTDSceneries& sceneries = titleData->sceneries();
    // A category cannot hold more ranges than the whole catalogue, so an index this large could
    // not be reached by the walk below.
    if (i_Index >= sceneries.sceneriesCount())
        return nullptr;
    int counted = 0;
    for (int i = 0; i < sceneries.sceneriesCount(); ++i)
    {
        const ksTDScenery* scenery = sceneries.GetScenery(i);
        // Skipped ranges do not advance counted, so the index counts only ranges that pass both
        // filters. In a catalogue of Iron, Acog, Iron with no training ranges or tutorial, index 1
        // for Iron gives the third range.
        if (i_ExcludeTraining && (scenery->useInTraining() || scenery->id() == s_TutorialSceneryId))
            continue;
        if (i_Category != GameCategory::All && scenery->category() != i_Category)
            continue;
        if (counted == i_Index)
            return scenery;
        ++counted;
    }
    return nullptr;
}
}
