#pragma once
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <cstdint>
#include <string>

// The player's plate against the opponent's under the range's name and prize, with the
// anchors the entry-fee coins fly between.
class ksPnlVersus : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlVersus)

    static inline const std::string s_LabelId_MatchNotValidForEvent = "lbl_match_not_valid_for_tournament";
    static inline const std::string s_LabelId_Win = "lbl_win_small";
    static inline const std::string s_LabelId_Lose = "lbl_lose_small";

    bool m_RefreshOnOpen = false;
    WeakRef<UITexture> m_Background;
    WeakRef<UILabel> m_SceneryName;
    // Where the range lies (its scene's name), under the range's own name; may be missing.
    WeakRef<UILabel> m_SceneryLocation;
    WeakRef<UILabel> m_Prize;
    WeakRef<ksUIPlayer> m_Player;
    WeakRef<ksUIPlayer> m_Opponent;
    WeakRef<UILabel> m_PlayerDetails;
    WeakRef<UILabel> m_OpponentDetails;
    WeakRef<SceneObject> m_CustomMessageRoot;
    WeakRef<UILabel> m_CustomMessageLabel;
    WeakRef<SceneObject> m_PlayerAnchor;
    WeakRef<SceneObject> m_OpponentAnchor;
    WeakRef<SceneObject> m_PrizeAnchor;

    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    void SetRefreshOnOpen(bool i_Refresh) { m_RefreshOnOpen = i_Refresh; }
    SceneObject* playerAnchor() const { return m_PlayerAnchor.Get(); }
    SceneObject* opponentAnchor() const { return m_OpponentAnchor.Get(); }
    SceneObject* prizeAnchor() const { return m_PrizeAnchor.Get(); }

    void Refresh();
    void SetPrize(int32_t i_Amount);
    void SetCustomMessageVisible(bool i_Visible);
    // "(W 4 - L 6)": the losses count draws, never below 0.
    static std::string BuildDetails(int32_t i_MatchPlayed, int32_t i_MatchWon);

protected:
    void OnEnable() override;
};
