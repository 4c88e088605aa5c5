/*
 * Keeps a small player card in step with the live statistics. The statistics events only move the
 * target level and points; Update_Routine, running while the panel is enabled, moves the shown
 * pair towards them and redraws the plate. Refresh skips the animation by setting both pairs at
 * once. The achievement event touches only the notification marker.
 */
#include "game/screens/profile/ksPnlPlayerInfo.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/playerdata/ksPDAchievements.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/screens/profile/ksPlayerCardUtils.h"

#include <algorithm>
#include <cmath>

void ksPnlPlayerInfo::Awake() { ksUIPanel::Awake(); }

void ksPnlPlayerInfo::OnEnable()
{
    ksUIPanel::OnEnable();
    if (ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain())
    {
        m_LevelChanged = statistics->onLevelChangedEvent().Connect(this, &ksPnlPlayerInfo::OnLevelChanged);
        m_XpPointsChanged = statistics->onXpPointsChangedEvent().Connect(this, &ksPnlPlayerInfo::OnXpPointsChanged);
    }
    if (ksPDAchievements* achievements = Kestrune::PlayerCardUtils::GetPlayerAchievements())
        m_AchievementStateChanged = achievements->onAchievementStateChangedEvent().Connect(this, &ksPnlPlayerInfo::OnAchievementStateChanged);
    if (UIButton* button = m_PlayerProfileButton.Get())
        m_ProfileButtonClick = button->onClick.Connect(this, &ksPnlPlayerInfo::OnPlayerProfileButtonClicked);
    // Statistics changed while the panel was disabled reached no handler here, so this is what
    // catches up with them.
    if (m_RefreshOnOpen)
        Refresh();
    // Stopping any earlier routine first keeps two of them from advancing the same counters.
    StopCoroutine(m_UpdateRoutine);
    m_UpdateRoutine = StartCoroutine(Update_Routine());
}

void ksPnlPlayerInfo::OnDisable()
{
    m_LevelChanged.Disconnect();
    m_XpPointsChanged.Disconnect();
    m_AchievementStateChanged.Disconnect();
    m_ProfileButtonClick.Disconnect();
    StopCoroutine(m_UpdateRoutine);
    m_UpdateRoutine = {};
}

void ksPnlPlayerInfo::Refresh()
{
    SetPlayerName(Kestrune::PlayerCardUtils::GetPlayerName());
    SetPlayerIcon(Kestrune::PlayerCardUtils::GetPlayerIcon());
    if (const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain())
    {
        const int32_t level = statistics->level();
        const int32_t points = statistics->xpPoints();
        SetXP(level, points, Kestrune::PlayerLevel::ComputeNextLevelXp(level));
        // Shown and target values are made equal so that Update_Routine finds nothing to animate.
        // Without statistics the plate keeps its level and bar.
        m_CurrentLevel = m_TargetLevel = level;
        m_CurrentXpPoints = m_TargetXpPoints = points;
    }
    RefreshNotification();
}

void ksPnlPlayerInfo::RefreshNotification() { SetNotificationActive(Kestrune::PlayerCardUtils::HasRewardWaiting()); }

void ksPnlPlayerInfo::SetNotificationActive(bool i_Active)
{
    if (SceneObject* marker = m_Notification.Get())
        marker->SetActive(i_Active);
}

void ksPnlPlayerInfo::SetPlayerName(const std::string& i_Name)
{
    if (ksUIPlayer* plate = m_UIPlayer.Get())
        plate->SetPlayerName(i_Name);
}

void ksPnlPlayerInfo::SetPlayerIcon(std::shared_ptr<Sprite> i_Icon)
{
    if (ksUIPlayer* plate = m_UIPlayer.Get())
        plate->SetProfilePicture(std::move(i_Icon));
}

void ksPnlPlayerInfo::SetXP(int32_t i_Level, int32_t i_CurrentXp, int32_t i_NextLevelXp)
{
    if (ksUIPlayer* plate = m_UIPlayer.Get())
        plate->SetXP(i_Level, i_CurrentXp, i_NextLevelXp);
}

void ksPnlPlayerInfo::OnLevelChanged(int32_t, int32_t i_New) { m_TargetLevel = i_New; }

void ksPnlPlayerInfo::OnXpPointsChanged(int32_t, int32_t i_New) { m_TargetXpPoints = i_New; }

void ksPnlPlayerInfo::OnAchievementStateChanged(const std::string&, Kestrune::AchievementState, Kestrune::AchievementState) { RefreshNotification(); }

void ksPnlPlayerInfo::PlayLevelUpTween()
{
    if (UITweener* tween = m_LevelUpTween.Get())
    {
        // Rewinding first lets a second level-up soon after another play in full rather than go on
        // from where the tween stood.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

Coroutine ksPnlPlayerInfo::Update_Routine()
{
    for (;;)
    {
        while (mIsUpToDate())
            co_await NextFrame();

        // t keeps the fraction of a point that the integer counter drops. At 20 points a second
        // and a frame of 0.01 s it grows by 0.2, so the shown points rise by one about every fifth
        // frame; adding such steps to the integer would never move it.
        float t = static_cast<float>(m_CurrentXpPoints);
        // The bar only counts up through the levels. A target below the shown level (another
        // account's statistics, a correction by the back end) is shown at once instead of
        // counting up for ever.
        while (m_CurrentLevel < m_TargetLevel)
        {
            const int32_t next = Kestrune::PlayerLevel::ComputeNextLevelXp(m_CurrentLevel);
            t += Time::deltaTime() * m_XpGrowthRate;
            const int32_t x = static_cast<int32_t>(std::floor(t));
            m_CurrentXpPoints = std::min(x, next);
            // The level is full here. If it needs 100 points and x is 103, the next level starts
            // at 0 and the 3 extra points are dropped.
            if (x >= next)
            {
                ++m_CurrentLevel;
                m_CurrentXpPoints = 0;
                PlayLevelUpTween();
                t = 0.0f;
            }
            SetXP(m_CurrentLevel, m_CurrentXpPoints, next);
            co_await NextFrame();
        }
        if (m_CurrentLevel > m_TargetLevel)
        {
            m_CurrentLevel = m_TargetLevel;
            SetXP(m_CurrentLevel, m_CurrentXpPoints, Kestrune::PlayerLevel::ComputeNextLevelXp(m_CurrentLevel));
        }

        const int32_t next = Kestrune::PlayerLevel::ComputeNextLevelXp(m_CurrentLevel);
        t = static_cast<float>(m_CurrentXpPoints);
        while (m_CurrentXpPoints != m_TargetXpPoints)
        {
            t += Time::deltaTime() * m_XpGrowthRate;
            // min stops the count on the target and also settles a lower one: 50 shown with a
            // target of 30 becomes 30 in a single step. The target is read anew each turn, so a
            // change during the count is followed.
            m_CurrentXpPoints = std::min(static_cast<int32_t>(std::floor(t)), m_TargetXpPoints);
            SetXP(m_CurrentLevel, m_CurrentXpPoints, next);
            co_await NextFrame();
        }
    }
}
