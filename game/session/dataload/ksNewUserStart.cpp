/*
 * Prepares the tutorial start without an account, in one coroutine that has no failure exit: a
 * title-data file that does not load is only logged, and so is the result of connecting the game
 * services. The bar moves through 0, 0.35, 0.7 and 1 as the steps finish.
 */
#include "game/session/dataload/ksNewUserStart.h"

#include "engine/core/Log.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/analytics/GA.h"
#include "game/session/dataload/ksLoadDataSteps.h"

Coroutine ksNewUserStart::NewUserLoadData_Routine(ksLoadDataContext i_Context, std::function<void()> i_OnSuccess)
{
    Log::Info("Loading data...");
    // The arrival event is sent once for all runs that share the context's flag. Without a flag it
    // goes out on each run; without a login module it is not sent and the flag stays unset, so a
    // later run can still send it.
    if (const ksUserLoginModule* login = GameModulesManager::GetModuleMain<ksUserLoginModule>();
        login && !(i_Context.m_ArrivedLoadingEventRaised && *i_Context.m_ArrivedLoadingEventRaised))
    {
        DesignEventParts parts{"LOGIN", "NewArrivedLoading"};
        for (auto& part : ksLoadDataSteps::LoginKindParts(*login, false))
            parts.push_back(std::move(part));
        GA::NewDesignEventMain(parts);
        if (i_Context.m_ArrivedLoadingEventRaised)
            *i_Context.m_ArrivedLoadingEventRaised = true;
    }
    i_Context.SetProgress(0.0f);
    i_Context.SetDetail(TextManager::GetLocalizedTextMain("lbl_loading"));

    if (ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain())
        if (!titleData->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath))
            Log::Warning("Built-in title data not loaded: " + titleData->lastParseError());
    Log::Info("Title data loaded.");
    i_Context.SetProgress(0.35f);

    {
        ksLoadDataSteps::Answer answer = ksLoadDataSteps::BeginConnectGameServices();
        const ksLoadAnswer* state = answer.get();
        // Waits for an answer of either kind: a refused connection also lets the start go on.
        co_await WaitUntil([state] { return state->arrived; });
        Log::Info(std::string("Social platform connected (") + (state->outcome ? "True" : "False") + ").");
    }

    i_Context.SetProgress(0.7f);
    ksTimers::ClearMain();
    // The mode is set before i_OnSuccess runs, so the callback finds the menu already in tutorial
    // mode.
    if (ksMainMenuModule* menu = GameModulesManager::GetModuleMain<ksMainMenuModule>())
        menu->SetMode(ksMainMenuMode::Tutorial);
    Log::Info("Data loaded.");
    i_Context.SetProgress(1.0f);
    co_await WaitForSeconds(ksLoadDataSteps::s_EndWait);
    if (i_OnSuccess)
        i_OnSuccess();
}
