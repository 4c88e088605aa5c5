/*
 * Gives the match one entry point for a player's plate, passing each call on to the player, score
 * or target inspector widget. A widget that is not set is skipped, so a plate may lack some of
 * them. The target inspector starts hidden and is switched on and off together with the score text
 * and its two tweens.
 */
#include "game/match/hud/panels/ksPnlPlayer.h"

#include "engine/scene/SceneObject.h"

void ksPnlPlayer::Awake()
{
    ksUIPanel::Awake();
    if (ksUITargetInspector* inspector = m_TargetInspector.Get())
    {
        // A starting size of 768 pixels, in force until SetTargetReferenceSize replaces it.
        inspector->SetReferenceSize(768);
        inspector->gameObject()->SetActive(false);
    }
}

void ksPnlPlayer::SetPlayerName(const std::string& i_Name)
{
    if (ksUIPlayer* player = m_Player.Get())
        player->SetPlayerName(i_Name);
}

void ksPnlPlayer::SetProfilePicture(std::shared_ptr<Sprite> i_Sprite)
{
    if (ksUIPlayer* player = m_Player.Get())
        player->SetProfilePicture(std::move(i_Sprite));
}

// Takes an address in place of a finished sprite; the player widget does the rest.
void ksPnlPlayer::SetProfilePicture(const std::string& i_Url)
{
    if (ksUIPlayer* player = m_Player.Get())
        player->SetProfilePicture(i_Url);
}

void ksPnlPlayer::SetXP(int i_Level, int i_Current, int i_Next)
{
    if (ksUIPlayer* player = m_Player.Get())
        player->SetXP(i_Level, i_Current, i_Next);
}

void ksPnlPlayer::SetupScores(int i_Count)
{
    if (ksUIScore* score = m_Score.Get())
        score->Setup(i_Count);
}

void ksPnlPlayer::SetScore(int i_Index, float i_Score)
{
    if (ksUIScore* score = m_Score.Get())
        score->SetScore(i_Index, i_Score);
}

void ksPnlPlayer::SetTotalScore(float i_Total)
{
    if (ksUIScore* score = m_Score.Get())
        score->SetTotalScore(i_Total);
}

void ksPnlPlayer::SetScoreEntryHighlighted(int i_Index)
{
    if (ksUIScore* score = m_Score.Get())
        score->SetEntryHighlighted(i_Index);
}

// Changes the picture only. The inspector stays hidden until ShowTargetInspector, so target,
// centre and holes can be handed over beforehand.
void ksPnlPlayer::SetTarget(std::shared_ptr<Sprite> i_Sprite)
{
    if (ksUITargetInspector* inspector = m_TargetInspector.Get())
        inspector->SetSprite(std::move(i_Sprite));
}

void ksPnlPlayer::SetTargetReferenceSize(int i_Pixels)
{
    if (ksUITargetInspector* inspector = m_TargetInspector.Get())
        inspector->SetReferenceSize(i_Pixels);
}

void ksPnlPlayer::SetTargetCenter(float i_X, float i_Y)
{
    if (ksUITargetInspector* inspector = m_TargetInspector.Get())
        inspector->SetCenter(i_X, i_Y);
}

void ksPnlPlayer::AddHole(float i_X, float i_Y, bool i_Animate)
{
    if (ksUITargetInspector* inspector = m_TargetInspector.Get())
        inspector->AddHole(i_X, i_Y, i_Animate);
}

// Activates the inspector before the text and tweens start. Each part is checked on its own, so a
// plate without a label or without one of the tweens still shows the others.
void ksPnlPlayer::ShowTargetInspector(const std::string& i_Text)
{
    if (ksUITargetInspector* inspector = m_TargetInspector.Get())
        inspector->gameObject()->SetActive(true);
    if (UILabel* label = m_ScoreLabel.Get())
        label->SetText(i_Text);
    if (TweenAlpha* tween = m_ScoreAnimationAlpha.Get())
        tween->PlayForward();
    if (TweenPosition* tween = m_ScoreAnimationPosition.Get())
        tween->PlayForward();
}

// Undoes ShowTargetInspector: the text is emptied so that an old score does not linger, and the
// tweens are rewound.
void ksPnlPlayer::HideTargetInspector()
{
    if (ksUITargetInspector* inspector = m_TargetInspector.Get())
        inspector->gameObject()->SetActive(false);
    if (UILabel* label = m_ScoreLabel.Get())
        label->SetText("");
    // Back to the start, ready for the PlayForward of the next showing.
    if (TweenAlpha* tween = m_ScoreAnimationAlpha.Get())
        tween->ResetToBeginning();
    if (TweenPosition* tween = m_ScoreAnimationPosition.Get())
        tween->ResetToBeginning();
}

// One tween serves both looks: eOpaque passes true to Play and eTransparent passes false.
void ksPnlPlayer::SetVisibilityMode(Kestrune::VisibilityMode i_Mode)
{
    if (TweenAlpha* tween = m_InOut.Get())
        tween->Play(i_Mode == Kestrune::VisibilityMode::eOpaque);
}
