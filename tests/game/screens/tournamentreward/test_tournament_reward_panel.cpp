/*
 * Drives the tournament result popup through its three calls, SetRewards, SetNoRewards and
 * SetNotJoined, and reads back which layout is active and what the labels say. The fixture
 * installs a small text table, builds the widgets by hand, hands their references to the panel,
 * opens it and steps one frame before a test body runs. Clicks are raised straight on the button,
 * and the panel has to turn them into onProceedEvent while it is open. The last test then removes
 * some of the widget references and repeats the calls.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/text/TextManager.h"
#include "game/presentation/ui/ksUI.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/tournamentreward/ksPnlPremiumTournamentReward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Kit = ksUIBuilder;

// The result popup with every widget, over a small text table of its own.
class TournamentRewardPanel : public ::testing::Test
{
protected:
    ManualClock m_Clock;
    // The engine is given the address of m_Clock, so the clock stays declared above it: members
    // are built in this order and destroyed in the reverse one.
    Engine m_Engine{Engine::Config{&m_Clock}};
    ksPnlPremiumTournamentReward* m_Panel = nullptr;

    void SetUp() override
    {
        // The texts and the language are set before the panel is built and opened, so whatever it
        // looks up on opening is already there.
        TextManager::InitializeMain();
        TextManager::AddSupportedLanguageMain("en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                                                        {"lbl_event_result_title", "Event over"},
                                                        {"lbl_event_result_text_01", "Well done!"},
                                                        {"lbl_event_result_text_02", "You finished"},
                                                        {"lbl_event_result_text_03", "Your prize:"},
                                                        {"lbl_event_result_text_04", "See you next time"},
                                                        {"lbl_event_result_negative_01", "No prize"},
                                                        {"lbl_event_result_negative_02", "You did not play"},
                                                        {"lbl_position_outof_01", "out of"},
                                                        {"btn_Riscatta", "Collect"},
                                                        {"lbl_rate1_btn1", "Continue"}}));
        TextManager::SetMainLanguageMain("en");
        m_Panel = Kit::Panel<ksPnlPremiumTournamentReward>(nullptr, "pnl_tournament_reward", 40);
        SceneObject* root = m_Panel->gameObject();
        m_Panel->m_Title = Kit::Label("lbl_title", root, {});
        // The four rows and both amounts hang under this node, so switching the one layout object
        // shows or hides them together. The no-prize message gets a node of its own for the same
        // reason.
        SceneObject* reward = Kit::Node("reward", root);
        m_Panel->m_RewardLayout = reward;
        m_Panel->m_Reward_Row1_Label = Kit::Label("row1", reward, {});
        m_Panel->m_Reward_Row2_Label = Kit::Label("row2", reward, {});
        m_Panel->m_Reward_Row3_Label = Kit::Label("row3", reward, {});
        m_Panel->m_Reward_Row4_Label = Kit::Label("row4", reward, {});
        m_Panel->m_Reward_Coins = Kit::Label("coins", reward, {});
        m_Panel->m_Reward_Bucks = Kit::Label("bucks", reward, {});
        SceneObject* noReward = Kit::Node("no_reward", root);
        m_Panel->m_NoRewardLayout = noReward;
        m_Panel->m_NoReward_Label = Kit::Label("message", noReward, {});
        m_Panel->m_Button = Kit::Button("btn", root, {}, "btn_green", 200, 60);
        m_Panel->m_ButtonLabel = Kit::Label("lbl_btn", m_Panel->m_Button->gameObject(), {});
        ksUI::Open(m_Panel);
        // One frame passes after opening, so the tests start from a panel that has been through an
        // update.
        m_Engine.Step(1.0f / 60.0f);
    }

    // Reads the layout's own flag, which does not depend on whether the panel above it is open.
    bool RewardShown() const { return m_Panel->m_RewardLayout->activeSelf(); }
    bool NoRewardShown() const { return m_Panel->m_NoRewardLayout->activeSelf(); }
    static std::string Text(const WeakRef<UILabel>& i_Label) { return i_Label->text(); }
};

TEST_F(TournamentRewardPanel, ThePrizeLayoutShowsThePlaceOneBasedAmongTheCompetitorsAndBothAmounts)
{
    // The place goes in zero-based and comes out one-based: index 0 of 12 reads "# 1 out of 12.",
    // joined from two text entries and the numbers. An amount of zero is still written, as "+0".
    m_Panel->SetRewards("Weekly cup", 0, 12, 750, 0);
    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(NoRewardShown());
    EXPECT_EQ(Text(m_Panel->m_Title), "Weekly cup");
    EXPECT_EQ(Text(m_Panel->m_Reward_Row1_Label), "Well done!");
    EXPECT_EQ(Text(m_Panel->m_Reward_Row2_Label), "You finished # 1 out of 12.");
    EXPECT_EQ(Text(m_Panel->m_Reward_Row3_Label), "Your prize:");
    EXPECT_EQ(Text(m_Panel->m_Reward_Row4_Label), "See you next time");
    EXPECT_EQ(Text(m_Panel->m_Reward_Coins), "+750");
    EXPECT_EQ(Text(m_Panel->m_Reward_Bucks), "+0");
    EXPECT_EQ(Text(m_Panel->m_ButtonLabel), "Collect");
}

TEST_F(TournamentRewardPanel, TheNoPrizeLayoutsReplaceThePrizeAndTheButtonGoesOn)
{
    struct Case
    {
        bool joined;
        const char* message;
    };
    for (const Case& c : {Case{false, "You did not play"}, Case{true, "No prize"}})
    {
        // Each round first puts the prize layout, the title "Weekly cup" and the button text
        // "Collect" in place. The call that follows has to undo them all, so the title must be
        // back at "Event over" and the button at "Continue".
        m_Panel->SetRewards("Weekly cup", 4, 30, 10, 1);
        if (c.joined)
            m_Panel->SetNoRewards();
        else
            m_Panel->SetNotJoined();
        EXPECT_FALSE(RewardShown()) << c.message;
        EXPECT_TRUE(NoRewardShown()) << c.message;
        EXPECT_EQ(Text(m_Panel->m_Title), "Event over");
        EXPECT_EQ(Text(m_Panel->m_NoReward_Label), c.message);
        EXPECT_EQ(Text(m_Panel->m_ButtonLabel), "Continue");
    }
}

TEST_F(TournamentRewardPanel, TheButtonRaisesProceedOnlyWhileShownAndMissingWidgetsAreSkipped)
{
    int proceeds = 0;
    m_Panel->onProceedEvent.Subscribe([&] { ++proceeds; });
    m_Panel->m_Button->onClick.Raise();
    EXPECT_EQ(proceeds, 1);
    ksUI::Close(m_Panel);
    m_Panel->m_Button->onClick.Raise();
    EXPECT_EQ(proceeds, 1) << "hidden: the click is not handled";
    // The handler has to be dropped on closing and added again on opening. If opening added a
    // second one, this click would raise the event twice and the count would be 3.
    ksUI::Open(m_Panel);
    m_Panel->m_Button->onClick.Raise();
    EXPECT_EQ(proceeds, 2) << "shown again: handled once, not twice";

    // A panel without labels or layouts still takes every call.
    m_Panel->m_Title = nullptr;
    m_Panel->m_RewardLayout = nullptr;
    m_Panel->m_Reward_Row2_Label = nullptr;
    m_Panel->m_NoReward_Label = nullptr;
    // Index 2 among 1 competitor and an empty title are accepted as well. No text is compared
    // here; the point is that the calls return with the references gone.
    m_Panel->SetRewards("", 2, 1, 0, 0);
    m_Panel->SetNoRewards();
    // m_NoRewardLayout is still set, so the missing prize layout must not keep SetNoRewards from
    // showing the other one.
    EXPECT_TRUE(NoRewardShown());
}
}
