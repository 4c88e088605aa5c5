#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "game/core/runtime/Singleton.h"

#include <deque>
#include <string>

class ksPnlAchievementPopup;

// Applies an achievement unlock the back end announced: the player's state goes from Locked
// to Unlocked, the id joins the recently unlocked list, analytics hears of it, and the
// persistent popup shows one unlock after the other. The queue outlives scenes and restarts.
class ksAchievementUnlocker : public Singleton<ksAchievementUnlocker>
{
public:
    // Seconds between the end of one popup and the start of the next.
    static constexpr double s_DelayBetweenPopups = 1.0;

    void Initialize();
    bool initialized() const { return m_Initialized; }
    void Unlock(const std::string& i_AchievementId);
    // Ids waiting for their popup, oldest first.
    const std::deque<std::string>& achievementQueue() const { return m_AchievementQueue; }

    KS_TWIN(Initialize)
    KS_TWIN(initialized)
    KS_TWIN(Unlock)

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The persistent popup, fetched on first use and kept once found; its completed event is
    // subscribed when it is first obtained, whenever that is.
    ksPnlAchievementPopup* GetPopupPanel();
    void OnAnimationCompleted() { m_AnimationCompleted = true; }
    Coroutine Display_Routine();

    bool m_Initialized = false;
    WeakRef<ksPnlAchievementPopup> m_Pnl_AchievementPopup;
    std::deque<std::string> m_AchievementQueue;
    bool m_AnimationCompleted = false;
    CoroutineHandle m_DisplayRoutine;
    bool m_DisplayRoutineStarted = false;
};
