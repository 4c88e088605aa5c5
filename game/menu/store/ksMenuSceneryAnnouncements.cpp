#include "game/menu/store/ksMenuSceneryAnnouncements.h"

#include "game/menu/fsm/ksMainMenuFSM.h"

Coroutine ksMenuSceneryAnnouncements::Announce(ksMainMenuFSM& io_Menu, std::vector<std::string> i_SceneryIds)
{
    if (!io_Menu.m_Pnl_SceneryUnlocked.panel() || i_SceneryIds.empty())
        co_return;
    co_return;
}
