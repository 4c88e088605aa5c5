/*
 * Assembles the panel that announces a new range from kit pieces and hands the pieces to the
 * panel's fields. Title, range card, proceed button and enter tween hang under one content node,
 * so the tween scales them together. The fields have to be set before the panel is enabled,
 * because its OnEnable connects to the button and tween it finds at that moment.
 */
#include "game/match/endmatch/ksSceneryUnlockedBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/ranges/ksUIScenery.h"

ksPnlSceneryUnlocked* ksSceneryUnlockedBuilder::Build(SceneObject* i_Root, int i_Depth)
{
    using Kit = ksScreenKit;
    ksPnlSceneryUnlocked* panel = Kit::Panel<ksPnlSceneryUnlocked>(i_Root, "pnl_scenery_unlocked", i_Depth);
    Kit::Dim(panel->gameObject(), 0.6f);
    // (The enter animation scales the card: the node held in place is its parent.)
    SceneObject* content = Kit::Node("content", Kit::Pinned("middle", panel->gameObject(), Kit::s_Middle));
    Kit::Sprite("spr_back", content, {}, "panel_back", 600, 440);
    panel->m_Title = Kit::Label("lbl_title", content, {0, 190, 0}, 560, 44);
    panel->m_Title->fontSize = 26;
    // The range's card, as the range selection shows it.
    SceneObject* rangeCard = Kit::Node("scenery", content, {0, 30, 0});
    ksUIScenery* range = rangeCard->AddComponent<ksUIScenery>();
    range->m_Thumbnail = Kit::Node("tex_thumbnail", rangeCard)->AddComponent<UITexture>();
    range->m_Thumbnail->SetDimensions(320, 160);
    range->m_CategoryIcon = Kit::Node("tex_category", rangeCard, {-180, 60, 0})->AddComponent<UITexture>();
    range->m_CategoryIcon->SetDimensions(36, 36);
    range->m_SceneryName = Kit::Label("lbl_name", rangeCard, {0, -100, 0}, 400, 36);
    Kit::Sprite("spr_prize", rangeCard, {-150, -140, 0}, "icon_coins", 28, 28);
    range->m_Prize = Kit::Label("lbl_prize", rangeCard, {-90, -140, 0}, 100, 30);
    range->m_Bet = Kit::Label("lbl_bet", rangeCard, {90, -140, 0}, 200, 30);
    range->m_RequiredLevel = Kit::Label("lbl_level", rangeCard, {0, 100, 0}, 200, 30);
    panel->m_UIScenery = range;
    panel->m_ProceedButton = Kit::Button("btn_proceed", content, {0, -180, 0}, "btn_green", 260, 64);
    // The label is a child of the button, so it moves and hides with it.
    panel->m_ProceedButtonLabel = Kit::Label("lbl_proceed", panel->m_ProceedButton->gameObject(), {}, 240, 40);
    TweenScale* enter = content->AddComponent<TweenScale>();
    // The card grows from a fifth of its width and height to full size in 0.3 seconds; z stays at
    // 1 throughout.
    enter->from = {0.2f, 0.2f, 1.0f};
    enter->to = Vector3::one();
    enter->duration = 0.3f;
    // Left disabled so that the card does not animate on its own: the panel's EnterAnimation
    // starts the tween and is told when it ends.
    enter->SetEnabled(false);
    panel->m_EnterTween = enter;
    return panel;
}
