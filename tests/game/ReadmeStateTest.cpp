// The README shows a `state` line of a fresh save, two seconds in, with the settings open. Every
// member it shows must be what the game prints in that moment; a member written "...": "..."
// stands for the ones left out.
#include "GameFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

using namespace rm;

namespace {

// The ```json block after the line that introduces the example, with its "...": "..." members
// taken out.
std::string ReadmeStateExample() {
    std::ifstream in(std::string(RUSTMERE_TESTS_DIR) + "/../README.md");
    std::string line, block;
    bool found = false, inBlock = false;
    while (std::getline(in, line)) {
        if (!found) {
            found = line.find("On a fresh save") != std::string::npos;
        } else if (!inBlock) {
            inBlock = line == "```json";
        } else if (line == "```") {
            break;
        } else {
            block += line + "\n";
        }
    }
    static const std::regex ellipsis(R"re(,?\s*"\.\.\.":\s*"\.\.\.")re");
    return std::regex_replace(block, ellipsis, "");
}

// Where `shown` says something that `actual` does not: empty when every member shown matches.
std::string Mismatch(const nlohmann::json& shown, const nlohmann::json& actual, const std::string& where) {
    if (shown.is_object()) {
        if (!actual.is_object())
            return where + " is not an object";
        for (const auto& [key, value] : shown.items()) {
            if (!actual.contains(key))
                return where + "." + key + " is not in the state line";
            if (std::string m = Mismatch(value, actual[key], where + "." + key); !m.empty())
                return m;
        }
        return {};
    }
    if (shown.is_array()) {
        if (!actual.is_array() || actual.size() != shown.size())
            return where + " has " + std::to_string(actual.size()) + " entries, not " +
                   std::to_string(shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            if (std::string m = Mismatch(shown[i], actual[i], where + "[" + std::to_string(i) + "]");
                !m.empty())
                return m;
        return {};
    }
    if (shown.is_number() && actual.is_number())
        return std::abs(shown.get<double>() - actual.get<double>()) < 1e-6
                   ? std::string()
                   : where + " is " + actual.dump() + ", not " + shown.dump();
    return shown == actual ? std::string() : where + " is " + actual.dump() + ", not " + shown.dump();
}

class ReadmeStateTest : public test::GameFixture {};

TEST_F(ReadmeStateTest, TheStateLineOfTheReadmeIsWhatTheGamePrints) {
    ASSERT_EQ(startupError, "");
    const std::string example = ReadmeStateExample();
    ASSERT_FALSE(example.empty()) << "the README has no state example";
    const nlohmann::json shown = nlohmann::json::parse(example);
    ASSERT_GT(shown.size(), 10u);
    // As the README says: the opening camera move over, then the gear.
    ASSERT_EQ(Run("wait 2\nclick StatusBar ButtonSettings\nstate\n"), 0) << err.str();
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(Mismatch(shown, states[0], "state"), "") << states[0].dump();
}

} // namespace
