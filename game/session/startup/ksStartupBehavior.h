#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>

// One step of the launch scene's start-up. The runner (ksStartup) only learns that a step has
// finished, never whether it succeeded: every step raises its completed event on each of its
// paths, failures included.
class ksStartupBehavior : public Component
{
public:
    // Whether the runner waits for the completed event before the next step.
    virtual bool bWaitForCompletedEvent() const = 0;

    void Execute() { OnExecute(); }
    virtual void OnExecute() = 0;

    void RaiseCompletedEvent() { m_OnCompletedEvent.Raise(); }
    EventToken Subscribe_onCompletedEvent(std::function<void()> i_Handler) { return m_OnCompletedEvent.Subscribe(std::move(i_Handler)); }
    void Unsubscribe_onCompletedEvent(EventToken i_Token) { m_OnCompletedEvent.Unsubscribe(i_Token); }

    int32_t groupPriority() const { return m_GroupPriority; }
    void SetGroupPriority(int32_t i_Priority) { m_GroupPriority = i_Priority; }
    bool bSkipFrameAfterExecution() const { return m_SkipFrameAfterExecution; }
    void SetbSkipFrameAfterExecution(bool i_Skip) { m_SkipFrameAfterExecution = i_Skip; }

protected:
    int32_t m_GroupPriority = 0;
    bool m_SkipFrameAfterExecution = false;
    Event<> m_OnCompletedEvent;
};
