/*
 * Walks a list of scenery ids and shows each on one shared panel, suspending until its entrance
 * has finished and the player has gone on. The ids are taken by value, so they live in the
 * coroutine across the suspensions. The menu comes by reference and must outlive the routine.
 */
#include "game/menu/store/ksMenuSceneryAnnouncements.h"

#include "game/gamedata/rules/SceneryUtils.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/presentation/ui/ksUI.h"

#include <memory>

Coroutine ksMenuSceneryAnnouncements::Announce(ksMainMenuFSM& io_Menu, std::vector<std::string> i_SceneryIds)
{
    for (size_t i = 0; i < i_SceneryIds.size(); ++i)
    {
        // Fetched again on each pass, as the panel may have gone during a wait.
        ksPnlSceneryUnlocked* panel = io_Menu.m_Pnl_SceneryUnlocked.Get();
        if (!panel)
            co_return;
        const std::string& id = i_SceneryIds[i];
        if (!Kestrune::SceneryUtils::GetTDScenery(id))
            continue;
        ksUI::Open(panel);
        panel->StopEnterAnimation();
        panel->SetScenery(id);
        co_await NextFrame{};
        {
            auto entered = std::make_shared<bool>(false);
            panel->EnterAnimation([entered] { *entered = true; });
            auto hasEntered = [entered] { return *entered; };
            co_await WaitUntil(hasEntered);
        }
        {
            auto proceeded = std::make_shared<bool>(false);
            // Connected after the entrance, so an earlier proceed does not count.
            ScopedConnection proceed = panel->onProceedEvent().Connect([proceeded] { *proceeded = true; });
            auto hasProceeded = [proceeded] { return *proceeded; };
            co_await WaitUntil(hasProceeded);
        }
        ksUI::Close(panel);
        if (i + 1 < i_SceneryIds.size())
            co_await WaitForSeconds(io_Menu.m_WaitTimeBetweenNewSceneries);
    }
}
