// The draw-list renderer on SDL's software renderer: pixels land where the list says, and the
// sprite and text caches rasterise only what they have not seen.
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/world/Camera2D.h"
#include "platform/sdl/AssetError.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SceneFrame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TtfTextMetrics.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace rm {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(RUSTMERE_TESTS_DIR) / "fixtures/platform";
using Pixel = SoftwareCanvas::Pixel;
constexpr Pixel kClear{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

class RendererTest : public ::testing::Test {
  protected:
    explicit RendererTest(int w = 100, int h = 100) : canvas(w, h, kAssets, &fonts) {
        canvas.renderer().setClearColor(Color::black());
    }

    DrawCommand& sprite(const std::string& name, Rect dst) {
        names.push_back(std::make_unique<std::string>(name));
        DrawCommand& c = list.add(DrawKind::Sprite);
        c.asset = names.back().get();
        c.dst = dst;
        return c;
    }
    DrawCommand& text(const std::string& t, Rect dst, float size) {
        names.push_back(std::make_unique<std::string>(t));
        DrawCommand& c = list.add(DrawKind::Text);
        c.asset = names.back().get();
        c.dst = dst;
        c.fontSize = size;
        return c;
    }
    DrawCommand& fill(Rect dst, Color color) {
        DrawCommand& c = list.add(DrawKind::FillRect);
        c.dst = dst;
        c.color = color;
        return c;
    }
    int countWhere(Rect area, bool (*pred)(Pixel)) {
        int n = 0;
        for (int y = int(area.y); y < int(area.y + area.h); ++y)
            for (int x = int(area.x); x < int(area.x + area.w); ++x)
                if (pred(canvas.pixel(x, y)))
                    ++n;
        return n;
    }

    FontCache fonts;
    SoftwareCanvas canvas;
    DrawList list;
    std::vector<std::unique_ptr<std::string>> names;
};

TEST_F(RendererTest, FillRectCoversExactlyItsPixels) {
    fill({10, 20, 30, 40}, Color{1, 0, 0, 1});
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(10, 20), kRed); // top-left corner, top-left origin
    EXPECT_EQ(canvas.pixel(39, 59), kRed); // bottom-right corner
    EXPECT_EQ(canvas.pixel(25, 40), kRed);
    EXPECT_EQ(canvas.pixel(40, 40), kClear);
    EXPECT_EQ(canvas.pixel(25, 60), kClear);
    EXPECT_EQ(canvas.pixel(9, 20), kClear);
    EXPECT_EQ(canvas.pixel(5, 5), kClear);
}

TEST_F(RendererTest, LaterCommandsDrawOnTopAndAlphaBlends) {
    fill({0, 0, 50, 50}, Color{1, 0, 0, 1});
    fill({0, 0, 50, 50}, Color{0, 0, 1, 0.5f});
    canvas.draw(list);
    Pixel p = canvas.pixel(25, 25);
    EXPECT_NEAR(p.r, 127, 2);
    EXPECT_NEAR(p.b, 128, 2);
}

TEST_F(RendererTest, RoundedFillRectLeavesItsCornersOpen) {
    fill({10, 10, 60, 40}, Color{1, 0, 0, 1}).radius = 15;
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(11, 11), kClear); // cut by the corner arc
    EXPECT_EQ(canvas.pixel(68, 48), kClear);
    EXPECT_EQ(canvas.pixel(40, 30), kRed); // centre
    EXPECT_EQ(canvas.pixel(40, 11), kRed); // straight top edge
    EXPECT_EQ(canvas.pixel(11, 30), kRed); // straight left edge
}

TEST_F(RendererTest, ClipRectCutsASprite) {
    DrawCommand& c = sprite("white_square", {0, 0, 50, 50});
    c.clipped = true;
    c.clip = {0, 0, 25, 100};
    fill({60, 60, 10, 10}, Color{1, 0, 0, 1}); // after the clipped one: not clipped
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(10, 25), kWhite);
    EXPECT_EQ(canvas.pixel(24, 25), kWhite);
    EXPECT_EQ(canvas.pixel(26, 25), kClear);
    EXPECT_EQ(canvas.pixel(40, 25), kClear);
    EXPECT_EQ(canvas.pixel(65, 65), kRed);
}

TEST_F(RendererTest, TintMultipliesTheSpriteColour) {
    sprite("white_square", {0, 0, 40, 40}).color = Color{1, 0, 0, 1};
    sprite("white_square", {50, 0, 40, 40}).color = Color{1, 1, 1, 0.5f};
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(20, 20), kRed);
    Pixel half = canvas.pixel(70, 20);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);
}

TEST_F(RendererTest, FlipAndRotationTurnTheSprite) {
    struct Case {
        const char* what;
        bool flip;
        float rotation;
        Pixel left, right, topRight;
    };
    const Case cases[] = {
        {"as drawn", false, 0, kRed, kBlue, kBlue},
        {"flipped", true, 0, kBlue, kRed, kRed},
        {"half a turn", false, 180, kBlue, kRed, kRed},
        // Clockwise on screen: the red left half ends up on top.
        {"quarter turn clockwise", false, 90, kBlue, kBlue, kRed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        list.clear();
        DrawCommand& c = sprite("halves", {20, 20, 60, 60});
        c.flipX = k.flip;
        c.rotation = k.rotation;
        canvas.draw(list);
        EXPECT_EQ(canvas.pixel(30, 60), k.left);
        EXPECT_EQ(canvas.pixel(70, 60), k.right);
        EXPECT_EQ(canvas.pixel(60, 30), k.topRight);
    }
}

TEST_F(RendererTest, StretchedSpriteFillsItsWholeBox) {
    // A square drawing in a wide box: SDL_image alone would fit it in a 20x20 corner.
    sprite("white_square", {0, 10, 90, 20});
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(2, 20), kWhite);
    EXPECT_EQ(canvas.pixel(88, 20), kWhite);
    EXPECT_EQ(canvas.pixel(88, 28), kWhite);
    EXPECT_EQ(canvas.pixel(50, 31), kClear);
}

TEST_F(RendererTest, NineSliceKeepsTheBordersAtTheirSize) {
    // framed.svg: 30x30, a 10-pixel red frame round a white centre.
    DrawCommand& c = sprite("framed", {0, 0, 100, 60});
    for (float& s : c.slice)
        s = 10;
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(5, 30), kRed);    // left border
    EXPECT_EQ(canvas.pixel(50, 5), kRed);    // top border
    EXPECT_EQ(canvas.pixel(94, 30), kRed);   // right border
    EXPECT_EQ(canvas.pixel(15, 30), kWhite); // stretched, the border would be 33 px wide here
    EXPECT_EQ(canvas.pixel(50, 30), kWhite);
    EXPECT_EQ(canvas.pixel(50, 15), kWhite);

    list.clear();
    sprite("framed", {0, 0, 100, 60}); // no slice: plain stretch
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(15, 30), kRed);
}

TEST_F(RendererTest, NineSliceAtAScaledSizeLeavesNoSeams) {
    // Boxes that put the slice edges between pixels: fractional places, and a box too small
    // for two whole borders (the corners shrink by a fraction). Every pixel well inside the box
    // must be covered by one slice or another.
    const Rect boxes[] = {
        {10.5f, 10.5f, 60.3f, 40.6f}, {3.3f, 52.7f, 15.4f, 13.4f}, {40.25f, 60.75f, 17.5f, 31.25f}};
    for (const Rect& box : boxes) {
        list.clear();
        DrawCommand& c = sprite("framed", box);
        for (float& s : c.slice)
            s = 10;
        canvas.draw(list);
        const Rect inside{std::ceil(box.x) + 1, std::ceil(box.y) + 1, std::floor(box.w) - 2,
                          std::floor(box.h) - 2};
        EXPECT_EQ(countWhere(inside, [](Pixel p) { return p == kClear; }), 0)
            << "box " << box.x << "," << box.y << " " << box.w << "x" << box.h;
    }
}

TEST_F(RendererTest, VariantHidesThePartsGroups) {
    sprite("parts", {0, 0, 64, 32});
    sprite("parts@damaged_battery", {0, 50, 64, 32}); // the engine is off in this one
    canvas.draw(list);
    EXPECT_EQ(canvas.pixel(10, 16), kRed);
    EXPECT_EQ(canvas.pixel(50, 16), kBlue);
    EXPECT_EQ(canvas.pixel(10, 66), kClear);
    EXPECT_EQ(canvas.pixel(50, 66), kBlue);
}

TEST_F(RendererTest, SpriteIsRasterisedOncePerPixelSize) {
    SdlRenderer& r = canvas.renderer();
    for (int frame = 0; frame < 10; ++frame) {
        list.clear();
        sprite("white_square", {float(frame), 0, 50, 50}); // moving does not matter
        sprite("white_square", {0, 60, 50.3f, 49.8f});     // rounds to the same size
        canvas.draw(list);
    }
    EXPECT_EQ(r.spriteRasterisations(), 1u);

    list.clear();
    sprite("white_square", {0, 0, 51, 50});
    sprite("white_square@damaged", {0, 0, 50, 50});
    canvas.draw(list);
    canvas.draw(list);
    EXPECT_EQ(r.spriteRasterisations(), 3u);
    EXPECT_EQ(r.sprites().cachedTextures(), 3u);
}

TEST_F(RendererTest, NewSizesOfAFrameAreRasterisedTogether) {
    const char* drawings[] = {"white_square", "halves", "framed", "parts"};
    for (int i = 0; i < 8; ++i)
        sprite(drawings[i % 4], {float(i * 10), 0, float(20 + i), 20});
    EXPECT_TRUE(canvas.draw(list));
    EXPECT_EQ(canvas.renderer().spriteRasterisations(), 8u);
    EXPECT_EQ(canvas.pixel(1, 10), kWhite);
}

TEST_F(RendererTest, WithALimitNewSizesWaitAndTheOldSizeStandsIn) {
    canvas.renderer().setNewSizesPerFrame(1);
    sprite("white_square", {0, 0, 20, 20});
    sprite("halves", {0, 50, 20, 20});
    EXPECT_TRUE(canvas.draw(list)); // never drawn before: no limit applies
    EXPECT_EQ(canvas.renderer().spriteRasterisations(), 2u);

    // A zoom: every sprite wants a new size in the same frame.
    list.clear();
    sprite("white_square", {0, 0, 40, 40});
    sprite("white_square", {50, 0, 30, 30});
    sprite("halves", {0, 50, 40, 40});
    EXPECT_FALSE(canvas.draw(list));
    EXPECT_EQ(canvas.renderer().spriteRasterisations(), 3u);
    // Every sprite is there, drawn from whatever size is cached.
    EXPECT_EQ(canvas.pixel(38, 38), kWhite);
    EXPECT_EQ(canvas.pixel(78, 28), kWhite);
    EXPECT_EQ(canvas.pixel(38, 70), kBlue);
    EXPECT_FALSE(canvas.draw(list));
    EXPECT_TRUE(canvas.draw(list));
    EXPECT_EQ(canvas.renderer().spriteRasterisations(), 5u);
    EXPECT_TRUE(canvas.draw(list));
    EXPECT_EQ(canvas.renderer().spriteRasterisations(), 5u);
}

TEST_F(RendererTest, OffscreenAndClippedAwaySpritesAreNotRasterised) {
    sprite("white_square", {200, 0, 50, 50});
    DrawCommand& c = sprite("white_square", {0, 0, 50, 50});
    c.clipped = true;
    c.clip = {60, 60, 10, 10};
    canvas.draw(list);
    EXPECT_EQ(canvas.renderer().spriteRasterisations(), 0u);
}

// A software renderer of our own, for the caches on their own.
struct RawRenderer {
    RawRenderer() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~RawRenderer() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

TEST(SpriteCacheBudget, LeastRecentlyDrawnSizesGoFirst) {
    RawRenderer raw;
    // Room for two 32x32 textures (4 KiB each) but not three.
    SpriteCache cache(raw.renderer, kAssets / "sprites", 9000);
    cache.get("white_square", 32, 32);
    cache.get("white_square", 32, 31);
    cache.get("white_square", 32, 32); // the first is the most recent again
    cache.get("white_square", 31, 32); // evicts 32x31
    EXPECT_EQ(cache.cachedTextures(), 2u);
    EXPECT_EQ(cache.rasterisations(), 3u);
    cache.get("white_square", 32, 32);
    EXPECT_EQ(cache.rasterisations(), 3u);
    cache.get("white_square", 32, 31);
    EXPECT_EQ(cache.rasterisations(), 4u);
}

TEST(SpriteCacheLimits, HugeSizesAreRasterisedAtTheEdgeLimit) {
    RawRenderer raw;
    SpriteCache cache(raw.renderer, kAssets / "sprites");
    SpriteCache::Sprite s = cache.get("white_square", 100000, 50000);
    EXPECT_LE(s.width, SpriteCache::kMaxEdge);
    EXPECT_LE(s.height, SpriteCache::kMaxEdge);
    EXPECT_NE(s.texture, nullptr);
}

TEST(SpriteCacheLimits, LargeSizesShareTheRungsOfALadder) {
    // A zoom asks for a large drawing at a new size every frame; each rung of the ladder is
    // rasterised once, a step above the box (here the long edge is the width), and small sizes
    // stay exact.
    RawRenderer raw;
    SpriteCache cache(raw.renderer, kAssets / "sprites");
    struct Case {
        int w, h; // asked
        int texW; // rasterised width
        std::uint64_t rasterisations;
    };
    const Case cases[] = {
        {200, 100, 200, 1},    {256, 128, 256, 2},    // exact up to the edge
        {257, 100, 304, 3},    {280, 140, 304, 4},    // the first rung; each proportion its own
        {300, 150, 304, 4},    {304, 152, 304, 4},    // the same rung and proportion: cached
        {305, 150, 362, 5},                           // the next rung
        {1900, 1000, 2048, 6}, {3000, 1500, 2048, 7}, // the top rung is the edge limit
    };
    for (const Case& c : cases) {
        SpriteCache::Sprite s = cache.get("white_square", c.w, c.h);
        ASSERT_NE(s.texture, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(s.width, c.texW) << c.w << "x" << c.h;
        EXPECT_EQ(cache.rasterisations(), c.rasterisations) << c.w << "x" << c.h;
    }
}

TEST(TextCacheBudget, LeastRecentlyDrawnTextsGoFirst) {
    RawRenderer raw;
    FontCache fonts;
    TextCache probe(raw.renderer, fonts);
    TextCache::Text one = probe.get("A", 12, false, Color::white(), 0, Color::black());
    size_t each = size_t(one.width) * size_t(one.height) * 4;
    TextCache cache(raw.renderer, fonts, each * 2 + each / 2); // two fit, three do not
    for (const char* t : {"A", "B", "A", "C"})
        cache.get(t, 12, false, Color::white(), 0, Color::black());
    EXPECT_EQ(cache.cachedTexts(), 2u);
    EXPECT_EQ(cache.rasterisations(), 3u);
    cache.get("A", 12, false, Color::white(), 0, Color::black()); // kept: drawn recently
    EXPECT_EQ(cache.rasterisations(), 3u);
    cache.get("B", 12, false, Color::white(), 0, Color::black()); // dropped, drawn again
    EXPECT_EQ(cache.rasterisations(), 4u);
}

TEST_F(RendererTest, StaticLabelIsRasterisedOnceOverManyFrames) {
    for (int frame = 0; frame < 50; ++frame) {
        list.clear();
        text("Ramp 1", {10, 10, 80, 20}, 16).color =
            Color{1, 1, 1, frame % 2 ? 1.f : 0.5f}; // fading costs nothing
        canvas.draw(list);
    }
    EXPECT_EQ(canvas.renderer().textRasterisations(), 1u);

    // An outlined label fading as a whole (the UI scales both alphas) is one texture too.
    for (int frame = 0; frame < 20; ++frame) {
        list.clear();
        float a = float(frame + 1) / 20;
        DrawCommand& c = text("Ramp 1", {10, 10, 80, 20}, 16);
        c.color = Color{1, 1, 1, a};
        c.outlineWidth = 2;
        c.outlineColor = Color{0, 0, 0, a};
        canvas.draw(list);
    }
    EXPECT_EQ(canvas.renderer().textRasterisations(), 2u);

    list.clear();
    text("Ramp 2", {10, 10, 80, 20}, 16);
    text("Ramp 1", {10, 40, 80, 20}, 16).bold = true;
    text("Ramp 1", {10, 70, 80, 20}, 16).color = Color{1, 0, 0, 1};
    canvas.draw(list);
    EXPECT_EQ(canvas.renderer().textRasterisations(), 5u);
}

TEST_F(RendererTest, TextLandsInsideItsLineBox) {
    TtfTextMetrics metrics(fonts);
    const std::string label = "MMMM";
    float w = metrics.measure(label, 20, false);
    float h = metrics.lineHeight(20, false);
    text(label, {10, 30, w, h}, 20).color = Color{0, 1, 0, 1};
    canvas.draw(list);
    auto green = [](Pixel p) { return p.g > 128 && p.r < 64; };
    EXPECT_GT(countWhere({10, 30, w, h}, green), 40);
    EXPECT_EQ(countWhere({0, 0, 100, 29}, green), 0);          // nothing above the box
    EXPECT_EQ(countWhere({0, 31 + h, 100, 69 - h}, green), 0); // nothing below
    EXPECT_EQ(countWhere({0, 0, 9, 100}, green), 0);           // nothing left of it
}

TEST_F(RendererTest, OutlineIsDrawnUnderTheFill) {
    DrawCommand& c = text("HH", {10, 10, 80, 60}, 48);
    c.color = Color{1, 0, 0, 1};
    c.outlineWidth = 3;
    c.outlineColor = Color{0, 0, 1, 1};
    canvas.draw(list);
    auto red = [](Pixel p) { return p.r > 200 && p.b < 50; };
    auto blue = [](Pixel p) { return p.b > 200 && p.r < 50; };
    EXPECT_GT(countWhere({0, 0, 100, 100}, red), 50);
    EXPECT_GT(countWhere({0, 0, 100, 100}, blue), 50);
}

using AssetErrors = RendererTest;

TEST_F(AssetErrors, BadSpritesNameTheirFile) {
    struct Case {
        const char* sprite;
        AssetError::Kind kind;
        const char* file;
    };
    const Case cases[] = {
        {"no_such_sprite", AssetError::Kind::Missing, "sprites/no_such_sprite.svg"},
        {"no_such_sprite@damaged", AssetError::Kind::Missing, "sprites/no_such_sprite.svg"},
        {"broken", AssetError::Kind::Broken, "sprites/broken.svg"},
        {"not_a_drawing", AssetError::Kind::Broken, "sprites/not_a_drawing.svg"},
        {"../sprites/white_square", AssetError::Kind::Missing, "white_square"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sprite);
        list.clear();
        sprite(k.sprite, {0, 0, 20, 20});
        try {
            canvas.draw(list);
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.kind(), k.kind);
            EXPECT_NE(e.path().string().find(k.file), std::string::npos) << e.path();
            EXPECT_NE(std::string(e.what()).find(e.path().string()), std::string::npos) << e.what();
        }
    }
}

TEST(FontErrors, MissingOrBrokenFontNamesItsFile) {
    test::TempDir dir;
    { std::ofstream(dir / "junk.ttf") << "not a font"; }
    struct Case {
        FontFiles files;
        AssetError::Kind kind;
        std::filesystem::path named;
    };
    const FontFiles good;
    const Case cases[] = {
        {{dir / "none.ttf", good.bold}, AssetError::Kind::Missing, dir / "none.ttf"},
        {{good.regular, dir / "junk.ttf"}, AssetError::Kind::Broken, dir / "junk.ttf"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.named);
        try {
            FontCache fonts(k.files);
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.kind(), k.kind);
            EXPECT_EQ(e.path(), k.named);
            EXPECT_NE(std::string(e.what()).find(k.named.string()), std::string::npos);
        }
    }
}

TEST(TtfTextMetricsTest, WidthsFollowTheGlyphs) {
    FontCache fonts;
    TtfTextMetrics m(fonts);
    EXPECT_EQ(m.measure("", 20, false), 0);
    EXPECT_GT(m.measure("WWWW", 20, false), m.measure("iiii", 20, false));
    EXPECT_GT(m.measure("Warehouse", 20, true), m.measure("Warehouse", 20, false));
    float small = m.measure("Warehouse", 20, false), big = m.measure("Warehouse", 40, false);
    EXPECT_NEAR(big / small, 2.0, 0.15);
    EXPECT_GE(m.lineHeight(20, false), 20);
    EXPECT_LT(m.lineHeight(20, false), 30);
    // Every language's letters are in DejaVu: a Cyrillic word is not measured as nothing.
    EXPECT_GT(m.measure("Склад", 20, false), 30);
}

TEST(SceneFrameTest, TheClearColourIsTheCamerasOrElseTheScenesTheme) {
    Scene scene;
    EXPECT_EQ(sceneClearColor(scene), Theme{}.background) << "no camera: the engine's theme";
    Theme::of(scene).background = Color::rgb(0x2B2F33);
    EXPECT_EQ(sceneClearColor(scene), Color::rgb(0x2B2F33));
    auto* camera = scene.createObject("Main Camera")->addComponent<Camera2D>();
    scene.start();
    EXPECT_EQ(sceneClearColor(scene), Color::rgb(0x2B2F33)) << "a camera that names no colour";
    camera->backgroundColor = Color::rgb(0x102030);
    EXPECT_EQ(sceneClearColor(scene), Color::rgb(0x102030));
}

} // namespace
} // namespace rm

namespace rm {
namespace {

// The desktop loop draws a frame in two goes when its first commands are as the last frame's:
// those into a texture it keeps, the rest over a copy of it. Both goes together must give the
// same pixels as the whole list at once.
TEST_F(RendererTest, ARangeAtATimeDrawsWhatTheWholeListDraws) {
    fill({0, 0, 60, 60}, Color{1, 0, 0, 1});
    fill({20, 20, 60, 60}, Color{0, 0, 1, 0.5f});
    fill({40, 0, 30, 90}, Color{0, 1, 0, 0.25f});
    fill({10, 50, 80, 20}, Color{1, 1, 1, 0.75f});
    canvas.draw(list);
    std::vector<Pixel> whole;
    for (int y = 0; y < canvas.height(); y += 3)
        for (int x = 0; x < canvas.width(); x += 3)
            whole.push_back(canvas.pixel(x, y));

    for (size_t split = 0; split <= list.size(); ++split) {
        canvas.renderer().clear();
        EXPECT_TRUE(canvas.renderer().render(list, 0, split));
        EXPECT_TRUE(canvas.renderer().render(list, split, list.size()));
        std::vector<Pixel> parts;
        for (int y = 0; y < canvas.height(); y += 3)
            for (int x = 0; x < canvas.width(); x += 3)
                parts.push_back(canvas.pixel(x, y));
        EXPECT_TRUE(parts == whole) << "split at " << split;
    }
    // Past the end is the end.
    canvas.renderer().clear();
    EXPECT_TRUE(canvas.renderer().render(list, 2, 99));
    EXPECT_EQ(canvas.pixel(5, 5), kClear) << "the first commands were left out";
}

} // namespace
} // namespace rm
