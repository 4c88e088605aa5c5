/*
 * Loads an existing account in one coroutine, from title data to the daily wheel, and stops at the
 * first required step that fails. The answers are not passed along by hand: the refreshes fill
 * shared stores, such as the title data and player data of ksPlayFabManager, which later steps
 * read. Hence the title data comes before the version check and the menu timers, and the player
 * data before the question whether the tutorial achievement is still locked. The asset bundles run
 * as a child routine that reports back through a shared outcome. Pictures and game services are
 * optional and cannot stop the load.
 */
#include "game/session/dataload/ksReturningPlayerLoad.h"

#include "engine/core/Log.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/results/ksFortuneWheelResult.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/AchievementState.h"
#include "game/gamedata/constants/Tutorial.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksFortuneWheelModule.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/session/dataload/ksBundleDownload.h"
#include "game/session/dataload/ksChildRoutine.h"
#include "game/session/dataload/ksLoadDataSteps.h"

using nlohmann::json;

namespace
{
using Steps = ksLoadDataSteps;

// Meaningful only after the player data has been refreshed. Missing player data or a missing
// achievement entry both give false, so the unlock call is then left out rather than sent on a
// guess.
bool TutorialAchievementLocked()
{
    ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    if (!playerData)
        return false;
    const ksPDAchievement* achievement = playerData->achievements().GetAchievement(Kestrune::Tutorial::s_AchievementId);
    return achievement && achievement->state() == Kestrune::AchievementState::Locked;
}

// The statistics step leaves the bar at 0.6, and 0.6 + 0.4 = 1.0, so the bundles are given all
// that remains of it. The two failure events carry this load's event name, as those of its own
// steps do.
ksBundleDownload::Settings ReturningPlayerBundleSettings()
{
    ksBundleDownload::Settings settings;
    settings.progressStart = 0.6f;
    settings.progressSpan = 0.4f;
    settings.eventKind = "Existing";
    settings.manifestFailureEvent = {"NEWERROR", ksReturningPlayerLoad::s_EventName, "AssetManifest"};
    settings.bundleFailureEvent = {"NEWERROR", ksReturningPlayerLoad::s_EventName, "AssetBundles"};
    return settings;
}
}

// Context and callbacks are by-value parameters and therefore live in the coroutine frame across
// the suspensions. After a failed step the routine is over; trying again means starting a new one.
Coroutine ksReturningPlayerLoad::LoadData_Routine(ksLoadDataContext i_Context, SuccessCallback i_OnSuccess, FailCallback i_OnFail)
{
    // A failed step: its design event, then the dialog's texts; a lost session can only restart.
    const auto fail = [&i_OnFail](const std::string& i_Step, const BackendError* i_Error) {
        // Sends the design event even when no callback was given. The lambda does not end the
        // routine, so each use needs its own co_return.
        const Steps::Failure failure = Steps::ReportFailure(s_EventName, i_Step, i_Error);
        if (i_OnFail)
            i_OnFail(failure.title, failure.message, !failure.notAuthenticated, !failure.notAuthenticated);
    };

    Log::Info("Loading data...");
    // The flag is shared through a pointer, so a retry with the same context does not report the
    // arrival again. With no login module nothing is sent and the flag stays as it is.
    if (const ksUserLoginModule* login = GameModulesManager::GetModuleMain<ksUserLoginModule>();
        login && !(i_Context.m_ArrivedLoadingEventRaised && *i_Context.m_ArrivedLoadingEventRaised))
    {
        DesignEventParts parts{"LOGIN", "ExistingArrivedLoading"};
        // Asking for the link parts adds "LinkFB" or "LinkApple" for an account linked to a guest
        // one; the new player's start passes false here.
        for (auto& part : Steps::LoginKindParts(*login, true))
            parts.push_back(std::move(part));
        GA::NewDesignEventMain(parts);
        if (i_Context.m_ArrivedLoadingEventRaised)
            *i_Context.m_ArrivedLoadingEventRaised = true;
    }
    i_Context.SetProgress(0.0f);
    i_Context.SetDetail(TextManager::GetLocalizedTextMain("lbl_loading"));

    // Title data.
    {
        Steps::Answer answer = Steps::BeginRefreshTitleData();
        // A plain pointer is enough for the wait's condition, because answer keeps the object
        // alive until the block is left.
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("TitleData", state->errorObject());
            co_return;
        }
    }
    ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    // A successful refresh does not prove that there is a title-data object, and the steps below
    // dereference this pointer without another check.
    if (!titleData)
    {
        fail("TitleData", nullptr);
        co_return;
    }
    Log::Info("Title data loaded.");
    i_Context.SetProgress(0.15f);

    // Premium-tournament pictures, one download at a time. The list is collected again after
    // each download: the configuration may have been refilled in the meantime.
    if (titleData->premiumTournamentsConfig().tournamentCount() > 0)
    {
        // Serves twice: an event still showing this picture counts as needing one, and a failed
        // download falls back to it.
        const std::shared_ptr<Texture> defaultPicture = ksGameData::premiumTournamentsDefaultEventIconMain();
        for (size_t index = 0;; ++index)
        {
            std::vector<ksTDPremiumTournamentEvent*> events = Steps::CollectTournamentEvents(*titleData);
            if (index >= events.size())
                break;
            // Events that need nothing are passed without suspending, so they cost no frame.
            if (!Steps::NeedsPicture(*events[index], defaultPicture))
                continue;
            Steps::Answer answer = Steps::BeginDownloadPicture(events[index]->imageUrl());
            const ksLoadAnswer* state = answer.get();
            // Only the flag is awaited, since a restart of the back end does not affect a picture
            // download.
            co_await WaitUntil([state] { return state->arrived; });
            events = Steps::CollectTournamentEvents(*titleData);
            // The index is checked again against the new list: if it was 4 and the list now has
            // three events, the picture is dropped instead of being written out of range.
            if (index < events.size())
                events[index]->SetImage(!state->failed && state->texture ? state->texture : defaultPicture);
        }
    }

    // Comes after the title data, which holds the version asked for, and before the first step
    // that touches the account. The context's handler then takes the place of both callbacks.
    if (!Steps::CheckClientVersion(*titleData))
    {
        GA::NewDesignEventMain({"NEWERROR", s_EventName, "ClientVersion"});
        if (i_Context.m_OnVersionCheckFailed)
            i_Context.m_OnVersionCheckFailed();
        co_return;
    }

    // Server clock.
    {
        // The clear has to precede the request; after the answer it would fall on the time just
        // synced.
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

    // Account check.
    {
        Steps::Answer answer = Steps::BeginCloudFunction("CheckUser", json::object());
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        // Three cases end here: no answer, a failed call, and a successful call with a text other
        // than "CHECK_COMPLETED". The last has an error object only if one was stored.
        if (state->missingOrFailed() || !Steps::IsText(state->result, Steps::s_CheckUserAnswer))
        {
            fail("CheckData", state->errorObject());
            co_return;
        }
        Log::Info("Data check completed.");
    }

    // Display name: the wanted name when the back end can take it, else the guest name.
    const std::string guestName = Steps::GuestName();
    // The login kind is taken from the context here, whereas the new player's load asks the
    // user-login module.
    const std::string targetName = Steps::TargetName(i_Context.m_UseFacebook, i_Context.m_UseApple, guestName);
    // A 30-character name is over the limit of 25 and is replaced by the guest name before
    // anything is sent, which saves a request bound to be refused.
    std::string acceptedName = Steps::IsUsableDisplayName(targetName) ? targetName : guestName;
    {
        Steps::Answer answer = Steps::BeginSetDisplayName(acceptedName);
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            // The length check cannot tell whether the back end will accept a name, so a
            // name-not-available error gets one more try with the guest name. Other errors end the
            // load at once.
            if (!Steps::IsNameNotAvailable(state->errorObject()))
            {
                fail("UpdateName", state->errorObject());
                co_return;
            }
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

    // Player info carries the name the player ended up with: a name the back end refused as a
    // display name would be refused here too, and the load could never get past this step.
    {
        Steps::Answer answer = Steps::BeginCloudFunction("UpdatePlayerInfo", Steps::UpdatePlayerInfoParameters(acceptedName));
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        // The call may succeed and still be turned down: any text but "OK" fails the step.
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
        // Done right after the download and well before "CheckLastLogin", so only a wheel left
        // from earlier can be dropped, not the one this load parks.
        Steps::DropParkedWheelAfterInventory();
        Log::Info("Inventory loaded.");
        i_Context.SetProgress(0.3f);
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
        i_Context.SetProgress(0.45f);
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
        i_Context.SetProgress(0.6f);
    }

    {
        Steps::Answer answer = Steps::BeginConnectGameServices();
        const ksLoadAnswer* state = answer.get();
        // Arrival is all that matters; whether the player got connected is only logged, so
        // declining the game services does not block the load.
        co_await WaitUntil([state] { return state->arrived; });
        Log::Info(std::string("Social platform connected (") + (state->outcome ? "True" : "False") + ").");
    }

    // Timers.
    {
        // Clears first and adds afterwards. The free-coins timer needs the answer's duration, so
        // between the clear and the answer no timer of this load exists.
        ksTimers::ClearMain();
        Steps::Answer answer = Steps::BeginCloudFunction("CheckFreeCoins", json::object());
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        // A call that succeeds without any answer gives no duration: refused like the other
        // answer-checking steps, so the player can retry.
        const std::optional<float> seconds = state->missingOrFailed() ? std::nullopt : Steps::FreeCoinsSeconds(state->result);
        // An empty optional covers both a failed call and a missing duration. A duration of 0 is a
        // value and passes.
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
        i_Context.SetDetail(TextManager::GetLocalizedTextMain("lbl_loading"));
    }

    {
        // Shared with the child routine, which gets its own reference; this side reads it only
        // after the wait below has ended.
        auto outcome = std::make_shared<ksBundleDownload::Outcome>();
        // The awaited value is the component this routine runs on; the child is started on the
        // same one.
        Component* owner = co_await ksCurrentRoutineOwner{};
        // The wrapper stays in scope until the wait is over, as its handle is what the wait uses.
        ksChildRoutine bundles(owner, ksBundleDownload::Run(i_Context, ReturningPlayerBundleSettings(), outcome));
        co_await WaitForRoutine(bundles.handle());
        if (!outcome->succeeded)
        {
            // Bypasses the fail lambda, so no design event is sent from here; the events for this
            // case were handed over in the settings. Both flags are true because a failed download
            // says nothing against the session.
            const Steps::Failure failure = Steps::ConnectionFailure();
            if (i_OnFail)
                i_OnFail(failure.title, failure.message, true, true);
            co_return;
        }
    }

    // Daily wheel.
    {
        // The context also went to the bundle download, so the detail text is set again for the
        // remaining steps.
        i_Context.SetDetail(TextManager::GetLocalizedTextMain("lbl_loading"));
        // Takes the menu out of the tutorial mode that ksNewUserStart may have set.
        if (ksMainMenuModule* menu = GameModulesManager::GetModuleMain<ksMainMenuModule>())
            menu->SetMode(ksMainMenuMode::Default);
        Steps::Answer answer = Steps::BeginCloudFunction("CheckLastLogin", json{{"forceSkipSpin", "false"}});
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        // Short-circuiting keeps ParkLastLoginWheel away from a missing or failed answer. When it
        // does run, it parks the wheel as a side effect of the test.
        if (state->missingOrFailed() || !Steps::ParkLastLoginWheel(state->result))
        {
            fail("CheckLastLogin", state->errorObject());
            co_return;
        }
        Log::Info("Last login checked.");
    }

    // Reads the player data loaded further up. An achievement in any state other than Locked needs
    // no call, which spares most repeat loads a request.
    if (TutorialAchievementLocked())
    {
        Steps::Answer answer = Steps::BeginCloudFunction("UnlockAchievement", json{{"achievementId", Kestrune::Tutorial::s_AchievementId}});
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(Steps::Arrived(state));
        if (state->missingOrFailed())
        {
            fail("UnlockAchievement", state->errorObject());
            co_return;
        }
    }

    if (i_Context.m_FakeWheel)
    {
        // Comes after the daily wheel on purpose: a result already pending is kept, and the fake
        // one is parked only if it was built, has at least one spin and finds the module free.
        std::optional<ksFortuneWheelResult> fake = ksFortuneWheelResult::BuildFromFake(&i_Context.m_FakeWheelResult);
        ksFortuneWheelModule* wheel = GameModulesManager::GetModuleMain<ksFortuneWheelModule>();
        if (fake && fake->spinResultCount() > 0 && wheel && !wheel->hasPendingResult())
            wheel->SetResult(std::move(*fake));
    }

    // Reached only when no earlier step has ended the load, so the id is that of an account that
    // passed its checks.
    AdjustHelper::SetCallbackIdMain(PlayFabManager::currentUserPlayFabIdMain());
    Log::Info("Data loaded.");
    i_Context.SetProgress(1.0f);
    // Lets the player see the full bar for half a second before the callback takes over.
    co_await WaitForSeconds(Steps::s_EndWait);
    if (i_OnSuccess)
        i_OnSuccess();
}
