/*
 * Digs a numeric error code out of raw response text; IsOAuthError builds on TryGetErrorCode and
 * compares the result.
 */
#include "game/core/device/FacebookUtils.h"

#include "game/backend/data/PlayFabUtils.h"

bool FacebookUtils::TryGetErrorCode(const std::optional<std::string>& i_RawData, int& o_ErrorCode)
{
    // Set first, so that each early return below leaves -1 behind.
    o_ErrorCode = -1;
    if (!i_RawData || i_RawData->empty())
        return false;
    try
    {
        const std::optional<nlohmann::json> root = PlayFabUtils::DeserializeObject(*i_RawData);
        if (!root || !root->is_object())
            return false;
        const auto error = root->find(s_RawDataKey_Error);
        if (error == root->end() || !error->is_object() || !error->contains(s_RawDataKey_Code))
            return false;
        // Read into a local, so a failed conversion cannot disturb the -1 already in the output.
        int32_t code = 0;
        if (!PlayFabUtils::TryGetInt(*error, s_RawDataKey_Code, code))
            return false;
        o_ErrorCode = code;
        return true;
    }
    catch (const std::exception&)
    {
        o_ErrorCode = -1;
        return false;
    }
}

bool FacebookUtils::IsOAuthError(const std::optional<std::string>& i_RawData)
{
    int code = -1;
    // The code is compared after a successful read; unreadable text counts as no OAuth error.
    return TryGetErrorCode(i_RawData, code) && code == s_FacebookErrorCode_OAuth;
}
