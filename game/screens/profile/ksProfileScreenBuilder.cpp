#include "game/screens/profile/ksProfileScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/match/hud/widgets/ksUIXPBar.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"

#include <string>

namespace
{
SceneObject* Child(const std::string& i_Name, SceneObject* i_Parent) { return SceneObject::Create(i_Name, i_Parent); }

SceneObject* PanelRoot(const char* i_Name, SceneObject* i_Parent)
{
    SceneObject* root = SceneObject::Create(i_Name, i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    return root;
}

UIButton* Button(const std::string& i_Name, SceneObject* i_Parent, int i_Width, int i_Height)
{
    SceneObject* object = Child(i_Name, i_Parent);
    object->AddComponent<UIWidget>()->SetDimensions(i_Width, i_Height);
    return object->AddComponent<UIButton>();
}
}

ksUIPlayer* ksProfileScreenBuilder::BuildPlayerPlate(SceneObject* i_Parent)
{
    SceneObject* object = Child("ui_player", i_Parent);
    auto* plate = object->AddComponent<ksUIPlayer>();
    plate->m_ProfilePicture = Child("picture", object)->AddComponent<UITexture>();
    SceneObject* loading = Child("picture_loading", object);
    loading->SetActive(false);
    plate->m_ProfilePictureLoading = loading;
    plate->m_PlayerName = Child("lbl_name", object)->AddComponent<UILabel>();
    SceneObject* barObject = Child("xp_bar", object);
    auto* bar = barObject->AddComponent<ksUIXPBar>();
    bar->m_Level = Child("lbl_level", barObject)->AddComponent<UILabel>();
    bar->m_XP = Child("lbl_xp", barObject)->AddComponent<UILabel>();
    bar->m_Bar = Child("bar", barObject)->AddComponent<UISprite>();
    plate->m_XPBar = bar;
    return plate;
}

ksPnlPlayerInfo* ksProfileScreenBuilder::BuildPlayerInfo(SceneObject* i_Parent)
{
    SceneObject* root = PanelRoot("pnl_player_info", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerInfo>();
    ksUIPlayer* plate = BuildPlayerPlate(root);
    panel->m_UIPlayer = plate;
    panel->m_PlayerProfileButton = Button("btn_profile", root, 300, 90);
    SceneObject* marker = Child("notification", root);
    marker->SetActive(false);
    panel->m_Notification = marker;
    // The level label pops on each level-up.
    auto* tween = plate->m_XPBar->gameObject()->AddComponent<TweenScale>();
    tween->from = Vector3{1.0f, 1.0f, 1.0f};
    tween->to = Vector3{1.3f, 1.3f, 1.0f};
    tween->duration = 0.25f;
    tween->SetEnabled(false);
    panel->m_LevelUpTween = tween;
    return panel;
}

ksPnlPlayerProfile* ksProfileScreenBuilder::BuildPlayerProfile(SceneObject* i_Parent)
{
    SceneObject* root = PanelRoot("pnl_player_profile", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerProfile>();
    panel->m_Player = BuildPlayerPlate(root);
    panel->m_CoinsPlusButton = Button("btn_coins_plus", root, 60, 60);
    panel->m_BucksPlusButton = Button("btn_bucks_plus", root, 60, 60);
    panel->m_AchievementButton = Button("btn_achievements", root, 300, 90);
    panel->m_BackButton = Button("btn_back", root, 90, 90);
    SceneObject* marker = Child("achievement_notification", panel->m_AchievementButton->gameObject());
    marker->SetActive(false);
    panel->m_AchievementNotification = marker;
    panel->m_Coins = Child("lbl_coins", root)->AddComponent<UILabel>();
    panel->m_Bucks = Child("lbl_bucks", root)->AddComponent<UILabel>();
    panel->m_PlayerId = Child("lbl_player_id", root)->AddComponent<UILabel>();
    panel->m_MatchWon = Child("lbl_match_won", root)->AddComponent<UILabel>();
    panel->m_WinPercentage = Child("lbl_win_percentage", root)->AddComponent<UILabel>();
    panel->m_PerfectHit = Child("lbl_perfect_hit", root)->AddComponent<UILabel>();
    panel->m_TargetHit = Child("lbl_target_hit", root)->AddComponent<UILabel>();
    SceneObject* slots = Child("last_achievements", root);
    for (int i = 0; i < s_LastAchievementSlots; ++i)
    {
        SceneObject* slotObject = Child("achievement_" + std::to_string(i), slots);
        auto* slot = slotObject->AddComponent<ksUIAchievementMiniature>();
        slot->m_Icon = slotObject->AddComponent<UITexture>();
        panel->m_LastUnlockedAchievements.push_back(slot);
    }
    return panel;
}
