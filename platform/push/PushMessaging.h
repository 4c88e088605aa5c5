#pragma once
#include <string>

// Stand-in for the push-messaging SDK: this machine receives no pushes, so initialising only
// records the application id the game registered with.
class PushMessaging
{
public:
    static PushMessaging& Get();

    void Initialize(const std::string& i_AppId);
    bool initialized() const { return m_Initialized; }
    const std::string& appId() const { return m_AppId; }
    // Back to the state before Initialize (tests).
    void Reset();

private:
    bool m_Initialized = false;
    std::string m_AppId;
};
