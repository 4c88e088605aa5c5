/*
 * Gathers three button clicks and republishes each as a separate request event. It decides nothing
 * itself: whoever owns the panel listens to the events, does the work, and calls the two setters
 * to reflect the outcome.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

// The free-coins sub-panel: collect the timer coins, watch a video for coins, close.
class ksUIFreeCoinPanel : public Component
{
public:
    // The buttons are held weakly and looked up again at each use, so the panel neither owns them
    // nor relies on them being there.
    WeakRef<UIButton> m_FreeCoinButton;
    WeakRef<UIButton> m_VideoButton;
    WeakRef<UIButton> m_CloseButton;

    Event<>& onFreeCoinsRequestedEvent() { return m_OnFreeCoinsRequestedEvent; }
    Event<>& onVideoRequestedEvent() { return m_OnVideoRequestedEvent; }
    Event<>& onCloseEvent() { return m_OnCloseEvent; }

    void SetVideoButtonVisible(bool i_Visible);
    void SetFreeCoinButtonInteractable(bool i_Interactable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFreeCoinClicked() { m_OnFreeCoinsRequestedEvent.Raise(); }
    void OnVideoClicked() { m_OnVideoRequestedEvent.Raise(); }
    void OnCloseClicked() { m_OnCloseEvent.Raise(); }

    // One connection per button, kept as members so that OnDisable can cut each of them.
    ScopedConnection m_FreeCoinClick;
    ScopedConnection m_VideoClick;
    ScopedConnection m_CloseClick;
    Event<> m_OnFreeCoinsRequestedEvent;
    Event<> m_OnVideoRequestedEvent;
    Event<> m_OnCloseEvent;
};
