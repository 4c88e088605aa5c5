/*
 * Checks the achievements page and the player profile against the in-process service, mainly that
 * a reward is paid once and that the local mirror agrees with the service. SetUp writes two
 * achievements on the service through a test-only cloud function and reloads the mirror, which the
 * page and the StateOf helper read. A claim starts at a card's button or directly at the menu
 * state's handler, goes to the service, and comes back as a changed state and balance or as a
 * dialog. A second fixture swaps the claim function for one that fails first and then answers with
 * fixed amounts.
 */
#include "game/menu/store/StoreServiceFixture.h"

#include "game/gamedata/rules/AchievementUtils.h"
#include "game/menu/profile/ksMenuProfileStates.h"
#include "game/screens/achievements/ksPnlAchievements.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"

#include <mutex>
#include <stdexcept>

namespace
{
using Kestrune::AchievementState;
using State = ksMainMenuFSMState;

// Gives each test one claimable and one locked achievement; other ids have no record for this
// player.
class ProfileAgainstService : public StoreServiceFixture
{
protected:
    // The base SetUp calls ReplaceFunctions before it starts the service, so the test function
    // used here is already registered when it returns.
    void SetUp() override
    {
        StoreServiceFixture::SetUp();
        // Ach001 reached and waiting, Ach029 still locked.
        ASSERT_EQ(Call("TestSetAchievements", {{"achievement", R"([{"id":"Ach001","state":"1"},{"id":"Ach029","state":"0"}])"}}), "ok");
        // The call above changes only the service's copy. Without this reload the mirror, and with
        // it StateOf, would still hold the data from before.
        ASSERT_TRUE(Reload());
    }

    // The achievements are the server's to write; the test sets them on its side.
    void ReplaceFunctions(CloudFunctionRegistry& io_Functions) override
    {
        // Stores the list as the JSON text it was given, under the player's own id. State "1" is
        // read back as Unlocked and "0" as Locked.
        io_Functions.Register("TestSetAchievements", [](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
            i_Context.store.SetUserValue(i_Context.playFabId, "achievement", i_Parameters.value("achievement", std::string()));
            return nlohmann::json("ok");
        });
    }

    ksPnlAchievements* page() const { return menu()->m_Pnl_Achievements.Get(); }
    ksMenuProfileStates* states() const { return menu()->GetStates<ksMenuProfileStates>(); }
    bool LoadingShown() const { return loading->gameObject()->activeSelf(); }
    bool DialogShown() const { return dialog->gameObject()->activeSelf(); }
    static AchievementState StateOf(const std::string& i_Id) { return Kestrune::AchievementUtils::GetAchievementState(i_Id); }
};
}

TEST_F(ProfileAgainstService, AnUnlockedAchievementIsClaimedOnceWithItsReward)
{
    OpenMenu(State::Achievements);
    const Mirror before = Local();
    ASSERT_EQ(StateOf("Ach001"), AchievementState::Unlocked);
    ksUIAchievement* card = page()->GetUIAchievement("Ach001");
    ASSERT_TRUE(card && card->m_ClaimButton->gameObject()->activeInHierarchy());
    // The claimable achievement is sorted to the front of the page.
    EXPECT_EQ(page()->sortedAchievementIds().front(), "Ach001");

    card->m_ClaimButton->OnClick();
    // The loading screen has to be up right after the click; otherwise the wait below would
    // succeed at once, before an answer had come.
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(Wait([&] { return !LoadingShown(); }));
    EXPECT_EQ(StateOf("Ach001"), AchievementState::Collected);
    EXPECT_EQ(card->state(), AchievementState::Collected) << "the page is refreshed";
    EXPECT_FALSE(card->m_ClaimButton->gameObject()->activeSelf());
    const ksTDAchievement* record = Kestrune::AchievementUtils::GetTDAchievement("Ach001");
    // A reward above zero is required first, or the balance check below would also pass if nothing
    // were paid.
    ASSERT_TRUE(record && record->rewardCoins() > 0);
    EXPECT_EQ(Balance("01"), before.coins + record->rewardCoins());
    EXPECT_EQ(Balance("02"), before.bucks + record->rewardBucks());
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Remote(), Local()) << "the mirror holds what the service booked";

    // A second claim (a stale mirror) is refused by the service and pays nothing.
    ksPlayFabManager::playerDataMain()->achievements().GetAchievement("Ach001")->SetState(AchievementState::Unlocked);
    // Taken after the first reward and after the state was set back by hand, so any second payment
    // would show as a difference.
    const Mirror paid = Local();
    // The card no longer shows its claim button, so the request goes straight to the handler
    // behind it.
    states()->On_Achievements_ClaimRequested("Ach001");
    ASSERT_TRUE(Wait([&] { return DialogShown(); }));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_data_error_title"));
    EXPECT_EQ(Local(), paid);
    // The state stays at the value faked above: a refusal does not write to the mirror.
    EXPECT_EQ(StateOf("Ach001"), AchievementState::Unlocked) << "a refusal changes nothing";
    PressDialog(-1);
    EXPECT_FALSE(DialogShown());
    // Comes last because Remote reloads the mirror and so wipes out the faked state.
    EXPECT_EQ(Remote(), paid);
}

TEST_F(ProfileAgainstService, ClaimsOfUnknownIdsSendNothingAndTheServiceRefusesLockedOnes)
{
    OpenMenu(State::Achievements);
    const Mirror before = Local();
    for (const char* id : {"NoSuchAchievement", "Ach002"}) // no catalogue record; no player record
    {
        states()->On_Achievements_ClaimRequested(id);
        // A claim that is sent shows the loading screen at once, so its absence here means that
        // the handler stopped before asking the service.
        EXPECT_FALSE(LoadingShown()) << id;
    }
    // This one has both a catalogue record and a player record, so it passes the local checks, and
    // it is the service that turns it down.
    states()->On_Achievements_ClaimRequested("Ach029");
    ASSERT_TRUE(Wait([&] { return DialogShown(); }));
    EXPECT_EQ(StateOf("Ach029"), AchievementState::Locked);
    EXPECT_EQ(Remote(), before);
}

TEST_F(ProfileAgainstService, TheProfileLeadsToTheAchievementsAndBack)
{
    OpenMenu(State::PlayerProfile);
    ksPnlPlayerProfile* profile = menu()->m_Pnl_PlayerProfile.Get();
    ASSERT_TRUE(profile && profile->gameObject()->activeSelf());
    profile->m_AchievementButton->OnClick();
    Frames(2);
    EXPECT_EQ(state(), State::Achievements);
    EXPECT_FALSE(profile->gameObject()->activeSelf());
    page()->m_BackButton->OnClick();
    Frames(2);
    EXPECT_EQ(state(), State::PlayerProfile);
    // Runs after coming back from the achievements, so it also shows that the profile still reacts
    // to its buttons.
    profile->m_CoinsPlusButton->OnClick();
    Frames(2);
    EXPECT_EQ(state(), State::StoreCoins);
}

namespace
{
// A back end whose first answer to a claim is lost and whose second grants a reward of its own.
class FlakyClaim : public ProfileAgainstService
{
protected:
    void ReplaceFunctions(CloudFunctionRegistry& o_Registry) override
    {
        // The parent's registration is kept, since its SetUp needs the test function; only the
        // claim function is replaced on top of it.
        ProfileAgainstService::ReplaceFunctions(o_Registry);
        o_Registry.Register("CollectAchivement", [this](CloudContext&, const nlohmann::json& i_Parameters) -> nlohmann::json {
            const std::string id = i_Parameters.value("achievementId", "");
            std::lock_guard lock(m_Mutex);
            // The id is noted before the failure is decided, so the lost first request counts as
            // well: size 1 throws, size 2 gets the answer.
            m_Sent.push_back(id);
            if (m_Sent.size() == 1)
                throw std::runtime_error("the achievement service is down");
            // The amounts travel as strings. Nothing is booked on the service, which is why the
            // test compares only the local balances.
            return {{"code", "OK"}, {"achievementId", id}, {"coins", "7"}, {"bucks", "2"}};
        });
    }
    // Returns a copy made under the lock, because the service's thread may be adding to the list
    // while the test reads it.
    std::vector<std::string> Sent()
    {
        std::lock_guard lock(m_Mutex);
        return m_Sent;
    }

private:
    // Guards m_Sent between the service's thread and the test. The registered function reaches
    // both through this object, and TearDown drops the service before they are destroyed.
    std::mutex m_Mutex;
    std::vector<std::string> m_Sent;
};
}

TEST_F(FlakyClaim, TheRetryResendsTheSameIdAndTheAnswersRewardIsMirrored)
{
    OpenMenu(State::Achievements);
    const Mirror before = Local();
    page()->GetUIAchievement("Ach001")->m_ClaimButton->OnClick();
    ASSERT_TRUE(Wait([&] { return DialogShown(); }));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_title_error_connection"));
    // The lost answer must leave balances, weapons and state as they were, so that a retry starts
    // from the same point.
    EXPECT_EQ(Local(), before);
    EXPECT_EQ(StateOf("Ach001"), AchievementState::Unlocked);

    PressDialog(0);
    // Both conditions are needed: the second id is recorded on the service's side before its
    // answer has reached the mirror, and the loading screen goes only when the client has handled
    // it.
    ASSERT_TRUE(Wait([&] { return Sent().size() == 2 && !LoadingShown(); }));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Ach001", "Ach001"}));
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(StateOf("Ach001"), AchievementState::Collected);
    EXPECT_EQ(Balance("01"), before.coins + 7) << "the amounts the answer names";
    EXPECT_EQ(Balance("02"), before.bucks + 2);
}
