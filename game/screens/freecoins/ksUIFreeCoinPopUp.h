#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

// The reward pop-up of the free coins: what was granted, and a button to close it.
class ksUIFreeCoinPopUp : public Component
{
public:
    WeakRef<SceneObject> m_CoinsPanel;
    WeakRef<UILabel> m_Coins;
    WeakRef<SceneObject> m_BucksPanel;
    WeakRef<UILabel> m_Bucks;
    WeakRef<UIButton> m_CloseButton;

    // Raised with the coins and bucks shown.
    Event<int, int>& onCloseEvent() { return m_OnCloseEvent; }

    void SetReward(int i_Coins, int i_Bucks);
    int coinsReward() const { return m_CoinsReward; }
    int bucksReward() const { return m_BucksReward; }

protected:
    void OnEnable() override;
    void OnDisable() override { m_CloseClick.Disconnect(); }

private:
    void OnCloseClicked() { m_OnCloseEvent.Raise(m_CoinsReward, m_BucksReward); }

    int m_CoinsReward = 0;
    int m_BucksReward = 0;
    ScopedConnection m_CloseClick;
    Event<int, int> m_OnCloseEvent;
};
