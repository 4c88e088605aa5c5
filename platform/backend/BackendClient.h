#pragma once
#include "platform/backend/BackendError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

class BackendTransport;

// Client of the back-end service's web API: one JSON request per operation, posted to
// <address>/Client/<Operation>. Exactly one callback runs per request, on the main thread in
// a later frame, unless the transfer was stopped first. A successful log-in keeps the
// session, whose ticket then goes with every call.
class BackendClient
{
public:
    using SuccessCallback = std::function<void(const nlohmann::json& i_Result)>;
    using FailureCallback = std::function<void(const BackendError& i_Error)>;

    static constexpr double kDefaultTimeoutSeconds = 30.0;

    // "http://127.0.0.1:<port>".
    static void SetServiceAddress(std::string i_Address);
    static const std::string& serviceAddress();
    // Sent with every log-in.
    static void SetTitleId(std::string i_TitleId);
    static const std::string& titleId();
    // A request without an answer after this long fails with kRequestTimeout.
    static void SetTimeoutSeconds(double i_Seconds);
    static double timeoutSeconds();

    static bool IsClientLoggedIn();
    // The account of the session kept, "" without one.
    static const std::string& playFabId();
    // Drops the session and log-in data kept.
    static void ForgetAllCredentials();
    // True while a log-in's session is kept.
    static bool HasAuthenticationContext() { return IsClientLoggedIn(); }
    // Replaces the kept session's entity token and ticket (calls then go out with them);
    // ignored without a session.
    static void OverwriteAuthenticationContext(std::string i_EntityToken, std::string i_SessionTicket);
    static const std::string& entityToken();
    static const std::string& sessionTicket();
    // Stops every request in flight; none of their callbacks runs.
    static void StopAllTransfers();
    static size_t transfersInFlight();
    // Sends through the given transport instead of the web client; nullptr goes back to the web.
    static void SetTransport(BackendTransport* i_Transport);

    // Sends one operation with its request object; the result is the answer's data object.
    // Operations named "LoginWith..." get the title id added and keep the answer's session.
    static void Call(const std::string& i_Operation, nlohmann::json i_Request, SuccessCallback i_OnSuccess, FailureCallback i_OnFail);
};
