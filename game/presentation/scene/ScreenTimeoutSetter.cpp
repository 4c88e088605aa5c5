/*
 * Applies m_SleepMode once; a value other than NeverSleep selects the system setting.
 */
#include "game/presentation/scene/ScreenTimeoutSetter.h"

#include "engine/ui/Screen.h"

void ScreenTimeoutSetter::Start()
{
    Screen::SetSleepTimeout(m_SleepMode == SleepMode::NeverSleep ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting);
}
