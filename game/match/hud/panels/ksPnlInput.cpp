/*
 * Connects the trigger's press event whenever the panel is enabled.
 */
#include "game/match/hud/panels/ksPnlInput.h"

void ksPnlInput::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* trigger = m_ShotTrigger.Get())
        m_ShotTriggerPressed = trigger->onPress.Connect(this, &ksPnlInput::OnShotTriggerPressed);
}
