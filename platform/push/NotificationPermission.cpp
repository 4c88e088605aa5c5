/*
 * Hands out permission requests that settle after a scripted number of polls. The mutex guards
 * only the shared script; CreateRequest copies it into the request, so a later SetScript affects
 * new requests alone.
 */
#include "platform/push/NotificationPermission.h"

#include <mutex>

namespace
{
std::mutex s_Lock;
NotificationPermission::Script s_Script;
}

NotificationPermission::Status NotificationPermission::Request::status()
{
    // The comparison uses the count from before this call. With pendingPolls at 1, the first call
    // compares 0 and stays Pending; the second compares 1 and takes the answer. After that, polls
    // are no longer counted.
    if (m_Status == Status::Pending && m_Polls++ >= m_Script.pendingPolls)
        m_Status = m_Script.answer;
    return m_Status;
}

std::string NotificationPermission::Request::ToString() const { return std::string("NotificationPermissionRequest(") + Name(m_Status) + ")"; }

std::shared_ptr<NotificationPermission::Request> NotificationPermission::CreateRequest() { return std::make_shared<Request>(script()); }

void NotificationPermission::SetScript(Script i_Script)
{
    std::lock_guard lock(s_Lock);
    s_Script = i_Script;
}

NotificationPermission::Script NotificationPermission::script()
{
    std::lock_guard lock(s_Lock);
    return s_Script;
}

const char* NotificationPermission::Name(Status i_Status)
{
    switch (i_Status)
    {
    case Status::NotRequested:
        return "NotRequested";
    case Status::Pending:
        return "Pending";
    case Status::Allowed:
        return "Allowed";
    case Status::Denied:
        return "Denied";
    case Status::DeniedAndDontAskAgain:
        return "DeniedAndDontAskAgain";
    case Status::BlockedForApp:
        return "BlockedForApp";
    }
    return "Unknown";
}
