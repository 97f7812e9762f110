#include "engine/render/SvgVariant.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

using namespace rm;

namespace {

// A drawing with every layered group, one of them authored hidden through its style and one
// already carrying a display attribute, so that "shown" must actively undo what is written.
const std::string kDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">\n"
    "<!-- <g id=\"engine\"> in a comment is not a group -->\n"
    "<g id=\"body\" fill=\"#3C4A57\"><rect width=\"100\" height=\"50\"/></g>\n"
    "<g id=\"engine\"><rect width=\"10\" height=\"10\"/></g>\n"
    "<g id='battery'><rect width=\"10\" height=\"10\"/></g>\n"
    "<g\n  id=\"rims\"\n  transform=\"translate(5 5)\"><circle r=\"4\"/></g>\n"
    "<g id=\"brakes\" display=\"inline\"><circle r=\"2\"/></g>\n"
    "<g id=\"windows\" style=\"opacity:0.8; display:none\"><rect width=\"5\" height=\"5\"/></g>\n"
    "<g id=\"fluid\"><rect width=\"3\" height=\"3\"/></g>\n"
    "<g id=\"rust\"><g id=\"rust-dent\"><circle r=\"1\"/></g></g>\n"
    "<g id=\"shine\"/>\n"
    "<rect id=\"engine\" width=\"1\" height=\"1\"/>\n"
    "</svg>\n";

// Which of the nine groups a text hides, by reading back the opening tag of each.
std::vector<std::string> hiddenGroups(const std::string& text) {
    const std::string svg = std::regex_replace(text, std::regex("<!--[\\s\\S]*?-->"), "");
    static const char* kNames[] = {"engine", "battery", "rims", "brakes", "windows",
                                   "fluid",  "body",    "rust", "shine"};
    std::vector<std::string> hidden;
    for (const char* name : kNames) {
        std::regex tag(std::string("<g\\s[^>]*id=[\"']") + name + "[\"'][^>]*>");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(svg, m, tag)) << name;
        std::string t = m.str();
        bool byAttr = t.find("display=\"none\"") != std::string::npos;
        bool byStyle = t.find("display:none") != std::string::npos;
        if (byAttr || byStyle)
            hidden.push_back(name);
    }
    return hidden;
}

using Names = std::vector<std::string>;

struct Case {
    const char* variant;
    Names hidden;
};

class SvgVariantTable : public ::testing::TestWithParam<Case> {};

TEST_P(SvgVariantTable, HidesExactlyTheGroupsOfTheVariant) {
    const Case& c = GetParam();
    std::string out = applySvgVariant(kDrawing, c.variant);
    EXPECT_EQ(hiddenGroups(out), c.hidden) << c.variant;
    // Never more than one display attribute per tag, or nanosvg reads whichever came last.
    EXPECT_FALSE(std::regex_search(out, std::regex("display=\"[^\"]*\"[^>]*display=")));
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, SvgVariantTable,
    ::testing::Values(Case{"damaged", Names{"shine"}}, Case{"damaged_battery", Names{"engine", "shine"}},
                      Case{"damaged_rims", Names{"engine", "battery", "shine"}},
                      Case{"damaged_brakes", Names{"engine", "battery", "rims", "shine"}},
                      Case{"damaged_windows", Names{"engine", "battery", "rims", "brakes", "shine"}},
                      Case{"damaged_oil", Names{"engine", "battery", "rims", "brakes", "windows", "shine"}},
                      Case{"damaged_body",
                           Names{"engine", "battery", "rims", "brakes", "windows", "fluid", "shine"}},
                      Case{"repaired", Names{"rust"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.variant); });

TEST(SvgVariant, KeepsEverythingElseAsWritten) {
    std::string out = applySvgVariant(kDrawing, "repaired");
    // The rest of the windows' style survives; the comment and the non-group element named
    // "engine" are untouched; nested groups inside a layer are left alone.
    EXPECT_NE(out.find("style=\"opacity:0.8\""), std::string::npos);
    EXPECT_NE(out.find("<!-- <g id=\"engine\"> in a comment is not a group -->"), std::string::npos);
    EXPECT_NE(out.find("<rect id=\"engine\" width=\"1\" height=\"1\"/>"), std::string::npos);
    EXPECT_NE(out.find("<g id=\"rust-dent\">"), std::string::npos);
    EXPECT_NE(out.find("transform=\"translate(5 5)\""), std::string::npos);
    EXPECT_NE(out.find("<g id=\"shine\"/>"), std::string::npos);
    EXPECT_NE(out.find("</svg>"), std::string::npos);
}

TEST(SvgVariant, EmptyVariantIsTheDrawingAsAuthored) {
    test::LogCapture log;
    EXPECT_EQ(applySvgVariant(kDrawing, ""), kDrawing);
    EXPECT_TRUE(isKnownSvgVariant(""));
    EXPECT_TRUE(log.lines().empty());
}

TEST(SvgVariant, UnknownVariantLeavesTheTextAndSaysSo) {
    test::LogCapture log;
    EXPECT_EQ(applySvgVariant(kDrawing, "damaged_wheels"), kDrawing);
    EXPECT_FALSE(isKnownSvgVariant("damaged_wheels"));
    EXPECT_FALSE(isKnownSvgVariant("Damaged"));
    EXPECT_TRUE(isKnownSvgVariant("damaged_oil"));
    EXPECT_TRUE(log.contains("Unknown SVG variant 'damaged_wheels'"));
}

TEST(SvgVariant, ApplyingTwiceIsTheSameAsOnce) {
    // A cache may hand an already varied text back in; the second pass must not pile up.
    std::string once = applySvgVariant(kDrawing, "damaged_brakes");
    EXPECT_EQ(applySvgVariant(once, "damaged_brakes"), once);
    EXPECT_EQ(hiddenGroups(applySvgVariant(once, "repaired")), Names{"rust"});
}

TEST(SvgVariant, BrokenMarkupDoesNotCrashOrLoseText) {
    // What parses is varied; from the first tag that never closes on, the text is copied as
    // it stands.
    struct BrokenCase {
        std::string in;
        std::string out;
    };
    const BrokenCase cases[] = {
        {"", ""},
        {"<", "<"},
        {"<g id=\"engine\"", "<g id=\"engine\""},
        {"<g id=\"engine", "<g id=\"engine"},
        {"<svg><g id=\"engine\"><!-- never closed",
         "<svg><g id=\"engine\" display=\"none\"><!-- never closed"},
        {"<svg><g id=engine>x</g></svg>", "<svg><g id=engine display=\"none\">x</g></svg>"},
        {"<svg><g id=\"body\" display=\"none\"/><g id=\"engine\" fill=\"red\"",
         "<svg><g id=\"body\"/><g id=\"engine\" fill=\"red\""},
    };
    for (const BrokenCase& c : cases) {
        EXPECT_EQ(applySvgVariant(c.in, "damaged_body"), c.out) << c.in;
    }
}

TEST(SvgVariant, SplitsTheSpriteKeyAtTheFirstAt) {
    struct KeyCase {
        const char* key;
        const char* asset;
        const char* variant;
    };
    const KeyCase cases[] = {
        {"vehicle_sedan@damaged_rims", "vehicle_sedan", "damaged_rims"},
        {"vehicle_sedan", "vehicle_sedan", ""},
        {"vehicle_sedan@", "vehicle_sedan", ""},
        {"@repaired", "", "repaired"},
        {"a@b@c", "a", "b@c"},
    };
    for (const KeyCase& c : cases) {
        SvgVariantKey k = splitSvgVariantKey(c.key);
        EXPECT_EQ(k.asset, c.asset) << c.key;
        EXPECT_EQ(k.variant, c.variant) << c.key;
    }
}

} // namespace
