/*
 * Turns clicks on the three category buttons into one event that carries the chosen category, and
 * decides which buttons wear a dot. OnEnable connects the buttons and recomputes the dots, so they
 * follow the player's data at each opening; OnDisable drops the connections. HasNewScenery decides
 * from the player, title and statistics data of ksPlayFabManager and stores no result.
 */
#include "game/screens/ranges/ksPnlCategorySelection.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/catalogue/ksTDSceneries.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/screens/ranges/ksUIScenery.h"

using Kestrune::GameCategory;

void ksPnlCategorySelection::OnEnable()
{
    ksUIPanel::OnEnable();
    if (ksUICategoryButton* button = m_IronButton.Get())
        m_IronClick = button->onButtonClickedEvent().Connect([this] { m_OnCategorySelectedEvent.Raise(GameCategory::Iron); });
    if (ksUICategoryButton* button = m_AcogButton.Get())
        m_AcogClick = button->onButtonClickedEvent().Connect([this] { m_OnCategorySelectedEvent.Raise(GameCategory::Acog); });
    if (ksUICategoryButton* button = m_TeleButton.Get())
        m_TeleClick = button->onButtonClickedEvent().Connect([this] { m_OnCategorySelectedEvent.Raise(GameCategory::Tele); });
    RefreshNotifications();
}

void ksPnlCategorySelection::OnDisable()
{
    m_IronClick.Disconnect();
    m_AcogClick.Disconnect();
    m_TeleClick.Disconnect();
}

bool ksPnlCategorySelection::HasNewScenery(GameCategory i_Category)
{
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!playerData || !titleData)
        return false;
    // A category the player owns no weapon for gets no dot, whatever ranges it holds.
    if (Kestrune::WeaponUtils::GetPlayerWeaponCount(i_Category) <= 0)
        return false;
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // Without statistics the player counts as level 1, so only ranges with an entry level of 1 or
    // less can pass.
    const int32_t level = statistics ? statistics->level() : 1;
    const ksTDSceneries& sceneries = titleData->sceneries();
    for (int i = 0; i < sceneries.sceneriesCount(); ++i)
    {
        const ksTDScenery* scenery = sceneries.GetScenery(i);
        if (scenery->category() != i_Category || scenery->useInTraining())
            continue;
        // The tutorial range and the first range never earn a dot, even when unplayed.
        if (scenery->id() == Kestrune::SceneryUtils::s_TutorialSceneryId || scenery->id() == ksUIScenery::s_FirstSceneryId)
            continue;
        // One passing range settles the answer. For an unplayed range with entry level 5, a player
        // at level 4 moves on to the next range, while level 5 returns true.
        if (playerData->victories().GetMatchForScenery(scenery->id()) == 0 && level >= scenery->entryLevel())
            return true;
    }
    return false;
}

void ksPnlCategorySelection::RefreshNotifications()
{
    const auto refresh = [](ksUICategoryButton* i_Button, GameCategory i_Category) {
        if (!i_Button)
            return;
        i_Button->SetNotificationVisible(false);
        i_Button->SetNotificationVisible(HasNewScenery(i_Category));
    };
    refresh(m_IronButton.Get(), GameCategory::Iron);
    refresh(m_AcogButton.Get(), GameCategory::Acog);
    refresh(m_TeleButton.Get(), GameCategory::Tele);
}
