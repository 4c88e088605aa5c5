#pragma once
#include <map>
#include <optional>
#include <string>

// Where the replay tool uploads to: the object store's account host, the bucket, and the
// account's key id and application key. The two keys are secrets: they come from a settings
// file or the environment, never from the code, and nothing prints them.
//
// The file is JSON: {"apiHost": "...", "live": {"bucketId", "accountId", "applicationKey"},
// "debug": {...}}. The environment overrides it: KESTRUNE_B2_API_HOST, and for the live set
// KESTRUNE_B2_BUCKET_ID, KESTRUNE_B2_ACCOUNT_ID, KESTRUNE_B2_APPLICATION_KEY (the debug set
// the same with KESTRUNE_B2_DEBUG_ in front of the last part).
struct ksReplayStorageSettings
{
    static constexpr const char* s_DefaultApiHost = "https://api.backblazeb2.com";

    std::string m_ApiHost = s_DefaultApiHost;
    std::string m_BucketId;
    std::string m_AccountId;
    std::string m_ApplicationKey;

    bool complete() const { return !m_ApiHost.empty() && !m_BucketId.empty() && !m_AccountId.empty() && !m_ApplicationKey.empty(); }

    using Environment = std::map<std::string, std::string>;
    // The process's environment, for the variables above.
    static Environment ProcessEnvironment();
    // The debug or live set from the file (none when i_FilePath is empty) and the environment.
    // Nothing, with the reason in o_Error, when the file cannot be read or is not such JSON.
    static std::optional<ksReplayStorageSettings> Load(
        const std::string& i_FilePath, bool i_UseDebugBucket, const Environment& i_Environment, std::string& o_Error);
};
