/*
 * Declares a bar with two buttons and a percentage label, held as weak references that may be
 * empty. Clicks come out as two events without arguments, so a subscriber to the reduction event
 * learns only that it was asked for. The bar works out no reduction itself: the caller supplies
 * the percentage and the availability through the setters.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <cstdint>

// The range selection's bar: back, and the entry-fee reduction offered for a watched ad.
class ksPnlScenerySelectionNavbar : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlScenerySelectionNavbar)
    ksPnlScenerySelectionNavbar() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlScenerySelectionNavbar(const ksPnlScenerySelectionNavbar& i_Other)
        : ksUIPanel(i_Other), m_BackButton(i_Other.m_BackButton), m_EntryFeeReductionButtonRoot(i_Other.m_EntryFeeReductionButtonRoot),
          m_EntryFeeReductionButton(i_Other.m_EntryFeeReductionButton), m_EntryFeeReductionPercentage(i_Other.m_EntryFeeReductionPercentage)
    {
    }

    WeakRef<UIButton> m_BackButton;
    // Its active state is the bar's only record of whether the offer is available.
    WeakRef<SceneObject> m_EntryFeeReductionButtonRoot;
    WeakRef<UIButton> m_EntryFeeReductionButton;
    WeakRef<UILabel> m_EntryFeeReductionPercentage;

    Event<>& onBackRequestedEvent() { return m_OnBackRequestedEvent; }
    Event<>& onEntryFeeReductionRequestedEvent() { return m_OnEntryFeeReductionRequestedEvent; }

    void SetEntryFeeReductionAvailable(bool i_Available);
    bool entryFeeReductionAvailable() const;
    // "-" + the percent held to 0..100 + "%".
    void SetEntryFeeReduction(int32_t i_Percent);
    void SetEntryFeeReductionButtonVisible(bool i_Visible);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<> m_OnBackRequestedEvent;
    Event<> m_OnEntryFeeReductionRequestedEvent;
    // Made in OnEnable and dropped in OnDisable; a copy starts with none.
    ScopedConnection m_BackClick;
    ScopedConnection m_ReductionClick;
};
