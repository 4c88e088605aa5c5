#pragma once
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/menu/store/StoreServiceFixture.h"
#include "game/screens/tournamentreward/ksPnlPremiumTournamentReward.h"
#include "service/CloudFunctions.h"
#include "service/PlayerStore.h"

#include <atomic>
#include <cctype>
#include <string>

// The main menu over the service's own weekly tournament, on one clock: the test sets the
// service's and the device's time together (the device's then runs on with the frames, a few
// seconds at most, which no test step is near). The player (level 1, Bronze league) holds
// 500 coins; "TestSeedLeague" puts rivals into a league table (from "best" down by "step"), and the calls of
// "CheckPremiumTournaments" are counted.
class TournamentServiceFixture : public StoreServiceFixture
{
protected:
    static constexpr const char* kTournament = "PT_Weekly";
    static constexpr const char* kLeague = "Bronze";
    static constexpr int64_t kSecond = 1000;

    void ReplaceFunctions(CloudFunctionRegistry& io_Functions) override
    {
        io_Functions.Register("TestSeedLeague", [](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
            // Parameters travel as decimal text.
            auto number = [&](const char* i_Key) { return std::stoll(i_Parameters.value(i_Key, std::string("0"))); };
            const std::string statistic = i_Parameters.value("statistic", "");
            for (int64_t i = 0; i < number("count"); ++i)
            {
                const std::string account = i_Context.store.CreateAccount();
                i_Context.store.SetDisplayName(account, "Rival " + std::string(i < 10 ? "0" : "") + std::to_string(i));
                i_Context.store.SetServerStatistic(account, statistic, number("best") - number("step") * i);
            }
            return nlohmann::json("ok");
        });
        if (const CloudFunction* check = io_Functions.Find("CheckPremiumTournaments"))
            io_Functions.Register("CheckPremiumTournaments", [this, real = *check](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
                ++m_Checks;
                return AnswerCheck(i_Context, i_Parameters, real);
            });
    }

    // A test may answer the check itself.
    virtual nlohmann::json AnswerCheck(CloudContext& i_Context, const nlohmann::json& i_Parameters, const CloudFunction& i_Real)
    {
        return i_Real(i_Context, i_Parameters);
    }

    void SetUp() override
    {
        StoreServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        SetTime(m_Now);
        ASSERT_TRUE(RefreshCatalogue());
        ASSERT_NE(Kestrune::PremiumTournamentUtils::GetTournament(kTournament), nullptr);
    }

    // Only between calls: the service reads the time on its own threads.
    void SetTime(int64_t i_Ms)
    {
        m_Now = i_Ms;
        clock.SetUtcNow(DateTime::FromUnixMilliseconds(i_Ms));
    }
    static int64_t Ms(DateTime i_Time) { return i_Time.ToUnixMilliseconds(); }

    // The catalogue as the service rolls it at its time.
    bool RefreshCatalogue()
    {
        const nlohmann::json answer = Call("GetPremiumTournamentTitleData");
        return ksMainMenuFSM::UpdatePremiumTournamentsTitleDataEntry(&answer);
    }

    const ksTDPremiumTournamentEvent& NextEvent() const { return Kestrune::PremiumTournamentUtils::GetTournament(kTournament)->nextEvent(); }

    // Registers with the service and mirrors what it stored, then the catalogue again (the
    // reload reads the title data's unrolled one).
    void Register(const std::string& i_EventId)
    {
        const nlohmann::json answer = Call("RegisterForPremiumTournament", {{"premiumTournamentId", kTournament},
                                                                           {"premiumTournamentEventId", i_EventId},
                                                                           {"premiumTournamentEventLeagueId", kLeague}});
        ASSERT_EQ(answer.value("code", ""), "ok") << answer.dump();
        ASSERT_TRUE(Reload());
        ASSERT_TRUE(RefreshCatalogue());
    }

    // A won ranked match on a range the weekly event counts: two hits near the best against
    // the service's seed opponent.
    void PlayAWin()
    {
        Call("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}});
        Call("EnterScenery", {{"sceneryId", "Scenario01"}, {"equippedWeaponId", "Weap01_Iron"}, {"adWatched", "0"}});
        Call("MatchPlayed", {{"sceneryId", "Scenario01"}, {"weaponId", "Weap01_Iron"}, {"result", "won"}, {"playerScore", "21.5"},
                             {"opponentScore", "1"}, {"shots", "2"}, {"perfectHit", "1"}, {"targetHit", "2"}, {"adWatched", "0"},
                             {"isTraining", "false"}, {"matchLeft", "false"}});
    }

    static std::string Statistic(const std::string& i_EventId)
    {
        std::string lower = i_EventId;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "pt_weekly_" + lower + "_" + kLeague;
    }

    static const ksPDPremiumTournamentRegistrations& Registrations()
    {
        return ksPlayFabManager::playerDataMain()->premiumTournamentData().registrations();
    }
    static const ksPDPremiumTournamentCompletedEvents& Completed()
    {
        return ksPlayFabManager::playerDataMain()->premiumTournamentData().completedEvents();
    }

    ksPnlPremiumTournamentReward* RewardPanel() const { return menu()->m_Pnl_PremiumTournamentReward.Get(); }
    bool RewardShown() const { return RewardPanel() && RewardPanel()->gameObject()->activeSelf(); }
    bool LoadingShown() const { return loading->gameObject()->activeSelf(); }
    bool DialogShown() const { return dialog->gameObject()->activeSelf(); }

    std::atomic<int> m_Checks{0};
};
