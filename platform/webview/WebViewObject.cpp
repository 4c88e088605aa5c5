/*
 * Opens a web view's page in the system browser. Load only stores the address and Show hands it
 * over, so Load has to come first. The handover goes through LaunchSystemBrowser, which checks the
 * address and then uses the launcher that was set or, with none set, xdg-open.
 */
#include "platform/webview/WebViewObject.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>

extern char** environ;

namespace
{
std::mutex s_LauncherMutex;

WebViewObject::Launcher& LauncherSlot()
{
    static WebViewObject::Launcher launcher;
    return launcher;
}

bool SpawnXdgOpen(const std::string& i_Url)
{
    // The address is one argument of the program itself: no shell ever reads it.
    std::string program = "xdg-open";
    // The spawn call takes non-const argument pointers, hence this writable copy.
    std::string url = i_Url;
    char* argv[] = {program.data(), url.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // xdg-open hands the address to the browser and ends; reap it so no zombie stays.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only a normal exit with code 0 counts as success; an end by signal does not.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Only the text is lowered, so the prefix must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(const std::string& i_Text, const char* i_Prefix)
{
    for (size_t i = 0; i_Prefix[i]; ++i)
        if (i >= i_Text.size() || std::tolower(static_cast<unsigned char>(i_Text[i])) != i_Prefix[i])
            return false;
    return true;
}
}

void WebViewObject::SetLauncher(Launcher i_Launcher)
{
    std::lock_guard lock(s_LauncherMutex);
    LauncherSlot() = std::move(i_Launcher);
}

bool WebViewObject::IsOpenableUrl(const std::string& i_Url)
{
    size_t hostStart = 0;
    if (StartsWithNoCase(i_Url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(i_Url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= i_Url.size() || i_Url[hostStart] == '/')
        return false;
    for (unsigned char c : i_Url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool WebViewObject::LaunchSystemBrowser(const std::string& i_Url)
{
    if (!IsOpenableUrl(i_Url))
    {
        Log::Warning("[WebViewObject] Not opening an address that is not http or https.");
        return false;
    }
    // The launcher is copied under the lock and called after its release, so one that calls
    // SetLauncher itself does not deadlock.
    Launcher launcher;
    {
        std::lock_guard lock(s_LauncherMutex);
        launcher = LauncherSlot();
    }
    return launcher ? launcher(i_Url) : SpawnXdgOpen(i_Url);
}

void WebViewObject::Load(const std::string& i_Url)
{
    m_Url = i_Url;
    ++m_LoadCount;
}

void WebViewObject::Show(bool /*i_Fade*/, WebViewTransitionEdge /*i_Edge*/, float /*i_Duration*/)
{
    m_Shown = true;
    ++m_ShowCount;
    if (!m_Url.empty())
        LaunchSystemBrowser(m_Url);
}

void WebViewObject::Hide(bool /*i_Fade*/, WebViewTransitionEdge /*i_Edge*/, float /*i_Duration*/)
{
    m_Shown = false;
}
