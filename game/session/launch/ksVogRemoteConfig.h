#pragma once
#include "engine/web/WebClient.h"
#include "game/session/startup/ksStartupRoutine.h"

#include <string>
#include <vector>

// Launch step: fetches the publisher's remote configuration ("key=value" lines) into the
// preference store, before the privacy step reads it. Every path ends in the completed event:
// a missing address, a failed or empty download or a parse failure leave the stored keys as
// an earlier launch left them.
class ksVogRemoteConfig : public ksStartupRoutine
{
public:
    static inline const std::string s_RemoteConfigPath = "/file/Quorvel-Kestrune/Live/RemoteConfig";
    // The content host's address followed by s_RemoteConfigPath; "" leaves the step without
    // a download. The game points it at its back-end service's host at start.
    static inline std::string s_StorageBaseUrl;
    static inline int s_DefaultRequestTimeout = 10;

    static std::string FindMarketName() { return "google"; }
    static std::string FindConfigUrl(const std::string& i_Base, const std::string& i_MarketName);
    // Only the keys the game reads from the configuration are taken: the privacy notice's
    // switch, version, link and its texts per language. Anything else a file holds is ignored.
    static bool IsAcceptedKey(const std::string& i_Key);
    // Stores the accepted "key=value" lines of the text, in file order; the stored lines.
    static std::vector<std::string> Apply(const std::string& i_Text);

    ksVogRemoteConfig() { m_bWaitForComplete = true; }
    Coroutine Routine() override;

private:
    WebRequestId m_Request = 0;
};
