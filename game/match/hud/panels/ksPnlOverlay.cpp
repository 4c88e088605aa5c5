/*
 * Plays a banner by showing its root, running a position tween and waiting in a coroutine for the
 * tween's finished event, then hides the root and calls back. The event only sets a flag, which
 * the coroutine watches. The finished event is connected while the panel is enabled; disabling
 * cuts it and stops the banner.
 */
#include "game/match/hud/panels/ksPnlOverlay.h"

#include "engine/scene/SceneObject.h"

void ksPnlOverlay::Awake()
{
    ksUIPanel::Awake();
    SetRootActive(false);
}

void ksPnlOverlay::OnEnable()
{
    ksUIPanel::OnEnable();
    if (TweenPosition* tween = m_TweenPosition.Get())
        m_TweenCompletedConnection = tween->onFinished.Connect(this, &ksPnlOverlay::OnTweenCompleted);
}

void ksPnlOverlay::OnDisable()
{
    m_TweenCompletedConnection.Disconnect();
    StopAnimation();
}

void ksPnlOverlay::SetText(const std::string& i_Text)
{
    for (const WeakRef<UILabel>& label : m_Labels)
        if (UILabel* l = label.Get())
            l->SetText(i_Text);
}

void ksPnlOverlay::SetAlert(const std::string& i_Alert)
{
    if (UILabel* label = m_AlertLabel.Get())
        label->SetText(i_Alert);
    // With automatic hiding off, a new alert text leaves the choice between the two content roots
    // to SetAlertVisible.
    if (m_AutomaticallyHideEmptyAlerts)
        SetAlertVisible(!i_Alert.empty());
}

void ksPnlOverlay::SetAlertVisible(bool i_Visible)
{
    SetContentWithAlertActive(i_Visible);
    SetContentNoAlertActive(!i_Visible);
}

void ksPnlOverlay::Play(const std::string& i_Text, Callback_t i_Callback)
{
    SetText(i_Text);
    Play(std::move(i_Callback));
}

void ksPnlOverlay::Play(Callback_t i_Callback)
{
    // Must come before the callback is stored, because StopAnimation empties m_Callback.
    StopAnimation();
    m_Callback = std::move(i_Callback);
    m_AnimationRoutine = StartCoroutine(AnimationRoutine());
}

Coroutine ksPnlOverlay::AnimationRoutine()
{
    SetRootActive(true);
    // Lowered before the tween starts, so the finish of an earlier message cannot end this one.
    m_TweenCompleted = false;
    // Without a tween no finished event would come, so the flag is raised by hand and the message
    // still ends and calls back.
    if (TweenPosition* tween = m_TweenPosition.Get())
    {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    else
        m_TweenCompleted = true;
    auto completed = [this] { return m_TweenCompleted; };
    co_await WaitUntil(completed);
    SetRootActive(false);
    // Empty if Callback() was called while the banner was sliding; nothing more is called then.
    Callback_t callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (callback)
        callback();
}

void ksPnlOverlay::StopAnimation()
{
    if (m_AnimationRoutine.IsRunning())
        StopCoroutine(m_AnimationRoutine);
    m_AnimationRoutine = {};
    // Stopping the coroutine does not stop the tween, so it is rewound and disabled separately.
    if (TweenPosition* tween = m_TweenPosition.Get())
    {
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    SetRootActive(false);
    m_Callback = nullptr;
}

void ksPnlOverlay::SetRootActive(bool i_Active)
{
    if (SceneObject* root = m_Root.Get())
        root->SetActive(i_Active);
}

void ksPnlOverlay::Callback()
{
    // Emptied before the call, so the callback runs once and may store a successor through Play
    // without losing it.
    Callback_t callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (callback)
        callback();
}

void ksPnlOverlay::SetContentWithAlertActive(bool i_Active)
{
    if (SceneObject* root = m_ContentWithAlertRoot.Get())
        root->SetActive(i_Active);
}

void ksPnlOverlay::SetContentNoAlertActive(bool i_Active)
{
    if (SceneObject* root = m_ContentNoAlertRoot.Get())
        root->SetActive(i_Active);
}
