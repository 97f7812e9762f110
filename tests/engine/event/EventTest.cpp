/*
 * Exercises the life cycle of event handlers: adding, removing, raising, and what happens when
 * either side of a connection goes away first. A handler added with add() stays until the event is
 * cleared or destroyed, while one added with connect() lives as long as the Connection it
 * returned. Handlers append to a captured string or counter, so each check compares the exact
 * order of calls. Several tests change the handler list, or destroy the event, from inside a
 * running handler, where the raise must neither skip nor repeat the remaining ones.
 */
#include "engine/event/Event.h"

#include "engine/event/Connection.h"
#include "engine/event/WeakEvent.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace rm;

TEST(EventTest, HandlersRunInTheOrderAddedAndRemoveByHandle) {
    Event<int> e;
    std::string got;
    // The returned Connection owns this handler, while the one added with add() below has no
    // handle. The first raise gives "a1b1"; once a is reset, calling the event like a function
    // gives "b2".
    Connection a = e.connect([&](int v) { got += "a" + std::to_string(v); });
    e.add([&](int v) { got += "b" + std::to_string(v); });
    e.invoke(1);
    a.reset();
    e(2);
    EXPECT_EQ(got, "a1b1b2");
    EXPECT_EQ(e.count(), 1u);
    a.reset();            // twice is harmless
    Connection().reset(); // and so is one that never connected
    EXPECT_EQ(e.count(), 1u);
}

TEST(EventTest, AHandlerRemovedDuringInvokeIsNotCalledAgain) {
    Event<> e;
    std::string got;
    // Declared before the first handler so that the lambda can capture it by reference, and filled
    // in afterwards. The first raise runs a, which removes b before its turn, then c, which
    // removes itself. The second finds a alone, hence "aca".
    Connection b;
    e.add([&] {
        got += "a";
        b.reset();
    });
    b = e.connect([&] { got += "b"; });
    // Has to exist before the lambda that names it. The handler reads it when raised, by which
    // time the assignment below has stored the live connection.
    Connection self;
    self = e.connect([&] {
        got += "c";
        self.reset(); // a one-shot handler
    });
    e.invoke();
    e.invoke();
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
    // Drops 17 handlers: the first one and the 16 it added during the raise.
    e.clear();
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, NestedRaiseSeesTheSameHandlers) {
    Event<int> e;
    std::vector<int> got;
    // The depth test stops the recursion. The outer raise passes 0, the nested one runs the same
    // handler with 1 while the outer call is still active, and the result is {0, 1}.
    e.add([&](int depth) {
        got.push_back(depth);
        if (depth == 0)
            e.invoke(1);
    });
    e.invoke(0);
    EXPECT_EQ(got, (std::vector<int>{0, 1}));
}

TEST(EventTest, AConnectionThatOutlivesItsEventIsInert) {
    // The use count serves as a probe. The lambda stored in the event holds a second reference, so
    // a count of 1 after the block means the handler itself was destroyed, not merely skipped.
    auto captured = std::make_shared<int>(0);
    Connection c;
    {
        Event<int> e;
        c = e.connect([captured](int v) { *captured = v; });
        e.invoke(3);
        EXPECT_TRUE(c.connected());
    }
    EXPECT_EQ(*captured, 3);
    // The event took its handler, and what it held, with it.
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_FALSE(c.connected());
    EXPECT_FALSE(c);
    c.reset(); // reaches for nothing
    Connection moved = std::move(c);
    EXPECT_FALSE(moved.connected());
}

TEST(EventTest, AnEventThatOutlivesItsConnectionsCallsThemNoMore) {
    Event<> e;
    auto captured = std::make_shared<int>(0);
    {
        // Leaving the block destroys c, and that alone removes the handler: the second raise does
        // not raise the count above 1.
        Connection c = e.connect([captured] { ++*captured; });
        e.invoke();
        EXPECT_EQ(e.count(), 1u);
    }
    e.invoke();
    EXPECT_EQ(*captured, 1);
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(captured.use_count(), 1);
}

TEST(EventTest, ClearingTheEventLeavesItsConnectionsDisconnected) {
    Event<> e;
    Connection c = e.connect([] {});
    e.clear();
    EXPECT_FALSE(c.connected());
    // Connecting again works as before.
    c = e.connect([] {});
    EXPECT_TRUE(c.connected());
    EXPECT_EQ(e.count(), 1u);
}

// Disconnecting during a raise, by each of the handlers it can come from.
TEST(EventTest, DisconnectingDuringARaise) {
    // One row of the table: two handler indexes, and the letters expected from the first and
    // second raise. When 0 disconnects 2, c has not had its turn and is missing at once ("ab").
    // When 2 disconnects 0, a has already run, so it is missing from the second raise ("abc", then
    // "bc").
    struct Case {
        const char* what;
        int disconnecter; // which handler disconnects
        int target;       // and whom
        std::string first, second;
    };
    const Case cases[] = {
        {"itself", 1, 1, "abc", "ac"},
        {"a later one", 0, 2, "ab", "ab"},
        {"an earlier one", 2, 0, "abc", "bc"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Event<> e;
        std::string got;
        // Sized up front, so each connection is assigned in place and c[k.target] is a valid
        // element whenever a handler runs.
        std::vector<Connection> c(3);
        // Limits the disconnect to the first raise, so the second shows just its lasting effect.
        bool done = false;
        // Each lambda copies i, because the loop variable is gone by the time the handlers run.
        // The other captures are references to locals that last until the end of this case.
        for (int i = 0; i < 3; ++i)
            c[i] = e.connect([&, i] {
                got += static_cast<char>('a' + i);
                if (i == k.disconnecter && !done) {
                    done = true;
                    c[k.target].reset();
                }
            });
        e.invoke();
        EXPECT_EQ(got, k.first);
        got.clear();
        e.invoke();
        EXPECT_EQ(got, k.second);
        EXPECT_EQ(e.count(), 2u);
        EXPECT_FALSE(c[k.target].connected());
    }
}

TEST(EventTest, AHandlerConnectedDuringARaiseWaitsForTheNextRound) {
    Event<> e;
    std::string got;
    // Holds the new connections. Without it each temporary would be destroyed at the end of its
    // statement and take its handler with it.
    std::vector<Connection> later;
    Connection first = e.connect([&] {
        got += "a";
        // Enough to move the list while it is being walked.
        for (int i = 0; i < 16; ++i)
            later.push_back(e.connect([&] { got += "n"; }));
    });
    e.invoke();
    EXPECT_EQ(got, "a");
    // With the first handler gone, the second raise runs the 16 waiting ones and adds no more.
    first.reset();
    got.clear();
    e.invoke();
    EXPECT_EQ(got, std::string(16, 'n'));
}

TEST(EventTest, AnEventDestroyedByItsOwnHandlerEndsTheRaise) {
    // Held by pointer so that a handler can destroy the event in the middle of invoke(). The raise
    // must then stop without touching the event again, which is why b is never called.
    auto e = std::make_unique<Event<>>();
    std::string got;
    Connection a = e->connect([&] {
        got += "a";
        e.reset();
    });
    Connection b = e->connect([&] { got += "b"; });
    e->invoke();
    EXPECT_EQ(got, "a");
    EXPECT_FALSE(a.connected());
    EXPECT_FALSE(b.connected());
}

TEST(EventTest, AMovedConnectionCarriesTheHandler) {
    Event<> e;
    int calls = 0;
    Connection a = e.connect([&] { ++calls; });
    Connection b = std::move(a);
    EXPECT_FALSE(a.connected()); // a moved-from connection is empty
    EXPECT_TRUE(b.connected());
    a.reset(); // the empty one leaves the handler alone
    e.invoke();
    EXPECT_EQ(calls, 1);

    // Assigning over a live connection ends the handler it held.
    int other = 0;
    Connection c = e.connect([&] { ++other; });
    // The handler that counted in other is removed here, and c takes over the one that counts
    // calls. The next raise brings calls to 2 and leaves other at 0.
    c = std::move(b);
    e.invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(e.count(), 1u);

    // Kept in a list that grows, so each is moved again and again.
    std::vector<Connection> list;
    // Growing the vector moves the connections already in it. If a move dropped or doubled a
    // handler, the raise below would not count exactly 40.
    for (int i = 0; i < 40; ++i)
        list.push_back(e.connect([&] { ++other; }));
    e.invoke();
    EXPECT_EQ(other, 40);
    list.clear();
    c.reset();
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, ManyHandlersKeepTheirOrderAsOthersLeave) {
    Event<> e;
    // Of the numbers 0 to 999, 334 are multiples of three and leave, so 666 handlers must remain
    // in their original order.
    constexpr int kMany = 1000;
    std::vector<int> calls;
    std::vector<Connection> c;
    for (int i = 0; i < kMany; ++i)
        c.push_back(e.connect([&calls, i] { calls.push_back(i); }));
    // Every third leaves, last first.
    for (int i = kMany - 1; i >= 0; --i)
        if (i % 3 == 0)
            c[i].reset();
    e.invoke();
    std::vector<int> expected;
    for (int i = 0; i < kMany; ++i)
        if (i % 3 != 0)
            expected.push_back(i);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(e.count(), expected.size());
    for (int i = 0; i < kMany; ++i)
        EXPECT_EQ(c[i].connected(), i % 3 != 0) << i;
    c.clear();
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, AWeakEventConnectsOnlyWhileTheEventLives) {
    int calls = 0;
    auto e = std::make_unique<Event<int>>();
    // Refers to the event without keeping it alive: after e.reset() it reports itself expired.
    WeakEvent<int> weak(*e);
    EXPECT_FALSE(weak.expired());
    Connection c = weak.connect([&](int v) { calls += v; });
    e->invoke(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(c.connected());
    e.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(c.connected());
    // Connecting through an expired reference gives back an unconnected Connection rather than
    // failing, and a WeakEvent that never had an event does the same.
    Connection late = weak.connect([&](int v) { calls += v; });
    EXPECT_FALSE(late.connected());
    EXPECT_FALSE(WeakEvent<int>().connect([](int) {}).connected());
}
