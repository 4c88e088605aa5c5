#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/ranges/ksUIScenery.h"

// The ranges a new weapon opens, announced one by one over the crate road.
void ksBuildPnlSceneryUnlocked(ksMainMenuSceneContext& io_Context)
{
    ksPnlSceneryUnlocked* panel = ksUIBuilder::Panel<ksPnlSceneryUnlocked>(io_Context.uiRoot, "pnl_scenery_unlocked", 45);
    SceneObject* content = ksUIBuilder::Node("content", panel->gameObject(), ksUIBuilder::s_Centre);
    ksUIBuilder::Sprite("spr_back", content, {}, "panel_back", 600, 440);
    panel->m_Title = ksUIBuilder::Label("lbl_title", content, {0, 196, 0}, 560, 50);
    SceneObject* rangeCard = ksUIBuilder::Node("scenery", content, {0, 20, 0});
    ksUIScenery* range = rangeCard->AddComponent<ksUIScenery>();
    range->m_Thumbnail = ksUIBuilder::Node("tex_thumbnail", rangeCard)->AddComponent<UITexture>();
    range->m_Thumbnail->SetDimensions(320, 180);
    range->m_SceneryName = ksUIBuilder::Label("lbl_name", rangeCard, {0, -110, 0}, 320, 36);
    range->m_Prize = ksUIBuilder::Label("lbl_prize", rangeCard, {-80, -150, 0}, 140, 30);
    range->m_Bet = ksUIBuilder::Label("lbl_bet", rangeCard, {80, -150, 0}, 140, 30);
    range->m_CategoryIcon = ksUIBuilder::Node("tex_category", rangeCard, {-140, 70, 0})->AddComponent<UITexture>();
    range->m_CategoryIcon->SetDimensions(40, 40);
    range->m_RequiredLevel = ksUIBuilder::Label("lbl_level", rangeCard, {140, 70, 0}, 60, 30);
    panel->m_UIScenery = range;
    panel->m_ProceedButton = ksUIBuilder::Button("btn_proceed", content, {0, -185, 0}, "btn_green", 260, 70);
    panel->m_ProceedButtonLabel = ksUIBuilder::Label("lbl_proceed", panel->m_ProceedButton->gameObject(), {}, 240, 40);
    TweenScale* enter = content->AddComponent<TweenScale>();
    enter->from = {0.2f, 0.2f, 1.0f};
    enter->to = Vector3::one();
    enter->duration = 0.3f;
    enter->SetEnabled(false);
    panel->m_EnterTween = enter;
    io_Context.menu->m_Pnl_SceneryUnlocked = panel;
}
