#include "ui/skin/SkinSprites.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteLibrary.h"

#include <filesystem>
#include <map>
#include <string>

namespace rm::skin {

namespace {

constexpr const char* kSlicesFile = "ui_slices.json";

// What was learnt about the current assets folder; forgotten when SpriteLibrary moves on.
struct Known {
    std::uint64_t generation = 0;
    std::map<std::string, bool, std::less<>> exists;
    std::map<std::string, std::array<float, 4>, std::less<>> borders;
    bool bordersRead = false;
};

Known& known() {
    static Known k;
    if (k.generation != SpriteLibrary::generation()) {
        k = Known{};
        k.generation = SpriteLibrary::generation();
    }
    return k;
}

void readBorders(Known& k) {
    k.bordersRead = true;
    const std::filesystem::path file =
        std::filesystem::path(SpriteLibrary::assetsDir()) / "sprites" / kSlicesFile;
    try {
        if (!io::exists(file)) {
            log::warn("popup skin: {} is missing; the skin's drawings are stretched unsliced", file.string());
            return;
        }
        nlohmann::json j = json::parse(io::readFile(file), file.string());
        if (!j.is_object())
            throw JsonError(file.string(), "the top level is not an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key().starts_with("_"))
                continue; // comments
            const nlohmann::json& v = it.value();
            if (!v.is_array() || v.size() != 4) {
                log::warn("popup skin: {}: the border of {} is not four numbers; ignored", file.string(),
                          it.key());
                continue;
            }
            std::array<float, 4> b{};
            bool ok = true;
            for (size_t i = 0; i < 4; ++i) {
                ok = ok && v[i].is_number() && v[i].get<double>() >= 0;
                if (ok)
                    b[i] = v[i].get<float>();
            }
            if (!ok) {
                log::warn("popup skin: {}: the border of {} has a bad number; ignored", file.string(),
                          it.key());
                continue;
            }
            k.borders.emplace(it.key(), b);
        }
    } catch (const std::exception& e) {
        log::warn("popup skin: the slice borders could not be read ({}); the drawings are stretched unsliced",
                  e.what());
        k.borders.clear();
    }
}

} // namespace

bool SkinSprites::available(std::string_view name) {
    Known& k = known();
    if (auto it = k.exists.find(name); it != k.exists.end())
        return it->second;
    const std::string path = SpriteLibrary::pathFor(name);
    std::error_code ec;
    const bool there = !path.empty() && std::filesystem::is_regular_file(path, ec);
    k.exists.emplace(std::string(name), there);
    return there;
}

std::array<float, 4> SkinSprites::border(std::string_view name) {
    Known& k = known();
    if (!k.bordersRead)
        readBorders(k);
    auto it = k.borders.find(name);
    return it == k.borders.end() ? std::array<float, 4>{} : it->second;
}

bool SkinSprites::apply(ui::Image& image, std::string_view name, Color fallback, float fallbackRadius) {
    if (available(name)) {
        image.setSprite(std::string(name));
        const std::array<float, 4> b = border(name);
        image.setBorder(b[0], b[1], b[2], b[3]);
        image.color = Color::white();
        image.cornerRadius = 0;
        return true;
    }
    image.setSprite({});
    image.setBorder(0, 0, 0, 0);
    image.color = fallback;
    image.cornerRadius = fallbackRadius;
    return false;
}

} // namespace rm::skin
