#include "ServiceFixture.h"

#include <chrono>
#include <future>
#include <thread>

using nlohmann::json;

namespace
{
// A cloud function that changes the caller's data and then holds its write transaction open
// until the test lets it go.
class ServiceReadersTest : public ServiceFixture
{
protected:
    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        o_Registry.Register("hold", [this](CloudContext& i_Context, const json&) {
            i_Context.store.SetUserValue(i_Context.playFabId, "held", "yes");
            m_Entered.set_value();
            // Bounded, so a reader that waits for the writer fails the test instead of hanging it.
            const bool released = m_Release.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            return json(released);
        });
    }

    std::promise<void> m_Entered;
    std::promise<void> m_ReleasePromise;
    std::shared_future<void> m_Release = m_ReleasePromise.get_future().share();
};
}

TEST_F(ServiceReadersTest, ReadsAreAnsweredWhileAWriterHoldsItsTransaction)
{
    const Session s = Login("reader");
    Ok("UpdateUserData", {{"Data", {{"k", "before"}}}}, s.ticket);
    std::future<void> entered = m_Entered.get_future();
    std::thread writer([&] {
        httplib::Client client("127.0.0.1", m_Service->port());
        client.set_read_timeout(std::chrono::seconds(30));
        httplib::Headers headers{{"X-Authorization", s.ticket}};
        auto result = client.Post("/Client/ExecuteCloudScript", headers, json{{"FunctionName", "hold"}}.dump(), "application/json");
        ASSERT_TRUE(result);
        const json answer = json::parse(result->body, nullptr, false);
        EXPECT_EQ(answer["data"]["FunctionResult"], true) << "the writer timed out: a read waited for it";
    });
    ASSERT_EQ(entered.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    // The reads see the state before the open transaction, and never its uncommitted change.
    const json data = Ok("GetUserData", json::object(), s.ticket)["Data"];
    EXPECT_EQ(data["k"]["Value"], "before");
    EXPECT_FALSE(data.contains("held"));
    EXPECT_TRUE(Ok("GetLeaderboard", {{"StatisticName", "level"}, {"StartPosition", 0}, {"MaxResultsCount", 10}}, s.ticket)["Leaderboard"].is_array());
    EXPECT_EQ(Ok("GetPlayerStatistics", json::object(), s.ticket)["Statistics"], json::array());

    m_ReleasePromise.set_value();
    writer.join();
    EXPECT_EQ(Ok("GetUserData", json::object(), s.ticket)["Data"]["held"]["Value"], "yes");
}
