/*
 * Gives a data-load routine its building blocks: backend requests turned into answers it can wait
 * on, and the small decisions taken on the replies. A Begin call starts a request and returns a
 * shared answer; the routine waits with Arrived, then reads the flags and the payload. Where a
 * service is checked for and absent, the answer comes back already arrived, so the wait ends at
 * once. The other helpers choose names, read loosely typed JSON, set timers, handle the parked
 * fortune wheel and word failures for analytics and the player.
 */
#include "game/session/dataload/ksLoadDataSteps.h"

#include "base/Invariant.h"
#include "base/Unicode.h"
#include "engine/core/Log.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/results/ksCheckLastLoginResult.h"
#include "game/core/net/URLDispatcher.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/TimerId.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksFortuneWheelModule.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/rules/VersionUtils.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "BuildConfig.h"

using nlohmann::json;

namespace
{
void Succeed(ksLoadAnswer& io_Answer)
{
    io_Answer.arrived = true;
    io_Answer.failed = false;
}

// A null error is still a failure; the answer's error field is then left untouched, and
// ErrorCodeName reports a null error as "UnknownError".
void Fail(ksLoadAnswer& io_Answer, const BackendError* i_Error)
{
    io_Answer.arrived = true;
    io_Answer.failed = true;
    if (i_Error)
        io_Answer.error = *i_Error;
}

// Callbacks that fill the answer; each holds it, so a callback coming after the routine has
// gone writes into an answer nobody reads.
std::function<void()> OnDone(const ksLoadDataSteps::Answer& i_Answer)
{
    return [i_Answer] { Succeed(*i_Answer); };
}
std::function<void(const json&)> OnResult(const ksLoadDataSteps::Answer& i_Answer)
{
    return [i_Answer](const json& i_Result) {
        // The result is stored before the answer is marked as arrived, so a waiter that sees
        // arrived can read it.
        i_Answer->result = i_Result;
        Succeed(*i_Answer);
    };
}
std::function<void(const BackendError*)> OnError(const ksLoadDataSteps::Answer& i_Answer)
{
    return [i_Answer](const BackendError* i_Error) { Fail(*i_Answer, i_Error); };
}

// An answer that has arrived and failed from the start, so the caller needs no separate path for a
// missing service.
ksLoadDataSteps::Answer FailedAnswer()
{
    ksLoadDataSteps::Answer answer = ksLoadDataSteps::NewAnswer();
    Fail(*answer, nullptr);
    return answer;
}
}

ksLoadDataSteps::Answer ksLoadDataSteps::NewAnswer()
{
    auto answer = std::make_shared<ksLoadAnswer>();
    // Notes which session the request belongs to; Arrived compares this number with the current
    // one.
    answer->restartCount = PlayFabManager::restartCountMain();
    return answer;
}

// The wait also ends when the session restarts, because a reply to the old session may never come.
// True therefore does not prove a reply: the caller has to check arrived before it reads the
// payload. The predicate holds a raw pointer, so the caller must keep its Answer for as long as it
// waits.
std::function<bool()> ksLoadDataSteps::Arrived(const ksLoadAnswer* i_Answer)
{
    return [i_Answer] { return i_Answer->arrived || PlayFabManager::restartCountMain() != i_Answer->restartCount; };
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginRefreshTitleData()
{
    ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    // Without the title data object there is nothing to call RefreshData on; the player data and
    // statistics steps below guard themselves in the same way.
    if (!titleData)
        return FailedAnswer();
    Answer answer = NewAnswer();
    titleData->RefreshData(OnDone(answer), OnError(answer));
    return answer;
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginSyncTime()
{
    // Without the clock service neither of its callbacks would come.
    if (!PlayFabTime::Instance())
        return FailedAnswer();
    Answer answer = NewAnswer();
    PlayFabTime::SyncTimeMain(OnDone(answer), OnError(answer));
    return answer;
}

// The reply's JSON lands in the answer's result as it came; helpers such as IsText and
// FreeCoinsSeconds check its type before reading it.
ksLoadDataSteps::Answer ksLoadDataSteps::BeginCloudFunction(const std::string& i_Name, json i_Parameters)
{
    Answer answer = NewAnswer();
    ksPlayFabManager::ExecuteCloudScriptMain(i_Name, std::move(i_Parameters), OnResult(answer), OnError(answer), "");
    return answer;
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginSetDisplayName(const std::string& i_Name)
{
    Answer answer = NewAnswer();
    ksPlayFabManager::SetUserDisplayNameMain(i_Name, OnDone(answer), OnError(answer));
    return answer;
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginRefreshInventory()
{
    Answer answer = NewAnswer();
    ksPlayFabEconomy::RefreshInventoryMain(OnDone(answer), OnError(answer));
    return answer;
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginRefreshPlayerData()
{
    ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    if (!playerData)
        return FailedAnswer();
    Answer answer = NewAnswer();
    playerData->RefreshData(OnDone(answer), OnError(answer));
    return answer;
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginRefreshStatistics()
{
    ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    if (!statistics)
        return FailedAnswer();
    Answer answer = NewAnswer();
    statistics->RefreshData(OnDone(answer), OnError(answer));
    return answer;
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginGetPlayerSegments()
{
    Answer answer = NewAnswer();
    PlayFabManager::GetPlayerSegmentsMain(OnResult(answer), OnError(answer));
    return answer;
}

// Not being connected is an ordinary reply here, told by outcome; neither path sets failed.
ksLoadDataSteps::Answer ksLoadDataSteps::BeginConnectGameServices()
{
    Answer answer = NewAnswer();
    // Services that were never set up have no provider to call back: not connected.
    if (!MobileGameServices::initializedMain())
    {
        answer->arrived = true;
        return answer;
    }
    MobileGameServices::ConnectMain([answer](bool i_Connected) {
        answer->outcome = i_Connected;
        answer->arrived = true;
    });
    return answer;
}

ksLoadDataSteps::Answer ksLoadDataSteps::BeginDownloadPicture(const std::string& i_Url)
{
    if (!URLDispatcher::Instance())
        return FailedAnswer();
    Answer answer = NewAnswer();
    URLDispatcher::TextureCallMain(
        i_Url,
        [answer](std::shared_ptr<Texture> i_Texture) {
            answer->texture = std::move(i_Texture);
            answer->arrived = true;
            // A download that reports success but brings no texture counts as failed, so a caller
            // that finds failed unset has a picture to use.
            answer->failed = answer->texture == nullptr;
        },
        [answer](const std::string&) { Fail(*answer, nullptr); }, std::string());
    return answer;
}

std::string ksLoadDataSteps::GuestName() { return s_GuestNamePrefix + PlayFabManager::currentUserPlayFabIdMain(); }

// Facebook wins when both flags are set, and its name is returned unchecked. Apple passes on the
// full name only when the user first authorises the application, so an empty one is normal and
// gives way to the guest name.
std::string ksLoadDataSteps::TargetName(bool i_UseFacebook, bool i_UseApple, const std::string& i_GuestName)
{
    if (i_UseFacebook)
        return FacebookManager::userData_NameMain();
    if (i_UseApple)
    {
        std::string fullName = AppleSignIn::GetFullNameMain();
        return fullName.empty() ? i_GuestName : fullName;
    }
    return i_GuestName;
}

// The length is counted in UTF-16 units, not bytes: "é" is two bytes in UTF-8 but counts as one,
// while an emoji outside the basic plane counts as two. Both limits are inclusive.
bool ksLoadDataSteps::IsUsableDisplayName(const std::string& i_Name)
{
    const size_t length = Utf8::Utf16Length(i_Name);
    return length >= s_MinDisplayNameLength && length <= s_MaxDisplayNameLength;
}

bool ksLoadDataSteps::CheckClientVersion(const ksPlayFabTitleData& i_TitleData)
{
    return Kestrune::VersionUtils::CheckVersion(KS_VERSION, i_TitleData.clientVersion().androidVersion());
}

// The pointers lead into io_TitleData and own nothing, so they must not outlive the events they
// point to. Each tournament found gives three events plus its completed ones: two tournaments with
// one and two completed events give nine pointers.
std::vector<ksTDPremiumTournamentEvent*> ksLoadDataSteps::CollectTournamentEvents(ksPlayFabTitleData& io_TitleData)
{
    std::vector<ksTDPremiumTournamentEvent*> events;
    ksTDPremiumTournamentsConfig& config = io_TitleData.premiumTournamentsConfig();
    for (int t = 0; t < config.tournamentCount(); ++t)
    {
        ksTDPremiumTournament* tournament = config.GetTournament(t);
        if (!tournament)
            continue;
        events.push_back(&tournament->runningEvent());
        events.push_back(&tournament->nextEvent());
        events.push_back(&tournament->futureEvent());
        for (int e = 0; e < tournament->lastCompletedEventCount(); ++e)
            if (const ksTDPremiumTournamentEvent* completed = tournament->GetLastCompletedEvent(e))
                events.push_back(const_cast<ksTDPremiumTournamentEvent*>(completed));
    }
    return events;
}

// An event still showing the default picture counts as having none, so its download is tried
// again; an event without an address is left alone.
bool ksLoadDataSteps::NeedsPicture(const ksTDPremiumTournamentEvent& i_Event, const std::shared_ptr<Texture>& i_Default)
{
    return !i_Event.imageUrl().empty() && (!i_Event.image() || i_Event.image() == i_Default);
}

// A number is taken as it is and a string is parsed: "12.5" gives 12.5, and text that is no number
// gives 0. Other JSON types, null included, give no value, which lets the caller tell an unusable
// reply from a time of zero.
std::optional<float> ksLoadDataSteps::FreeCoinsSeconds(const json& i_Answer)
{
    if (i_Answer.is_number())
        return i_Answer.get<float>();
    if (!i_Answer.is_string())
        return std::nullopt;
    const std::optional<double> seconds = Invariant::ParseDoubleAnyStyle(i_Answer.get<std::string>());
    return seconds ? static_cast<float>(*seconds) : 0.0f;
}

// The type is tested first because get<std::string> throws on a JSON value that is not a string.
bool ksLoadDataSteps::IsText(const json& i_Answer, const std::string& i_Text) { return i_Answer.is_string() && i_Answer.get<std::string>() == i_Text; }

// Both keys are always present; without a player module the picture address is sent as empty text.
json ksLoadDataSteps::UpdatePlayerInfoParameters(const std::string& i_Name)
{
    std::string picture;
    if (const ksPlayerModule* player = GameModulesManager::GetModuleMain<ksPlayerModule>())
        picture = player->playerIconUrl();
    return json{{"playerName", i_Name}, {"profileImageUrl", picture}};
}

void ksLoadDataSteps::AddFreeCoinsTimer(float i_Seconds)
{
    ksTimers::AddTimerMain(std::make_shared<ksTimer>(Kestrune::TimerId::s_FreeCoinsTimer, i_Seconds, true));
}

void ksLoadDataSteps::AddMenuTimers(const ksPlayFabTitleData& i_TitleData)
{
    const ksTDAds& ads = i_TitleData.ads();
    for (int i = 0; i < ads.entryCount(); ++i)
    {
        const ksTDAdsEntry* entry = ads.GetEntry(i);
        // The timer's name is built from the entry's id: an entry "Spin" with a frequency of 300
        // gives "Spin_Timer" with 300. Entries whose sequence is 0 or less get no timer.
        if (entry && entry->sequence() > 0)
            ksTimers::AddTimerMain(std::make_shared<ksTimer>(entry->id() + "_Timer", static_cast<float>(entry->frequency()), false));
    }
    ksTimers::AddTimerMain(std::make_shared<ksTimer>(Kestrune::TimerId::s_TournamentTimer, 0.0f, false));
}

// True means that the reply could be read, not that a wheel was parked: a reply without spin
// results also answers true and leaves the module as it was.
bool ksLoadDataSteps::ParkLastLoginWheel(const json& i_Answer)
{
    std::optional<ksCheckLastLoginResult> result;
    // Build may throw on a reply of the wrong shape; caught here, it becomes a plain false instead
    // of an exception inside the calling routine.
    try
    {
        result = ksCheckLastLoginResult::Build(&i_Answer);
    }
    catch (const std::exception& e)
    {
        Log::Warning(std::string("Last-login answer refused: ") + e.what());
        return false;
    }
    if (!result)
        return false;
    if (result->hasWheelResult() && result->wheelResult()->spinResultCount() > 0)
        if (ksFortuneWheelModule* wheel = GameModulesManager::GetModuleMain<ksFortuneWheelModule>())
            wheel->SetResult(*result->wheelResult());
    return true;
}

// Meant for the moment after an inventory refresh has succeeded: the balances then already hold
// the parked rewards, and playing the wheel could count them twice. Called earlier, it would drop
// a wheel whose rewards are not yet in the balances. False means that nothing was parked.
bool ksLoadDataSteps::DropParkedWheelAfterInventory()
{
    ksFortuneWheelModule* wheel = GameModulesManager::GetModuleMain<ksFortuneWheelModule>();
    if (!wheel || !wheel->hasPendingResult())
        return false;
    wheel->Clear();
    Log::Info("Parked fortune-wheel rewards are already in the downloaded balances: wheel dropped.");
    return true;
}

// A user who is neither guest nor Facebook is reported as Apple. The link part is added only on
// request and only when a link exists, with Facebook first: a guest linked to Facebook gives
// "Guest", "LinkFB", and an unlinked one just "Guest".
std::vector<std::optional<std::string>> ksLoadDataSteps::LoginKindParts(const ksUserLoginModule& i_Module, bool i_WithLink)
{
    std::vector<std::optional<std::string>> parts;
    parts.emplace_back(i_Module.isGuestUser() ? "Guest" : i_Module.isFacebookUser() ? "Facebook" : "Apple");
    if (i_WithLink)
    {
        if (i_Module.facebookLinkedToGuest())
            parts.emplace_back("LinkFB");
        else if (i_Module.appleLinkedToGuest())
            parts.emplace_back("LinkApple");
    }
    return parts;
}

std::string ksLoadDataSteps::ErrorCodeName(const BackendError* i_Error)
{
    if (!i_Error)
        return "UnknownError";
    // An error without a name is reported by its number, so the analytics part is not left empty.
    return i_Error->errorName.empty() ? std::to_string(i_Error->code) : i_Error->errorName;
}

// Both tests accept a null error and answer false, so a failure without details is treated as
// neither case.
bool ksLoadDataSteps::IsNotAuthenticated(const BackendError* i_Error) { return i_Error && i_Error->code == s_NotAuthenticatedCode; }
bool ksLoadDataSteps::IsNameNotAvailable(const BackendError* i_Error) { return i_Error && i_Error->code == s_NameNotAvailableCode; }

// The last field is false here and true only for the not-authenticated failure, so the caller can
// tell a lost sign-in from a connection problem.
ksLoadDataSteps::Failure ksLoadDataSteps::ConnectionFailure()
{
    return {TextManager::GetLocalizedTextMain("lbl_title_error_connection"), TextManager::GetLocalizedTextMain("lbl_message_error_connection"),
            false};
}

// Sends the analytics event and writes the log before choosing the texts, so both failure kinds
// are recorded. The player sees only the general wording; the step and error name go to the event,
// for instance "NEWERROR", event name, step, "UnknownError" when there is no error object.
ksLoadDataSteps::Failure ksLoadDataSteps::ReportFailure(const std::string& i_EventName, const std::string& i_Step, const BackendError* i_Error)
{
    GA::NewDesignEventMain({"NEWERROR", i_EventName, i_Step, ErrorCodeName(i_Error)});
    Log::Warning(i_EventName + " failed at " + i_Step + " (" + ErrorCodeName(i_Error) + ").");
    if (IsNotAuthenticated(i_Error))
        return {TextManager::GetLocalizedTextMain("lbl_notauthenticated_title"), TextManager::GetLocalizedTextMain("lbl_notauthenticated_message"),
                true};
    return ConnectionFailure();
}
