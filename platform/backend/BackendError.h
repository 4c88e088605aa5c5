#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

// The back end's error object, as the service sent it or as the client made it for a
// transfer that got no usable answer.
struct BackendError
{
    // Made by the client, never sent by the service.
    static constexpr int kConnectionError = 9001; // no answer: refused, reset, unknown host
    static constexpr int kRequestTimeout = 9002;  // no answer within the client's time-out
    static constexpr int kMalformedAnswer = 9003; // an answer that is not the wire format

    int code = 0;              // the service's error number
    std::string errorName;     // its name ("NotAuthenticated")
    int httpStatus = 0;        // 0 when no HTTP answer arrived
    std::string message;
    nlohmann::json details = nlohmann::json::object();

    // The client's error for an answer it could not read.
    static BackendError Malformed(std::string i_Message)
    {
        BackendError error;
        error.code = kMalformedAnswer;
        error.errorName = "MalformedAnswer";
        error.message = std::move(i_Message);
        return error;
    }
};
