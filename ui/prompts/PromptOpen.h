#pragma once
// The open operations of the prompts share one shape: find the hub, run its open protocol with
// the prompt's hand-over, hand back the popup's root. Only the prompts' sources include this.
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"

#include <utility>

namespace rm::prompts {

// `operation` names the open operation in the error line of a scene without a hub.
template <class C, class HandOver>
GameObject* OpenPrompt(const char* operation, PopupType type, HandOver&& handOver) {
    PopupsManager* popups = PopupsManager::instance();
    if (!popups) {
        log::error("{}: there is no PopupsManager in the scene", operation);
        return nullptr;
    }
    C* c = popups->open<C>(type, std::forward<HandOver>(handOver));
    return c ? &c->gameObject() : nullptr;
}

template <class C> GameObject* OpenPrompt(const char* operation, PopupType type) {
    return OpenPrompt<C>(operation, type, [](C&) {});
}

} // namespace rm::prompts
