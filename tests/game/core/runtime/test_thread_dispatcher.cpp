/*
 * Checks a dispatcher that hands work from other threads to the thread that made it. On the owner
 * thread a job runs at once; any other caller blocks in Run until the owner polls, an engine frame
 * runs the queue, or the engine ends. Tests start foreign threads, wait until their jobs are
 * queued, and only then let the owner proceed. Joining a thread before its job is handled would
 * block forever.
 */
#include "game/core/runtime/ThreadDispatcher.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Busy-waits (yielding) until the foreign callers have queued their jobs.
void WaitForPending(const ThreadDispatcher& i_Dispatcher, size_t i_Count)
{
    // Has no time limit, so enough callers must already be on their way to queue a job.
    while (i_Dispatcher.pendingJobs() < i_Count)
        std::this_thread::yield();
}
}

TEST(ThreadDispatcher, OwnerThreadRunsAtOnceAndSeesExceptionsDirectly)
{
    ThreadDispatcher dispatcher;
    EXPECT_TRUE(dispatcher.ManagesThisThread());
    int runs = 0;
    dispatcher.Run([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.pendingJobs(), 0u);
    EXPECT_THROW(dispatcher.Run([] { throw std::runtime_error("inline"); }), std::runtime_error);

    // Starts true so that the false expected below must come from the other thread.
    bool foreignManaged = true;
    std::thread([&] { foreignManaged = dispatcher.ManagesThisThread(); }).join();
    EXPECT_FALSE(foreignManaged);
}

TEST(ThreadDispatcher, TwoForeignCallersRunInOnePollInQueueOrderAndAreReleased)
{
    ThreadDispatcher dispatcher;
    const std::thread::id owner = std::this_thread::get_id();
    std::vector<std::string> order; // touched only by the jobs, on the owner thread
    // Atomic because the calling threads raise it while this thread reads it.
    std::atomic<int> released{0};
    bool ranOnOwner = true;

    auto caller = [&](std::string i_Name) {
        // The name is copied because the thread outlives this call's parameter.
        return std::thread([&, i_Name] {
            dispatcher.Run([&, i_Name] {
                order.push_back(i_Name);
                ranOnOwner = ranOnOwner && std::this_thread::get_id() == owner;
            });
            ++released;
        });
    };
    std::thread first = caller("first");
    // Waiting here before starting the second thread is what fixes the queue order.
    WaitForPending(dispatcher, 1);
    std::thread second = caller("second");
    WaitForPending(dispatcher, 2);
    // Both callers are queued but not polled, so neither has returned from Run.
    EXPECT_EQ(released.load(), 0);

    dispatcher.PollJobs();
    first.join();
    second.join();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(ranOnOwner);
    EXPECT_EQ(released.load(), 2);
    EXPECT_EQ(dispatcher.pendingJobs(), 0u);
}

TEST(ThreadDispatcher, ForeignCallersExceptionIsRaisedAgainInTheCallingThread)
{
    ThreadDispatcher dispatcher;
    std::string caught;
    bool returnedNormally = false;
    std::thread foreign([&] {
        try
        {
            dispatcher.Run([] { throw std::out_of_range("from the job"); });
            returnedNormally = true;
        }
        catch (const std::out_of_range& e)
        {
            caught = e.what();
        }
    });
    WaitForPending(dispatcher, 1);
    // The job throws inside this call, but the exception is kept for the waiting caller and does
    // not leave the poll.
    EXPECT_NO_THROW(dispatcher.PollJobs());
    foreign.join();
    EXPECT_FALSE(returnedNormally);
    EXPECT_EQ(caught, "from the job");
}

TEST(ThreadDispatcher, MadeWhileAnEngineRunsItsJobsRunInTheFramesHandOff)
{
    ManualClock clock;
    // Held by pointer so the engine can be destroyed mid-test while the dispatcher lives on.
    auto engine = std::make_unique<Engine>(Engine::Config{&clock});
    ThreadDispatcher dispatcher;
    int runs = 0;
    std::atomic<bool> released{false};
    std::thread foreign([&] {
        dispatcher.Run([&] { ++runs; });
        released = true;
    });
    WaitForPending(dispatcher, 1);
    engine->Step(0.1f); // no PollJobs: the frame runs it
    foreign.join();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(released.load());

    // A caller still waiting when the engine goes is released without its job running.
    std::thread late([&] { dispatcher.Run([&] { ++runs; }); });
    WaitForPending(dispatcher, 1);
    // Must come before the join: ending the engine is what releases the waiting thread.
    engine.reset();
    late.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.pendingJobs(), 0u);
    dispatcher.Run([&] { ++runs; }); // the owner thread still runs at once
    EXPECT_EQ(runs, 2);
}
