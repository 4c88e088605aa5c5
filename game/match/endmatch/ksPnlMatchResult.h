#pragma once
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The result card of a finished match: the outcome, both totals, the prize with the increase
// the player earned by watching ads, and the two players with their win and loss counts.
class ksPnlMatchResult : public ksUIPanel
{
public:
    static inline const std::string s_LabelId_Win = "lbl_end_Win";
    static inline const std::string s_LabelId_Lose = "lbl_end_lose";
    static inline const std::string s_LabelId_Draw = "lbl_end_draw";
    static inline const std::string s_LabelId_WinSmall = "lbl_win_small";
    static inline const std::string s_LabelId_LoseSmall = "lbl_lose_small";
    static inline const std::string s_IconPack = "icone";

    bool m_RefreshOnOpen = true;
    // Sprite names of the plate backgrounds of a non-winner and of the winner.
    std::string m_DefaultPlayerBackground;
    std::string m_WinPlayerBackground;
    Color m_DefaultPrizeColor = Color::white();
    Color m_IncrementedPrizeColor = Color::white();
    WeakRef<UITexture> m_Background;
    WeakRef<UILabel> m_Result;
    WeakRef<UILabel> m_Points;
    WeakRef<UILabel> m_SceneryName;
    WeakRef<UILabel> m_Prize;
    WeakRef<ksUIPlayer> m_Player;
    WeakRef<ksUIPlayer> m_Opponent;
    WeakRef<UISprite> m_PlayerBackground;
    WeakRef<UISprite> m_OpponentBackground;
    WeakRef<UILabel> m_PlayerDetails;
    WeakRef<UILabel> m_OpponentDetails;
    WeakRef<SceneObject> m_PlayerWinOverlay;
    WeakRef<SceneObject> m_OpponentWinOverlay;
    WeakRef<SceneObject> m_PlayerAnchor;
    WeakRef<SceneObject> m_PrizeAnchor;
    WeakRef<SceneObject> m_OpponentAnchor;

    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    SceneObject* playerAnchor() const { return m_PlayerAnchor.Get(); }
    SceneObject* prizeAnchor() const { return m_PrizeAnchor.Get(); }
    SceneObject* opponentAnchor() const { return m_OpponentAnchor.Get(); }
    int currentPrize() const { return m_CurrentPrizeCache; }
    int currentIncPercentage() const { return m_CurrentIncPercentageCache; }

    // Fills the card from the scene modules, the catalogue and the player's statistics.
    void Refresh();
    // Keeps the increase shown.
    void SetPrize(int i_Prize) { SetPrize(i_Prize, m_CurrentIncPercentageCache); }
    void SetPrize(int i_Prize, int i_Percentage);
    // Keeps the prize shown.
    void SetPrizeIncPercentage(int i_Percentage) { SetPrize(m_CurrentPrizeCache, i_Percentage); }
    void SetPlayerWinOverlayActive(bool i_Active);
    void SetOpponentWinOverlayActive(bool i_Active);
    // "(win n - lose m)"; more wins than matches (statistics out of step) count no losses.
    static std::string BuildDetailString(int i_MatchPlayed, int i_MatchWon);

protected:
    void OnEnable() override;

private:
    static void SetLabel(const WeakRef<UILabel>& i_Label, const std::string& i_Text);
    static void SetBackground(const WeakRef<UISprite>& i_Sprite, const std::string& i_Name);

    int m_CurrentPrizeCache = 0;
    int m_CurrentIncPercentageCache = 0;
};
