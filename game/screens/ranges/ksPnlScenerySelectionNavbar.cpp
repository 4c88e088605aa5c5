/*
 * Raises events for the back and fee-reduction buttons and sets what the reduction offer shows.
 * The two switches act through different references: availability toggles the offer's root, while
 * button visibility toggles the button's own object.
 */
#include "game/screens/ranges/ksPnlScenerySelectionNavbar.h"

#include <algorithm>
#include <string>

void ksPnlScenerySelectionNavbar::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_BackButton.Get())
        m_BackClick = button->onClick.Connect([this] { m_OnBackRequestedEvent.Raise(); });
    if (UIButton* button = m_EntryFeeReductionButton.Get())
        m_ReductionClick = button->onClick.Connect([this] { m_OnEntryFeeReductionRequestedEvent.Raise(); });
}

void ksPnlScenerySelectionNavbar::OnDisable()
{
    m_BackClick.Disconnect();
    m_ReductionClick.Disconnect();
}

void ksPnlScenerySelectionNavbar::SetEntryFeeReductionAvailable(bool i_Available)
{
    if (SceneObject* root = m_EntryFeeReductionButtonRoot.Get())
        root->SetActive(i_Available);
}

// Reads the state off the root itself, so there is no separate flag to keep in step; without a
// root the answer is false.
bool ksPnlScenerySelectionNavbar::entryFeeReductionAvailable() const
{
    const SceneObject* root = m_EntryFeeReductionButtonRoot.Get();
    return root && root->activeSelf();
}

void ksPnlScenerySelectionNavbar::SetEntryFeeReduction(int32_t i_Percent)
{
    // 25 shows as "-25%" and 150 as "-100%".
    if (UILabel* label = m_EntryFeeReductionPercentage.Get())
        label->SetText("-" + std::to_string(std::clamp(i_Percent, 0, 100)) + "%");
}

void ksPnlScenerySelectionNavbar::SetEntryFeeReductionButtonVisible(bool i_Visible)
{
    if (UIButton* button = m_EntryFeeReductionButton.Get())
        button->gameObject()->SetActive(i_Visible);
}
