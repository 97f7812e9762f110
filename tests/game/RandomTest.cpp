// The seeded random source: a seed gives the same draws every run, and the two kinds of range
// keep their ends the way the game's draws expect (floats take both ends, ints never the top).
#include "game/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

TEST(Random, SameSeedSameDrawsDifferentSeedDifferentDraws) {
    rm::Random a(7), b(7), c(8);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.range(0, 1000));
        db.push_back(b.range(0, 1000));
        dc.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    a.reseed(7);
    EXPECT_EQ(a.range(0, 1000), da[0]);
}

TEST(Random, IntRangeNeverTakesTheTopAndReachesEveryOtherValue) {
    rm::Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 4), 5);
    // The widest span does not overflow.
    for (int i = 0; i < 100; ++i) {
        int v = r.range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    rm::Random r(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = r.range(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(r.range(2.f, 2.f), 2.f);
}
