#include "ui/popups/PopupHub.h"

#include "core/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <utility>

namespace rm {

PopupHub::PopupHub(std::string hubName, KindName kindName, Kind tutorialKind)
    : hubName_(std::move(hubName)), kindName_(kindName), tutorialKind_(tutorialKind) {}

std::string PopupHub::describe(Kind kind) const {
    std::string_view name = kindName_ ? kindName_(kind) : std::string_view{};
    return name.empty() ? fmt::format("#{}", kind) : fmt::format("{} ({})", name, kind);
}

bool PopupHub::live(const GameObject* root) {
    return root && !root->destroyRequested();
}

void PopupHub::registerTemplate(Kind kind, PopupTemplate popupTemplate) {
    if (!popupTemplate) {
        log::error("{}: an empty template for popup {} was ignored", hubName_, describe(kind));
        return;
    }
    auto [it, added] = templates_.insert_or_assign(kind, std::move(popupTemplate));
    if (!added)
        log::warn("{}: the template for popup {} was replaced", hubName_, describe(kind));
}

bool PopupHub::hasTemplate(Kind kind) const {
    return templates_.contains(kind);
}

void PopupHub::keepTutorialOnTop(Kind kind, int tutorialStep) {
    tutorialRules_[kind] = tutorialStep;
}

GameObject* PopupHub::instantiate(Scene& scene, const PopupTemplate& popupTemplate,
                                  std::string_view canvasName) {
    ui::Canvas* canvas = ui::Canvas::find(scene, canvasName);
    if (!canvas) {
        std::vector<ui::Canvas*> all = ui::Canvas::all(scene);
        if (all.empty()) {
            log::error("popups: the scene has no user-interface canvas to attach a popup to");
            return nullptr;
        }
        canvas = all.front();
    }
    GameObject* parent = &canvas->gameObject();
    GameObject* root = nullptr;
    {
        // Nothing of the copy wakes while it is wired up, and it is hidden before the wiring
        // ends, so its first Awake and OnEnable come when the hub first shows it.
        Scene::DeferAwake wiring(scene);
        root = popupTemplate ? popupTemplate(parent) : nullptr;
        if (root) {
            if (root->parent() != parent)
                root->setParent(parent);
            root->setActive(false);
        }
    }
    if (!root)
        log::error("popups: a popup template made nothing");
    return root;
}

GameObject* PopupHub::acquire(Scene& scene, Kind kind) {
    if (kind == tutorialKind_) {
        log::error("{}: the tutorial popup opens with OpenTutorial and is never cached", hubName_);
        return nullptr;
    }
    if (auto it = cache_.find(kind); it != cache_.end()) {
        if (GameObject* root = it->second.get(); live(root)) {
            root->setAsLastSibling();
            return root;
        }
    }
    auto t = templates_.find(kind);
    if (t == templates_.end()) {
        log::error("{}: no template is registered for popup {}", hubName_, describe(kind));
        return nullptr;
    }
    GameObject* root = instantiate(scene, t->second, kCanvasName);
    if (!root)
        return nullptr;
    cache_[kind] = root;
    return root;
}

void PopupHub::show(Kind kind, GameObject& root) {
    root.setActive(true);
    auto rule = tutorialRules_.find(kind);
    if (rule == tutorialRules_.end())
        return;
    const PlayerData* player = PlayerData::instance();
    if (player && tutorialShown() && player->GetTutorialStep() == rule->second)
        tutorial()->setAsLastSibling();
}

void PopupHub::reportMissingController(Kind kind, const std::type_info& controllerType) const {
    int status = 0;
    char* readable = abi::__cxa_demangle(controllerType.name(), nullptr, nullptr, &status);
    const std::string type = status == 0 && readable ? readable : controllerType.name();
    std::free(readable);
    log::error("{}: the popup {} has no controller {} on its root; it is not shown", hubName_, describe(kind),
               type);
}

GameObject* PopupHub::acquireTutorial(Scene& scene) {
    GameObject* root = tutorial();
    if (!root) {
        auto t = tutorialKind_ == kNoKind ? templates_.end() : templates_.find(tutorialKind_);
        if (t == templates_.end()) {
            log::error("{}: no template is registered for the tutorial popup", hubName_);
            return nullptr;
        }
        root = instantiate(scene, t->second, kCanvasName);
        if (!root)
            return nullptr;
        tutorial_ = root;
    }
    root->setAsLastSibling();
    return root;
}

void PopupHub::closeTutorial() {
    if (GameObject* root = tutorial())
        root->setActive(false);
}

GameObject* PopupHub::tutorial() const {
    GameObject* root = tutorial_.get();
    return live(root) ? root : nullptr;
}

bool PopupHub::tutorialShown() const {
    GameObject* root = tutorial();
    return root && root->activeInHierarchy();
}

void PopupHub::close(Kind kind) {
    if (GameObject* root = get(kind))
        root->setActive(false);
}

void PopupHub::closeAll() {
    for (auto& [kind, ref] : cache_)
        if (GameObject* root = ref.get(); live(root))
            root->setActive(false);
}

void PopupHub::closeOther(std::span<const Kind> keep) {
    for (auto& [kind, ref] : cache_) {
        if (std::find(keep.begin(), keep.end(), kind) != keep.end())
            continue;
        if (GameObject* root = ref.get(); live(root))
            root->setActive(false);
    }
}

bool PopupHub::isActive(Kind kind) const {
    GameObject* root = get(kind);
    return root && root->activeInHierarchy();
}

bool PopupHub::isAnyActive() const {
    for (const auto& [kind, ref] : cache_)
        if (GameObject* root = ref.get(); live(root) && root->activeInHierarchy())
            return true;
    return false;
}

GameObject* PopupHub::get(Kind kind) const {
    auto it = cache_.find(kind);
    if (it == cache_.end())
        return nullptr;
    GameObject* root = it->second.get();
    return live(root) ? root : nullptr;
}

void PopupHub::clearCache() {
    cache_.clear();
}

std::vector<PopupHub::Shown> PopupHub::shownPopups() const {
    std::vector<Shown> out;
    auto name = [this](Kind k) { return kindName_ ? kindName_(k) : std::string_view{}; };
    for (const auto& [kind, ref] : cache_)
        if (GameObject* root = ref.get(); live(root) && root->activeInHierarchy())
            out.push_back({kind, name(kind), root});
    if (tutorialShown())
        out.push_back({tutorialKind_, name(tutorialKind_), tutorial()});
    if (out.size() < 2)
        return out;
    // Drawing order: canvases by their sort order, then everything in tree order.
    struct Keyed {
        int sortOrder;
        int treeOrder;
        Shown shown;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(out.size());
    for (const Shown& s : out) {
        const ui::Canvas* canvas = ui::Canvas::rootOf(*s.root);
        keyed.push_back({canvas ? canvas->sortOrder : 0, s.root->scene().treeOrder(*s.root), s});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.treeOrder < b.treeOrder;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        out[i] = keyed[i].shown;
    return out;
}

} // namespace rm
