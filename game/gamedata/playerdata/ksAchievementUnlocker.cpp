/*
 * Turns an unlock into a state change at once and a popup later. Unlock updates the data and
 * queues the id, while one endless coroutine, started by the first Update after Initialize, takes
 * ids from the queue and plays them in order. The two sides meet only in the queue, and the
 * panel's completed event tells the coroutine when it may go on. Calls to Unlock before Initialize
 * are ignored.
 */
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksPnlAchievementPopup.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"

void ksAchievementUnlocker::Initialize()
{
    if (m_Initialized)
        return;
    m_AchievementQueue.clear();
    // The result isn't needed: this only tries to subscribe early, and the display routine asks
    // again if the panel isn't there yet.
    GetPopupPanel();
    m_Initialized = true;
}

ksPnlAchievementPopup* ksAchievementUnlocker::GetPopupPanel()
{
    // The early return keeps the handler from being subscribed twice to one panel. Once the held
    // panel is destroyed the weak reference is empty, so the next call looks up a new one and
    // subscribes to that.
    if (ksPnlAchievementPopup* held = m_Pnl_AchievementPopup.Get())
        return held;
    ksPnlAchievementPopup* panel = ksStaticUI::GetPanelMain<ksPnlAchievementPopup>(Kestrune::UIPanelId::s_PnlId_AchievementPopup);
    if (panel)
    {
        panel->onAnimationCompletedEvent().Subscribe(this, &ksAchievementUnlocker::OnAnimationCompleted);
        m_Pnl_AchievementPopup = panel;
    }
    return panel;
}

void ksAchievementUnlocker::Unlock(const std::string& i_AchievementId)
{
    if (!m_Initialized)
        return;
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    GA::NewDesignEventMain({"ACHIEVEMENTS", i_AchievementId, std::to_string(statistics ? statistics->level() : 1)});

    ksPDAchievement* achievement = Kestrune::AchievementUtils::GetPDAchievement(i_AchievementId);
    const ksTDAchievement* entry = Kestrune::AchievementUtils::GetTDAchievement(i_AchievementId);
    // Only a locked achievement known to both tables goes further, so a second call for the same
    // id changes no state and queues no second popup.
    if (!achievement || !entry || achievement->state() != Kestrune::AchievementState::Locked)
        return;
    achievement->SetState(Kestrune::AchievementState::Unlocked);
    // Without player data the recent list is skipped, but the popup is still queued.
    if (ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
        playerData->lastUnlockedAchievements().AddAchievement(ksPDLastUnlockedAchievement(entry->id()));
    m_AchievementQueue.push_back(i_AchievementId);
}

void ksAchievementUnlocker::Update()
{
    if (m_Initialized && !m_DisplayRoutineStarted)
    {
        // The routine never returns, so the flag keeps each later Update from starting another one
        // that would take ids from the same queue.
        m_DisplayRoutineStarted = true;
        m_DisplayRoutine = StartCoroutine(Display_Routine());
    }
}

void ksAchievementUnlocker::OnDestroy()
{
    if (ksPnlAchievementPopup* panel = m_Pnl_AchievementPopup.Get())
        panel->onAnimationCompletedEvent().Unsubscribe(this, &ksAchievementUnlocker::OnAnimationCompleted);
}

Coroutine ksAchievementUnlocker::Display_Routine()
{
    for (;;)
    {
        while (!m_Initialized || m_AchievementQueue.empty())
            co_await NextFrame{};
        ksPnlAchievementPopup* panel = GetPopupPanel();
        if (!panel)
        {
            // The ids stay queued until the panel exists.
            co_await NextFrame{};
            continue;
        }
        // Copied and not referenced, because pop_front destroys the string in the queue.
        const std::string id = m_AchievementQueue.front();
        m_AchievementQueue.pop_front();
        // Reset before Play: a flag left from the previous popup would end the wait at once, and a
        // reset after Play could wipe out a completion raised during the call.
        m_AnimationCompleted = false;
        panel->SetData(id);
        // A hidden popup would never finish its animation and would hold every later one.
        ksUI::Open(panel);
        panel->Play("");
        // A popup panel destroyed while it plays can never complete: go on without it.
        co_await WaitUntil([this] { return m_AnimationCompleted || !m_Pnl_AchievementPopup; });
        // The pause falls only between popups. With two ids queued, the first plays, one second
        // passes and the second plays; then the routine goes straight back to waiting for ids.
        if (!m_AchievementQueue.empty())
            co_await WaitForSeconds(s_DelayBetweenPopups);
    }
}
