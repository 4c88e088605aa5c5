/*
 * Passes clicks of the inner button on as the button's own event and keeps the timer label and the
 * loading marker in opposite states. Both timer setters end in SetTimerVisible(true), so giving a
 * time or a text also ends the loading state.
 */
#include "game/screens/tournaments/ksUITournamentButton.h"

#include "engine/scene/SceneObject.h"
#include "game/gamedata/constants/Countdown.h"

void ksUITournamentButton::OnEnable()
{
    if (UIButton* button = m_Button.Get())
        m_ButtonClick = button->onClick.Connect(this, &ksUITournamentButton::OnButtonClicked);
}

void ksUITournamentButton::SetTimer(float i_Seconds) { SetTimerText(Kestrune::Countdown::BuildString(i_Seconds)); }

void ksUITournamentButton::SetTimerText(const std::string& i_Text)
{
    if (UILabel* label = m_Timer.Get())
        label->SetText(i_Text);
    SetTimerVisible(true);
}

void ksUITournamentButton::SetTimerVisible(bool i_Visible)
{
    if (UILabel* label = m_Timer.Get())
        label->gameObject()->SetActive(i_Visible);
    if (SceneObject* marker = m_Loading.Get())
        marker->SetActive(!i_Visible);
}
