#include "WorldFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace rm;

TEST(SvgSizeTest, RootElementSizes) {
    struct Case {
        const char* svg;
        std::optional<Vec2> want;
    };
    const std::vector<Case> cases{
        {R"(<svg width="200" height="100"/>)", Vec2{200, 100}},
        {R"(<svg width="200px" height='100px'>)", Vec2{200, 100}},
        {R"(<svg width="72pt" height="1in">)", Vec2{96, 96}},
        {R"(<svg width="25.4mm" height="2.54cm">)", Vec2{96, 96}},
        {R"(<svg viewBox="0 0 640 480">)", Vec2{640, 480}},
        {R"(<svg viewBox="-10,-10,40,20">)", Vec2{40, 20}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 300 150">)", Vec2{300, 150}},
        {R"(<svg width="600" viewBox="0 0 300 150">)", Vec2{600, 300}},
        {R"(<svg height="300" viewBox="0 0 300 150">)", Vec2{600, 300}},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand > really -->\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" [ <!ENTITY x \"y\"> ]>\n"
         "<svg\n  xmlns=\"http://www.w3.org/2000/svg\"\n  xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n"
         "  width=\"12\"\theight=\"34\" >",
         Vec2{12, 34}},
        {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="5" height="6">)", Vec2{5, 6}},
        // Failures.
        {R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
        {R"(<svg width="100%" height="50%">)", std::nullopt},
        {R"(<svg width="0" height="10">)", std::nullopt},
        {R"(<svg viewBox="0 0 0 10">)", std::nullopt},
        {R"(<svg viewBox="0 0 10">)", std::nullopt},
        {R"(<html width="10" height="10">)", std::nullopt},
        {R"(<svg width=10 height=10>)", std::nullopt},
        {R"(<svg width="10" height="10")", std::nullopt},
        {"", std::nullopt},
        {"not xml at all", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string why;
        auto got = SpriteLibrary::parseSvgSize(c.svg, &why);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.svg << " (" << why << ")";
        if (got) {
            EXPECT_NEAR(got->x, c.want->x, 1e-3) << c.svg;
            EXPECT_NEAR(got->y, c.want->y, 1e-3) << c.svg;
        } else {
            EXPECT_FALSE(why.empty()) << c.svg;
        }
    }
}

namespace {
using SpriteLibraryTest = test::WorldFixture;
}

TEST_F(SpriteLibraryTest, ReadsTheFileOnceAndAVariantSharesItsDrawing) {
    auto box = SpriteLibrary::pixelSize("box");
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (Vec2{200, 100}));
    writeSprite("box", R"(<svg width="1" height="1"/>)");
    EXPECT_EQ(*SpriteLibrary::pixelSize("box"), (Vec2{200, 100})) << "cached";
    EXPECT_EQ(*SpriteLibrary::pixelSize("box@damaged_rims"), (Vec2{200, 100}));
    auto gen = SpriteLibrary::generation();
    SpriteLibrary::clearCache();
    EXPECT_NE(SpriteLibrary::generation(), gen);
    EXPECT_EQ(*SpriteLibrary::pixelSize("box"), (Vec2{1, 1}));
}

TEST_F(SpriteLibraryTest, TheRootElementMayComeAfterALongPreamble) {
    writeSprite("long", "<?xml version=\"1.0\"?><!--" + std::string(20000, 'x') +
                            "--><svg width=\"7\" height=\"8\"/>");
    auto got = SpriteLibrary::pixelSize("long");
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (Vec2{7, 8}));
}

TEST_F(SpriteLibraryTest, AnUnusableSpriteIsNulloptAndLoggedOnceNamingTheFile) {
    test::LogCapture log;
    writeSprite("blank", "<svg/>");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(SpriteLibrary::pixelSize("missing"));
        EXPECT_FALSE(SpriteLibrary::pixelSize("blank"));
    }
    std::string missingPath = (dir / "sprites/missing.svg").string();
    EXPECT_EQ(log.count(missingPath), 1u);
    EXPECT_EQ(log.count("cannot open the file"), 1u);
    EXPECT_EQ(log.count("blank.svg: no width/height and no usable viewBox"), 1u);
}

TEST_F(SpriteLibraryTest, AKeyThatIsNotAPlainNameNeverReachesTheFileSystem) {
    test::LogCapture log;
    writeSprite("inner", R"(<svg width="1" height="1"/>)");
    for (const char* key : {"../sprites/inner", "sub/inner", "", "@variant", "a\\b"}) {
        EXPECT_EQ(SpriteLibrary::pathFor(key), "") << key;
        EXPECT_FALSE(SpriteLibrary::pixelSize(key)) << key;
    }
    EXPECT_TRUE(log.contains("Sprite '../sprites/inner' is unusable: not a sprite name"));
    EXPECT_EQ(SpriteLibrary::pathFor("box@x"), (dir / "sprites/box.svg").string());
}
