#pragma once
// Whether a popup's texts sit inside their boxes as the game draws them: the shipped fonts
// measure them (not the approximate widths the unit tests use otherwise), and every visible
// label must keep on its lines inside its box without a word broken between letters, shrunk
// no further than three fifths of its size and never under 20 units.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/TtfTextMetrics.h"
#include "ui/localisation/LocalisationSystem.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

namespace rm::test {

// The shipped fonts as the scene's text metrics while it lives.
class ShippedFonts {
  public:
    explicit ShippedFonts(Scene& scene)
        : scene_(scene), previous_(scene.service<TextMetrics>()), metrics_(fonts_) {
        scene_.setService<TextMetrics>(&metrics_);
    }
    ~ShippedFonts() { scene_.setService<TextMetrics>(previous_); }
    ShippedFonts(const ShippedFonts&) = delete;
    ShippedFonts& operator=(const ShippedFonts&) = delete;

  private:
    Scene& scene_;
    TextMetrics* previous_;
    FontCache fonts_;
    TtfTextMetrics metrics_;
};

// One line per visible label under `root` that does not fit, prefixed with `where`.
inline std::vector<std::string> Misfits(const GameObject& root, const std::string& where) {
    std::vector<std::string> list;
    for (ui::Label* label : root.getComponentsInChildren<ui::Label>()) {
        if (!label->isActiveAndEnabled() || label->text().empty())
            continue;
        const ui::TextLayoutResult& r = label->currentLayout();
        const float floor = std::max(20.f, label->fontSize() * 0.6f);
        if (!r.fits || (label->autoSize() && r.fontSize + 0.01f < floor))
            list.push_back(fmt::format("{} {}: \"{}\" at {} in {} lines", where, label->gameObject().name(),
                                       label->text(), r.fontSize, r.lines));
    }
    return list;
}

// Runs `check` in each language at 1280 x 720 and at 1920 x 1080, once `frame` has laid the
// scene out, with where it is ("fr 1280x720"); English at 1920 x 1080 again afterwards.
inline void EveryLanguageAndSize(Scene& scene, const std::function<void()>& frame,
                                 const std::function<void(const std::string&)>& check) {
    for (std::size_t l = 0; l < LocalisationSystem::Languages.size(); ++l) {
        LocalisationSystem::ChangeLanguage(static_cast<LocalisationSystem::Language>(l));
        for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
            scene.setScreenSize(size);
            frame();
            check(fmt::format("{} {}x{}", LocalisationSystem::Languages[l].code, size.x, size.y));
        }
    }
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::English);
    scene.setScreenSize({1920, 1080});
    frame();
}

} // namespace rm::test
