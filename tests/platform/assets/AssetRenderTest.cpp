// Renders the packaged art the way the game does (SDL_image's SVG loader) and fails on any
// picture that does not load, draws nothing, or uses what the loader cannot draw; checks that
// every vehicle's pictures are really different drawings, and that the names the game asks for
// are all there.
#include "core/model/WarehouseItemsEnum.h"
#include "engine/render/SvgVariant.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSprites = fs::path(RUSTMERE_ASSETS_DIR) / "sprites";
const fs::path kSounds = fs::path(RUSTMERE_ASSETS_DIR) / "sounds";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture rasterised with its longest edge `edge` pixels, as RGBA bytes; nullopt when
// SDL_image refuses it (the error goes to `error`).
struct Raster {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    size_t opaque() const {
        size_t n = 0;
        for (size_t i = 3; i < rgba.size(); i += 4)
            n += rgba[i] > 8;
        return n;
    }
};

std::optional<Raster> rasterise(const std::string& svg, int edge, std::string* error) {
    // Ask once for the natural size so that the longest edge can be fixed.
    auto load = [&](int w, int h) -> Surface {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
        Surface s(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
        if (rw)
            SDL_RWclose(rw);
        return s;
    };
    Surface natural = load(0, 0);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        *error = IMG_GetError();
        return std::nullopt;
    }
    bool wide = natural->w >= natural->h;
    Surface sized = load(wide ? edge : 0, wide ? 0 : edge);
    if (!sized) {
        *error = IMG_GetError();
        return std::nullopt;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(sized.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        *error = SDL_GetError();
        return std::nullopt;
    }
    Raster r;
    r.w = rgba->w;
    r.h = rgba->h;
    r.rgba.resize(size_t(r.w) * size_t(r.h) * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < r.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        std::copy(row, row + size_t(r.w) * 4, r.rgba.begin() + std::ptrdiff_t(size_t(y) * size_t(r.w) * 4));
    }
    SDL_UnlockSurface(rgba.get());
    return r;
}

// Pixels whose colour or coverage differ clearly between two rasters of the same size.
size_t differingPixels(const Raster& a, const Raster& b) {
    if (a.w != b.w || a.h != b.h)
        return std::max(a.rgba.size(), b.rgba.size()) / 4;
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c)
            d = std::max(d, std::abs(int(a.rgba[i + size_t(c)]) - int(b.rgba[i + size_t(c)])));
        n += d > 24;
    }
    return n;
}

std::vector<fs::path> spriteFiles() {
    std::vector<fs::path> out;
    if (!fs::is_directory(kSprites))
        return out;
    for (const auto& e : fs::directory_iterator(kSprites)) {
        if (e.is_regular_file() && e.path().extension() == ".svg")
            out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

const std::array<const char*, 12> kVehicles = {"scooter",   "moped",   "dirtbike", "cruiser",
                                               "sportbike", "citycar", "sedan",    "wagon",
                                               "pickup",    "van",     "suv",      "boxtruck"};

// In the order dismantling reaches them: each one hides one more part than the one before.
const std::array<const char*, 7> kDismantling = {"damaged",        "damaged_battery", "damaged_rims",
                                                 "damaged_brakes", "damaged_windows", "damaged_oil",
                                                 "damaged_body"};

const std::array<const char*, 9> kGroups = {"engine", "battery", "rims", "brakes", "windows",
                                            "fluid",  "body",    "rust", "shine"};

// The item kinds' names, in enumeration order (the icon of kind K is item_<lowercase K>).
const std::array<const char*, 52> kItemKinds = {"None",          "ScrapMaterial",
                                                "Plastic",       "Stone",
                                                "Nut",           "SteelPipe",
                                                "Gear",          "WeldingRod",
                                                "Chain",         "Glass",
                                                "Concreate",     "WireRope",
                                                "Bolt",          "HotGlueGun",
                                                "Drill",         "Plier",
                                                "EngineOil",     "Wrench",
                                                "Wood",          "Brick",
                                                "DuctTape",      "LockingPliers",
                                                "TorqueWrench",  "HydraulicOil",
                                                "HotGlueSticks", "Inductor",
                                                "Screw",         "Diode",
                                                "SolderingIron", "WheelSpanner",
                                                "SteelPod",      "Hacksaw",
                                                "Transistor",    "Nail",
                                                "Capacitor",     "UtilityKnfie",
                                                "Belt",          "IntegratedCircuit",
                                                "Screwdriver",   "Sensor",
                                                "SteelPlate",    "LED",
                                                "Rubber",        "Resistor",
                                                "CircuitBoard",  "Hammer",
                                                "RockSplitter",  "Axe",
                                                "Water",         "Sand",
                                                "Limestone",     "Cement"};
static_assert(kItemKinds.size() == size_t(rm::kWarehouseItemKindCount));

std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class AssetRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(0); }
};

TEST_F(AssetRenderTest, EverySpriteLoadsAndDrawsSomething) {
    std::vector<fs::path> files = spriteFiles();
    ASSERT_GT(files.size(), 100u) << "no art under " << kSprites;
    std::vector<std::string> failures;
    for (const fs::path& p : files) {
        std::string error;
        std::optional<Raster> r = rasterise(readFile(p), 256, &error);
        if (!r) {
            failures.push_back(p.filename().string() + ": does not load (" + error + ")");
        } else if (r->opaque() == 0) {
            failures.push_back(p.filename().string() + ": renders fully transparent");
        }
    }
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(AssetRenderTest, SpritesStayInsideWhatTheLoaderDraws) {
    // nanosvg skips these silently, so a drawing that uses them looks wrong without failing.
    const std::regex root(R"re(<svg\b[^>]*>)re");
    const std::vector<std::string> forbidden = {"<text", "<filter", "<mask", "<clipPath",      "<style",
                                                "<use",  "<image",  "href=", "<foreignObject", "<pattern"};
    std::vector<std::string> failures;
    for (const fs::path& p : spriteFiles()) {
        std::string text = readFile(p);
        std::smatch m;
        if (!std::regex_search(text, m, root)) {
            failures.push_back(p.filename().string() + ": no <svg> root");
            continue;
        }
        for (const char* attr : {" width=\"", " height=\"", " viewBox=\""}) {
            if (m.str().find(attr) == std::string::npos)
                failures.push_back(p.filename().string() + ": root lacks" + attr);
        }
        for (const std::string& f : forbidden) {
            if (text.find(f) != std::string::npos)
                failures.push_back(p.filename().string() + ": uses " + f);
        }
        // Unitless bounding-box gradient coordinates (x2="1") are read as pixels by nanosvg.
        if (std::regex_search(
                text,
                std::regex(
                    R"re(<(linear|radial)Gradient(?![^>]*userSpaceOnUse)[^>]*\b(x1|x2|y1|y2|cx|cy|r)="[0-9.]+")re")))
            failures.push_back(p.filename().string() + ": bounding-box gradient without percentages");
    }
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(AssetRenderTest, EveryVehicleVariantIsItsOwnPicture) {
    for (const char* key : kVehicles) {
        SCOPED_TRACE(key);
        fs::path file = kSprites / (std::string("vehicle_") + key + ".svg");
        ASSERT_TRUE(fs::exists(file));
        std::string svg = readFile(file);
        for (const char* group : kGroups) {
            std::regex tag(std::string("<g\\s[^>]*id=\"") + group + "\"");
            auto n = std::distance(std::sregex_iterator(svg.begin(), svg.end(), tag), std::sregex_iterator());
            EXPECT_EQ(n, 1) << "group " << group;
        }
        std::map<std::string, Raster> pics;
        std::vector<std::string> names(kDismantling.begin(), kDismantling.end());
        names.push_back("repaired");
        names.push_back("");
        for (const std::string& v : names) {
            std::string error;
            std::optional<Raster> r = rasterise(rm::applySvgVariant(svg, v), 400, &error);
            ASSERT_TRUE(r) << v << ": " << error;
            EXPECT_GT(r->opaque(), 0u) << v;
            pics[v] = std::move(*r);
        }
        // Each step of the dismantling takes something visible away.
        for (size_t i = 0; i + 1 < kDismantling.size(); ++i) {
            EXPECT_GT(differingPixels(pics[kDismantling[i]], pics[kDismantling[i + 1]]), 30u)
                << kDismantling[i] << " -> " << kDismantling[i + 1];
        }
        EXPECT_LT(pics["damaged_body"].opaque(), pics["damaged"].opaque()) << "the bare body is no smaller";
        EXPECT_GT(differingPixels(pics["damaged"], pics["repaired"]), 100u) << "repaired looks as delivered";
        // As authored, the drawing is the vehicle as delivered.
        EXPECT_EQ(differingPixels(pics[""], pics["damaged"]), 0u);
    }
}

TEST_F(AssetRenderTest, TheNamesTheGameAsksForExist) {
    std::vector<std::string> need = {"map",          "road",
                                     "parking_spot", "ramp",
                                     "ramp_pillar",  "buy_button",
                                     "truck_small",  "truck_small_loaded",
                                     "truck_big",    "truck_big_loaded",
                                     "diamond",      "dollar",
                                     "energy",       "clock",
                                     "level",        "rocket",
                                     "warehouse",    "defaultStar",
                                     "fullStar",     "manager_1",
                                     "manager_2",    "manager_3",
                                     "manager_none"};
    for (const char* b : {"warehouse", "parts_sales", "press", "showroom", "repair_institute", "water_tower",
                          "cement_factory", "solar_panels", "manufacture_factory", "task_board"})
        need.push_back(std::string("building_") + b);
    for (const char* part : {"engine", "battery", "rims", "brakes", "windows", "fluid", "body"})
        need.push_back(std::string("part_") + part);
    for (const char* v : kVehicles)
        need.push_back(std::string("vehicle_") + v);
    for (const char* k : kItemKinds)
        need.push_back("item_" + lower(k));
    for (int i = 1; i <= 6; ++i)
        need.push_back("scanner_" + std::to_string(i));
    for (int i = 1; i <= 13; ++i)
        need.push_back("tutorial_" + std::to_string(i));
    std::vector<std::string> missing;
    for (const std::string& n : need) {
        if (!fs::exists(kSprites / (n + ".svg")))
            missing.push_back(n);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(AssetRenderTest, SkinSliceBordersFitTheirSprites) {
    std::ifstream in(kSprites / "ui_slices.json");
    ASSERT_TRUE(in) << "ui_slices.json missing";
    nlohmann::json j = nlohmann::json::parse(in);
    const std::regex size(R"re(<svg\b[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)")re");
    int checked = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key().starts_with("_"))
            continue;
        SCOPED_TRACE(it.key());
        fs::path file = kSprites / (it.key() + ".svg");
        ASSERT_TRUE(fs::exists(file));
        std::string text = readFile(file);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, size));
        double w = std::stod(m[1]), h = std::stod(m[2]);
        ASSERT_TRUE(it->is_array() && it->size() == 4);
        std::array<double, 4> s{};
        for (size_t i = 0; i < 4; ++i) {
            s[i] = (*it)[i].get<double>();
            EXPECT_GT(s[i], 0);
        }
        // The middle must keep at least a pixel to stretch.
        EXPECT_LT(s[0] + s[2], w);
        EXPECT_LT(s[1] + s[3], h);
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

TEST_F(AssetRenderTest, SoundsArePresentAndSmall) {
    uintmax_t total = 0;
    for (const char* name : {"truck_arrival", "ramp_work", "press", "click", "level_up", "music_yard"}) {
        fs::path p = kSounds / (std::string(name) + ".ogg");
        ASSERT_TRUE(fs::exists(p)) << p;
        std::string head = readFile(p).substr(0, 4);
        EXPECT_EQ(head, "OggS") << p;
        total += fs::file_size(p);
    }
    EXPECT_LT(total, uintmax_t(1536) * 1024);
}

} // namespace
