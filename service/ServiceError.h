#pragma once
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

// The service's published error codes. The client reads the number and the name; callers
// in the game test the number.
enum class ServiceErrorCode : int
{
    InvalidParams = 1000,
    AccountNotFound = 1001,
    AccountBanned = 1002,
    InvalidTitleId = 1003,
    InvalidRequest = 1004, // body that is not a JSON object
    RequestTooLarge = 1005,
    UnknownOperation = 1006,
    InvalidFacebookToken = 1007,
    InsufficientFunds = 1008,
    ItemNotFound = 1009,
    StoreNotFound = 1010,
    AccountAlreadyLinked = 1011,
    CatalogNotFound = 1012,
    WrongPrice = 1013,
    AccountNotLinked = 1014,
    ItemNotConsumable = 1015,
    InsufficientUses = 1016,
    ItemNotContainer = 1017,
    CloudScriptNotFound = 1018,
    UsersAlreadyFriends = 1019,
    FriendNotFound = 1020,
    StatisticNotFound = 1021,
    StatisticVersionMismatch = 1022,
    InvalidAppleToken = 1023,
    UnknownError = 1039,
    NameNotAvailable = 1058,
    NotAuthenticated = 1074,
    ApiNotEnabledForClient = 1083, // an operation the title keeps to its cloud functions
    DeviceAlreadyLinked = 1119,
    DeviceNotLinked = 1120,
    CustomIdNotLinked = 1185,
};

const char* ServiceErrorName(ServiceErrorCode i_Code);
int ServiceErrorHttpStatus(ServiceErrorCode i_Code);

// Thrown by an operation to answer with the service's error object; nothing it changed stays.
class ServiceError : public std::runtime_error
{
public:
    ServiceError(ServiceErrorCode i_Code, const std::string& i_Message, nlohmann::json i_Details = nlohmann::json::object())
        : std::runtime_error(i_Message), m_Code(i_Code), m_Details(std::move(i_Details))
    {
    }

    ServiceErrorCode code() const { return m_Code; }
    const nlohmann::json& details() const { return m_Details; }

private:
    ServiceErrorCode m_Code;
    nlohmann::json m_Details;
};

namespace Wire
{
// {"code":200,"status":"OK","data":{...}}
nlohmann::json Success(nlohmann::json i_Data);
// {"code":<http>,"status":..,"error":<name>,"errorCode":<num>,"errorMessage":..,"errorDetails":{..}}
nlohmann::json Failure(ServiceErrorCode i_Code, const std::string& i_Message, const nlohmann::json& i_Details = nlohmann::json::object());
}
