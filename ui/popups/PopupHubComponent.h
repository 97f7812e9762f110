#pragma once
// The typed face of a popup hub as a scene component: PopupsManager and the older PopupManager
// are this template over their own enumerations, so both run the one mechanism of PopupHub.h.
//
// Opening a popup whose controller takes data is open<Controller>(type, handOver): the hub
// brings the cached popup to the top or makes it from its template, hands the controller to
// `handOver` (which gives it the data), shows the popup, keeps the tutorial above it where the
// rules say so, and returns the controller (null, with an error line, when the kind has no
// template or its root lacks that controller).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SingleInstance.h"
#include "ui/popups/PopupController_Feedback.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupHub.h"

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rm {

template <class Self, class Type> class PopupHubComponent : public Component, public SingleInstance<Self> {
  public:
    using PopupType = Type;

    // The template of a kind; feature modules register theirs when the scene is put together.
    void registerTemplate(Type type, PopupTemplate popupTemplate) {
        hub_.registerTemplate(key(type), std::move(popupTemplate));
    }
    bool hasTemplate(Type type) const { return hub_.hasTemplate(key(type)); }
    // The usual template: `build(parent, close)` makes the popup under `parent` and returns
    // its controller (null when it could not); `close` hides this kind through this hub, for
    // the popup's own close, cancel and OK buttons.
    //   hub.registerPopup(PopupType::LevelUp, &PopupController_LevelUp::build);
    template <class Build> void registerPopup(Type type, Build build) {
        registerTemplate(type, [this, type, build](GameObject* parent) -> GameObject* {
            auto* c = build(parent, closer(type));
            return c ? &c->gameObject() : nullptr;
        });
    }
    // Hides `type` through this hub; does nothing once the hub is gone.
    std::function<void()> closer(Type type) {
        return [self = WeakRef<PopupHubComponent>(this), type] {
            if (PopupHubComponent* hub = self.get())
                hub->ClosePopup(type);
        };
    }

    template <class C, class HandOver> C* open(Type type, HandOver&& handOver) {
        GameObject* root = hub_.acquire(this->scene(), key(type));
        if (!root)
            return nullptr;
        C* controller = root->template getComponent<C>();
        if (!controller) {
            hub_.reportMissingController(key(type), typeid(C));
            return nullptr;
        }
        std::invoke(std::forward<HandOver>(handOver), *controller);
        hub_.show(key(type), *root);
        return controller;
    }
    // A kind whose controller takes no data: it prepares itself when it is shown.
    template <class C> C* open(Type type) {
        return open<C>(type, [](C&) {});
    }

    // The open operations of the popups this module owns. Each returns the popup's root, or
    // null when it could not be opened.
    GameObject* OpenGeneralMessage(const std::string& message, const std::string& title) {
        auto* c = open<PopupController_GeneralMessage>(
            Type::GeneralMessage, [&](PopupController_GeneralMessage& p) { p.Open(message, title); });
        return c ? &c->gameObject() : nullptr;
    }
    GameObject* OpenFeedback() {
        auto* c = open<PopupController_Feedback>(
            Type::Feedback, [&](PopupController_Feedback& p) { p.Open(feedbackAddress); });
        return c ? &c->gameObject() : nullptr;
    }

    // Hides the kind's popup; nothing when it was never opened.
    void ClosePopup(Type type) { hub_.close(key(type)); }
    void CloseAll() { hub_.closeAll(); }
    void CloseOther(Type type) {
        const PopupHub::Kind keep = key(type);
        hub_.closeOther({&keep, 1});
    }
    void CloseOther(std::initializer_list<Type> types) { closeOtherThan(types.begin(), types.end()); }
    void CloseOther(const std::set<Type>& types) { closeOtherThan(types.begin(), types.end()); }

    bool IsPopupActive(Type type) const { return hub_.isActive(key(type)); }
    bool IsPopupActive() const { return hub_.isAnyActive(); }
    // Cached popups only: the tutorial popup alone does not count.
    bool IsAnyPopupActive() const { return hub_.isAnyActive(); }
    GameObject* GetPopup(Type type) const { return hub_.get(key(type)); }
    template <class C> C* GetPopupController(Type type) const {
        GameObject* root = GetPopup(type);
        return root ? root->template getComponent<C>() : nullptr;
    }
    void ClearCache() { hub_.clearCache(); }
    GameObject* activePopupTutorial() const { return hub_.tutorial(); }

    // Every popup shown now, the tutorial's included, bottom to top.
    std::vector<PopupHub::Shown> ShownPopups() const { return hub_.shownPopups(); }

    // Where the feedback popup's send button writes to; empty hides that button. A setting.
    std::string feedbackAddress;

    void Awake() override { this->registerInstance(static_cast<Self*>(this)); }
    void OnDestroy() override { this->unregisterInstance(static_cast<Self*>(this)); }

  protected:
    PopupHubComponent(std::string hubName, PopupHub::KindName kindName, PopupHub::Kind tutorialKind)
        : hub_(std::move(hubName), kindName, tutorialKind) {
        registerPopup(Type::GeneralMessage, &PopupController_GeneralMessage::build);
        registerPopup(Type::Feedback, &PopupController_Feedback::build);
    }

    static PopupHub::Kind key(Type type) { return static_cast<PopupHub::Kind>(type); }

    PopupHub hub_;

  private:
    template <class It> void closeOtherThan(It first, It last) {
        std::vector<PopupHub::Kind> keep;
        for (; first != last; ++first)
            keep.push_back(key(*first));
        hub_.closeOther(keep);
    }
};

} // namespace rm
