/*
 * Slides the rifle in and out, plays its recoil and reports presses of the shot button. Slides and
 * shots each have their own coroutine and completion flag, so a new request replaces only a
 * running one of its own kind. The flags are set by tween handlers connected in OnEnable;
 * OnDisable drops the handlers and the routines, and pending callbacks are not run. A press only
 * raises the event, and the recoil waits for a call to Shot.
 */
#include "game/screens/wheel/ksUIFortuneWheelWeapon.h"

#include "engine/scene/SceneObject.h"

void ksUIFortuneWheelWeapon::OnEnable()
{
    if (UIButton* button = m_ShotButton.Get())
        m_ShotClick = button->onClick.Connect(this, &ksUIFortuneWheelWeapon::OnShotClicked);
    if (TweenPosition* tween = m_WeaponEnterExitTween.Get())
        m_EnterExitFinished = tween->onFinished.Connect([this] { m_EnterExitCompleted = true; });
    if (TweenScale* tween = m_WeaponShotTween.Get())
        m_ShotFinished = tween->onFinished.Connect([this] { m_ShotCompleted = true; });
    if (m_HideWeaponOnEnable)
        HideWeaponInstant();
}

void ksUIFortuneWheelWeapon::OnDisable()
{
    m_ShotClick.Disconnect();
    m_EnterExitFinished.Disconnect();
    m_ShotFinished.Disconnect();
    // The list holds pointers so that the loop resets the members themselves and not copies of
    // them.
    for (CoroutineHandle* routine : {&m_SlideRoutine, &m_ShotRoutine})
    {
        if (routine->IsRunning())
            StopCoroutine(*routine);
        *routine = {};
    }
}

void ksUIFortuneWheelWeapon::SetShotButtonActive(bool i_Active)
{
    if (UIButton* button = m_ShotButton.Get())
        button->gameObject()->SetActive(i_Active);
}

void ksUIFortuneWheelWeapon::ShowWeapon(Callback i_Callback) { StartSlide(true, std::move(i_Callback)); }

void ksUIFortuneWheelWeapon::HideWeapon(Callback i_Callback) { StartSlide(false, std::move(i_Callback)); }

void ksUIFortuneWheelWeapon::StartSlide(bool i_In, Callback i_Callback)
{
    if (m_SlideRoutine.IsRunning())
        StopCoroutine(m_SlideRoutine);
    m_SlideRoutine = {};
    if (!isActiveAndEnabled())
    {
        // A hidden weapon cannot move; the caller still goes on.
        if (i_Callback)
            i_Callback();
        return;
    }
    m_SlideRoutine = StartCoroutine(Slide_Routine(i_In, std::move(i_Callback)));
}

Coroutine ksUIFortuneWheelWeapon::Slide_Routine(bool i_In, Callback i_Callback)
{
    // Hidden during a slide in either direction and shown again only after a completed slide in,
    // so an interrupted one leaves it hidden.
    SetShotButtonActive(false);
    if (TweenPosition* tween = m_WeaponEnterExitTween.Get())
    {
        m_EnterExitCompleted = false;
        // With the builder's tween, true moves y from -200 up to 70 and false moves it back.
        tween->Play(i_In);
        auto completed = [this] { return m_EnterExitCompleted; };
        co_await WaitUntil(completed);
    }
    if (i_In)
        SetShotButtonActive(true);
    m_SlideRoutine = {};
    if (i_Callback)
        i_Callback();
}

void ksUIFortuneWheelWeapon::HideWeaponInstant()
{
    SetShotButtonActive(false);
    if (TweenPosition* tween = m_WeaponEnterExitTween.Get())
    {
        // Disabled first, so the tween's own updates do not move the weapon away from the sampled
        // start, y -200 in the builder's tween.
        tween->SetEnabled(false);
        tween->Sample(0.0f);
    }
}

void ksUIFortuneWheelWeapon::Shot(Callback i_Callback)
{
    if (m_ShotRoutine.IsRunning())
        StopCoroutine(m_ShotRoutine);
    m_ShotRoutine = {};
    if (!isActiveAndEnabled())
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    m_ShotRoutine = StartCoroutine(Shot_Routine(std::move(i_Callback)));
}

Coroutine ksUIFortuneWheelWeapon::Shot_Routine(Callback i_Callback)
{
    if (TweenScale* tween = m_WeaponShotTween.Get())
    {
        m_ShotCompleted = false;
        tween->PlayForward();
        // The rewind lets each shot play in full, from scale 1.1 down to 1 with the builder's
        // values, even when the last one left the tween at its end.
        tween->ResetToBeginning();
        auto completed = [this] { return m_ShotCompleted; };
        co_await WaitUntil(completed);
    }
    m_ShotRoutine = {};
    if (i_Callback)
        i_Callback();
}
