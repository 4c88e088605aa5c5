/*
 * Tests the order, look and refresh of the cards on the achievements page, using ids taken from
 * the real catalogue. Player records are added before the menu is opened, because opening the page
 * is what sorts the cards. The tests then read the ids back from the grid's children and compare
 * them with the page's own sorted list. A claim only raises a request; the record changes
 * separately, and Refresh brings the card up to date.
 */
#include "game/menu/fixtures/MainMenuFixture.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UICenterOnChild.h"
#include "game/gamedata/catalogue/ksTDAchievements.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/screens/achievements/ksPnlAchievements.h"

#include <memory>

namespace
{
using Kestrune::AchievementState;

class AchievementsPage : public MainMenuFixture
{
protected:
    // The first achievements of the catalogue, in its order.
    std::string Id(int i_Index) const { return ksPlayFabManager::titleDataMain()->achievements().GetAchievement(i_Index)->id(); }

    void GivePlayer(const std::string& i_Id, AchievementState i_State)
    {
        // The player data takes ownership of the record, so the state is set first; the local
        // pointer is empty after the move.
        auto record = std::make_unique<ksPDAchievement>(i_Id);
        record->SetState(i_State);
        ksPlayFabManager::playerDataMain()->achievements().AddAchievement(std::move(record));
    }
    ksPnlAchievements* page() const { return menu()->m_Pnl_Achievements.Get(); }
    // Achievement ids of the grid's cards, top first.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> ids;
        Transform& grid = page()->m_Grid->transform();
        // Walks the children in their order under the grid, which is the display order, and skips
        // any child that has no card.
        for (int i = 0; i < grid.childCount(); ++i)
            if (ksUIAchievement* card = grid.GetChild(i)->gameObject().GetComponent<ksUIAchievement>())
                ids.push_back(card->achievementId());
        return ids;
    }
};
}

TEST_F(AchievementsPage, ClaimableFirstThenCollectedThenLockedAndTheViewStartsAtTheTop)
{
    // The catalogue must hold at least five achievements. The first four get a record, and the
    // fifth is left without one on purpose.
    const std::string q = Id(0), r = Id(1), s = Id(2), t = Id(3), u = Id(4);
    GivePlayer(q, AchievementState::Locked);
    GivePlayer(r, AchievementState::Unlocked);
    GivePlayer(s, AchievementState::Collected);
    GivePlayer(t, AchievementState::Unlocked);
    OpenMenu(ksMainMenuFSMState::Achievements);
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->gameObject()->activeInHierarchy());
    const int count = ksPlayFabManager::titleDataMain()->achievements().achievementCount();
    ASSERT_EQ(page()->cardCount(), count);

    // Unlocked r and t come first in catalogue order, then collected s, then locked q. The list
    // holds only achievements with a player record, so u is absent although it has a card.
    EXPECT_EQ(page()->sortedAchievementIds(), (std::vector<std::string>{r, t, s, q}));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), static_cast<size_t>(count));
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4), (std::vector<std::string>{r, t, s, q}));
    // Achievements without a player record stay below in catalogue order, with the look of a locked one.
    EXPECT_EQ(shown[4], u);
    EXPECT_EQ(page()->GetUIAchievement(u)->state(), AchievementState::Locked);
    EXPECT_FALSE(page()->GetUIAchievement(u)->m_ClaimButton->gameObject()->activeSelf());
    UICenterOnChild* center = page()->m_Grid->gameObject()->GetComponent<UICenterOnChild>();
    // The view is centred on t, the second card in the sorted order, and not on r, the first.
    EXPECT_EQ(center->centeredObject(), page()->GetUIAchievement(t)->gameObject());

    // Claim buttons only on claimable cards, the claimed marker only on collected ones.
    struct Look
    {
        std::string id;
        bool claim, claimed, reward;
    };
    // An unlocked card offers the claim button and its reward, a collected one shows only the
    // marker, and a locked one shows only the reward.
    for (const Look& look : {Look{r, true, false, true}, Look{s, false, true, false}, Look{q, false, false, true}})
    {
        ksUIAchievement* card = page()->GetUIAchievement(look.id);
        EXPECT_EQ(card->m_ClaimButton->gameObject()->activeSelf(), look.claim) << look.id;
        EXPECT_EQ(card->m_ClaimedIcon->activeSelf(), look.claimed) << look.id;
        EXPECT_EQ(card->m_RewardPanel->activeSelf(), look.reward) << look.id;
    }
    EXPECT_EQ(page()->GetUIAchievement(q)->m_Background->spriteName, "card_achievement_locked");
    EXPECT_EQ(page()->GetUIAchievement(r)->m_Background->spriteName, "card_achievement_unlocked");
}

TEST_F(AchievementsPage, ARefreshTurnsTheClaimedCardInPlaceAndTheNextOpeningReorders)
{
    const std::string q = Id(0), r = Id(1);
    GivePlayer(q, AchievementState::Locked);
    GivePlayer(r, AchievementState::Unlocked);
    OpenMenu(ksMainMenuFSMState::Achievements);
    std::vector<std::string> claims;
    page()->onClaimAchievementRequested.Subscribe([&](const std::string& i_Id) { claims.push_back(i_Id); });
    ksUIAchievement* card = page()->GetUIAchievement(r);
    card->m_ClaimButton->OnClick();
    EXPECT_EQ(claims, std::vector<std::string>{r});

    // The click above only sent the request, so the test changes the record itself, as a granted
    // claim would.
    ksPlayFabManager::playerDataMain()->achievements().GetAchievement(r)->SetState(AchievementState::Collected);
    page()->Refresh();
    // The card pointer was taken before the refresh, so this shows that the same card is updated
    // and not replaced.
    EXPECT_EQ(card->state(), AchievementState::Collected);
    EXPECT_TRUE(card->m_ClaimedIcon->activeSelf());
    EXPECT_EQ(page()->sortedAchievementIds(), (std::vector<std::string>{r, q}));

    // Hiding and showing the page counts as a new opening and sorts again. The order stays r, q
    // because r outranks a locked card both as unlocked and as collected.
    page()->gameObject()->SetActive(false);
    page()->gameObject()->SetActive(true);
    EXPECT_EQ(page()->sortedAchievementIds(), (std::vector<std::string>{r, q})) << "collected still above locked";
    // An unknown id gives -1 as an index and null as a card, so callers must check before using
    // either.
    EXPECT_EQ(page()->FindIndexOf("NoSuchAchievement"), -1);
    EXPECT_EQ(page()->GetUIAchievement("NoSuchAchievement"), nullptr);
}
