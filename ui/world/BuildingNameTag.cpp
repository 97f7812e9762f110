#include "ui/world/BuildingNameTag.h"

#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/WorldLabel.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/world/BaseController.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace rm::ui {

namespace {

const std::string kNoText;

} // namespace

BuildingNameTag* BuildingNameTag::AddTo(GameObject& building, std::string key) {
    auto* tag = building.addComponent<BuildingNameTag>();
    tag->key_ = std::move(key);
    tag->build();
    return tag;
}

void BuildingNameTag::build() {
    if (tag_)
        return;
    GameObject* tag = scene().createObject("NameTag", &gameObject());
    tag_ = tag;
    auto* label = tag->addComponent<WorldLabel>();
    label_ = label;
    label->setFontSize(kFontSize);
    label->setBold(true);
    tag->setActive(false);
}

void BuildingNameTag::writeName() {
    // Written by the tag itself rather than by a translated label on it, so that the pill is
    // sized to the new name before the frame that shows it.
    if (WorldLabel* l = label_.get())
        l->setText(Loc(key_));
}

void BuildingNameTag::Start() {
    writeName();
    language_.Listen([this] { writeName(); });
    if (auto* building = getComponent<BaseController>())
        tapped_ = building->Tapped.connect([this] { OnTapped(); });
    // Over the roof: the sprite's top edge in the building's own units, whatever its art.
    if (GameObject* tag = tag_.get()) {
        const auto* sprite = getComponent<SpriteRenderer>();
        const float top = sprite ? sprite->localSize().y / 2 : 0.f;
        tag->transform().localPosition = {0, top + kGap, 0};
    }
}

bool BuildingNameTag::shown() const {
    const GameObject* tag = tag_.get();
    return tag && tag->activeSelf();
}

const std::string& BuildingNameTag::text() const {
    const WorldLabel* l = label_.get();
    return l ? l->text() : kNoText;
}

void BuildingNameTag::Update() {
    if (tapUntil_ >= 0 && scene().clock().time() >= tapUntil_) {
        tapUntil_ = -1;
        refresh();
    }
}

void BuildingNameTag::OnPointerEnter(PointerEventData& e) {
    // A finger that comes down on the building enters it too; only the resting mouse hovers.
    if (e.pointerId != PointerEventData::kMouse)
        return;
    hovered_ = true;
    refresh();
}

void BuildingNameTag::OnPointerExit(PointerEventData& e) {
    if (e.pointerId != PointerEventData::kMouse)
        return;
    hovered_ = false;
    refresh();
}

void BuildingNameTag::OnTapped() {
    tapUntil_ = scene().clock().time() + kTapSeconds;
    refresh();
}

void BuildingNameTag::refresh() {
    GameObject* tag = tag_.get();
    if (!tag)
        return;
    const bool show = hovered_ || tapUntil_ >= 0;
    if (show && !tag->activeSelf())
        writeName();
    tag->setActive(show);
}

void BuildingNameTag::ReportShown(Scene& scene, const Object* owner) {
    Scene* where = &scene;
    driver::StateKeys::of(scene).add(
        "nameTags",
        [where]() -> nlohmann::ordered_json {
            nlohmann::ordered_json shown = nlohmann::ordered_json::object();
            for (BuildingNameTag* t : where->findObjectsOfType<BuildingNameTag>())
                if (t->shown())
                    shown[t->gameObject().name()] = t->text();
            return shown;
        },
        owner);
}

} // namespace rm::ui
