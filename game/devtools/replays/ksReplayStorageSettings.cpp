/*
 * Builds the upload settings in layers: the defaults of the struct, then the JSON file if a path
 * is given, then the environment, each overriding the one before. A faulty file stops the load
 * with a reason, but values that are simply absent do not. Callers therefore need complete() to
 * learn whether every field was filled.
 */
#include "game/devtools/replays/ksReplayStorageSettings.h"

#include "game/devtools/replays/ksReplayFiles.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace
{
// ProcessEnvironment copies only these names, so a variable newly read in Load must be added here
// as well or it will never be seen.
constexpr const char* s_Names[] = {"KESTRUNE_B2_API_HOST", "KESTRUNE_B2_BUCKET_ID", "KESTRUNE_B2_ACCOUNT_ID",
    "KESTRUNE_B2_APPLICATION_KEY", "KESTRUNE_B2_DEBUG_BUCKET_ID", "KESTRUNE_B2_DEBUG_ACCOUNT_ID", "KESTRUNE_B2_DEBUG_APPLICATION_KEY"};

// A missing or null key counts as success and leaves o_Value as it was, which keeps the default
// host. A value of another type fails, and the message names the key but not its value.
bool TakeText(const nlohmann::json& i_Object, const char* i_Key, std::string& o_Value, std::string& o_Error)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || found->is_null())
        return true;
    if (!found->is_string())
    {
        o_Error = std::string("\"") + i_Key + "\" is not a text";
        return false;
    }
    o_Value = found->get<std::string>();
    return true;
}

void TakeVariable(const ksReplayStorageSettings::Environment& i_Environment, const std::string& i_Name, std::string& o_Value)
{
    const auto found = i_Environment.find(i_Name);
    // A variable that is set but empty counts as not set, so it cannot blank out a value from the
    // file.
    if (found != i_Environment.end() && !found->second.empty())
        o_Value = found->second;
}
}

ksReplayStorageSettings::Environment ksReplayStorageSettings::ProcessEnvironment()
{
    Environment environment;
    // getenv returns null for an unset variable, which then gets no entry in the map.
    for (const char* name : s_Names)
        if (const char* value = std::getenv(name))
            environment[name] = value;
    return environment;
}

std::optional<ksReplayStorageSettings> ksReplayStorageSettings::Load(
    const std::string& i_FilePath, bool i_UseDebugBucket, const Environment& i_Environment, std::string& o_Error)
{
    ksReplayStorageSettings settings;
    const char* set = i_UseDebugBucket ? "debug" : "live";
    if (!i_FilePath.empty())
    {
        const std::optional<std::string> text = ksReplayFiles::Read(i_FilePath);
        if (!text)
        {
            o_Error = "cannot read the settings file " + i_FilePath;
            return std::nullopt;
        }
        // The parser's message may quote the text around a fault, and the text holds the keys.
        const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
        // With exceptions turned off, a syntax error yields a discarded value, which is not an
        // object either, so this one test covers both malformed text and JSON of another kind.
        if (!document.is_object())
        {
            o_Error = "the settings file " + i_FilePath + " is not a JSON object";
            return std::nullopt;
        }
        if (!TakeText(document, "apiHost", settings.m_ApiHost, o_Error))
            return std::nullopt;
        // The chosen set may be missing from the file, since the environment can supply all of its
        // fields.
        const auto found = document.find(set);
        if (found != document.end() && !found->is_null())
        {
            if (!found->is_object())
            {
                o_Error = std::string("\"") + set + "\" in the settings file is not an object";
                return std::nullopt;
            }
            if (!TakeText(*found, "bucketId", settings.m_BucketId, o_Error) || !TakeText(*found, "accountId", settings.m_AccountId, o_Error) ||
                !TakeText(*found, "applicationKey", settings.m_ApplicationKey, o_Error))
                return std::nullopt;
        }
    }
    const std::string prefix = i_UseDebugBucket ? "KESTRUNE_B2_DEBUG_" : "KESTRUNE_B2_";
    // The environment comes after the file so that it wins. The host has one variable for both
    // sets, while the other three take the prefix of the chosen set.
    TakeVariable(i_Environment, "KESTRUNE_B2_API_HOST", settings.m_ApiHost);
    TakeVariable(i_Environment, prefix + "BUCKET_ID", settings.m_BucketId);
    TakeVariable(i_Environment, prefix + "ACCOUNT_ID", settings.m_AccountId);
    TakeVariable(i_Environment, prefix + "APPLICATION_KEY", settings.m_ApplicationKey);
    // Removes all trailing slashes, so "host//" becomes "host". The test for empty must come
    // first, because back() on an empty string is undefined.
    while (!settings.m_ApiHost.empty() && settings.m_ApiHost.back() == '/')
        settings.m_ApiHost.pop_back();
    return settings;
}
