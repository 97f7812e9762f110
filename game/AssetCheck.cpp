#include "game/AssetCheck.h"

#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "platform/sdl/AssetError.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace rm::game {

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        throw AssetError(AssetError::Kind::Unreadable, path, "a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(AssetError::Kind::Unreadable, path, "");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw AssetError(AssetError::Kind::Unreadable, path, "");
    return text.str();
}

void checkSprite(const std::string& sprite) {
    const std::string pathText = SpriteLibrary::pathFor(sprite);
    if (pathText.empty())
        throw AssetError(AssetError::Kind::Broken, sprite, "not a sprite name");
    const fs::path path(pathText);
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw AssetError(AssetError::Kind::Missing, path, ec ? ec.message() : "");
    std::string why;
    if (!SpriteLibrary::parseSvgSize(readAll(path), &why))
        throw AssetError(AssetError::Kind::Broken, path, why);
}

void checkSound(const std::string& name) {
    const fs::path dir = Paths::current().assetFile("sounds");
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path p = dir / (name + ext);
        std::error_code ec;
        if (fs::exists(p, ec)) {
            if (fs::is_directory(p, ec))
                throw AssetError(AssetError::Kind::Unreadable, p, "a folder, not a file");
            std::ifstream in(p, std::ios::binary);
            if (!in)
                throw AssetError(AssetError::Kind::Unreadable, p, "");
            return;
        }
    }
    throw AssetError(AssetError::Kind::Missing, dir / (name + ".ogg"), "nor .wav");
}

} // namespace

void checkSceneAssets(Scene& scene, const std::vector<std::string>& sounds) {
    std::set<std::string> sprites;
    for (SpriteRenderer* r : scene.findObjectsOfType<SpriteRenderer>(true))
        if (!r->sprite().empty())
            sprites.insert(std::string(SpriteLibrary::baseName(r->sprite())));
    for (ui::Image* image : scene.findObjectsOfType<ui::Image>(true))
        if (!image->sprite.empty())
            sprites.insert(std::string(SpriteLibrary::baseName(image->sprite)));
    for (const std::string& s : sprites)
        checkSprite(s);
    for (const std::string& s : sounds)
        checkSound(s);
}

} // namespace rm::game
