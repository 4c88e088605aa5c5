#pragma once
#include "engine/scene/Component.h"

enum class SleepMode
{
    NeverSleep = 0,
    SystemSetting = 1,
};

// Sets the screen's sleep time-out when its scene starts.
class ScreenTimeoutSetter : public Component
{
public:
    KS_CLONEABLE(ScreenTimeoutSetter)
    SleepMode m_SleepMode = SleepMode::SystemSetting;

protected:
    void Start() override;
};
