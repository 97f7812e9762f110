#include "ui/popups/PopupKeys.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "ui/popups/PopupsManager.h"

namespace rm {

namespace {

// The first button shown under `root` whose object has this name: active, with its button on.
ui::Button* shownButton(GameObject& root, std::string_view name) {
    for (GameObject* child : root.children()) {
        if (!child->activeInHierarchy())
            continue;
        if (child->name() == name)
            if (auto* b = child->getComponent<ui::Button>(); b && b->isActiveAndEnabled())
                return b;
        if (ui::Button* b = shownButton(*child, name))
            return b;
    }
    return nullptr;
}

} // namespace

void PopupKeys::Update() {
    const Input& in = scene().input();
    if (in.getKeyDown(Key::Escape)) {
        if (!closeTop() && openWhenNone)
            openWhenNone();
    } else if (in.getKeyDown(Key::Enter)) {
        pressPrimary();
    }
}

GameObject* PopupKeys::topPopup(int* kind) const {
    const PopupsManager* hub = PopupsManager::instance();
    if (!hub)
        return nullptr;
    const auto shown = hub->ShownPopups();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (it->kind == static_cast<PopupHub::Kind>(PopupType::Tutorial) || !it->root)
            continue;
        if (kind)
            *kind = it->kind;
        return it->root;
    }
    return nullptr;
}

bool PopupKeys::press(GameObject& root, std::string_view name) {
    ui::Button* button = shownButton(root, name);
    if (!button)
        return false;
    ui::EventSystem* events = ui::EventSystem::of(scene());
    // A button shown but not pressable now (too little money) is still the one the key means.
    if (events)
        events->simulateClick(&button->gameObject());
    return true;
}

bool PopupKeys::closeTop() {
    int kind = 0;
    GameObject* root = topPopup(&kind);
    if (!root)
        return false;
    for (std::string_view name : kCloseButtons) {
        ui::Button* button = shownButton(*root, name);
        if (button && button->interactable()) {
            if (ui::EventSystem* events = ui::EventSystem::of(scene()))
                events->simulateClick(&button->gameObject());
            // A close button that kept its popup up (it asks first) has still answered the key.
            return true;
        }
    }
    // A popup without a close button of its own is closed by the hub, as its own code would.
    if (PopupsManager* hub = PopupsManager::instance())
        hub->ClosePopup(static_cast<PopupType>(kind));
    return true;
}

bool PopupKeys::pressPrimary() {
    GameObject* root = topPopup(nullptr);
    if (!root)
        return false;
    for (std::string_view name : kPrimaryButtons)
        if (press(*root, name))
            return true;
    return false;
}

} // namespace rm
