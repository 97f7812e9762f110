// The items found in a vehicle: which catalogue entries can come up, how many attempts a draw
// gets, the counts, and the random sources the draws run on.
#include "core/dismantling/FoundItemDraw.h"

#include "ScriptedRandom.h"
#include "core/dismantling/DefaultRandomSource.h"
#include "core/dismantling/RandomSourceOver.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "support/CaseName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace rm;
using namespace rm::test;

namespace {

using Items = std::vector<std::shared_ptr<const WarehouseItem_SO>>;

// Entries whose IDs follow the list position, as the authored catalogue's do: index i has ID i.
Items Catalogue(int count) {
    Items items;
    for (int id = 0; id < count; ++id) {
        auto item = std::make_shared<WarehouseItem_SO>();
        item->ID = id;
        items.push_back(item);
    }
    return items;
}

struct TriesCase {
    int tries;
    int attempts;
};

class DrawAttempts : public ::testing::TestWithParam<TriesCase> {};

TEST_P(DrawAttempts, AreFiveLessTheTries) {
    const auto& c = GetParam();
    // Every attempt lands on the scrap material, so every one fails.
    Items withScrap = Catalogue(10);
    auto scrap = std::make_shared<WarehouseItem_SO>();
    scrap->ID = 1;
    withScrap[5] = scrap;
    ScriptedRandom onScrap({}, std::vector<int>(static_cast<std::size_t>(c.attempts), 5));
    EXPECT_EQ(FoundItemDraw::GetRandomWarehouseItem_SO(withScrap, {}, c.tries, onScrap), nullptr);
    EXPECT_EQ(onScrap.intRanges.size(), static_cast<std::size_t>(c.attempts));
    for (const auto& r : onScrap.intRanges)
        EXPECT_EQ(r, (std::pair<int, int>{2, 10}));
}

INSTANTIATE_TEST_SUITE_P(Tries, DrawAttempts,
                         ::testing::Values(TriesCase{1, 4}, TriesCase{2, 3}, TriesCase{4, 1}, TriesCase{5, 0},
                                           TriesCase{6, 0}, TriesCase{100, 0}, TriesCase{0, 5}),
                         [](const auto& i) { return test::CaseName("Tries", i.param.tries); });

TEST(DrawItem, SkipsItemsAlreadyDrawnAndReturnsTheFirstGoodOne) {
    const Items items = Catalogue(10);
    ScriptedRandom random({}, {4, 7, 6});
    EXPECT_EQ(FoundItemDraw::GetRandomWarehouseItem_SO(items, {items[4], items[7]}, 1, random), items[6]);
    EXPECT_EQ(random.intsLeft(), 0u);
}

TEST(DrawItem, NeedsAThirdCatalogueEntry) {
    ScriptedRandom random; // any draw fails the test
    EXPECT_EQ(FoundItemDraw::GetRandomWarehouseItem_SO(Catalogue(2), {}, 1, random), nullptr);
    EXPECT_EQ(FoundItemDraw::GetRandomWarehouseItem_SO({}, {}, 1, random), nullptr);
}

TEST(DrawItem, AnEmptySlotOrAnIndexOutOfRangeIsAFailedAttempt) {
    Items items = Catalogue(6);
    items[3] = nullptr;
    ScriptedRandom random({}, {3, 6, -1, 4});
    EXPECT_EQ(FoundItemDraw::GetRandomWarehouseItem_SO(items, {}, 1, random), items[4]);
}

TEST(FoundItems, DrawOneToFiveEntriesWithTheirCounts) {
    const Items items = Catalogue(52);
    // n = 4; item 9 (count 2); item 3 (always single: no count is drawn); item 9 twice more
    // (already drawn) then item 22 (single); item 40 (count 3).
    ScriptedRandom random({}, {4, /*1st*/ 9, 2, /*2nd*/ 3, /*3rd*/ 9, 9, 22, /*4th*/ 40, 3});
    const auto found = FoundItemDraw::Draw(items, random);

    ASSERT_EQ(found.size(), 4u);
    const std::vector<std::pair<int, int>> expected{{9, 2}, {3, 1}, {22, 1}, {40, 3}};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->ItemID, expected[i].first) << i;
        EXPECT_EQ(found[i]->ItemCount, expected[i].second) << i;
        EXPECT_EQ(found[i]->warehouseItem_SO, items[static_cast<std::size_t>(expected[i].first)]);
    }
    EXPECT_EQ(random.intRanges.front(), (std::pair<int, int>{1, 6}));
    EXPECT_EQ(random.intRanges[2], (std::pair<int, int>{1, 4}));
    EXPECT_EQ(random.intsLeft(), 0u);
}

TEST(FoundItems, ADrawThatFindsNothingAddsNoEntry) {
    const Items items = Catalogue(52);
    // n = 2: item 30 with count 1, then four attempts that all land on item 30 again.
    ScriptedRandom random({}, {2, /*1st*/ 30, 1, /*2nd*/ 30, 30, 30, 30});
    const auto found = FoundItemDraw::Draw(items, random);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->ItemID, 30);
    EXPECT_EQ(random.intsLeft(), 0u);
}

TEST(FoundItems, AlwaysSingleKinds) {
    for (int id = 0; id < 52; ++id)
        EXPECT_EQ(FoundItemDraw::AlwaysSingle(id), id == 3 || id == 22 || id == 23 || id == 24) << id;
}

// Many vehicles on a real generator: whatever it draws, the promises hold.
TEST(FoundItems, OnARealGeneratorNeverBreakTheRules) {
    const Items items = Catalogue(52);
    DefaultRandomSource random(12345);
    std::set<int> seen;
    for (int vehicle = 0; vehicle < 2000; ++vehicle) {
        const auto found = FoundItemDraw::Draw(items, random);
        ASSERT_LE(found.size(), 5u);
        std::set<int> ids;
        for (const auto& entry : found) {
            EXPECT_GE(entry->ItemID, 2);
            EXPECT_NE(entry->ItemID, 1);
            EXPECT_TRUE(ids.insert(entry->ItemID).second) << "item " << entry->ItemID << " twice";
            if (FoundItemDraw::AlwaysSingle(entry->ItemID))
                EXPECT_EQ(entry->ItemCount, 1);
            else
                EXPECT_TRUE(entry->ItemCount >= 1 && entry->ItemCount <= 3) << entry->ItemCount;
            seen.insert(entry->ItemID);
        }
    }
    // Every entry from the third on comes up sooner or later, the last one included.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(*seen.rbegin(), 51);
}

TEST(DefaultRandomSource, IntegersNeverTakeTheUpperEndFloatsStayInTheirRange) {
    DefaultRandomSource random(7);
    std::set<int> ints;
    for (int i = 0; i < 5000; ++i) {
        const int v = random.range(1, 4);
        ASSERT_TRUE(v >= 1 && v < 4) << v;
        ints.insert(v);
        const float f = random.range(0.2f, 0.81f);
        ASSERT_TRUE(f >= 0.2f && f <= 0.81f) << f;
    }
    EXPECT_EQ(ints, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
}

// Stands in for the game's seeded generator, which core cannot link.
struct FixedGenerator {
    float range(float a, float b) { return lastFloat = (a + b) / 2; }
    int range(int a, int b) { return b - 1 + 0 * a; }
    float lastFloat = 0;
};

TEST(RandomSourceOver, HandsTheDrawsToTheGenerator) {
    FixedGenerator generator;
    RandomSourceOver<FixedGenerator> source(generator);
    RandomSource& r = source;
    EXPECT_FLOAT_EQ(r.range(0.2f, 0.8f), 0.5f);
    EXPECT_FLOAT_EQ(generator.lastFloat, 0.5f);
    EXPECT_EQ(r.range(2, 9), 8);
}

} // namespace
