/*
 * Shows an achievement's icon and unlocked text and runs the tween that presents them. Play fills
 * in the data, rewinds the tween and starts it forward; when it finishes, OnTweenCompleted raises
 * the completed event. The tween is listened to from OnEnable to OnDisable, and parts that aren't
 * set are skipped.
 */
#include "game/presentation/ui/ksPnlAchievementPopup.h"

#include "engine/render/Texture.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

void ksPnlAchievementPopup::Play(const std::string& i_AchievementId)
{
    // The tween is played even if SetData finds no such achievement, with the earlier content
    // still shown.
    if (!i_AchievementId.empty())
        SetData(i_AchievementId);
    if (UITweener* tween = m_Tween.Get())
    {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void ksPnlAchievementPopup::SetData(const std::string& i_AchievementId)
{
    const ksTDAchievement* achievement = Kestrune::AchievementUtils::GetTDAchievement(i_AchievementId);
    if (!achievement)
        return;
    if (UITexture* icon = m_Icon.Get())
    {
        icon->textureName.clear();
        icon->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>("icone", achievement->iconName());
    }
    if (UILabel* label = m_Label.Get())
        label->SetText(TextManager::GetLocalizedTextMain(achievement->unlockedDescription()));
}

void ksPnlAchievementPopup::ClearData()
{
    if (UITexture* icon = m_Icon.Get())
    {
        icon->textureName.clear();
        icon->mainTexture.reset();
    }
    if (UILabel* label = m_Label.Get())
        label->SetText("");
}

void ksPnlAchievementPopup::ResetAnimation()
{
    if (UITweener* tween = m_Tween.Get())
        tween->ResetToBeginning();
}

void ksPnlAchievementPopup::Awake()
{
    ksUIPanel::Awake();
    // The popup rests in its hidden pose until played.
    if (UITweener* tween = m_Tween.Get())
    {
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
}

void ksPnlAchievementPopup::OnEnable()
{
    ksUIPanel::OnEnable();
    // Connected before Play below so that the end of that run is heard; the check prevents a
    // second connection.
    if (UITweener* tween = m_Tween.Get(); tween && !m_TweenFinished.connected())
        m_TweenFinished = tween->onFinished.Connect(this, &ksPnlAchievementPopup::OnTweenCompleted);
    if (m_PlayAnimationOnOpen)
        Play("");
}

void ksPnlAchievementPopup::OnDisable()
{
    // Disconnected before the reset so that rewinding can't raise the completed event.
    m_TweenFinished.Disconnect();
    if (m_ClearDataOnClose)
        ClearData();
    if (m_ResetAnimationOnClose)
        ResetAnimation();
}

void ksPnlAchievementPopup::OnTweenCompleted()
{
    // A tween that finishes in another direction raises nothing.
    if (UITweener* tween = m_Tween.Get(); tween && tween->direction() == UITweener::Direction::Forward)
        m_OnAnimationCompletedEvent.Raise();
}
