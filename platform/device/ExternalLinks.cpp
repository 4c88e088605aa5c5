/*
 * Keeps one process-wide list of opened links behind a mutex; readers receive a copy, so a later
 * Open or Reset cannot change what they hold.
 */
#include "platform/device/ExternalLinks.h"

#include "engine/core/Log.h"

ExternalLinks& ExternalLinks::Get()
{
    static ExternalLinks s_Links;
    return s_Links;
}

void ExternalLinks::Open(const std::string& i_Url)
{
    Log::Info("Opening link: " + i_Url);
    std::lock_guard lock(m_Lock);
    m_Opened.push_back(i_Url);
}

std::vector<std::string> ExternalLinks::opened() const
{
    std::lock_guard lock(m_Lock);
    return m_Opened;
}

void ExternalLinks::Reset()
{
    std::lock_guard lock(m_Lock);
    m_Opened.clear();
}
