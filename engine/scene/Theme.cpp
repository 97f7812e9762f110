/*
 * Keeps one Theme per scene in a scene extension, made with the default colours on first request.
 */
#include "engine/scene/Theme.h"

#include "engine/scene/Scene.h"

namespace rm {

namespace {

struct SceneTheme : SceneExtension {
    explicit SceneTheme(Scene&) {}
    Theme theme;
};

} // namespace

Theme& Theme::of(Scene& scene) {
    return scene.extension<SceneTheme>().theme;
}

} // namespace rm
