#pragma once
#include <memory>
#include <string>

// Stand-in for the phone's notification-permission request. A request asks at once; its
// status stays Pending until the answer comes. This machine has no one to ask: the answer is
// the scripted one (Allowed unless a test says otherwise), after the scripted number of polls.
class NotificationPermission
{
public:
    enum class Status
    {
        NotRequested,
        Pending,
        Allowed,
        Denied,
        DeniedAndDontAskAgain,
        BlockedForApp,
    };

    struct Script
    {
        Status answer = Status::Allowed;
        int pendingPolls = 1; // times the status reads Pending before the answer
    };

    class Request
    {
    public:
        explicit Request(Script i_Script) : m_Script(i_Script) {}
        // Pending until the scripted number of polls have passed, then the answer.
        Status status();
        std::string ToString() const;

    private:
        Script m_Script;
        int m_Polls = 0;
        Status m_Status = Status::Pending;
    };

    static std::shared_ptr<Request> CreateRequest();
    static void SetScript(Script i_Script);
    static Script script();
    static const char* Name(Status i_Status);
};
