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
#include "game/screens/ksScreenKit.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"

#include <string>

namespace
{
using Kit = ksScreenKit;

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

ksUIPlayer* ksProfileScreenBuilder::BuildPlayerPlate(SceneObject* i_Parent, PlateKind i_Kind)
{
    // Picture on the left; the name beside it and the level under the name, followed on the
    // plates that know the points by the experience bar. Fits a 300 x 100 card.
    SceneObject* object = Kit::Node("ui_player", i_Parent);
    auto* plate = object->AddComponent<ksUIPlayer>();
    // The player's picture over a stand-in for those who have none.
    Kit::Sprite("spr_picture_default", object, {-112, 0, 0}, "icon_player_default", 72, 72);
    UITexture* picture = Kit::Node("picture", object, {-112, 0, 0})->AddComponent<UITexture>();
    picture->SetDimensions(72, 72);
    plate->m_ProfilePicture = picture;
    plate->m_ProfilePictureLoading = Hidden(Kit::Sprite("picture_loading", object, {-112, 0, 0}, "spinner", 40, 40)->gameObject());
    plate->m_PlayerName = Kit::Label("lbl_name", object, {38, 20, 0}, 216, 30);
    plate->m_PlayerName->fontSize = 18;
    plate->m_MaxNameLength = s_PlateNameLength;
    SceneObject* barObject = Kit::Node("xp_bar", object, {38, -20, 0});
    auto* bar = barObject->AddComponent<ksUIXPBar>();
    Kit::Text("lbl_level_caption", barObject, {-94, 0, 0}, 34, 26, "lbl_plate_level")->fontSize = 16;
    bar->m_Level = Kit::Label("lbl_level", barObject, {-62, 0, 0}, 30, 26);
    if (i_Kind == PlateKind::WithExperience)
    {
        bar->m_Bar = Kit::Sprite("bar", barObject, {34, 0, 0}, "bar_xp", 140, 16);
        bar->m_XP = Kit::Label("lbl_xp", barObject, {34, 0, 0}, 140, 22);
        bar->m_XP->fontSize = 14;
    }
    plate->m_XPBar = bar;
    return plate;
}

ksPnlPlayerInfo* ksProfileScreenBuilder::BuildPlayerInfo(SceneObject* i_Parent)
{
    SceneObject* root = PanelRoot("pnl_player_info", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerInfo>();
    // The whole plate is the button to the profile page; it is made first so the plate draws over it.
    panel->m_PlayerProfileButton = Kit::Button("btn_profile", root, {}, "panel_player_card", 300, 100);
    ksUIPlayer* plate = BuildPlayerPlate(root);
    panel->m_UIPlayer = plate;
    panel->m_Notification = Hidden(Kit::Sprite("notification", root, {138, 38, 0}, "dot_notification", 24, 24)->gameObject());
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
    // Laid out around the panel's origin, which the scene keeps at the middle of the screen,
    // a little under it so the back button in the corner stays clear.
    SceneObject* root = PanelRoot("pnl_player_profile", i_Parent);
    auto* panel = root->AddComponent<ksPnlPlayerProfile>();
    Kit::Sprite("spr_back", root, {}, "panel_profile", 880, 560);
    panel->m_BackButton = Kit::BackButton(root);
    SceneObject* plate = Kit::Node("plate", root, {-250, 200, 0});
    panel->m_Player = BuildPlayerPlate(plate);

    // The balances at the top right, each with its icon and its way to the store.
    auto balance = [&](const std::string& i_Kind, float i_Y, WeakRef<UILabel>& o_Label, WeakRef<UIButton>& o_Plus) {
        Kit::Sprite("spr_" + i_Kind, root, {170, i_Y, 0}, "icon_" + i_Kind, 40, 40);
        o_Label = Kit::Label("lbl_" + i_Kind, root, {260, i_Y, 0}, 130, 36);
        o_Plus = Kit::GlyphButton("btn_" + i_Kind + "_plus", root, {360, i_Y, 0}, "btn_plus", 50, 50, "lbl_currency_plus");
    };
    balance("coins", 225, panel->m_Coins, panel->m_CoinsPlusButton);
    balance("bucks", 170, panel->m_Bucks, panel->m_BucksPlusButton);
    panel->m_PlayerId = Kit::Label("lbl_player_id", root, {0, 110, 0}, 760, 30);

    // The statistics in a column, each value after its caption.
    auto statistic = [&](const std::string& i_Name, const std::string& i_CaptionId, float i_Y) {
        Kit::Text("lbl_" + i_Name + "_caption", root, {-300, i_Y, 0}, 220, 36, i_CaptionId);
        return Kit::Label("lbl_" + i_Name, root, {-120, i_Y, 0}, 140, 36);
    };
    panel->m_MatchWon = statistic("match_won", "lbl_profile_won", 40);
    panel->m_WinPercentage = statistic("win_percentage", "lbl_profile_win_percentage", -10);
    panel->m_PerfectHit = statistic("perfect_hit", "lbl_profile_perfect_hits", -60);
    panel->m_TargetHit = statistic("target_hit", "lbl_profile_target_hits", -110);

    Kit::Text("lbl_last_achievements", root, {230, 40, 0}, 400, 30, "lbl_profile_last_achievements");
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
    panel->m_AchievementButton = Kit::TextButton("btn_achievements", root, {230, -170, 0}, "btn_wide", 300, 80, "lbl_profile_achievements");
    panel->m_AchievementNotification =
        Hidden(Kit::Sprite("achievement_notification", panel->m_AchievementButton->gameObject(), {140, 30, 0}, "dot_notification", 24, 24)
                   ->gameObject());
    return panel;
}
