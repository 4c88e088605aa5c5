#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/ranges/ksUIScenery.h"

#include <functional>
#include <string>

// Announces a range the player can now enter: its card, a title by its sight category, an
// enter animation and a proceed button. Shown at the end of a match after a level-up, and by
// the main menu when a new weapon opens ranges of its category.
class ksPnlSceneryUnlocked : public ksUIPanel
{
public:
    using Callback_t = std::function<void()>;

    static inline const std::string s_Label_NewIronSceneryUnlocked = "lbl_new_iron_scenery_title";
    static inline const std::string s_Label_NewAcogSceneryUnlocked = "lbl_new_acog_scenery_title";
    static inline const std::string s_Label_NewTeleSceneryUnlocked = "lbl_new_tele_scenery_title";
    static inline const std::string s_LabelId_Proceed = "btn_Proceed";

    WeakRef<UILabel> m_Title;
    WeakRef<ksUIScenery> m_UIScenery;
    WeakRef<UIButton> m_ProceedButton;
    WeakRef<UILabel> m_ProceedButtonLabel;
    WeakRef<UITweener> m_EnterTween;

    void SetScenery(const std::string& i_SceneryId);
    // Ignored while the animation runs; the callback is called once when it ends (at once
    // without an animation).
    void EnterAnimation(Callback_t i_Callback);
    // The running animation goes back to its start; its callback is never called.
    void StopEnterAnimation();
    bool enterAnimationPlaying() const { return m_EnterAnimationPlaying; }

    Event<>& onProceedEvent() { return m_OnProceedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshProceedLabel();
    void ResetEnterTween();
    void OnEnterTweenFinished();
    void OnProceedButtonClicked() { m_OnProceedEvent.Raise(); }

    bool m_EnterAnimationPlaying = false;
    Callback_t m_EnterTweenCompletedCallback;
    Event<> m_OnProceedEvent;
    ScopedConnection m_ProceedClick;
    ScopedConnection m_EnterTweenFinished;
};
