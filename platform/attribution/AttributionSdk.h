#pragma once
#include "platform/analytics/JsonLinesLog.h"

#include <optional>
#include <string>

// Stand-in for the attribution SDK: started once with a configuration, then every tracked
// event becomes one JSON line in the user's state directory
// ($XDG_STATE_HOME/kestrune/attribution.jsonl) and stays in memory for tests.

enum class AttributionEnvironment
{
    Sandbox,
    Production,
};

enum class AttributionLogLevel
{
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7,
};

// The SDK's component settings, as a scene or settings asset holds them.
struct AttributionComponent
{
    bool startManually = false;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    std::string appToken;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
};

class AttributionConfig
{
public:
    AttributionConfig(std::string i_AppToken, AttributionEnvironment i_Environment, bool i_AllowSuppressLogLevel)
        : appToken(std::move(i_AppToken)), environment(i_Environment), allowSuppressLogLevel(i_AllowSuppressLogLevel)
    {
    }
    void SetLogLevel(AttributionLogLevel i_Level) { logLevel = i_Level; }
    void SetSendInBackground(bool i_Value) { sendInBackground = i_Value; }
    void SetEventBufferingEnabled(bool i_Value) { eventBuffering = i_Value; }
    void SetLaunchDeferredDeeplink(bool i_Value) { launchDeferredDeeplink = i_Value; }

    std::string appToken;
    AttributionEnvironment environment;
    bool allowSuppressLogLevel;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
};

class AttributionEvent
{
public:
    explicit AttributionEvent(std::string i_Token) : token(std::move(i_Token)) {}
    void SetCallbackId(std::string i_CallbackId) { callbackId = std::move(i_CallbackId); }

    std::string token;
    std::optional<std::string> callbackId;
};

class AttributionSdk
{
public:
    static AttributionSdk& Get();
    // Back to a fresh install (the log's path is kept).
    void Reset();

    void Start(const AttributionConfig& i_Config);
    // Events before Start are dropped, as the real service would never see them.
    void TrackEvent(const AttributionEvent& i_Event);

    const std::optional<AttributionConfig>& startConfig() const { return m_StartConfig; }
    int starts() const { return m_Starts; }
    std::vector<nlohmann::json> events() const { return m_Log.events(); }
    void ClearEvents() { m_Log.Clear(); }
    void SetLogPath(std::string i_Path) { m_Log.SetPath(std::move(i_Path)); }
    static std::string DefaultLogPath() { return JsonLinesLog::DefaultPath("attribution.jsonl"); }

private:
    std::optional<AttributionConfig> m_StartConfig;
    int m_Starts = 0;
    JsonLinesLog m_Log{"attribution.jsonl"};
};
