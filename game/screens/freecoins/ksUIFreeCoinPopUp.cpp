/*
 * Shows a reward and remembers its amounts, which the close button later reports to the listeners.
 * SetReward therefore has to run before the player closes the pop-up, or the event carries the
 * previous amounts.
 */
#include "game/screens/freecoins/ksUIFreeCoinPopUp.h"

#include "engine/scene/SceneObject.h"

#include <string>

void ksUIFreeCoinPopUp::OnEnable()
{
    if (UIButton* button = m_CloseButton.Get())
        m_CloseClick = button->onClick.Connect(this, &ksUIFreeCoinPopUp::OnCloseClicked);
}

void ksUIFreeCoinPopUp::SetReward(int i_Coins, int i_Bucks)
{
    // Stored apart from the labels, because the close event sends these numbers and not the text.
    m_CoinsReward = i_Coins;
    m_BucksReward = i_Bucks;
    if (UILabel* label = m_Coins.Get())
        label->SetText("+" + std::to_string(i_Coins));
    if (UILabel* label = m_Bucks.Get())
        label->SetText("+" + std::to_string(i_Bucks));
    // A zero amount hides its half of the pop-up: SetReward(50, 0) shows "+50" and switches the
    // bucks panel off, although its label was set to "+0".
    if (SceneObject* panel = m_CoinsPanel.Get())
        panel->SetActive(i_Coins != 0);
    if (SceneObject* panel = m_BucksPanel.Get())
        panel->SetActive(i_Bucks != 0);
}
