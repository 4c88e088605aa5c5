/*
 * Turns error codes into the JSON bodies that answer a request. Failure first maps the code to an
 * HTTP status, then takes the status text from that number, so the two cannot disagree. Success
 * fills the same code and status keys but carries data in place of the error fields. A new code
 * needs a case in ServiceErrorName, and one in ServiceErrorHttpStatus when 400 does not suit it.
 */
#include "service/ServiceError.h"

// The switch has no default, so a compiler that checks enum switches can warn about a code without
// a name. The results are string literals and stay valid for the whole run.
const char* ServiceErrorName(ServiceErrorCode i_Code)
{
    switch (i_Code)
    {
    case ServiceErrorCode::InvalidParams: return "InvalidParams";
    case ServiceErrorCode::AccountNotFound: return "AccountNotFound";
    case ServiceErrorCode::AccountBanned: return "AccountBanned";
    case ServiceErrorCode::InvalidTitleId: return "InvalidTitleId";
    case ServiceErrorCode::InvalidRequest: return "InvalidRequest";
    case ServiceErrorCode::RequestTooLarge: return "RequestTooLarge";
    case ServiceErrorCode::UnknownOperation: return "UnknownOperation";
    case ServiceErrorCode::InvalidFacebookToken: return "InvalidFacebookToken";
    case ServiceErrorCode::InsufficientFunds: return "InsufficientFunds";
    case ServiceErrorCode::ItemNotFound: return "ItemNotFound";
    case ServiceErrorCode::StoreNotFound: return "StoreNotFound";
    case ServiceErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
    case ServiceErrorCode::CatalogNotFound: return "CatalogNotFound";
    case ServiceErrorCode::WrongPrice: return "WrongPrice";
    case ServiceErrorCode::AccountNotLinked: return "AccountNotLinked";
    case ServiceErrorCode::ItemNotConsumable: return "ItemNotConsumable";
    case ServiceErrorCode::InsufficientUses: return "InsufficientUses";
    case ServiceErrorCode::ItemNotContainer: return "ItemNotContainer";
    case ServiceErrorCode::CloudScriptNotFound: return "CloudScriptNotFound";
    case ServiceErrorCode::UsersAlreadyFriends: return "UsersAlreadyFriends";
    case ServiceErrorCode::FriendNotFound: return "FriendNotFound";
    case ServiceErrorCode::StatisticNotFound: return "StatisticNotFound";
    case ServiceErrorCode::StatisticVersionMismatch: return "StatisticVersionMismatch";
    case ServiceErrorCode::InvalidAppleToken: return "InvalidAppleToken";
    case ServiceErrorCode::UnknownError: return "UnknownError";
    case ServiceErrorCode::NameNotAvailable: return "NameNotAvailable";
    case ServiceErrorCode::NotAuthenticated: return "NotAuthenticated";
    // This text differs from the enumerator's name, and it is what goes out in the error field.
    case ServiceErrorCode::ApiNotEnabledForClient: return "APINotEnabledForGameClientAccess";
    case ServiceErrorCode::DeviceAlreadyLinked: return "DeviceAlreadyLinked";
    case ServiceErrorCode::DeviceNotLinked: return "DeviceNotLinked";
    case ServiceErrorCode::CustomIdNotLinked: return "CustomIdNotLinked";
    }
    // Reached by a value without a case above, such as an integer cast to the enum; errorCode in
    // Failure still carries the raw number.
    return "UnknownError";
}

int ServiceErrorHttpStatus(ServiceErrorCode i_Code)
{
    switch (i_Code)
    {
    case ServiceErrorCode::NotAuthenticated:
    case ServiceErrorCode::InvalidFacebookToken:
    case ServiceErrorCode::InvalidAppleToken: return 401;
    case ServiceErrorCode::AccountBanned:
    case ServiceErrorCode::ApiNotEnabledForClient: return 403;
    case ServiceErrorCode::UnknownOperation: return 404;
    case ServiceErrorCode::RequestTooLarge: return 413;
    case ServiceErrorCode::UnknownError: return 500;
    // Covers the codes not listed above: InsufficientFunds (1008), for example, answers 400.
    default: return 400;
    }
}

namespace
{
// Keep in step with ServiceErrorHttpStatus: a status added there without a case here would go out
// as "BadRequest".
const char* StatusText(int i_Http)
{
    switch (i_Http)
    {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 413: return "PayloadTooLarge";
    case 500: return "InternalServerError";
    default: return "BadRequest";
    }
}
}

nlohmann::json Wire::Success(nlohmann::json i_Data)
{
    return {{"code", 200}, {"status", "OK"}, {"data", std::move(i_Data)}};
}

// AccountBanned, for example, gives code 403, status "Forbidden" and errorCode 1002. Details that
// are not an object, null included, are replaced by an empty one, so errorDetails has the same
// type in each failure.
nlohmann::json Wire::Failure(ServiceErrorCode i_Code, const std::string& i_Message, const nlohmann::json& i_Details)
{
    const int http = ServiceErrorHttpStatus(i_Code);
    return {{"code", http},
            {"status", StatusText(http)},
            {"error", ServiceErrorName(i_Code)},
            {"errorCode", static_cast<int>(i_Code)},
            {"errorMessage", i_Message},
            {"errorDetails", i_Details.is_object() ? i_Details : nlohmann::json::object()}};
}
