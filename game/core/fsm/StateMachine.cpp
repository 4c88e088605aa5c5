/*
 * Passes the engine's frame callbacks on to the current state's matching handler, skipping
 * machines that are in transition or whose owner is disabled.
 */
#include "game/core/fsm/StateMachine.h"

namespace StateMachine
{
void StateMachineRunner::FixedUpdate()
{
    ForEachIdleMachine([](const StateMapping& i_Mapping) { i_Mapping.FixedStepCall(); });
}

void StateMachineRunner::Update()
{
    ForEachIdleMachine([](const StateMapping& i_Mapping) { i_Mapping.FrameCall(); });
}

void StateMachineRunner::LateUpdate()
{
    ForEachIdleMachine([](const StateMapping& i_Mapping) { i_Mapping.LateFrameCall(); });
}
}
