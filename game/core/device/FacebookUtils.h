#pragma once
#include <optional>
#include <string>

// Reads the numeric error code out of the raw text of a failed Facebook request.
class FacebookUtils
{
public:
    static constexpr int s_FacebookErrorCode_OAuth = 190;
    static constexpr const char* s_RawDataKey_Error = "error";
    static constexpr const char* s_RawDataKey_Code = "code";

    // True with the code when the text is a JSON object whose "error" object holds an
    // integer "code"; otherwise false with -1. Never throws.
    static bool TryGetErrorCode(const std::optional<std::string>& i_RawData, int& o_ErrorCode);
    static bool IsOAuthError(const std::optional<std::string>& i_RawData);
};
