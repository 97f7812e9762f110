#pragma once
// The mechanism behind both popup hubs (PopupsManager and the older PopupManager), keyed by the
// kind's number so that one implementation serves both enumerations. Game code talks to the
// typed hubs; this class is what they share.
//
// A popup is made from its template on the first open of its kind, kept in the cache and from
// then on only shown and hidden, never destroyed. The tutorial popup is made from the template
// registered under the tutorial kind but lives outside the cache, so the cache-wide operations
// (closeAll, closeOther, isAnyActive) never see it.
//
// A new popup is kept hidden until its controller has received its data: its components wake
// (Awake, OnEnable) when it is first shown, after the first hand-over, and OnEnable sees the
// data on every open alike.
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace rm {

// A popup template: builds the popup's subtree under `parent` (the canvas it is attached to)
// and returns its root, which carries the popup's controller. Null means it could not.
using PopupTemplate = std::function<GameObject*(GameObject* parent)>;

class PopupHub {
  public:
    using Kind = std::int32_t;
    // The kind's name for log lines and the driver ("Ramp"); empty for a number without one.
    using KindName = std::string_view (*)(Kind);

    static constexpr std::string_view kCanvasName = "CanvasUI";
    static constexpr Kind kNoKind = -1;

    // `tutorialKind` is the kind whose template makes the tutorial popup (never a cache key),
    // or kNoKind for a hub that has none.
    PopupHub(std::string hubName, KindName kindName, Kind tutorialKind);

    // A later registration for the same kind replaces the template (with a warning); a popup
    // already made from the old one stays in use.
    void registerTemplate(Kind kind, PopupTemplate popupTemplate);
    bool hasTemplate(Kind kind) const;

    // Opening `kind` while the tutorial popup is shown and the player's tutorial step is
    // `tutorialStep` raises the tutorial popup above it.
    void keepTutorialOnTop(Kind kind, int tutorialStep);

    // Opening, in the two halves the controller's hand-over goes between. acquire: the cached
    // popup moved to the last sibling position, or a new one attached from the template (left
    // where it was attached, already last); null (and an error line) when the kind has no
    // template, is the tutorial kind, or the scene has no canvas. show: shows it, then applies
    // the tutorial stay-on-top rule of the kind.
    GameObject* acquire(Scene& scene, Kind kind);
    void show(Kind kind, GameObject& root);
    // The error line for a popup whose root lacks the controller an open asked for.
    void reportMissingController(Kind kind, const std::type_info& controllerType) const;

    // The tutorial popup: acquireTutorial makes it on first use and moves it to the last
    // sibling position; null when no tutorial template is registered.
    GameObject* acquireTutorial(Scene& scene);
    void closeTutorial();
    GameObject* tutorial() const;
    bool tutorialShown() const;

    void close(Kind kind);
    void closeAll();
    // Hides every cached popup whose kind is not in `keep`.
    void closeOther(std::span<const Kind> keep);
    bool isActive(Kind kind) const;
    bool isAnyActive() const;
    GameObject* get(Kind kind) const;
    // Forgets every cached popup without hiding or destroying it.
    void clearCache();

    struct Shown {
        Kind kind;
        std::string_view name;
        GameObject* root;
    };
    // Every popup shown now, the tutorial's included, bottom to top as they are drawn.
    std::vector<Shown> shownPopups() const;

    // Attaches a new copy of a template (the game's "InstanciatePopup"): under the first canvas
    // of the scene named `canvasName` exactly, else under the first canvas of all; the copy
    // keeps its own local placement. The copy comes back hidden. Null (and an error line) when
    // the scene has no canvas or the template makes nothing.
    static GameObject* instantiate(Scene& scene, const PopupTemplate& popupTemplate,
                                   std::string_view canvasName);

  private:
    std::string describe(Kind kind) const;
    static bool live(const GameObject* root);

    std::string hubName_;
    KindName kindName_;
    Kind tutorialKind_;
    std::map<Kind, PopupTemplate> templates_;
    std::map<Kind, WeakRef<GameObject>> cache_;
    std::map<Kind, int> tutorialRules_;
    WeakRef<GameObject> tutorial_;
};

} // namespace rm
