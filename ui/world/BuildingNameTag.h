#pragma once
// A building's name over its roof, in the player's language: shown while the mouse rests on
// the building (the desktop's hover) and for a moment after a tap, so a new player learns
// which building is which without opening each one. The tag is a world label on a child
// "NameTag" that catches no pointer: the tap that shows it still opens the building's popup.
// It hears the taps through the building's controller (BaseController::Tapped), so it shows on
// exactly the taps that open the popup.
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/localisation/LanguageSubscription.h"

#include <string>

namespace rm::ui {

class WorldLabel;

class BuildingNameTag : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    // How long a tap shows the name, seconds of the game clock.
    static constexpr float kTapSeconds = 2.5f;
    // World units between the top of the building's sprite and the tag.
    static constexpr float kGap = 0.08f;
    static constexpr float kFontSize = 30;

    // Puts a tag with the name under `key` on `building`; the tag object is made at once.
    static BuildingNameTag* AddTo(GameObject& building, std::string key);
    // Adds the driver's "nameTags" key: the tags shown now, by building, with their text.
    static void ReportShown(Scene& scene, const Object* owner);

    const std::string& key() const { return key_; }
    bool shown() const;
    // The name as the tag reads it.
    const std::string& text() const;
    WorldLabel* label() const { return label_.get(); }
    bool hovered() const { return hovered_; }

    void Start() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // A tap on the building: the name for kTapSeconds.
    void OnTapped();

  private:
    void build();
    void refresh();
    // The name in the current language, into the tag.
    void writeName();

    std::string key_;
    WeakRef<GameObject> tag_;
    WeakRef<WorldLabel> label_;
    bool hovered_ = false;
    double tapUntil_ = -1;
    Connection tapped_;
    LanguageSubscription language_;
};

} // namespace rm::ui
