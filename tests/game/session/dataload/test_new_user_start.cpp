/*
 * Checks the start of a new guest, which fills the game from built-in title data and sends no
 * request to the back end. Start runs the routine to its end on the fixture's panel, and the test
 * then reads the modules, timers and events. The arrival flag belongs to the fixture and is handed
 * over by pointer, so it carries over from one start to the next.
 */
#include "game/session/fixtures/LoadFixture.h"

#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/session/dataload/ksNewUserStart.h"

namespace
{
class NewUserStart : public LoadFixture
{
protected:
    int Start()
    {
        int successes = 0;
        ksLoadDataContext context;
        context.m_LoadingPanel = m_Panel;
        // The routine sets the flag through this pointer, so the flag must live longer than the
        // coroutine.
        context.m_ArrivedLoadingEventRaised = &m_ArrivedLoadingEventRaised;
        m_Runner->StartCoroutine(ksNewUserStart::NewUserLoadData_Routine(context, [&successes] { ++successes; }));
        EXPECT_TRUE(WaitFrames([&] { return successes > 0; }, 600));
        m_Engine.RunFrames(3, 1.0f / 60.0f);
        return successes;
    }
    bool m_ArrivedLoadingEventRaised = false;
};
}

TEST_F(NewUserStart, AGuestStartsOnTheBuiltInTitleDataWithoutAskingTheBackEnd)
{
    GameModulesManager::GetModuleMain<ksUserLoginModule>()->SetIsGuestUser(true);
    // A named timer is planted first, so its absence afterwards shows that the start cleared it.
    ksTimers::AddTimerMain(std::make_shared<ksTimer>("T_FreeCoins", 10.0f, true));

    EXPECT_EQ(Start(), 1);
    EXPECT_TRUE(m_Proxy->operations().empty()) << "no back-end request";
    EXPECT_GT(ksPlayFabManager::titleDataMain()->weapons().weaponCount(), 0) << "the built-in title data";
    EXPECT_EQ(GameModulesManager::GetModuleMain<ksMainMenuModule>()->mode(), ksMainMenuMode::Tutorial);
    EXPECT_EQ(ksTimers::GetTimerMain("T_FreeCoins"), nullptr) << "the named timers are cleared";
    EXPECT_FLOAT_EQ(m_Panel->progress(), 1.0f);
    EXPECT_EQ(m_Panel->loadingDetail(), "Loading");
    EXPECT_TRUE(m_ArrivedLoadingEventRaised);

    // Once per sign-in: a second pass sends it only after the sign-in re-armed the flag.
    EXPECT_EQ(Start(), 1);
    const std::vector<std::string> events = DesignEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "LOGIN:NewArrivedLoading:Guest"), 1);
    // Resetting the flag plays the part of a new sign-in. The event list is not emptied, so the
    // total goes from 1 after two starts to 2 after the third.
    m_ArrivedLoadingEventRaised = false;
    EXPECT_EQ(Start(), 1);
    const std::vector<std::string> again = DesignEvents();
    EXPECT_EQ(std::count(again.begin(), again.end(), "LOGIN:NewArrivedLoading:Guest"), 2);
}
