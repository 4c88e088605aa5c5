/*
 * Tests how concurrent write calls share one database transaction, and what each caller is told
 * when part or all of that transaction fails. The two failure tests follow one sequence: log in,
 * occupy the writer with a held call, queue further calls behind it, release the holder, then
 * compare the answers with the data read back. A promise and future pair in each direction carries
 * the signals between the test thread and the held function. The remaining test uses no holder and
 * lets eight threads compete freely.
 */
#include "DatabaseFiles.h"
#include "service/BackendService.h"
#include "service/Database.h"
#include "service/ServiceApi.h"
#include "service/ServiceContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using nlohmann::json;

namespace
{
// The web API without HTTP over a fresh database file, with cloud functions that hold the
// writer, break their call or break the commit, so tests can line calls up in one batch.
class ServiceWritesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run in parallel off each other's file.
        m_Path = std::filesystem::temp_directory_path() /
                 ("ks_writes_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        RemoveFiles();
        m_Content = ServiceContent::Load(BackendService::DefaultDataDir());
        m_Functions.Register("hold", [this](CloudContext&, const json&) {
            // A promise can be set only once, so a test can run "hold" a single time; a second
            // call would throw here.
            m_Entered.set_value();
            // Bounded, so a fault fails the test instead of hanging it.
            return json(m_Release.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
        });
        m_Functions.Register("write_then_throw", [](CloudContext& i_Context, const json&) -> json {
            // Written before the throw, so the test can tell whether the rollback removes it.
            i_Context.store.SetUserValue(i_Context.playFabId, "thrown", "kept?");
            throw std::runtime_error("the function failed");
        });
        // A row that a deferred foreign key refuses only at COMMIT, after the call's own
        // savepoint was released: the whole transaction fails.
        m_Functions.Register("break_commit", [](CloudContext& i_Context, const json&) {
            i_Context.store.SetUserValue(i_Context.playFabId, "doomed", "kept?");
            i_Context.store.database().Run("INSERT INTO dangling(account) VALUES('nobody')");
            return json(true);
        });
        m_Db = std::make_unique<Database>(m_Path.string());
        m_Api = std::make_unique<ServiceApi>(*m_Db, m_Content, m_Functions, "");
        m_Api->SetClientEconomyWrites(true);
        m_Api->store().CreateSchema();
        // Deferral moves the check from the INSERT to the COMMIT. With an immediate constraint the
        // INSERT itself would fail, and only that one call would be affected, not the batch.
        m_Db->Run("CREATE TABLE dangling(account TEXT REFERENCES accounts(id) DEFERRABLE INITIALLY DEFERRED)");
        m_Api->EnableReaders(m_Path.string());
    }

    void TearDown() override
    {
        // The API was built on *m_Db, so it goes first; the files are deleted once both objects
        // are gone.
        m_Api.reset();
        m_Db.reset();
        RemoveFiles();
    }

    void RemoveFiles() { RemoveDatabaseFiles(m_Path); }

    std::string Login(const std::string& i_Id)
    {
        // If login fails there is no ticket: the missing key yields null, and converting null to a
        // string throws, which fails the test here.
        return Call("LoginWithCustomID", {{"CustomId", i_Id}, {"CreateAccount", true}, {"TitleId", "KESTRUNE"}})["data"]["SessionTicket"];
    }

    json Call(const std::string& i_Operation, const json& i_Body, const std::string& i_Ticket = "")
    {
        return json::parse(m_Api->Handle(i_Operation, i_Body.dump(), i_Ticket).body);
    }

    json Data(const std::string& i_Ticket) { return Call("GetUserData", json::object(), i_Ticket)["data"]["Data"]; }

    // Runs "hold" on a thread of its own, so its batch keeps the writer busy; the calls made
    // while it holds queue up for the next batch.
    std::thread HoldTheWriter(const std::string& i_Ticket)
    {
        std::future<void> entered = m_Entered.get_future();
        // The ticket is captured by value because the thread outlives this function. The caller
        // must join the returned thread, since destroying a joinable std::thread terminates the
        // process.
        std::thread holder([this, i_Ticket] { EXPECT_EQ(Call("ExecuteCloudScript", {{"FunctionName", "hold"}}, i_Ticket)["data"]["FunctionResult"], true); });
        EXPECT_EQ(entered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return holder;
    }

    // Each call on a thread of its own; returns once all of them wait behind the held batch.
    std::vector<std::future<json>> Queue(const std::vector<std::pair<std::string, json>>& i_Calls, const std::string& i_Ticket)
    {
        // Answers keep the order of i_Calls, but the threads may reach the queue in any order, so
        // tests must not rely on which call runs first in the batch.
        std::vector<std::future<json>> answers;
        for (const auto& [operation, body] : i_Calls)
            answers.push_back(std::async(std::launch::async, [this, operation, body, i_Ticket] { return Call(operation, body, i_Ticket); }));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_Api->queuedWrites() < i_Calls.size() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        // The held call has already left the queue, so only the new calls count. On a timeout this
        // records a failure but still returns the futures, letting the test release the holder and
        // finish.
        EXPECT_EQ(m_Api->queuedWrites(), i_Calls.size());
        return answers;
    }

    std::filesystem::path m_Path;
    ServiceContent m_Content;
    CloudFunctionRegistry m_Functions;
    std::unique_ptr<Database> m_Db;
    std::unique_ptr<ServiceApi> m_Api;
    std::promise<void> m_Entered;
    std::promise<void> m_ReleasePromise;
    // Must stay declared after m_ReleasePromise: members are initialised in declaration order, and
    // this one takes its future from that promise.
    std::shared_future<void> m_Release = m_ReleasePromise.get_future().share();
};
}

TEST_F(ServiceWritesTest, ConcurrentWritesAreEachAppliedOnceInTurn)
{
    const std::string ticket = Login("many");
    constexpr int kThreads = 8;
    constexpr int kCallsEach = 25;
    std::vector<std::future<std::vector<int64_t>>> balances;
    for (int t = 0; t < kThreads; ++t)
        balances.push_back(std::async(std::launch::async, [&] {
            std::vector<int64_t> seen;
            for (int i = 0; i < kCallsEach; ++i)
                seen.push_back(Call("AddUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 1}}, ticket)["data"]["Balance"].get<int64_t>());
            return seen;
        }));
    std::set<int64_t> all;
    for (auto& b : balances)
        for (int64_t balance : b.get())
            EXPECT_TRUE(all.insert(balance).second) << "two calls answered the balance " << balance;
    // The starting 500 plus one per call, each call seeing every call before it.
    ASSERT_EQ(all.size(), size_t{kThreads * kCallsEach});
    // 200 distinct integers from 501 to 700 leave no gaps, so no update was lost or applied twice.
    EXPECT_EQ(*all.begin(), 501);
    EXPECT_EQ(*all.rbegin(), 500 + kThreads * kCallsEach);
    EXPECT_EQ(Call("GetUserInventory", json::object(), ticket)["data"]["VirtualCurrency"]["01"], 500 + kThreads * kCallsEach);
}

TEST_F(ServiceWritesTest, ACallThatFailsInABatchUndoesOnlyItsOwnChanges)
{
    const std::string ticket = Login("batch");
    std::thread holder = HoldTheWriter(ticket);
    // The three calls are a function that throws after writing, a data value that is a number
    // instead of a string, and a valid update.
    std::vector<std::future<json>> answers = Queue({{"ExecuteCloudScript", {{"FunctionName", "write_then_throw"}}},
                                                    {"UpdateUserData", {{"Data", {{"bad", 7}}}}},
                                                    {"UpdateUserData", {{"Data", {{"good", "yes"}}}}}},
                                                   ticket);
    m_ReleasePromise.set_value();
    holder.join();

    // A future gives its result only once, so the answer checked twice is kept. The exception is
    // reported inside a successful reply with code 200, unlike the refused update below, which
    // carries an errorCode.
    const json thrown = answers[0].get();
    EXPECT_EQ(thrown["code"], 200);
    EXPECT_EQ(thrown["data"]["Error"]["Error"], "CloudScriptException");
    EXPECT_EQ(answers[1].get()["errorCode"], 1000);
    EXPECT_EQ(answers[2].get()["code"], 200);
    const json data = Data(ticket);
    EXPECT_FALSE(data.contains("thrown"));
    EXPECT_FALSE(data.contains("bad"));
    EXPECT_EQ(data["good"]["Value"], "yes");
}

TEST_F(ServiceWritesTest, AFailedCommitFailsEveryCallOfItsBatchAndKeepsNone)
{
    const std::string ticket = Login("commit");
    std::thread holder = HoldTheWriter(ticket);
    // The first update is valid by itself and fails only because it shares a transaction with
    // break_commit. The holder ran in the earlier batch, so its own call still succeeds.
    std::vector<std::future<json>> answers =
        Queue({{"UpdateUserData", {{"Data", {{"first", "yes"}}}}}, {"ExecuteCloudScript", {{"FunctionName", "break_commit"}}}}, ticket);
    m_ReleasePromise.set_value();
    holder.join();

    for (auto& answer : answers)
        EXPECT_EQ(answer.get()["errorCode"], 1039) << "a call reported success although its commit failed";
    json data = Data(ticket);
    EXPECT_FALSE(data.contains("first"));
    EXPECT_FALSE(data.contains("doomed"));
    // The failed transaction was closed: the next write commits on its own.
    EXPECT_EQ(Call("UpdateUserData", {{"Data", {{"after", "yes"}}}}, ticket)["code"], 200);
    EXPECT_EQ(Data(ticket)["after"]["Value"], "yes");
}
