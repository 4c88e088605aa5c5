#pragma once
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <vector>

// The buttons under the result card: proceed alone, or proceed beside the button that raises
// the prize by watching an ad.
class ksPnlMatchResultNavbar : public ksUIPanel
{
public:
    WeakRef<SceneObject> m_OneButtonLayout;
    WeakRef<SceneObject> m_TwoButtonLayout;
    std::vector<WeakRef<UIButton>> m_ProceedButtons;
    WeakRef<UIButton> m_IncreasePrizeButton;
    WeakRef<UILabel> m_IncreasePrizePercentage;
    WeakRef<SceneObject> m_IncreasePrizeButtonPanel;

    // The two-button layout exactly when the increase is offered.
    void SetIncreasePrizeAvailable(bool i_Available);
    void ShowOneButtonLayout() { SetIncreasePrizeAvailable(false); }
    void ShowTwoButtonLayout() { SetIncreasePrizeAvailable(true); }
    void SetIncreasePrizePercentage(int i_Percentage);
    // The increase button shows while an ad is ready to be watched.
    void SetIncreasePrizeAdsAvailable(bool i_Available);
    bool increasePrizeAdsAvailable() const { return m_bIncreasePrizeAdsAvailable; }

    Event<>& onProceedEvent() { return m_OnProceedEvent; }
    Event<>& onIncreasePrizeRequestedEvent() { return m_OnIncreasePrizeRequestedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProceedButtonClicked() { m_OnProceedEvent.Raise(); }
    void OnIncreasePrizeButtonClicked() { m_OnIncreasePrizeRequestedEvent.Raise(); }

    bool m_bIncreasePrizeAdsAvailable = false;
    Event<> m_OnProceedEvent;
    Event<> m_OnIncreasePrizeRequestedEvent;
    std::vector<ScopedConnection> m_Clicks;
};
