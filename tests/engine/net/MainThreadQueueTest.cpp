/*
 * Checks a queue that takes tasks from any thread and runs them only when drain is called, on the
 * calling thread. The tests follow a task from post to drain and look at the awkward moments:
 * posting, throwing or closing while a batch is running.
 */
#include "engine/net/MainThreadQueue.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace rm;

namespace {

TEST(MainThreadQueue, RunsNothingUntilDrainedThenEverythingInOrder) {
    MainThreadQueue q;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            q.post([&ran, i] { ran.push_back(i); });
    });
    // Joining first makes the checks below certain, and the tasks touch ran only on this thread,
    // so it needs no lock.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(q.pending(), 3u);
    EXPECT_EQ(q.drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(q.drain(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue q;
    int second = 0;
    q.post([&] { q.post([&] { ++second; }); });
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedAndTheRestStillRun) {
    test::LogCapture log;
    MainThreadQueue q;
    bool after = false;
    q.post([] { throw std::runtime_error("broken continuation"); });
    q.post([&] { after = true; });
    // The task that threw still counts as run.
    EXPECT_EQ(q.drain(), 2u);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.contains("broken continuation"));
}

TEST(MainThreadQueue, ClosedQueueDropsWhatItHeldAndRefusesMore) {
    MainThreadQueue q;
    bool ran = false;
    q.post([&] { ran = true; });
    q.close();
    EXPECT_FALSE(q.post([&] { ran = true; }));
    EXPECT_EQ(q.drain(), 0u);
    EXPECT_FALSE(ran);
}

TEST(MainThreadQueue, ClosingFromATaskStopsTheRestOfTheBatch) {
    MainThreadQueue q;
    bool second = false;
    q.post([&] { q.close(); });
    q.post([&] { second = true; });
    q.drain();
    // The second task was already queued when the drain began, so closing has to be noticed
    // between tasks.
    EXPECT_FALSE(second);
}

} // namespace
