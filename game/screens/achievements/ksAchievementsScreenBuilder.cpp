/*
 * Puts together the widget tree of the achievements page and hands the parts to the page and card
 * components through their public fields. BuildAchievements makes the page, its scrolling list and
 * its buttons, and calls BuildCardTemplate for the one card that the page later copies for its
 * catalogue records. The fields read in the page's Awake, such as the grid, the scroll view and
 * the template, have to be filled in before that runs.
 */
#include "game/screens/achievements/ksAchievementsScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/achievements/ksPnlAchievements.h"
#include "game/screens/achievements/ksUIAchievement.h"

namespace
{
using Ui = ksScreenKit;

constexpr int s_CardWidth = 880;
constexpr int s_CardHeight = 120;

// The texture starts without a picture: ShowIcon on a card and SetupAchievementsButton on the page
// put it in later.
UITexture* Picture(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    UITexture* texture = Ui::Node(i_Name, i_Parent, i_Position)->AddComponent<UITexture>();
    texture->SetDimensions(i_Width, i_Height);
    return texture;
}
}

ksUIAchievement* ksAchievementsScreenBuilder::BuildCardTemplate(SceneObject* i_Parent)
{
    // The card's background is its widget: the page stretches it to the list's width.
    UISprite* background = Ui::Sprite("card", i_Parent, {}, "card_achievement_locked", s_CardWidth, s_CardHeight);
    SceneObject* root = background->gameObject();
    ksUIAchievement* card = root->AddComponent<ksUIAchievement>();
    card->m_LockedBackground = "card_achievement_locked";
    card->m_UnlockedBackground = "card_achievement_unlocked";
    card->m_Background = background;
    // Places count from the card's middle: an icon 96 wide at -380 covers -428 to -332, inside the
    // card's left edge at -440.
    card->m_Icon = Picture("tex_icon", root, {-380, 0, 0}, 96, 96);
    card->m_AchievementName = Ui::Label("lbl_name", root, {-110, 30, 0}, 420, 36);
    card->m_AchievementDescription = Ui::Label("lbl_description", root, {-110, -20, 0}, 420, 50);

    // One node holds both amounts and their icons, so SetState can hide the whole reward with a
    // single switch.
    SceneObject* reward = Ui::Node("reward", root, {250, 25, 0});
    Ui::Sprite("spr_coins", reward, {-60, 0, 0}, "icon_coins", 28, 28);
    card->m_Coins = Ui::Label("lbl_coins", reward, {-10, 0, 0}, 70, 28);
    Ui::Sprite("spr_bucks", reward, {60, 0, 0}, "icon_bucks", 28, 28);
    card->m_Bucks = Ui::Label("lbl_bucks", reward, {110, 0, 0}, 70, 28);
    card->m_RewardPanel = reward;

    // The claim button and the claimed icon share the right side of the card and both start off;
    // SetState shows the first for Unlocked and the second for Collected, so it never turns on
    // both.
    card->m_ClaimButton = Ui::TextButton("btn_claim", root, {280, -30, 0}, "btn_claim", 180, 50, "lbl_achievement_claim");
    card->m_ClaimButton->gameObject()->SetActive(false);
    card->m_ClaimedIcon = Ui::Sprite("spr_claimed", root, {280, -25, 0}, "icon_claimed", 50, 50)->gameObject();
    card->m_ClaimedIcon->SetActive(false);
    return card;
}

ksPnlAchievements* ksAchievementsScreenBuilder::BuildAchievements(SceneObject* i_Root, int i_Depth)
{
    ksPnlAchievements* page = Ui::Panel<ksPnlAchievements>(i_Root, "pnl_achievements", i_Depth);
    SceneObject* object = page->gameObject();
    page->m_RefreshOnOpen = true;
    page->m_LeftPadding = 20;
    page->m_RightPadding = 20;

    // The list fills the middle of the screen below the title and the currency bar. (The scroll
    // view moves its own object: the node held in place is its parent.)
    SceneObject* view = Ui::Node("scroll_view", Ui::Pinned("middle", object, Ui::s_Middle, {0.0f, -20.0f}));
    UIPanel* clip = view->AddComponent<UIPanel>();
    clip->clipping = true;
    clip->baseClipRegion = {-450, -230, 900, 460};
    UIScrollView* scroll = view->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Vertical;
    page->m_ScrollView = scroll;
    // Half a card below the view's upper edge at 230 gives 230 - 60 = 170, so the first card's top
    // meets that edge.
    SceneObject* gridObject = Ui::Node("grid", view, {0, 230 - s_CardHeight * 0.5f, 0});
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellWidth = s_CardWidth;
    // The extra 12 is the gap between cards: rows repeat every 132 units.
    grid->cellHeight = s_CardHeight + 12;
    // Stays off except inside ScrollToTop, which switches it on for one call.
    gridObject->AddComponent<UICenterOnChild>()->SetEnabled(false);
    page->m_Grid = grid;

    SceneObject* templates = Ui::Node("templates", object);
    // Switched off here rather than on the card, so the template stays out of sight while its
    // copies go under the grid.
    templates->SetActive(false);
    page->m_UIAchievementTemplate = BuildCardTemplate(templates);

    // No player card here: the title takes its place beside the back button.
    SceneObject* topLeft = Ui::Pinned("top_left", object, Ui::s_TopLeft, {Ui::s_PlayerCardAt.x, Ui::s_PlayerCardAt.y});
    Ui::Text("lbl_title", topLeft, {}, 300, 50, "lbl_achievements_title")->fontSize = 28;
    page->m_BackButton = Ui::BackButton(object);
    // The phone's own achievements screen, at the bottom right.
    SceneObject* bottomRight = Ui::Pinned("bottom_right", object, Ui::s_BottomRight, {-120.0f, 55.0f});
    page->m_AchievementsButton = Ui::TextButton("btn_game_services", bottomRight, {}, "btn_wide", 200, 60, "lbl_achievements_game_services");
    // Passing true takes in inactive children as well, since the page is built switched off.
    page->m_AchievementsButton->gameObject()->GetComponentInChildren<UILabel>(true)->fontSize = 16;
    page->m_AchievementsIcon = Picture("tex_game_services", page->m_AchievementsButton->gameObject(), {-75, 0, 0}, 40, 40);
    return page;
}
