#pragma once
#include "engine/core/Event.h"
#include "game/backend/results/ksFortuneWheelResult.h"
#include "game/menu/fsm/ksMainMenuStates.h"

#include <functional>
#include <optional>

// The fortune wheel of the main menu: it stages, one after the other, the spins the back end
// has already decided and credited (the day's spins, the spins of a match), books each reward
// in the local mirrors, and hands over to the menu's first state once the list is played.
class ksMenuWheelStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuWheelStates, FortuneWheel_Enter, FortuneWheel_Update, FortuneWheel_Exit)

public:
    using ksMainMenuStates::ksMainMenuStates;

    // The fixed pause that opens every spin.
    static constexpr double s_SpinStartPause = 0.15;

    bool m_FW_OverlayTapped = false;
    bool m_FW_ClaimRequested = false;
    bool m_FW_WeaponShot = false;

    void On_FortuneWheel_OverlayTapped() { m_FW_OverlayTapped = true; }
    void On_FortuneWheel_ClaimRewardRequested() { m_FW_ClaimRequested = true; }
    void On_FortuneWheel_WeaponShot() { m_FW_WeaponShot = true; }
    void On_FortuneWheel_SpinCompleted();
    // Plays every spin of the result, then calls i_OnComplete once.
    Coroutine SpinFortuneWheel(std::optional<ksFortuneWheelResult> i_Result, std::function<void()> i_OnComplete);

private:
    void FortuneWheel_Enter();
    void FortuneWheel_Update() {}
    void FortuneWheel_Exit();

    Coroutine CoinsReward(ksFortuneWheelSpinResult i_Spin);
    Coroutine BucksReward(ksFortuneWheelSpinResult i_Spin);
    Coroutine CrateReward(ksFortuneWheelSpinResult i_Spin);

    CoroutineHandle m_SpinRoutine;
    ScopedConnection m_OverlayTap;
    ScopedConnection m_ClaimRequest;
    ScopedConnection m_WeaponShot;
};
