/*
 * Wires the buttons under the result card and switches between its two layouts. The click
 * connections live in m_Clicks, filled on enable and emptied on disable, so clicks reach the
 * panel's events only while it is enabled.
 */
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"

#include <algorithm>
#include <string>

void ksPnlMatchResultNavbar::OnEnable()
{
    ksUIPanel::OnEnable();
    // Emptied first, so that enabling twice in a row does not leave a button connected twice and
    // raise its event twice for one click.
    m_Clicks.clear();
    for (const WeakRef<UIButton>& button : m_ProceedButtons)
        if (UIButton* proceed = button.Get())
            m_Clicks.push_back(proceed->onClick.Connect(this, &ksPnlMatchResultNavbar::OnProceedButtonClicked));
    if (UIButton* increase = m_IncreasePrizeButton.Get())
        m_Clicks.push_back(increase->onClick.Connect(this, &ksPnlMatchResultNavbar::OnIncreasePrizeButtonClicked));
}

void ksPnlMatchResultNavbar::OnDisable() { m_Clicks.clear(); }

void ksPnlMatchResultNavbar::SetIncreasePrizeAvailable(bool i_Available)
{
    if (SceneObject* two = m_TwoButtonLayout.Get())
        two->SetActive(i_Available);
    if (SceneObject* one = m_OneButtonLayout.Get())
        one->SetActive(!i_Available);
}

void ksPnlMatchResultNavbar::SetIncreasePrizePercentage(int i_Percentage)
{
    // A negative percentage counts as 0, which keeps the sign in front correct.
    if (UILabel* label = m_IncreasePrizePercentage.Get())
        label->SetText("+" + std::to_string(std::max(i_Percentage, 0)) + "%");
}

void ksPnlMatchResultNavbar::SetIncreasePrizeAdsAvailable(bool i_Available)
{
    m_bIncreasePrizeAdsAvailable = i_Available;
    if (SceneObject* holder = m_IncreasePrizeButtonPanel.Get())
        holder->SetActive(i_Available);
}
