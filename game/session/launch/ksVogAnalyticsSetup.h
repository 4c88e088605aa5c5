#pragma once
#include "game/session/startup/ksStartupFunction.h"

// Launch step on the analytics side; nothing to set up on this platform.
class ksVogAnalyticsSetup : public ksStartupFunction
{
public:
    void Run() override {}
};
