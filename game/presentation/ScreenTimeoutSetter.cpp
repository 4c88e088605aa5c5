/*
 * Sets the screen's sleep timeout once at start: NeverSleep keeps it awake, any other mode follows
 * the system setting.
 */
#include "game/presentation/ScreenTimeoutSetter.h"

#include "engine/render/Screen.h"

void ScreenTimeoutSetter::Start()
{
    Screen::SetSleepTimeout(m_SleepMode == SleepMode::NeverSleep ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting);
}
