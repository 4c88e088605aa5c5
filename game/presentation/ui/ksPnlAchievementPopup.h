#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The popup that slides in to announce an unlocked achievement: its icon and its unlocked
// text. The achievement unlocker plays one after the other on the completed event.
class ksPnlAchievementPopup : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlAchievementPopup)
    ksPnlAchievementPopup() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlAchievementPopup(const ksPnlAchievementPopup& i_Other)
        : ksUIPanel(i_Other), m_ClearDataOnClose(i_Other.m_ClearDataOnClose), m_ResetAnimationOnClose(i_Other.m_ResetAnimationOnClose),
          m_PlayAnimationOnOpen(i_Other.m_PlayAnimationOnOpen), m_Icon(i_Other.m_Icon), m_Label(i_Other.m_Label), m_Tween(i_Other.m_Tween)
    {
    }

    bool m_ClearDataOnClose = false;
    bool m_ResetAnimationOnClose = false;
    bool m_PlayAnimationOnOpen = false;
    WeakRef<UITexture> m_Icon;
    WeakRef<UILabel> m_Label;
    WeakRef<UITweener> m_Tween;
    Event<> m_OnAnimationCompletedEvent;

    bool clearDataOnClose() const { return m_ClearDataOnClose; }
    void SetClearDataOnClose(bool i_Clear) { m_ClearDataOnClose = i_Clear; }
    bool resetAnimationOnClose() const { return m_ResetAnimationOnClose; }
    void SetResetAnimationOnClose(bool i_Reset) { m_ResetAnimationOnClose = i_Reset; }
    bool playAnimationOnOpen() const { return m_PlayAnimationOnOpen; }
    void SetPlayAnimationOnOpen(bool i_Play) { m_PlayAnimationOnOpen = i_Play; }
    // Raised once each time the show animation has played forward to its end.
    Event<>& onAnimationCompletedEvent() { return m_OnAnimationCompletedEvent; }

    // "" replays the animation with the data already shown.
    void Play(const std::string& i_AchievementId);
    // An unknown achievement changes nothing.
    void SetData(const std::string& i_AchievementId);
    void ClearData();
    void ResetAnimation();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTweenCompleted();
    ScopedConnection m_TweenFinished;
};
