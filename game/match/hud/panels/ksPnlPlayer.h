/*
 * Puts one player's plate behind a single panel: calls for identity, scores and the target view
 * share one class, with a weak reference to the widget of each group. The widgets' own rules set
 * the order of calls: rows before scores, reference size before holes.
 */
#pragma once
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "game/match/hud/panels/VisibilityMode.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/match/hud/widgets/ksUIScore.h"
#include "game/match/hud/widgets/ksUITargetInspector.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <memory>
#include <string>

// One side's plate in a match: who it is, the score rows and the close view of the target.
class ksPnlPlayer : public ksUIPanel
{
public:
    WeakRef<ksUIPlayer> m_Player;
    WeakRef<ksUIScore> m_Score;
    WeakRef<ksUITargetInspector> m_TargetInspector;
    WeakRef<UILabel> m_ScoreLabel;
    WeakRef<TweenAlpha> m_InOut;
    WeakRef<TweenAlpha> m_ScoreAnimationAlpha;
    WeakRef<TweenPosition> m_ScoreAnimationPosition;

    void SetPlayerName(const std::string& i_Name);
    void SetProfilePicture(std::shared_ptr<Sprite> i_Sprite);
    void SetProfilePicture(const std::string& i_Url);
    void SetXP(int i_Level, int i_Current, int i_Next);
    // ksUIScore has no rows until its Setup runs and ignores an index without a row, so scores set
    // earlier are lost.
    void SetupScores(int i_Count);
    void SetScore(int i_Index, float i_Score);
    void SetTotalScore(float i_Total);
    void SetScoreEntryHighlighted(int i_Index);
    void SetTarget(std::shared_ptr<Sprite> i_Sprite);
    // ksUITargetInspector converts pixels when a hole or centre is set and leaves earlier ones
    // where they were.
    void SetTargetReferenceSize(int i_Pixels);
    void SetTargetCenter(float i_X, float i_Y);
    void AddHole(float i_X, float i_Y, bool i_Animate);
    void ShowTargetInspector(const std::string& i_Text);
    void HideTargetInspector();
    void SetVisibilityMode(Kestrune::VisibilityMode i_Mode);

protected:
    void Awake() override;
};
