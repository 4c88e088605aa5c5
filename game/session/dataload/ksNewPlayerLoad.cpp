/*
 * Takes a freshly created account through its first load as one coroutine. A back-end step starts
 * a request through ksLoadDataSteps, suspends until the answer has arrived, and on failure reports
 * the step and ends the routine, so the steps run strictly one after another. The title data comes
 * first because the pictures, the version check and the menu timers read it. The accepted name
 * passes from the display-name step to the player-info step, and the inventory must be in before
 * the starting balances are reported.
 */
#include "game/session/dataload/ksNewPlayerLoad.h"

#include "engine/core/Log.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/constants/Tutorial.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/analytics/GA.h"
#include "game/session/dataload/ksLoadDataSteps.h"

using nlohmann::json;

namespace
{
using Steps = ksLoadDataSteps;
}

// The context and both callbacks are taken by value, so the coroutine frame holds its own copies
// and they stay usable across the suspensions, after the caller's arguments are gone.
Coroutine ksNewPlayerLoad::LoadData_Routine(ksLoadDataContext i_Context, SuccessCallback i_OnSuccess, FailCallback i_OnFail)
{
    // Reports the step and calls the callback, but cannot end the routine: each use must be
    // followed by co_return, or the load would run on after a failure. Capturing i_OnFail by
    // reference is sound because the parameter lives in the same coroutine frame.
    const auto fail = [&i_OnFail](const std::string& i_Step, const BackendError* i_Error) {
        const Steps::Failure failure = Steps::ReportFailure(s_EventName, i_Step, i_Error);
        if (i_OnFail)
            i_OnFail(failure.title, failure.message, !failure.notAuthenticated);
    };

    // Both flags stay false when there is no login module, and the wanted name then falls through
    // to the guest name.
    bool useFacebook = false;
    bool useApple = false;
    if (const ksUserLoginModule* login = GameModulesManager::GetModuleMain<ksUserLoginModule>())
    {
        useFacebook = login->isFacebookUser();
        useApple = login->isAppleUser();
    }

    {
        // The shared answer is a local of this block and so outlives the wait; the condition holds
        // only the raw pointer and must not be polled after the block ends.
        Steps::Answer answer = Steps::BeginRefreshTitleData();
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("TitleData", state->errorObject());
            co_return;
        }
    }
    // Looked up only once the refresh has succeeded; the pointer is then used up to the menu
    // timers. Without an error object the reported code name is "UnknownError".
    ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData)
    {
        fail("TitleData", nullptr);
        co_return;
    }
    Log::Info("Title data loaded.");

    {
        // Walks the events by index, not by kept pointers, because the list may change while a
        // download is awaited. With three events of which only the second needs a picture, index 0
        // is skipped, index 1 downloads, index 2 is skipped and index 3 ends the loop.
        const std::shared_ptr<Texture> defaultPicture = ksGameData::premiumTournamentsDefaultEventIconMain();
        for (size_t index = 0;; ++index)
        {
            std::vector<ksTDPremiumTournamentEvent*> events = Steps::CollectTournamentEvents(*titleData);
            if (index >= events.size())
                break;
            if (!Steps::NeedsPicture(*events[index], defaultPicture))
                continue;
            Steps::Answer answer = Steps::BeginDownloadPicture(events[index]->imageUrl());
            const ksLoadAnswer* state = answer.get();
            // Waits on the flag alone: a picture does not come from the back end, so the restart
            // rule of Arrived is not applied.
            co_await WaitUntil([state] { return state->arrived; });
            events = Steps::CollectTournamentEvents(*titleData);
            // The second bounds check covers a list that became shorter during the download. A
            // failed or empty download sets the default picture and the load goes on.
            if (index < events.size())
                events[index]->SetImage(!state->failed && state->texture ? state->texture : defaultPicture);
        }
    }

    if (!Steps::CheckClientVersion(*titleData))
    {
        // An outdated application stops here, before the clock, the account check or the name are
        // requested; neither i_OnSuccess nor i_OnFail is called.
        GA::NewDesignEventMain({"NEWERROR", s_EventName, "ClientVersion"});
        if (i_Context.m_OnVersionCheckFailed)
            i_Context.m_OnVersionCheckFailed();
        co_return;
    }

    {
        // Cleared before the request goes out, so the clear cannot fall on the newly synced time.
        PlayFabTime::ClearMain();
        Steps::Answer answer = Steps::BeginSyncTime();
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("GetTime", state->errorObject());
            co_return;
        }
        Log::Info("Server time synced.");
    }

    {
        Steps::Answer answer = Steps::BeginCloudFunction("CheckUser", json::object());
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        // A call that succeeds is not enough: the text must be exactly "CHECK_COMPLETED". For any
        // other text with no stored error, errorObject() is null.
        if (state->missingOrFailed() || !Steps::IsText(state->result, Steps::s_CheckUserAnswer))
        {
            fail("CheckData", state->errorObject());
            co_return;
        }
        Log::Info("Data check completed.");
    }

    const std::string guestName = Steps::GuestName();
    const std::string targetName = Steps::TargetName(useFacebook, useApple, guestName);
    // A wanted name of two characters is below the minimum of 3, so the guest name is sent
    // instead; 25 characters still pass, 26 do not.
    std::string acceptedName = Steps::IsUsableDisplayName(targetName) ? targetName : guestName;
    {
        Steps::Answer answer = Steps::BeginSetDisplayName(acceptedName);
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            // Only a refused name earns a second try, made with the guest name. Any other failure
            // ends the load, and so does any failure of the retry.
            if (!Steps::IsNameNotAvailable(state->errorObject()))
            {
                fail("UpdateName", state->errorObject());
                co_return;
            }
            // Overwritten rather than kept apart, since the player-info step below sends
            // acceptedName.
            acceptedName = guestName;
            Steps::Answer retry = Steps::BeginSetDisplayName(acceptedName);
            const ksLoadAnswer* retryState = retry.get();
            co_await WaitUntil(Steps::Arrived(retryState));
            if (retryState->missingOrFailed())
            {
                fail("UpdateName", retryState->errorObject());
                co_return;
            }
        }
        Log::Info("Display Name Updated.");
    }

    // The name the player ended up with (see the returning player's load).
    {
        Steps::Answer answer = Steps::BeginCloudFunction("UpdatePlayerInfo", Steps::UpdatePlayerInfoParameters(acceptedName));
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed() || !Steps::IsText(state->result, Steps::s_UpdatePlayerInfoAnswer))
        {
            fail("UpdatePlayerInfo", state->errorObject());
            co_return;
        }
    }

    {
        Steps::Answer answer = Steps::BeginRefreshInventory();
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("Inventory", state->errorObject());
            co_return;
        }
        // Must stay ahead of the "CheckLastLogin" step: run after it, this would drop the wheel
        // that step has just parked.
        Steps::DropParkedWheelAfterInventory();
        // The balances are read only now that the inventory has arrived; currency "01" is reported
        // as coins and "02" as bucks.
        GA::NewResourceEventMain(AnalyticsResourceFlow::Source, "coins", static_cast<float>(PlayFabEconomy::GetCurrencyMain("01")),
                                 "NewUserStart", "StartingCoins");
        GA::NewResourceEventMain(AnalyticsResourceFlow::Source, "bucks", static_cast<float>(PlayFabEconomy::GetCurrencyMain("02")),
                                 "NewUserStart", "StartingBucks");
        Log::Info("Inventory loaded.");
    }

    {
        Steps::Answer answer = Steps::BeginRefreshPlayerData();
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("PlayerData", state->errorObject());
            co_return;
        }
        Log::Info("Player data loaded.");
    }

    {
        Steps::Answer answer = Steps::BeginRefreshStatistics();
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("Statistics", state->errorObject());
            co_return;
        }
        Log::Info("Player statistics loaded.");
        // This load moves the bar only twice, to 0.9 here and to 1.0 at the end.
        i_Context.SetProgress(0.9f);
    }

    {
        // The old timers go before the new ones are added below; clearing later would remove those
        // as well.
        ksTimers::ClearMain();
        Steps::Answer answer = Steps::BeginCloudFunction("CheckFreeCoins", json::object());
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        // No answer at all gives no duration: the retry dialog rather than a load held for good.
        const std::optional<float> seconds = state->missingOrFailed() ? std::nullopt : Steps::FreeCoinsSeconds(state->result);
        // Tests whether there is a duration, not its size: an answer of 0 seconds passes and still
        // registers the timer.
        if (!seconds)
        {
            fail("CheckFreeCoins", state->errorObject());
            co_return;
        }
        Steps::AddFreeCoinsTimer(*seconds);
        Log::Info("FreeCoins initialization completed.");
        Steps::AddMenuTimers(*titleData);
    }

    {
        Steps::Answer answer = Steps::BeginGetPlayerSegments();
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("PlayerSegments", state->errorObject());
            co_return;
        }
        Log::Info("Player segments loaded.");
    }

    {
        Steps::Answer answer = Steps::BeginCloudFunction("CheckLastLogin", json{{"forceSkipSpin", "false"}});
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        // The wheel is parked inside the condition, and only for an answer that arrived without
        // failing. An answer that builds no wheel result fails the step too.
        if (state->missingOrFailed() || !Steps::ParkLastLoginWheel(state->result))
        {
            fail("CheckLastLogin", state->errorObject());
            co_return;
        }
        Log::Info("Last login checked.");
    }

    {
        // Sent without looking at the achievement's state, unlike the returning player's load;
        // only the success of the call is checked, not its answer.
        Steps::Answer answer = Steps::BeginCloudFunction("UnlockAchievement", json{{"achievementId", Kestrune::Tutorial::s_AchievementId}});
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("UnlockAchievement", state->errorObject());
            co_return;
        }
    }

    // The full bar stays up for half a second before the success callback.
    i_Context.SetProgress(1.0f);
    co_await WaitForSeconds(Steps::s_EndWait);
    if (i_OnSuccess)
        i_OnSuccess();
}
