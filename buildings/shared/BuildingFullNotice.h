#pragma once
// The notice the ramp shows when a building has no room for what it would collect (the
// parts-sales building for a sellable part, the press storage for a body): the title, one line
// saying which building is full, and a button that takes the player to that building, as a
// tap on it would, so they can make room. Each building's notice derives from this and says
// only which building it is.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/popups/PopupType.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class BuildingFullNotice : public Component {
  public:
    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelMessage = nullptr;
    ui::Button* ButtonViewBuilding = nullptr;

    // Nothing to hand over: the texts are fixed keys.
    void Open() {}
    void OnClickClose();

  protected:
    struct Face {
        const char* rootName;   // the template's root object
        const char* messageKey; // the localised line under the title
        const char* buttonName; // the object name of the go-to button
    };

    // The frame of the notice with its controller C on the root; the go-to button calls
    // onView on it. Null when nothing could be built.
    template <class C>
    static C* Build(GameObject* parent, std::function<void()> close, const Face& face, void (C::*onView)()) {
        C* c = static_cast<C*>(Fill(
            parent, face, [](GameObject& root) -> BuildingFullNotice* { return root.addComponent<C>(); }));
        if (!c)
            return nullptr;
        c->close_ = std::move(close);
        c->WireView([c, onView] { (c->*onView)(); });
        return c;
    }

    // Closes this notice, then taps `building` for the player; `what` names the building in
    // the warning of a yard without it.
    void CloseAndTap(IYardBuilding* building, const char* what);

  private:
    static BuildingFullNotice* Fill(GameObject* parent, const Face& face,
                                    const std::function<BuildingFullNotice*(GameObject&)>& make);
    void WireView(std::function<void()> onView);

    std::function<void()> close_;
};

// Opens the notice of that popup type through the popup hub; its root, or null. `operation`
// names the caller in the error line of a scene without a hub.
GameObject* OpenBuildingFullNotice(PopupType type, const char* operation);

} // namespace rm
