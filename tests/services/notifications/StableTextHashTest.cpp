// The text hash behind notification identifiers must give the same number in every run: a
// press job's notification is cancelled after a restart by recomputing it.
#include "services/notifications/StableTextHash.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rm::test {
namespace {

TEST(StableTextHash, GivesThePublishedFnv1aValues) {
    struct Case {
        std::string text;
        std::uint32_t hash;
    };
    const std::vector<Case> cases = {
        {"", 0x811c9dc5u},           {"a", 0xe40c292cu},           {"foobar", 0xbf9cf968u},
        {"pressjob_1", 0x2f8b62cbu}, {"pressjob_42", 0x47744382u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(StableTextHash(c.text)), c.hash) << c.text;
}

TEST(StableTextHash, NegativeValuesKeepTheirBits) {
    EXPECT_EQ(StableTextHash(""), -2128831035);
    EXPECT_NE(StableTextHash("pressjob_1"), StableTextHash("pressjob_2"));
}

} // namespace
} // namespace rm::test
