#pragma once
#include "game/core/fsm/StateMachine.h"
#include "game/presentation/flow/ksRunnableFSM.h"

#include <memory>

// A flow over the state enumeration T, whose value 0 is None: parked in None from its
// creation, started in its starting state, returned to None.
template <typename T>
class ksFSM : public ksRunnableFSM, public StateMachine::IHandlerOwner
{
public:
    StateMachine::StateMachine<T>& fsm() const { return *m_Fsm; }

    EventToken SubscribeFsmReturned(OnFsmReturn i_Handler) override { return m_FsmReturnedEvent.Subscribe(std::move(i_Handler)); }
    void UnsubscribeFsmReturned(EventToken i_Token) override { m_FsmReturnedEvent.Unsubscribe(i_Token); }
    Event<>& fsmReturnedEvent() { return m_FsmReturnedEvent; }

    void StartFSM() override
    {
        m_Fsm->ChangeState(startingState());
        OnFSMStarted();
    }

    void Return()
    {
        m_Fsm->ChangeState(T::None);
        OnFSMReturn();
        if (m_FsmReturnedEvent.count() > 0)
            m_FsmReturnedEvent.Raise();
    }

    virtual T startingState() const = 0;

    // A flow without a table of its own declares no handlers.
    const StateMachine::HandlerTable& stateHandlers() const override
    {
        static const StateMachine::HandlerTable s_None;
        return s_None;
    }

protected:
    // Creation hook: binds the flow's handlers and enters None at once.
    void Awake() override { m_Fsm = StateMachine::StateMachine<T>::Initialize(this, T::None); }
    virtual void OnFSMStarted() {}
    virtual void OnFSMReturn() {}

    std::shared_ptr<StateMachine::StateMachine<T>> m_Fsm;
    Event<> m_FsmReturnedEvent;
};
