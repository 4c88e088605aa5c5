/*
 * Remembers the application id of the latest Initialize in one process-wide object, until Reset
 * clears it.
 */
#include "platform/push/PushMessaging.h"

PushMessaging& PushMessaging::Get()
{
    static PushMessaging s_Instance;
    return s_Instance;
}

void PushMessaging::Initialize(const std::string& i_AppId)
{
    m_AppId = i_AppId;
    m_Initialized = true;
}

void PushMessaging::Reset()
{
    m_Initialized = false;
    m_AppId.clear();
}
