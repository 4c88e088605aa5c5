/*
 * Joins the start-and-report contract to the engine's component base, leaving its three operations
 * for concrete flows to define.
 */
#pragma once
#include "engine/scene/Component.h"
#include "game/presentation/flow/ksIRunnableFSM.h"

// Component base of every flow.
class ksRunnableFSM : public Component, public ksIRunnableFSM
{
public:
    EventToken SubscribeFsmReturned(OnFsmReturn i_Handler) override = 0;
    void UnsubscribeFsmReturned(EventToken i_Token) override = 0;
    void StartFSM() override = 0;
};
