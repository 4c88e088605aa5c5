/*
 * Posts each operation as JSON and turns the response into a success or a failure callback. Call
 * builds the request from the shared state, files its id as in flight and hands over a completion
 * closure; that closure removes the id, stores the session after a log-in and reports the result.
 * The state has no lock, so calls belong on the thread that runs the callbacks.
 */
#include "platform/backend/BackendClient.h"

#include "base/Json.h"
#include "platform/backend/BackendTransport.h"

#include "engine/core/JsonInput.h"

#include "engine/web/WebClient.h"

#include <set>
#include <vector>

namespace
{
struct ClientState
{
    std::string address;
    std::string titleId;
    double timeoutSeconds = BackendClient::kDefaultTimeoutSeconds;
    std::string sessionTicket;
    std::string entityToken;
    std::string playFabId;
    std::set<WebRequestId> inFlight;
    // Not owned; null means requests go through WebClient.
    BackendTransport* transport = nullptr;
};

ClientState& State()
{
    static ClientState s_State;
    return s_State;
}

// Checks for a transfer error first, then for a body without a whole-number errorCode, and only
// then reads the service's own error. Call also comes here when an ok response has no data object,
// which ends as MalformedAnswer unless the body carries an errorCode.
BackendError ReadError(const WebResponse& i_Response)
{
    BackendError error;
    error.httpStatus = static_cast<int>(i_Response.status);
    if (!i_Response.error.empty())
    {
        error.code = i_Response.timedOut ? BackendError::kRequestTimeout : BackendError::kConnectionError;
        error.errorName = i_Response.timedOut ? "RequestTimeout" : "ConnectionError";
        error.message = i_Response.error;
        return error;
    }
    const nlohmann::json answer = JsonInput::Parse(i_Response.body);
    const auto code = answer.is_object() ? answer.find("errorCode") : answer.end();
    if (!answer.is_object() || code == answer.end() || !code->is_number_integer())
    {
        error.code = BackendError::kMalformedAnswer;
        error.errorName = "MalformedAnswer";
        error.message = "the service's answer is not in the expected form";
        return error;
    }
    error.code = code->get<int>();
    // The number alone makes a valid error; a text or details field that is absent or of the wrong
    // type keeps its default.
    if (auto name = answer.find("error"); name != answer.end() && name->is_string())
        error.errorName = name->get<std::string>();
    if (auto message = answer.find("errorMessage"); message != answer.end() && message->is_string())
        error.message = message->get<std::string>();
    if (auto details = answer.find("errorDetails"); details != answer.end() && details->is_object())
        error.details = *details;
    return error;
}
}

void BackendClient::SetServiceAddress(std::string i_Address)
{
    // Call adds its own slash before "Client", so an address ending in "//" loses both here.
    while (!i_Address.empty() && i_Address.back() == '/')
        i_Address.pop_back();
    State().address = std::move(i_Address);
}
const std::string& BackendClient::serviceAddress() { return State().address; }
void BackendClient::SetTitleId(std::string i_TitleId) { State().titleId = std::move(i_TitleId); }
const std::string& BackendClient::titleId() { return State().titleId; }
// Zero, negative values and NaN all fail the comparison and give the default of 30 seconds.
void BackendClient::SetTimeoutSeconds(double i_Seconds) { State().timeoutSeconds = i_Seconds > 0 ? i_Seconds : kDefaultTimeoutSeconds; }
double BackendClient::timeoutSeconds() { return State().timeoutSeconds; }
bool BackendClient::IsClientLoggedIn() { return !State().sessionTicket.empty(); }
const std::string& BackendClient::playFabId() { return State().playFabId; }

// Only the session goes; the address, title id, time-out and requests in flight stay.
void BackendClient::ForgetAllCredentials()
{
    State().sessionTicket.clear();
    State().entityToken.clear();
    State().playFabId.clear();
}

// The ticket alone decides whether a session exists, so an empty i_SessionTicket leaves the client
// logged out.
void BackendClient::OverwriteAuthenticationContext(std::string i_EntityToken, std::string i_SessionTicket)
{
    if (!HasAuthenticationContext())
        return;
    State().entityToken = std::move(i_EntityToken);
    State().sessionTicket = std::move(i_SessionTicket);
}
const std::string& BackendClient::entityToken() { return State().entityToken; }
const std::string& BackendClient::sessionTicket() { return State().sessionTicket; }

void BackendClient::StopAllTransfers()
{
    // The ids are copied and the set emptied before the first Cancel, so the loop does not depend
    // on a set that may change under it.
    const std::vector<WebRequestId> stopped(State().inFlight.begin(), State().inFlight.end());
    State().inFlight.clear();
    for (WebRequestId id : stopped)
    {
        if (State().transport)
            State().transport->Cancel(id);
        else
            WebClient::Cancel(id);
    }
}

// Switch while nothing is in flight: StopAllTransfers cancels through the transport set at that
// moment, not the one that sent the request.
void BackendClient::SetTransport(BackendTransport* i_Transport) { State().transport = i_Transport; }

size_t BackendClient::transfersInFlight() { return State().inFlight.size(); }

void BackendClient::Call(const std::string& i_Operation, nlohmann::json i_Request, SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    ClientState& state = State();
    const bool isLogin = i_Operation.starts_with("LoginWith");
    // An array or a string would make the TitleId assignment below throw, so anything but an
    // object is replaced by an empty one.
    if (!i_Request.is_object())
        i_Request = nlohmann::json::object();
    if (isLogin)
        i_Request["TitleId"] = state.titleId;

    WebRequest request;
    request.method = "POST";
    request.url = state.address + "/Client/" + i_Operation;
    request.body = Json::Dump(i_Request);
    request.headers = {{"Content-Type", "application/json"}};
    // A log-in goes out without the ticket of a session still kept.
    if (!isLogin && !state.sessionTicket.empty())
        request.headers.emplace_back("X-Authorization", state.sessionTicket);
    request.timeoutSeconds = state.timeoutSeconds;

    // The id is known only after Send; the callback reads it from here.
    auto id = std::make_shared<WebRequestId>(0);
    auto done = [id, isLogin, onSuccess = std::move(i_OnSuccess), onFail = std::move(i_OnFail)](const WebResponse& i_Response) {
        // Erased before any callback runs, so transfersInFlight no longer counts this request when
        // the caller hears of it.
        State().inFlight.erase(*id);
        if (i_Response.ok())
        {
            nlohmann::json answer = JsonInput::Parse(i_Response.body);
            const auto data = answer.is_object() ? answer.find("data") : answer.end();
            if (data != answer.end() && data->is_object())
            {
                if (isLogin)
                {
                    const auto ticket = data->find("SessionTicket");
                    const auto account = data->find("PlayFabId");
                    // Ticket and account are stored only as a pair from the same answer; if either
                    // is missing, the session kept so far stays.
                    if (ticket != data->end() && ticket->is_string() && account != data->end() && account->is_string())
                    {
                        State().sessionTicket = ticket->get<std::string>();
                        State().playFabId = account->get<std::string>();
                        // Cleared first, so an answer without an entity token does not leave the
                        // previous session's token beside the new ticket.
                        State().entityToken.clear();
                        const auto entity = data->find("EntityToken");
                        if (entity != data->end() && entity->is_object())
                            if (const auto token = entity->find("EntityToken"); token != entity->end() && token->is_string())
                                State().entityToken = token->get<std::string>();
                    }
                }
                // Runs after the session is stored, so a log-in's callback can make its next Call
                // with the new ticket.
                if (onSuccess)
                    onSuccess(*data);
                return;
            }
        }
        const BackendError error = ReadError(i_Response);
        if (onFail)
            onFail(error);
    };
    *id = state.transport ? state.transport->Send(std::move(request), std::move(done)) : WebClient::Send(std::move(request), std::move(done));
    // Relies on Send returning before done runs. Otherwise the erase would look for id 0 and this
    // insert would leave a finished id in the set.
    state.inFlight.insert(*id);
}
