/*
 * Gives event tests a signed-in client, a service with a known tournament calendar and a small
 * picture server. Configure starts the picture server, then writes the calendar, which may contain
 * that server's address, into the service's title data; SetUp afterwards fixes the time and signs
 * the player in. Tests steer time through SetNow, and derived fixtures choose the pictures by
 * overriding PictureName. TearDown takes the client and service down before the picture server.
 */
#pragma once
#include "engine/scene/Component.h"
#include "game/core/net/URLDispatcher.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/fixtures/ScreenFixtures.h"
#include "fixtures/PictureFiles.h"
#include "service/PlayerStore.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Runs the routines a test starts.
class EventsRoutineRunner : public Component
{
};

// The client signed in against the game's server, whose tournament calendar is the test's:
// "PT_Daily" rolls one event a day from midnight (UTC) with a coin league for levels 1-10, a
// buck league for 11-20 and a league for 30-40; "PT_Closed" lists a next event that is not open.
// The service and the client share one clock, set by the test (server time in milliseconds).
// Event pictures are served on a loopback port of their own: "/pictures/<name>.png", nothing
// for names starting with "missing".
class EventsFixture : public ClientServiceFixture
{
protected:
    // A whole number of days since the Unix epoch, hence exactly midnight UTC. Event dates and ids
    // are derived from it.
    static constexpr int64_t kMidnight = 20000 * kDay; // the start of the running daily event

    // Keeps the 19 characters up to the seconds and drops any fraction, then marks the time as
    // UTC.
    static std::string Date(int64_t i_Ms) { return PlayerStore::FormatTime(i_Ms).substr(0, 19) + "Z"; }

    // The picture address of each event; empty for none.
    virtual std::string PictureName() const { return ""; }

    // With a picture name set, the picture server must already be running, since its port becomes
    // part of the address. Most numbers are written as strings, while give_back_factor is a real
    // number.
    json Calendar() const
    {
        const std::string picture = PictureName().empty() ? "" : PicturesAddress() + "/pictures/" + PictureName() + ".png";
        const json daily = {
            {"event_id", "template"},
            {"event_name", "lbl_event_daily"},
            {"event_image_url", picture},
            {"start_date", Date(kMidnight)},
            {"end_date", Date(kMidnight + kDay)},
            {"duration", "86400"},
            {"main_color", "FF8000"},
            {"rules", {{"sceneries", {"Scenario01"}}, {"weapons", json::array()}}},
            {"leagues", json::array({{{"league_id", "Bronze"}, {"min_player_level", "1"}, {"max_player_level", "10"}, {"coins_buy_in", "100"},
                                      {"bucks_buy_in", "0"}, {"competitors", "50"}},
                                     {{"league_id", "Silver"}, {"min_player_level", "11"}, {"max_player_level", "20"}, {"coins_buy_in", "0"},
                                      {"bucks_buy_in", "5"}, {"competitors", "50"}},
                                     {{"league_id", "Pro"}, {"min_player_level", "30"}, {"max_player_level", "40"}, {"coins_buy_in", "1000"},
                                      {"bucks_buy_in", "0"}, {"competitors", "50"}}})},
            {"reward",
             {{"coins", {{"extra_prize_amount", "0"}, {"extra_prize_per_player", "0"}, {"threshold", "0"}, {"give_back_factor", 1.0}}},
              {"split_rules",
               {{"fixed_to_percentage_threshold", "10"},
                {"fixed_zones", json::array({{{"zone_id", "First"}, {"player_count", "1"}, {"coins_percentage", "0.6"}, {"bucks_percentage", "0.6"}}})},
                {"percentage_zones", json::array({{{"zone_id", "Top"}, {"player_percentage", "0.1"}, {"coins_percentage", "0.5"},
                                                   {"bucks_percentage", "0.5"}, {"min_buy_in_multiplier", "0"}, {"max_buy_in_multiplier", "0"}}})}}}}},
        };
        // Both events of the closed tournament start as copies of the daily one, so they share its
        // leagues, rules and prizes. C2 covers the day after kMidnight, the same day as the daily
        // tournament's next event, and C1, copied from it, covers the running day; both inherit
        // opened = "false".
        json closed = daily;
        closed["event_id"] = "C2";
        closed["event_name"] = "lbl_event_closed";
        closed["start_date"] = Date(kMidnight + kDay);
        closed["end_date"] = Date(kMidnight + 2 * kDay);
        closed["opened"] = "false";
        json closedRunning = closed;
        closedRunning["event_id"] = "C1";
        closedRunning["start_date"] = Date(kMidnight);
        closedRunning["end_date"] = Date(kMidnight + kDay);
        return {{"client_config", {{"time_tolerance", "30"}}},
                {"tournaments", json::array({{{"tournament_id", "PT_Daily"}, {"statistic_prefix", "pt_daily_"}, {"event_config", daily}},
                                             {{"tournament_id", "PT_Closed"}, {"running_event", closedRunning}, {"next_event", closed}}})}};
    }

    // The picture server comes first because Calendar() needs its port, and the base call comes
    // before the edits because it prepares the data directory they work in.
    void Configure(BackendService::Config& io_Config) override
    {
        StartPictureServer();
        GameServerFixture::Configure(io_Config);
        const std::filesystem::path data = io_Config.dataDir;
        for (const auto& path : {data / "Service" / "TitleData.json", data / "PlayFab" / "TitleData" / "TitleData-Live.json"})
        {
            // The input stream is a temporary that closes at the end of this statement, before the
            // same path is opened again for writing and truncated.
            json titleData = json::parse(std::ifstream(path));
            // The calendar is stored as a string holding JSON, not as a nested object.
            titleData["PremiumTournamentsConfig"] = Calendar().dump();
            std::ofstream(path) << titleData.dump();
        }
    }

    void SetUp() override
    {
        ClientServiceFixture::SetUp();
        // A fatal assertion in the base SetUp merely returns from that function, so the failure
        // has to be checked before going on with a half-built client.
        if (HasFatalFailure())
            return;
        URLDispatcher::InitializeMain();
        ksGameData::InitializeMain();
        // Time now stands still while frames run and moves through SetNow, which keeps countdowns
        // and event ids exact. The time is set before signing in so that the client starts out on
        // the test's date.
        m_Clock.SetFollowFrames(false);
        SetNow(kStart);
        SignInNewPlayer("events-player");
        m_Runner = SceneObject::Create("runner")->AddComponent<EventsRoutineRunner>();
    }

    // The client goes first, so a download still under way has a server to answer it until the
    // end.
    void TearDown() override
    {
        ClientServiceFixture::TearDown();
        StopPictureServer();
    }

    // Both clocks.
    void SetNow(int64_t i_Ms)
    {
        m_Now = i_Ms;
        m_Clock.SetUtcNow(DateTime::FromUnixMilliseconds(i_Ms));
    }

    // The daily event starting on the given day after the running one's (0: the running one).
    static std::string DailyEventId(int i_Day)
    {
        // Picks year, month, day, hour and minute out of the date and leaves out the separators,
        // giving "E" and twelve digits. Daily events start at midnight, so the last four digits
        // are 0000.
        const std::string date = Date(kMidnight + i_Day * kDay);
        return "E" + date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2) + date.substr(11, 2) + date.substr(14, 2);
    }

    std::string PicturesAddress() const { return "http://127.0.0.1:" + std::to_string(m_PicturePort); }

    // Does nothing if the server already runs: assigning to a std::thread that is still joinable
    // would end the program.
    void StartPictureServer()
    {
        if (m_PictureThread.joinable())
            return;
        m_Pictures.Get(R"(/pictures/(\w+)\.png)", [this](const httplib::Request& i_Request, httplib::Response& o_Response) {
            const std::string name = i_Request.matches[1];
            // Counted before the name is looked at, so requests answered with 404 count too.
            ++m_PictureRequests;
            if (name.starts_with("missing"))
            {
                o_Response.status = 404;
                return;
            }
            // Two by two pixels of four bytes each, hence 16 bytes.
            o_Response.set_content(PictureFiles::Png(2, 2, std::vector<uint8_t>(16, 200)), "image/png");
        });
        // Idle kept-alive connections are dropped after a second, which limits how long stopping
        // has to wait for them.
        m_Pictures.set_keep_alive_timeout(1);
        // Binding happens here rather than in the thread, so the port is known as soon as this
        // function returns and can go into the calendar.
        m_PicturePort = m_Pictures.bind_to_any_port("127.0.0.1");
        m_PictureThread = std::thread([this] { m_Pictures.listen_after_bind(); });
    }

    // Stopping makes the listening call return, and only then can the join finish. The thread has
    // to be joined before the fixture is destroyed, as destroying a joinable std::thread ends the
    // program.
    void StopPictureServer()
    {
        if (!m_PictureThread.joinable())
            return;
        m_Pictures.stop();
        m_PictureThread.join();
    }

    EventsRoutineRunner* m_Runner = nullptr;
    httplib::Server m_Pictures;
    std::thread m_PictureThread;
    int m_PicturePort = 0;
    // Atomic because the server's threads raise it while the test reads it.
    std::atomic<int> m_PictureRequests{0};
};
