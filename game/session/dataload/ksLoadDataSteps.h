#pragma once
#include "platform/backend/BackendError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ksPlayFabTitleData;
class ksTDPremiumTournamentEvent;
class ksUserLoginModule;
class Texture;

// One awaited answer of the back end (or of another service with a callback): the callbacks
// only fill it, the routine reads it once per frame. It also counts as arrived when the back
// end has restarted since the request, since a restart drops every answer in flight.
struct ksLoadAnswer
{
    bool arrived = false;
    bool failed = false;
    std::optional<BackendError> error;
    nlohmann::json result;
    bool outcome = false;             // game services: connected
    std::shared_ptr<Texture> texture; // picture downloads
    uint64_t restartCount = 0;

    const BackendError* errorObject() const { return error ? &*error : nullptr; }
    // A step goes no further without an answer or with a failed one; no answer (a restart
    // dropped it) is a failure without an error.
    bool missingOrFailed() const { return !arrived || failed; }
};

// The steps the data loads share: starting each request, the rules that read the answers,
// and the report of a failed step. Each Begin... starts one request and returns its answer;
// a request that cannot be sent fails at once instead of leaving the routine waiting.
class ksLoadDataSteps
{
public:
    using Answer = std::shared_ptr<ksLoadAnswer>;

    static inline const std::string s_GuestNamePrefix = "Guest-";
    static constexpr size_t s_MinDisplayNameLength = 3;
    static constexpr size_t s_MaxDisplayNameLength = 25;
    static inline const std::string s_CheckUserAnswer = "CHECK_COMPLETED";
    static inline const std::string s_UpdatePlayerInfoAnswer = "OK";
    static constexpr float s_EndWait = 0.5f; // seconds of game time between a full bar and the end

    static Answer NewAnswer();
    // The wait's condition; the answer's owner keeps it alive for as long as it is awaited.
    static std::function<bool()> Arrived(const ksLoadAnswer* i_Answer);

    static Answer BeginRefreshTitleData();
    static Answer BeginSyncTime();
    static Answer BeginCloudFunction(const std::string& i_Name, nlohmann::json i_Parameters);
    static Answer BeginSetDisplayName(const std::string& i_Name);
    static Answer BeginRefreshInventory();
    static Answer BeginRefreshPlayerData();
    static Answer BeginRefreshStatistics();
    static Answer BeginGetPlayerSegments();
    static Answer BeginConnectGameServices();
    static Answer BeginDownloadPicture(const std::string& i_Url);

    // "Guest-" + the back-end account id.
    static std::string GuestName();
    // The name wanted for the player: Facebook's, else Apple's full name, else the guest name.
    static std::string TargetName(bool i_UseFacebook, bool i_UseApple, const std::string& i_GuestName);
    // 3 to 25 characters, counted as the back end counts them.
    static bool IsUsableDisplayName(const std::string& i_Name);
    // The application is at least the version the title data asks for.
    static bool CheckClientVersion(const ksPlayFabTitleData& i_TitleData);
    // Every tournament's running, next and future event, then its last completed ones.
    static std::vector<ksTDPremiumTournamentEvent*> CollectTournamentEvents(ksPlayFabTitleData& io_TitleData);
    // An event with a picture address whose picture is missing or still the default one.
    static bool NeedsPicture(const ksTDPremiumTournamentEvent& i_Event, const std::shared_ptr<Texture>& i_Default);
    // Seconds from a "CheckFreeCoins" answer; nothing when there is no answer at all.
    static std::optional<float> FreeCoinsSeconds(const nlohmann::json& i_Answer);
    // The answer is exactly that text.
    static bool IsText(const nlohmann::json& i_Answer, const std::string& i_Text);
    static nlohmann::json UpdatePlayerInfoParameters(const std::string& i_Name);
    // Registers the running free-coins timer, then the stopped ad and tournament timers.
    static void AddFreeCoinsTimer(float i_Seconds);
    static void AddMenuTimers(const ksPlayFabTitleData& i_TitleData);
    // Parks the wheel of a last-login answer; false when the answer builds no result.
    static bool ParkLastLoginWheel(const nlohmann::json& i_Answer);
    // A wheel result still parked when the inventory is downloaded again was booked by the back
    // end before that download: the new balances already hold its rewards, so playing it would
    // book them a second time. Drops it; true when there was one.
    static bool DropParkedWheelAfterInventory();
    // "Guest", "Facebook" or "Apple" from the user-login module, with "LinkFB" / "LinkApple"
    // when asked and the account was linked to a guest one.
    static std::vector<std::optional<std::string>> LoginKindParts(const ksUserLoginModule& i_Module, bool i_WithLink);

    // The back end's name of an error code ("UnknownError" without an error object).
    static std::string ErrorCodeName(const BackendError* i_Error);
    static bool IsNotAuthenticated(const BackendError* i_Error);
    static bool IsNameNotAvailable(const BackendError* i_Error);

    // What the player is shown for a failed step, after its design event
    // "NEWERROR" : i_EventName : i_Step : code name has been sent.
    struct Failure
    {
        std::string title;
        std::string message;
        bool notAuthenticated = false;
    };
    static Failure ReportFailure(const std::string& i_EventName, const std::string& i_Step, const BackendError* i_Error);
    // The connection texts, localised.
    static Failure ConnectionFailure();

    static constexpr int s_NotAuthenticatedCode = 1074;
    static constexpr int s_NameNotAvailableCode = 1058;
};
