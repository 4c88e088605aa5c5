/*
 * Connects the sub-panel's three buttons to their handlers while it is enabled, and lets its owner
 * change how two of them appear. A button reference that is unset is skipped, so a layout without
 * one of the buttons still works.
 */
#include "game/screens/freecoins/ksUIFreeCoinPanel.h"

#include "engine/scene/SceneObject.h"

void ksUIFreeCoinPanel::OnEnable()
{
    // The references are read only here: a button assigned later stays unheard until the component
    // is next enabled.
    if (UIButton* button = m_FreeCoinButton.Get())
        m_FreeCoinClick = button->onClick.Connect(this, &ksUIFreeCoinPanel::OnFreeCoinClicked);
    if (UIButton* button = m_VideoButton.Get())
        m_VideoClick = button->onClick.Connect(this, &ksUIFreeCoinPanel::OnVideoClicked);
    if (UIButton* button = m_CloseButton.Get())
        m_CloseClick = button->onClick.Connect(this, &ksUIFreeCoinPanel::OnCloseClicked);
}

void ksUIFreeCoinPanel::OnDisable()
{
    m_FreeCoinClick.Disconnect();
    m_VideoClick.Disconnect();
    m_CloseClick.Disconnect();
}

// Switches the button's whole object on or off, so a hidden video button leaves the screen
// entirely.
void ksUIFreeCoinPanel::SetVideoButtonVisible(bool i_Visible)
{
    if (UIButton* button = m_VideoButton.Get())
        button->gameObject()->SetActive(i_Visible);
}

// Unlike the video button, this one keeps its object active and only changes whether it is
// enabled.
void ksUIFreeCoinPanel::SetFreeCoinButtonInteractable(bool i_Interactable)
{
    if (UIButton* button = m_FreeCoinButton.Get())
        button->SetIsEnabled(i_Interactable);
}
