#include "engine/scene/SceneObject.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/tournamentreward/ksPnlPremiumTournamentReward.h"

// The tournament result popup in the middle of the screen, over every other menu panel (the
// player card and the currency bar too) but the dialog: a title, one layout with the place and the prize, one with a single message,
// and the button under both.
void ksBuildPnlPremiumTournamentReward(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    auto* panel = Kit::Panel<ksPnlPremiumTournamentReward>(io_Context.uiRoot, "pnl_tournament_reward", 45);
    Kit::Dim(panel->gameObject(), 0.6f);
    SceneObject* root = Kit::Pinned("middle", panel->gameObject(), Kit::s_Middle);
    Kit::Sprite("spr_back", root, {}, "panel_back", 760, 480);
    panel->m_Title = Kit::Label("lbl_title", root, {0, 190, 0}, 640, 50);

    SceneObject* reward = Kit::Node("reward_layout", root);
    panel->m_RewardLayout = reward;
    panel->m_Reward_Row1_Label = Kit::Label("lbl_row1", reward, {0, 120, 0}, 640, 40);
    panel->m_Reward_Row2_Label = Kit::Label("lbl_row2", reward, {0, 70, 0}, 640, 40);
    panel->m_Reward_Row3_Label = Kit::Label("lbl_row3", reward, {0, 20, 0}, 640, 40);
    Kit::Sprite("spr_coins", reward, {-170, -40, 0}, "icon_coins", 48, 48);
    panel->m_Reward_Coins = Kit::Label("lbl_coins", reward, {-80, -40, 0}, 140, 48);
    Kit::Sprite("spr_bucks", reward, {70, -40, 0}, "icon_bucks", 48, 48);
    panel->m_Reward_Bucks = Kit::Label("lbl_bucks", reward, {160, -40, 0}, 140, 48);
    panel->m_Reward_Row4_Label = Kit::Label("lbl_row4", reward, {0, -100, 0}, 640, 40);

    SceneObject* noReward = Kit::Node("no_reward_layout", root);
    noReward->SetActive(false);
    panel->m_NoRewardLayout = noReward;
    panel->m_NoReward_Label = Kit::Label("lbl_message", noReward, {0, 20, 0}, 640, 160);

    panel->m_Button = Kit::Button("btn_proceed", root, {0, -180, 0}, "btn_green", 260, 80);
    panel->m_ButtonLabel = Kit::Label("lbl_button", panel->m_Button->gameObject(), {}, 240, 50);
    io_Context.menu->m_Pnl_PremiumTournamentReward = panel;
}
