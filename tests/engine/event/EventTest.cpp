/*
 * Checks how an event calls its handlers: in the order added, and with the list changed by a
 * handler while it is being walked. Handlers append to a captured string or vector, so one
 * comparison shows both which ran and in what order.
 */
#include "engine/event/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;

TEST(EventTest, HandlersRunInTheOrderAddedAndRemoveByHandle) {
    Event<int> e;
    std::string got;
    EventHandle a = e.add([&](int v) { got += "a" + std::to_string(v); });
    e.add([&](int v) { got += "b" + std::to_string(v); });
    e.invoke(1);
    e.remove(a);
    e(2);
    EXPECT_EQ(got, "a1b1b2");
    EXPECT_EQ(e.count(), 1u);
    e.remove(a); // twice is harmless
    e.remove(12345);
    EXPECT_EQ(e.count(), 1u);
}

TEST(EventTest, AHandlerRemovedDuringInvokeIsNotCalledAgain) {
    Event<> e;
    std::string got;
    EventHandle b = 0;
    e.add([&] {
        got += "a";
        e.remove(b);
    });
    b = e.add([&] { got += "b"; });
    EventHandle self = 0;
    // The lambda captures self by reference, because the handle exists only once add has returned.
    self = e.add([&] {
        got += "c";
        e.remove(self); // a one-shot handler
    });
    e.invoke();
    e.invoke();
    // Round one gives "ac", since a removes b before its turn and c then removes itself; round two
    // has only a left.
    EXPECT_EQ(got, "aca");
    EXPECT_EQ(e.count(), 1u);
}

TEST(EventTest, AHandlerAddedDuringInvokeWaitsForTheNextRound) {
    Event<> e;
    std::string got;
    e.add([&] {
        got += "a";
        // Enough additions to move the list while it is being walked.
        for (int i = 0; i < 16; ++i)
            e.add([&] { got += "n"; });
    });
    e.invoke();
    EXPECT_EQ(got, "a");
    got.clear();
    e.clear();
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, NestedRaiseSeesTheSameHandlers) {
    Event<int> e;
    std::vector<int> got;
    e.add([&](int depth) {
        got.push_back(depth);
        if (depth == 0)
            e.invoke(1);
    });
    e.invoke(0);
    EXPECT_EQ(got, (std::vector<int>{0, 1}));
}
