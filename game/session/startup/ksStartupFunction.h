#pragma once
#include "game/session/startup/ksStartupBehavior.h"

// A start-up step whose whole work is one call; the runner never waits for it.
class ksStartupFunction : public ksStartupBehavior
{
public:
    bool bWaitForCompletedEvent() const override { return false; }
    void OnExecute() override { Run(); }
    virtual void Run() = 0;
};
