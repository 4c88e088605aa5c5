/*
 * Fetches the premium-tournament calendar through a cloud script call and then fills in the event
 * pictures. Begin sends the call and hands back a shared Call; its callbacks write the outcome
 * there, and a routine polls it through Arrived, which is how Request makes one attempt.
 * DownloadEventPictures works on the records held by the title data, so it is useful once a
 * snapshot has been applied.
 */
#include "game/screens/events/ksPremiumTournamentSnapshot.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/results/ksResultRecordUtils.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEvent.h"
#include "game/session/dataload/ksLoadDataSteps.h"
#include "engine/core/Log.h"

#include <exception>
#include <new>
#include <optional>
#include <vector>

bool ksPremiumTournamentSnapshot::ApplyAnswer(const nlohmann::json* i_Result)
{
    try
    {
        const std::optional<nlohmann::json> answer = ksResultRecordUtils::ReadAnswer(i_Result);
        if (!answer || !answer->is_object())
            return false;
        const auto found = answer->find(s_TitleDataKey);
        if (found == answer->end() || !found->is_object())
            return false;
        ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
        if (!titleData)
            return true;
        titleData->UpdatePremiumTournamentsConfig(&*found);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        // Must stay ahead of the std::exception handler, which would also match bad_alloc and turn
        // running out of memory into an ordinary false.
        throw;
    }
    catch (const std::exception& i_Error)
    {
        Log::Warning(std::string("Premium-tournament snapshot not read: ") + i_Error.what());
        return false;
    }
}

std::shared_ptr<ksPremiumTournamentSnapshot::Call> ksPremiumTournamentSnapshot::Begin(const std::string& i_Context)
{
    auto call = std::make_shared<Call>();
    ksPlayFabManager::ExecuteCloudScriptMain(
        s_FunctionName, nlohmann::json::object(),
        [call](const nlohmann::json& i_Result) {
            // The outcome is stored before arrived is raised, since a waiting routine reads
            // succeeded as soon as it sees arrived. The failure callback raises arrived alone and
            // leaves succeeded at its initial false.
            call->succeeded = ApplyAnswer(&i_Result);
            call->arrived = true;
        },
        [call](const BackendError*) { call->arrived = true; }, i_Context);
    return call;
}

WaitUntil ksPremiumTournamentSnapshot::Arrived(const std::shared_ptr<Call>& i_Call)
{
    return WaitUntil([i_Call] { return i_Call->arrived; });
}

Coroutine ksPremiumTournamentSnapshot::Request(std::string i_Context, std::shared_ptr<bool> o_Succeeded)
{
    std::shared_ptr<Call> call = Begin(i_Context);
    co_await Arrived(call);
    if (o_Succeeded)
        *o_Succeeded = call->succeeded;
}

Coroutine ksPremiumTournamentSnapshot::DownloadEventPictures()
{
    ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData)
        co_return;
    const std::shared_ptr<Texture> defaultPicture = ksGameData::premiumTournamentsDefaultEventIconMain();
    // The list is collected again after each download: a snapshot may have replaced the
    // records meanwhile.
    for (size_t index = 0;; ++index)
    {
        // If entries 0 and 1 need no picture and 2 does, 2 is downloaded and the next pass
        // collects afresh and looks at 3.
        std::vector<ksTDPremiumTournamentEvent*> events = ksLoadDataSteps::CollectTournamentEvents(*titleData);
        if (index >= events.size())
            break;
        if (!ksLoadDataSteps::NeedsPicture(*events[index], defaultPicture))
            continue;
        const std::string url = events[index]->imageUrl();
        ksLoadDataSteps::Answer answer = ksLoadDataSteps::BeginDownloadPicture(url);
        // The raw pointer stays valid across the wait because answer lives in the coroutine frame.
        const ksLoadAnswer* state = answer.get();
        co_await WaitUntil(ksLoadDataSteps::Arrived(state));
        events = ksLoadDataSteps::CollectTournamentEvents(*titleData);
        // The pointers collected before the wait may be stale, so the record is looked up again by
        // index. The address must still match, or a picture would land on a different event that
        // moved into this position.
        if (index < events.size() && events[index]->imageUrl() == url)
            events[index]->SetImage(!state->failed && state->texture ? state->texture : defaultPicture);
    }
}
