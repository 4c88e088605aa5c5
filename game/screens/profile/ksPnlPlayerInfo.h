#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITweener.h"
#include "game/gamedata/constants/AchievementState.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <cstdint>
#include <memory>
#include <string>

// The player card at the top of the menu screens: picture, name, level and an experience bar
// that grows towards the latest statistics at a fixed rate, stepping through level-ups with a
// short animation, and a marker while an achievement reward waits to be collected. Tapping it
// asks for the profile page.
class ksPnlPlayerInfo : public ksUIPanel
{
public:
    bool m_RefreshOnOpen = true;
    float m_XpGrowthRate = 20.0f; // experience points per second
    WeakRef<UITweener> m_LevelUpTween;
    WeakRef<ksUIPlayer> m_UIPlayer;
    WeakRef<UIButton> m_PlayerProfileButton;
    WeakRef<SceneObject> m_Notification;

    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    void SetRefreshOnOpen(bool i_Refresh) { m_RefreshOnOpen = i_Refresh; }
    Event<>& onPlayerProfileSelectedEvent() { return m_OnPlayerProfileSelectedEvent; }

    // Shows the statistics as they are now, without animation.
    void Refresh();
    void RefreshNotification();
    void SetNotificationActive(bool i_Active);
    void SetPlayerName(const std::string& i_Name);
    void SetPlayerIcon(std::shared_ptr<Sprite> i_Icon);
    void SetXP(int32_t i_Level, int32_t i_CurrentXp, int32_t i_NextLevelXp);

    bool mIsUpToDate() const { return m_CurrentLevel == m_TargetLevel && m_CurrentXpPoints == m_TargetXpPoints; }
    int32_t currentLevel() const { return m_CurrentLevel; }
    int32_t currentXpPoints() const { return m_CurrentXpPoints; }
    int32_t targetLevel() const { return m_TargetLevel; }
    int32_t targetXpPoints() const { return m_TargetXpPoints; }
    bool isUpdating() const { return m_UpdateRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine Update_Routine();
    void OnLevelChanged(int32_t i_Old, int32_t i_New);
    void OnXpPointsChanged(int32_t i_Old, int32_t i_New);
    void OnAchievementStateChanged(const std::string& i_Id, Kestrune::AchievementState i_Previous, Kestrune::AchievementState i_New);
    void OnPlayerProfileButtonClicked() { m_OnPlayerProfileSelectedEvent.Raise(); }
    void PlayLevelUpTween();

    int32_t m_CurrentLevel = 0;
    int32_t m_CurrentXpPoints = 0;
    int32_t m_TargetLevel = 0;
    int32_t m_TargetXpPoints = 0;
    CoroutineHandle m_UpdateRoutine;
    Event<> m_OnPlayerProfileSelectedEvent;
    ScopedConnection m_ProfileButtonClick;
    ScopedConnection m_LevelChanged;
    ScopedConnection m_XpPointsChanged;
    ScopedConnection m_AchievementStateChanged;
};
