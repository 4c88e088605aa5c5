#pragma once
#include "engine/core/Event.h"

#include <functional>

using OnFsmReturn = std::function<void()>;

// A flow that can be started and reports when it has returned.
class ksIRunnableFSM
{
public:
    virtual ~ksIRunnableFSM() = default;
    virtual EventToken SubscribeFsmReturned(OnFsmReturn i_Handler) = 0;
    virtual void UnsubscribeFsmReturned(EventToken i_Token) = 0;
    virtual void StartFSM() = 0;
};
