#include "game/screens/profile/ksProfileScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/match/hud/widgets/ksUIXPBar.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"

#include <string>

namespace
{
using Kit = ksUIBuilder;

// A closed panel object; the scene places it.
SceneObject* PanelRoot(const char* i_Name, SceneObject* i_Parent)
{
    SceneObject* root = Kit::Node(i_Name, i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    return root;
}

SceneObject* Hidden(SceneObject* i_Object)
{
    i_Object->SetActive(false);
    return i_Object;
}
}

ksUIPlayer* ksProfileScreenBuilder::BuildPlayerPlate(SceneObject* i_Parent)
{
    // Picture on the left, the name beside it and the experience bar under the name.
    SceneObject* object = Kit::Node("ui_player", i_Parent);
    auto* plate = object->AddComponent<ksUIPlayer>();
    UITexture* picture = Kit::Node("picture", object, {-110, 0, 0})->AddComponent<UITexture>();
    picture->SetDimensions(80, 80);
    plate->m_ProfilePicture = picture;
    plate->m_ProfilePictureLoading = Hidden(Kit::Sprite("picture_loading", object, {-110, 0, 0}, "spinner", 40, 40)->gameObject());
    plate->m_PlayerName = Kit::Label("lbl_name", object, {30, 20, 0}, 200, 30);
    SceneObject* barObject = Kit::Node("xp_bar", object, {30, -20, 0});
    auto* bar = barObject->AddComponent<ksUIXPBar>();
    bar->m_Level = Kit::Label("lbl_level", barObject, {-115, 0, 0}, 30, 30);
    bar->m_Bar = Kit::Sprite("bar", barObject, {0, 0, 0}, "bar_xp", 200, 16);
    bar->m_XP = Kit::Label("lbl_xp", barObject, {0, 0, 0}, 200, 20);
    plate->m_XPBar = bar;
    return plate;
}

ksPnlPlayerInfo* ksProfileScreenBuilder::BuildPlayerInfo(SceneObject* i_Parent)
{
    SceneObject* root = PanelRoot("pnl_player_info", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerInfo>();
    // The whole plate is the button to the profile page; it is made first so the plate draws over it.
    panel->m_PlayerProfileButton = Kit::Button("btn_profile", root, {}, "panel_player_card", 320, 110);
    ksUIPlayer* plate = BuildPlayerPlate(root);
    panel->m_UIPlayer = plate;
    panel->m_Notification = Hidden(Kit::Sprite("notification", root, {145, 40, 0}, "dot_notification", 24, 24)->gameObject());
    // The level pops on each level-up.
    auto* tween = plate->m_XPBar->m_Level->gameObject()->AddComponent<TweenScale>();
    tween->from = Vector3{1.0f, 1.0f, 1.0f};
    tween->to = Vector3{1.4f, 1.4f, 1.0f};
    tween->duration = 0.25f;
    tween->SetEnabled(false);
    panel->m_LevelUpTween = tween;
    return panel;
}

ksPnlPlayerProfile* ksProfileScreenBuilder::BuildPlayerProfile(SceneObject* i_Parent)
{
    // Laid out around the panel's origin, which the scene puts at the screen's centre.
    SceneObject* root = PanelRoot("pnl_player_profile", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerProfile>();
    Kit::Sprite("spr_back", root, {}, "panel_profile", 1000, 600);
    panel->m_BackButton = Kit::Button("btn_back", root, {-450, 250, 0}, "btn_back", 80, 80);
    SceneObject* plate = Kit::Node("plate", root, {-220, 200, 0});
    panel->m_Player = BuildPlayerPlate(plate);
    panel->m_Coins = Kit::Label("lbl_coins", root, {230, 220, 0}, 160, 36);
    panel->m_CoinsPlusButton = Kit::Button("btn_coins_plus", root, {340, 220, 0}, "btn_plus", 50, 50);
    panel->m_Bucks = Kit::Label("lbl_bucks", root, {230, 170, 0}, 160, 36);
    panel->m_BucksPlusButton = Kit::Button("btn_bucks_plus", root, {340, 170, 0}, "btn_plus", 50, 50);
    panel->m_PlayerId = Kit::Label("lbl_player_id", root, {0, 110, 0}, 600, 30);
    panel->m_MatchWon = Kit::Label("lbl_match_won", root, {-250, 40, 0}, 260, 36);
    panel->m_WinPercentage = Kit::Label("lbl_win_percentage", root, {-250, -10, 0}, 260, 36);
    panel->m_PerfectHit = Kit::Label("lbl_perfect_hit", root, {-250, -60, 0}, 260, 36);
    panel->m_TargetHit = Kit::Label("lbl_target_hit", root, {-250, -110, 0}, 260, 36);
    SceneObject* slots = Kit::Node("last_achievements", root, {60, -20, 0});
    for (int i = 0; i < s_LastAchievementSlots; ++i)
    {
        SceneObject* slotObject = Kit::Node("achievement_" + std::to_string(i), slots, {static_cast<float>(i) * 85.0f, 0, 0});
        auto* slot = slotObject->AddComponent<ksUIAchievementMiniature>();
        UITexture* icon = slotObject->AddComponent<UITexture>();
        icon->SetDimensions(72, 72);
        slot->m_Icon = icon;
        panel->m_LastUnlockedAchievements.push_back(slot);
    }
    panel->m_AchievementButton = Kit::Button("btn_achievements", root, {230, -160, 0}, "btn_wide", 300, 80);
    Kit::Label("lbl_achievements", panel->m_AchievementButton->gameObject(), {}, 280, 36)->SetText("Achievements");
    panel->m_AchievementNotification =
        Hidden(Kit::Sprite("achievement_notification", panel->m_AchievementButton->gameObject(), {140, 30, 0}, "dot_notification", 24, 24)
                   ->gameObject());
    return panel;
}
