#pragma once
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Component.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"

#include <functional>

// The wheel's rifle: it slides in (forward) and out (backward) along one tween, recoils along
// another when it fires, and offers its shot button only once it has slid in.
class ksUIFortuneWheelWeapon : public Component
{
public:
    using Callback = std::function<void()>;

    KS_CLONEABLE(ksUIFortuneWheelWeapon)
    ksUIFortuneWheelWeapon() = default;
    // A copy keeps the scene parts, not the running moves or the handlers.
    ksUIFortuneWheelWeapon(const ksUIFortuneWheelWeapon& i_Other)
        : Component(i_Other), m_HideWeaponOnEnable(i_Other.m_HideWeaponOnEnable), m_ShotButton(i_Other.m_ShotButton),
          m_WeaponEnterExitTween(i_Other.m_WeaponEnterExitTween), m_WeaponShotTween(i_Other.m_WeaponShotTween)
    {
    }

    bool m_HideWeaponOnEnable = false;
    WeakRef<UIButton> m_ShotButton;
    WeakRef<TweenPosition> m_WeaponEnterExitTween;
    WeakRef<TweenScale> m_WeaponShotTween;

    bool hideWeaponOnEnable() const { return m_HideWeaponOnEnable; }
    Event<>& onShotEvent() { return m_OnShotEvent; }

    // A slide still running is dropped with its callback; the new one starts where the weapon is.
    void ShowWeapon(Callback i_Callback);
    void HideWeapon(Callback i_Callback);
    // Out of view at once, the shot button hidden.
    void HideWeaponInstant();
    void Shot(Callback i_Callback);
    bool isSliding() const { return m_SlideRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSlide(bool i_In, Callback i_Callback);
    Coroutine Slide_Routine(bool i_In, Callback i_Callback);
    Coroutine Shot_Routine(Callback i_Callback);
    void SetShotButtonActive(bool i_Active);
    void OnShotClicked() { m_OnShotEvent.Raise(); }

    Event<> m_OnShotEvent;
    bool m_EnterExitCompleted = false;
    bool m_ShotCompleted = false;
    CoroutineHandle m_SlideRoutine;
    CoroutineHandle m_ShotRoutine;
    ScopedConnection m_ShotClick;
    ScopedConnection m_EnterExitFinished;
    ScopedConnection m_ShotFinished;
};
