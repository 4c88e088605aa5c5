/*
 * Drives the achievement unlocker with a hand-stepped engine and checks what an unlock leaves
 * behind: an analytics event, a changed player state, an entry in the recent list and a queued
 * popup. The fixture loads a catalogue and the player's states, and the tests that unlock
 * something initialise the unlocker themselves, since one of them also tries an unlock before
 * that. Popup timing is measured in frame numbers, noted when an id leaves the queue and when the
 * popup reports its animation complete. Analytics events outlive a test, so they are cleared at
 * the start of each.
 */
#include "engine/core/Engine.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/backend/data/JsonReadError.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksPnlAchievementPopup.h"
#include "game/presentation/ui/ksStaticUI.h"

#include <gtest/gtest.h>

using Kestrune::AchievementState;

namespace
{
// Four frames make one second, so the popup's animation and the pause between popups can be
// counted in whole frames.
constexpr float kFrame = 0.25f;

class AchievementUnlocker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AnalyticsSdk::Get().SetLogPath("");
        AnalyticsSdk::Get().ClearEvents();
        GA::SetSendEventsMain(true);
        ksPlayFabManager::InitializeMain();
        // The ids cover the cases an unlock can meet: A1 to A3 are locked and in the catalogue,
        // "Done" is already unlocked, and "Orphan" below has a player state but no catalogue
        // entry.
        ksPlayFabManager::titleDataMain()->ParseAchievements(
            R"([{"id":"A1","icon":"ach_a1","descunlocked":"lbl_a1"},{"id":"A2","icon":"ach_a2","descunlocked":"lbl_a2"},)"
            R"({"id":"A3"},{"id":"Done"}])");
        ksPlayFabManager::playerDataMain()->ParseAchievements(
            R"([{"id":"A1","state":"0"},{"id":"A2","state":"0"},{"id":"A3","state":"0"},{"id":"Done","state":"1"},{"id":"Orphan","state":"0"}])");
        ksStaticUI::InitializeMain();
    }

    // The persistent popup, hidden at rest, with a one-second show animation.
    ksPnlAchievementPopup* MakePopup()
    {
        SceneObject* root = SceneObject::Create("pnl_achievement_popup");
        SceneObject::DontDestroyOnLoad(root);
        // Deactivated before the popup component is added, so the unlocker has to open the panel
        // itself.
        root->SetActive(false);
        auto* popup = root->AddComponent<ksPnlAchievementPopup>();
        SceneObject* body = SceneObject::Create("body", root);
        popup->m_Icon = body->AddComponent<UITexture>();
        popup->m_Label = SceneObject::Create("label", body)->AddComponent<UILabel>();
        auto* tween = body->AddComponent<TweenPosition>();
        tween->from = {0, -100, 0};
        // One second is four steps of kFrame.
        tween->duration = 1.0f;
        popup->m_Tween = tween;
        // The frame number is stored rather than a count, so a test can measure the distance to
        // the next popup.
        popup->onAnimationCompletedEvent().Subscribe([this] { m_Completions.push_back(m_Engine.frameCount()); });
        // From here on the unlocker can find the panel; until then it keeps its queue.
        ksStaticUI::RegisterPanelMain(Kestrune::UIPanelId::s_PnlId_AchievementPopup, popup);
        return popup;
    }

    // Steps frames, noting the frame at which each queued id left the queue.
    void Run(int i_Frames)
    {
        for (int i = 0; i < i_Frames; ++i)
        {
            // Sizes are compared around a single step, so each id that left is credited to that
            // frame. This works because the tests add ids only between runs, not during one.
            const size_t before = ksAchievementUnlocker::Instance()->achievementQueue().size();
            m_Engine.Step(kFrame);
            const size_t after = ksAchievementUnlocker::Instance()->achievementQueue().size();
            for (size_t shown = after; shown < before; ++shown)
                m_Shown.push_back(m_Engine.frameCount());
        }
    }

    std::vector<std::string> EventIds() const
    {
        std::vector<std::string> ids;
        for (const auto& event : AnalyticsSdk::Get().events())
            ids.push_back(event["id"]);
        return ids;
    }

    // The engine is given the clock's address, so the clock must be declared first and outlive it.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    std::vector<uint64_t> m_Shown;
    std::vector<uint64_t> m_Completions;
};
}

TEST_F(AchievementUnlocker, ShowsOnePopupAfterTheOtherFrameByFrame)
{
    ksPnlAchievementPopup* popup = MakePopup();
    ksAchievementUnlocker::UnlockMain("A1");
    EXPECT_TRUE(EventIds().empty()) << "dropped before initialisation, without the event";
    ksAchievementUnlocker::InitializeMain();
    // The level becomes the last part of the event id, as in "ACHIEVEMENTS:A1:6".
    ksPlayFabManager::statisticsMain()->SetLevel(6);

    std::vector<std::string> changes;
    // Subscribed after the early unlock of A1 and before the real ones, so the list holds just the
    // changes made by the loop below.
    ksPlayFabManager::playerDataMain()->achievements().onAchievementStateChangedEvent().Subscribe(
        [&](const std::string& i_Id, AchievementState, AchievementState i_To) { changes.push_back(i_Id + ":" + std::to_string(static_cast<int>(i_To))); });
    for (const char* id : {"A1", "A2", "Done", "Orphan", "Nope"})
        ksAchievementUnlocker::UnlockMain(id);
    // The event is sent for every id asked for, even one already unlocked or unknown; the state
    // change and the queue are stricter.
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"ACHIEVEMENTS:A1:6", "ACHIEVEMENTS:A2:6", "ACHIEVEMENTS:Done:6", "ACHIEVEMENTS:Orphan:6",
                                                    "ACHIEVEMENTS:Nope:6"}));
    // The 2 is the unlocked state; locked is 1.
    EXPECT_EQ(changes, (std::vector<std::string>{"A1:2", "A2:2"}));
    const ksPDLastUnlockedAchievements& recent = ksPlayFabManager::playerDataMain()->lastUnlockedAchievements();
    ASSERT_EQ(recent.achievementCount(), 2);
    EXPECT_EQ(recent.GetAchievement(1)->id(), "A2");
    EXPECT_EQ(ksAchievementUnlocker::Instance()->achievementQueue().size(), 2u) << "unlocked, not already unlocked, known ids only";

    const uint64_t start = m_Engine.frameCount();
    Run(20);
    ASSERT_EQ(m_Shown.size(), 2u);
    ASSERT_EQ(m_Completions.size(), 2u);
    EXPECT_EQ(m_Shown[0], start + 1) << "the first popup shows on the next frame";
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a hidden popup is opened to play";
    EXPECT_GE(m_Completions[0] - m_Shown[0], 4u) << "the one-second animation";
    // The pause counts from the end of the animation, not from its start. The first popup shows at
    // start + 1 and ends at start + 5 or later, so the second cannot show before start + 9.
    EXPECT_EQ(m_Shown[1] - m_Completions[0], 4u) << "one second after the first ended, the second starts";
    EXPECT_GT(m_Completions[1], m_Shown[1]);
    EXPECT_EQ(popup->m_Label->text(), "") << "the second's text id has no text here";
    EXPECT_EQ(ksAchievementUnlocker::Instance()->achievementQueue().size(), 0u);

    // A new unlock after the queue ran dry shows at once, without the pause.
    ksAchievementUnlocker::UnlockMain("A3");
    // One frame is enough here, whereas a pause would have taken four.
    Run(1);
    EXPECT_EQ(m_Shown.size(), 3u);
}

TEST_F(AchievementUnlocker, WaitsForAPanelThatIsNotThereYet)
{
    ksAchievementUnlocker::InitializeMain();
    ksPlayFabManager::statisticsMain()->SetLevel(1);
    ksAchievementUnlocker::UnlockMain("A1");
    ksAchievementUnlocker::UnlockMain("A2");
    // Ten frames are 2.5 seconds, longer than the pause between popups, so only the missing panel
    // can be holding the queue.
    Run(10);
    EXPECT_TRUE(m_Shown.empty());
    EXPECT_EQ(ksAchievementUnlocker::Instance()->achievementQueue().size(), 2u) << "kept while the panel is missing";

    MakePopup();
    Run(20);
    EXPECT_EQ(m_Shown.size(), 2u);
    EXPECT_EQ(m_Completions.size(), 2u) << "the completed event is heard from a panel found after initialisation";
}

// Runs without the fixture, so there are no player data, catalogue or statistics. The event must
// still go out, with level 1 in place of the unknown level, and nothing may be queued.
TEST(AchievementUnlockerAlone, ReportsLevelOneWithoutTheBackEndLayer)
{
    AnalyticsSdk::Get().SetLogPath("");
    AnalyticsSdk::Get().ClearEvents();
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    GA::SetSendEventsMain(true);
    ksAchievementUnlocker::InitializeMain();
    ksAchievementUnlocker::UnlockMain("Ach007");
    engine.RunFrames(3, kFrame);
    const auto events = AnalyticsSdk::Get().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], "ACHIEVEMENTS:Ach007:1");
    EXPECT_TRUE(ksAchievementUnlocker::Instance()->achievementQueue().empty());
}

TEST_F(AchievementUnlocker, CatalogueAndStateLookups)
{
    ksPlayFabTitleData& titleData = *ksPlayFabManager::titleDataMain();
    // Parsing replaces the catalogue, so the fixture's four entries are gone and the count is 2.
    // Numbers are stored as text: "3" reads as 3, and "x" reads as 0 rather than failing.
    titleData.ParseAchievements(R"([{"id":"D","name":"first","weaponcat":"TELE","quantity":"3","rewardbucks":"x"},null,{"id":"D","name":"second"}])");
    ASSERT_EQ(titleData.achievements().achievementCount(), 2) << "both listed, the null element skipped";
    const ksTDAchievement* found = Kestrune::AchievementUtils::GetTDAchievement("D");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "first") << "a lookup by id finds the first";
    EXPECT_EQ(found->category(), Kestrune::GameCategory::Tele);
    EXPECT_EQ(found->quantity(), 3);
    EXPECT_EQ(found->rewardBucks(), 0);
    EXPECT_THROW(titleData.ParseAchievements(R"([{"id":"D","quantity":3}])"), JsonReadError) << "a number where a text is stored";

    // States come from the player data, so A1 is still found although the new catalogue no longer
    // lists it.
    EXPECT_EQ(Kestrune::AchievementUtils::GetAchievementState("A1"), AchievementState::Locked);
    EXPECT_EQ(Kestrune::AchievementUtils::GetAchievementState("Nope"), AchievementState::None);
    EXPECT_EQ(Kestrune::AchievementUtils::GetPDAchievement("Nope"), nullptr);
}
