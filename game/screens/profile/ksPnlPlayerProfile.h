#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/profile/ksUIAchievementMiniature.h"

#include <string>
#include <vector>

// The profile page: the player's plate with balances, account id, match statistics and the
// most recently unlocked achievements, with buttons to add coins or bucks, to open the
// achievements page and to go back. The menu flow binds the four events.
class ksPnlPlayerProfile : public ksUIPanel
{
public:
    static inline const std::string s_IconContainer = "icone";

    bool m_RefreshOnOpen = true;
    WeakRef<UIButton> m_CoinsPlusButton;
    WeakRef<UIButton> m_BucksPlusButton;
    WeakRef<UIButton> m_AchievementButton;
    WeakRef<UIButton> m_BackButton;
    WeakRef<SceneObject> m_AchievementNotification;
    // Slots of the recent achievements, the newest first.
    std::vector<WeakRef<ksUIAchievementMiniature>> m_LastUnlockedAchievements;
    WeakRef<ksUIPlayer> m_Player;
    WeakRef<UILabel> m_Bucks;
    WeakRef<UILabel> m_Coins;
    WeakRef<UILabel> m_PlayerId;
    WeakRef<UILabel> m_MatchWon;
    WeakRef<UILabel> m_WinPercentage;
    WeakRef<UILabel> m_PerfectHit;
    WeakRef<UILabel> m_TargetHit;

    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    void SetRefreshOnOpen(bool i_Refresh) { m_RefreshOnOpen = i_Refresh; }
    Event<>& onAddCoinsRequestedEvent() { return m_OnAddCoinsRequestedEvent; }
    Event<>& onAddBucksRequestedEvent() { return m_OnAddBucksRequestedEvent; }
    Event<>& onAchievementSelectedEvent() { return m_OnAchievementSelectedEvent; }
    Event<>& onBackRequestedEvent() { return m_OnBackRequestedEvent; }

    void Refresh();
    void SetAchievementNotificationActive(bool i_Active);
    // Nothing outside the slots.
    ksUIAchievementMiniature* GetUIAchievementMiniature(int i_Index) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshLastUnlockedAchievements();
    void OnCoinsPlusClicked() { m_OnAddCoinsRequestedEvent.Raise(); }
    void OnBucksPlusClicked() { m_OnAddBucksRequestedEvent.Raise(); }
    void OnAchievementClicked() { m_OnAchievementSelectedEvent.Raise(); }
    void OnBackClicked() { m_OnBackRequestedEvent.Raise(); }

    Event<> m_OnAddCoinsRequestedEvent;
    Event<> m_OnAddBucksRequestedEvent;
    Event<> m_OnAchievementSelectedEvent;
    Event<> m_OnBackRequestedEvent;
    ScopedConnection m_CoinsPlusClick;
    ScopedConnection m_BucksPlusClick;
    ScopedConnection m_AchievementClick;
    ScopedConnection m_BackClick;
};
