#pragma once
#include "game/session/startup/ksStartupRoutine.h"

// Launch step for the advertising-identifier permission. This platform asks for none: the
// step grants and completes a frame later.
class ksVogIdfa : public ksStartupRoutine
{
public:
    ksVogIdfa() { m_bWaitForComplete = true; }
    void OnAuthorizationCallback(bool i_bAuthorized)
    {
        m_bAuthorizationValue = i_bAuthorized;
        m_bAuthorizationCallbackReceived = true;
    }
    bool bAuthorizationValue() const { return m_bAuthorizationValue; }

    Coroutine Routine() override
    {
        m_bAuthorizationCallbackReceived = false;
        m_bAuthorizationValue = true;
        co_await NextFrame{};
        RaiseCompletedEvent();
    }

private:
    bool m_bAuthorizationCallbackReceived = false;
    bool m_bAuthorizationValue = false;
};
