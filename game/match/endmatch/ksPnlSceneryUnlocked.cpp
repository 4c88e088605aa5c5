/*
 * Shows a newly opened range and runs the card's enter animation. SetScenery fills the card and
 * title, and EnterAnimation then plays the tween and keeps a callback until the tween reports its
 * end. m_EnterAnimationPlaying marks that span, and disabling the panel ends it without the
 * callback.
 */
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"

#include "game/core/text/TextManager.h"
#include "game/gamedata/rules/SceneryUtils.h"

void ksPnlSceneryUnlocked::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_ProceedButton.Get())
        m_ProceedClick = button->onClick.Connect(this, &ksPnlSceneryUnlocked::OnProceedButtonClicked);
    if (UITweener* tween = m_EnterTween.Get())
        m_EnterTweenFinished = tween->onFinished.Connect(this, &ksPnlSceneryUnlocked::OnEnterTweenFinished);
    RefreshProceedLabel();
}

void ksPnlSceneryUnlocked::OnDisable()
{
    m_ProceedClick.Disconnect();
    m_EnterTweenFinished.Disconnect();
    StopEnterAnimation();
}

void ksPnlSceneryUnlocked::RefreshProceedLabel()
{
    UILabel* label = m_ProceedButtonLabel.Get();
    if (!label)
        return;
    label->SetText("");
    label->SetText(TextManager::GetLocalizedTextMain(s_LabelId_Proceed));
}

void ksPnlSceneryUnlocked::SetScenery(const std::string& i_SceneryId)
{
    if (ksUIScenery* card = m_UIScenery.Get())
    {
        card->Bind(i_SceneryId);
        card->RefreshData();
    }
    if (UILabel* title = m_Title.Get())
    {
        std::string text;
        switch (Kestrune::SceneryUtils::GetSceneryCategory(i_SceneryId))
        {
        case Kestrune::GameCategory::Iron: text = TextManager::GetLocalizedTextMain(s_Label_NewIronSceneryUnlocked); break;
        case Kestrune::GameCategory::Acog: text = TextManager::GetLocalizedTextMain(s_Label_NewAcogSceneryUnlocked); break;
        case Kestrune::GameCategory::Tele: text = TextManager::GetLocalizedTextMain(s_Label_NewTeleSceneryUnlocked); break;
        // A category without a title of its own leaves the title empty.
        default: break;
        }
        title->SetText(text);
    }
    RefreshProceedLabel();
}

void ksPnlSceneryUnlocked::ResetEnterTween()
{
    if (UITweener* tween = m_EnterTween.Get())
    {
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
}

void ksPnlSceneryUnlocked::EnterAnimation(Callback_t i_Callback)
{
    if (m_EnterAnimationPlaying)
        return;
    ResetEnterTween();
    UITweener* tween = m_EnterTween.Get();
    if (!tween)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    // Callback and flag are stored before the tween starts, so an end reported right away already
    // finds them.
    m_EnterTweenCompletedCallback = std::move(i_Callback);
    m_EnterAnimationPlaying = true;
    tween->PlayForward();
}

void ksPnlSceneryUnlocked::StopEnterAnimation()
{
    if (!m_EnterAnimationPlaying)
        return;
    m_EnterAnimationPlaying = false;
    m_EnterTweenCompletedCallback = nullptr;
    ResetEnterTween();
}

void ksPnlSceneryUnlocked::OnEnterTweenFinished()
{
    // An end reported while no enter animation is running, for instance after StopEnterAnimation,
    // is ignored.
    if (!m_EnterAnimationPlaying)
        return;
    // The callback is moved out and the state cleared before the call. The callback may then start
    // EnterAnimation again; with the flag still set that call would be ignored.
    Callback_t callback = std::move(m_EnterTweenCompletedCallback);
    m_EnterAnimationPlaying = false;
    m_EnterTweenCompletedCallback = nullptr;
    if (callback)
        callback();
}
