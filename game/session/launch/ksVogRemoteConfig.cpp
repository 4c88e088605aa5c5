/*
 * Downloads a text of settings for this market and copies the permitted lines into the preference
 * store. The routine builds the address, waits for the web request, passes the body to Apply and
 * then saves the store. Apply splits the text into lines and asks IsAcceptedKey about each key
 * before storing it. The start waits for the completed event, so failures are logged and the
 * routine runs on to raise it.
 */
#include "game/session/launch/ksVogRemoteConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "base/Invariant.h"

#include <array>
#include <memory>

namespace
{
const char* const kSeparator = "[RC] _________________________________";

// Suffixes a text key may end in. The comparison is case-sensitive, matching the upper-case codes
// the privacy step appends: "PRIVACY_TITLEFR" passes, "PRIVACY_TITLEfr" does not.
const std::array<const char*, 10> kLanguageCodes = {"EN", "FR", "DE", "IT", "JA", "KO", "PT-BR", "RU", "ES", "TR"};

bool IsLanguageCode(std::string_view i_Code)
{
    for (const char* code : kLanguageCodes)
        if (i_Code == code)
            return true;
    return false;
}
}

// The slash is added here, so the base goes without one: base "B" and market "google" give
// "B/cfg_google.txt".
std::string ksVogRemoteConfig::FindConfigUrl(const std::string& i_Base, const std::string& i_MarketName)
{
    return i_Base + "/cfg_" + i_MarketName + ".txt";
}

// The accepted version is deliberately outside this set, so a download cannot mark the notice as
// accepted. A text key needs its language: "PRIVACY_TEXTPT-BR" passes, while plain "PRIVACY_TEXT"
// is refused by the size test.
bool ksVogRemoteConfig::IsAcceptedKey(const std::string& i_Key)
{
    if (i_Key == "PRIVACY_SHOW" || i_Key == "PRIVACY_REMOTE_VERSION" || i_Key == "PRIVACY_LINK")
        return true;
    for (std::string_view prefix : {"PRIVACY_TITLE", "PRIVACY_TEXT", "PRIVACY_LINKLABEL", "PRIVACY_ACCEPTLABEL"})
        if (i_Key.size() > prefix.size() && std::string_view(i_Key).substr(0, prefix.size()) == prefix &&
            IsLanguageCode(std::string_view(i_Key).substr(prefix.size())))
            return true;
    return false;
}

// Changes the store without saving it; the caller saves once after the last line. When a key
// occurs twice, the later value wins in the store, but both lines are returned.
std::vector<std::string> ksVogRemoteConfig::Apply(const std::string& i_Text)
{
    std::vector<std::string> stored;
    KeyValueStore& store = KeyValueStore::Shared();
    size_t start = 0;
    // After a final newline, start equals the size, which gives one empty line that is skipped for
    // having no equals sign. The next start lies past the end and stops the loop.
    while (start <= i_Text.size())
    {
        size_t end = i_Text.find('\n', start);
        if (end == std::string::npos)
            end = i_Text.size();
        const std::string line = i_Text.substr(start, end - start);
        start = end + 1;
        // Only the first equals sign splits the line, so a value may contain more of them, as a
        // link with a query does.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        if (!IsAcceptedKey(key))
        {
            Log::Warning("[RC] Ignored key " + key);
            continue;
        }
        store.SetString(key, line.substr(equals + 1));
        stored.push_back(line);
    }
    return stored;
}

Coroutine ksVogRemoteConfig::Routine()
{
    Log::Info(kSeparator);
    Log::Info("[RC] Start at " + Invariant::FormatDouble(Engine::Get().time()));
    if (s_StorageBaseUrl.empty())
        Log::Warning("[RC] Remote config url not configured!");
    else
    {
        const std::string market = FindMarketName();
        const std::string url = FindConfigUrl(s_StorageBaseUrl, market);
        Log::Info("[RC] Config URL: " + url);
        struct Download
        {
            bool done = false;
            WebResponse response;
        };
        // Shared with the callback, so the result still has a valid place to go if the reply
        // arrives after this coroutine has been destroyed.
        auto download = std::make_shared<Download>();
        WebRequest request;
        request.url = url;
        request.timeoutSeconds = s_DefaultRequestTimeout;
        m_Request = WebClient::Send(std::move(request), [download](const WebResponse& i_Response) {
            download->response = i_Response;
            download->done = true;
        });
        auto done = [download] { return download->done; };
        co_await WaitUntil(done);
        m_Request = 0;
        const WebResponse& response = download->response;
        Log::Info(std::string("[RC] WebRequest.isDone ") + (download->done ? "True" : "False"));
        // A server refusal can come without an error text; the status then stands in, for example
        // "HTTP 404".
        Log::Info("[RC] WebRequest.error " + (response.error.empty() && !response.ok() ? "HTTP " + std::to_string(response.status) : response.error));
        if (response.ok())
        {
            if (response.body.empty())
                Log::Info("[RC] Empty.");
            else
            {
                Log::Info("[RC] Content: " + response.body);
                try
                {
                    std::string updated;
                    for (const std::string& line : Apply(response.body))
                        updated += line + "\n";
                    KeyValueStore::Shared().Save();
                    Log::Info("[RC] Updated\n" + updated);
                }
                catch (const std::exception& e)
                {
                    // The exception stops here, because letting it out would skip the completed
                    // event below.
                    Log::Warning(std::string("[RC] Parsing error ") + e.what());
                }
            }
        }
    }
    Log::Info("[RC] End at " + Invariant::FormatDouble(Engine::Get().time()));
    Log::Info(kSeparator);
    RaiseCompletedEvent();
}
