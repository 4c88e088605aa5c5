#pragma once
#include "engine/routine/Coroutine.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <functional>
#include <string>
#include <vector>

// The sliding message banner: a text, an optional alert line, played once and then called
// back. A new message replaces the one playing and drops its callback.
class ksPnlOverlay : public ksUIPanel
{
public:
    using Callback_t = std::function<void()>;

    bool m_AutomaticallyHideEmptyAlerts = false;
    WeakRef<SceneObject> m_Root;
    WeakRef<SceneObject> m_ContentWithAlertRoot;
    WeakRef<SceneObject> m_ContentNoAlertRoot;
    std::vector<WeakRef<UILabel>> m_Labels;
    WeakRef<UILabel> m_AlertLabel;
    WeakRef<TweenPosition> m_TweenPosition;

    bool automaticallyHideEmptyAlerts() const { return m_AutomaticallyHideEmptyAlerts; }
    void SetAutomaticallyHideEmptyAlerts(bool i_Hide) { m_AutomaticallyHideEmptyAlerts = i_Hide; }

    void SetText(const std::string& i_Text);
    void SetAlert(const std::string& i_Alert);
    void SetAlertVisible(bool i_Visible);
    void Play(const std::string& i_Text, Callback_t i_Callback);
    void Play(Callback_t i_Callback);
    void StopAnimation();
    void SetRootActive(bool i_Active);
    // Calls and forgets the stored callback.
    void Callback();
    void SetContentWithAlertActive(bool i_Active);
    void SetContentNoAlertActive(bool i_Active);

    bool isPlaying() const { return m_AnimationRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine AnimationRoutine();
    void OnTweenCompleted() { m_TweenCompleted = true; }

    CoroutineHandle m_AnimationRoutine;
    Callback_t m_Callback;
    bool m_TweenCompleted = false;
    ScopedConnection m_TweenCompletedConnection;
};
