#include "game/placeholder/PlaceholderYard.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/placeholder/ClockLabel.h"
#include "game/placeholder/PlaceholderCamera.h"
#include "game/placeholder/PopupController_Sample.h"
#include "game/placeholder/Tappable.h"

#include <algorithm>
#include <cmath>

namespace rm::game {

namespace {
constexpr Color kText = Color::rgb(0xF4F1EA);
constexpr Color kShedTints[PopupController_Sample::kColourCount] = {Color::white(), Color::rgb(0xB8C4CF),
                                                                    Color::rgb(0xFFE28A)};
} // namespace

PlaceholderYard::PlaceholderYard(Scene& scene) : scene_(scene) {
    events_ = std::make_unique<ui::EventSystem>(scene);

    GameObject* map = scene.createObject("Map");
    auto* mapSprite = map->addComponent<SpriteRenderer>(kMapSprite);
    mapSprite->sortingOrder = -100;

    shed_ = scene.createObject("Shed");
    shed_->transform().localPosition = {1.5f, 0.6f, 0};
    shed_->transform().localScale = {2, 2, 1};
    shed_->addComponent<SpriteRenderer>(kShedSprite)->sortingOrder = 10;
    shed_->addComponent<BoxCollider2D>();
    shed_->addComponent<Tappable>()->onClick.add([this] { onShedTapped(); });

    GameObject* camera = scene.createObject("Main Camera");
    auto* cam = camera->addComponent<Camera2D>();
    cam->orthographicSize = 5;
    auto* rig = camera->addComponent<PlaceholderCamera>();
    rig->setMap(mapSprite);

    canvas_ = ui::Builder::canvas(scene, "CanvasUI");
    ui::Builder(canvas_, "LabelClock")
        .place(ui::Align::UpperLeft, 600, 70, 24, -16)
        .label("", 40, ui::Align::MiddleLeft)
        .bold()
        .outline(0.5f)
        .color(kText)
        .add<ClockLabel>();
}

PlaceholderYard::~PlaceholderYard() = default;

PopupController_Sample& PlaceholderYard::samplePopup() {
    if (!sample_) {
        PopupController_Sample* p = PopupController_Sample::instantiate(canvas_);
        p->onSoundChanged = [this](bool on) { sound_ = on; };
        p->onVolumeChanged = [this](float v) {
            volume_ = v;
            // The slider is the share of full loudness; the mixer speaks decibels.
            if (Audio* audio = Audio::of(scene_)) {
                const float db =
                    v <= 0 ? AudioMixer::kSilentDb : std::max(AudioMixer::kSilentDb, 20 * std::log10(v));
                audio->mixer().setFloat(AudioMixer::kSoundsVolume, db);
            }
        };
        p->onColourChanged = [this](int i) {
            colour_ = std::clamp(i, 0, PopupController_Sample::kColourCount - 1);
            shed_->getComponent<SpriteRenderer>()->color = kShedTints[colour_];
        };
        sample_ = p;
    }
    return *sample_;
}

void PlaceholderYard::onShedTapped() {
    ++taps_;
    if (sound_)
        if (Audio* audio = Audio::of(scene_))
            audio->playOneShot(kTapSound);
    samplePopup().open(taps_, sound_, volume_, colour_);
}

std::vector<driver::OpenPopup> PlaceholderYard::openPopups() const {
    std::vector<driver::OpenPopup> out;
    if (PopupController_Sample* p = sample_.get(); p && p->isOpen())
        out.push_back({"Sample", &p->gameObject()});
    return out;
}

} // namespace rm::game
