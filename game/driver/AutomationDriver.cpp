#include "game/driver/AutomationDriver.h"

#include "engine/input/Input.h"
#include "engine/inspect/DriverHost.h"
#include "engine/inspect/StateKeys.h"
#include "engine/io/DurableWrite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "game/driver/DriverWidgets.h"
#include "platform/headless/HeadlessRunner.h"

#include <cmath>
#include <fmt/format.h>
#include <istream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <type_traits>
#include <variant>

namespace rm::driver {

using Json = nlohmann::ordered_json;

namespace {

// The finger the driver taps with. Any id works; a fixed one keeps a script's touches apart
// from nothing else, since nothing else feeds the headless scene.
constexpr int kDriverFinger = 0;

// How error lines name each kind of widget ("no button 'X' in popup 'Y'"), in WidgetKind's order.
constexpr const char* kWidgetWords[] = {"button", "toggle", "slider", "dropdown"};
static_assert(std::size(kWidgetWords) == size_t(WidgetKind::Dropdown) + 1);

const char* widgetWord(WidgetKind kind) {
    return kWidgetWords[size_t(kind)];
}

// Floats printed as doubles show their binary noise (0.30000001192092896); four decimals are
// plenty for positions and sizes and keep state lines easy to match.
double tidy(float v) {
    return std::round(double(v) * 1e4) / 1e4;
}

// A command of the player's (a tap, a press, a swipe) is one action for the crash test: every
// durable write it causes, through however many of the game's own actions, belongs to it, so
// a crash inside it must leave the disk as it was before the command or as it is after.
// Waiting is not one: the timers' saves in it are actions of their own.
bool isPlayerCommand(CommandKind kind) {
    switch (kind) {
    case CommandKind::Tap:
    case CommandKind::Click:
    case CommandKind::Toggle:
    case CommandKind::Slide:
    case CommandKind::Select:
    case CommandKind::Drag:
    case CommandKind::Scroll:
    case CommandKind::Focus:
        return true;
    default:
        return false;
    }
}

// "line 12: click Ramp ButtonStartDetaching", the name the write trace gives the command.
std::string describe(const ScriptCommand& c) {
    std::string text = fmt::format("line {}: {}", c.line, commandName(c.kind));
    for (const std::string* word : {&c.popup, &c.object})
        if (!word->empty())
            text += " " + *word;
    return text;
}

} // namespace

AutomationDriver::AutomationDriver(Scene& scene, HeadlessRunner& runner, std::ostream& out)
    : scene_(scene), runner_(runner), out_(out) {
    // The driver's own keys lead the line with the game's common ones.
    const auto lead = [this](std::string key, StateProvider provider) {
        return StateKeys::of(scene_).add(std::move(key), std::move(provider), nullptr,
                                         StateKeys::Place::Lead);
    };
    builtInKeys_.push_back(lead("popups", [this] {
        Json popups = Json::array();
        if (host_)
            for (const OpenPopup& p : host_->openPopups()) {
                Json labels = Json::object();
                if (p.root)
                    for (const auto& [name, text] : labelTexts(*p.root))
                        labels[name] = text;
                Json entry{{"type", p.type}, {"labels", std::move(labels)}};
                // Only where there are any: most popups have buttons and labels alone.
                if (p.root)
                    for (const auto& [name, value] : widgetValues(*p.root))
                        entry["widgets"][name] = std::visit(
                            [](auto v) {
                                if constexpr (std::is_same_v<decltype(v), float>)
                                    return Json(tidy(v));
                                else
                                    return Json(v);
                            },
                            value);
                if (p.root)
                    for (std::string& name : disabledButtons(*p.root))
                        entry["disabled"].push_back(std::move(name));
                popups.push_back(std::move(entry));
            }
        return popups;
    }));
    builtInKeys_.push_back(lead("camera", [this]() -> Json {
        Camera2D* cam = Camera2D::main(scene_);
        if (!cam)
            return nullptr;
        Vec3 p = cam->transform().position();
        return Json{{"x", tidy(p.x)}, {"y", tidy(p.y)}, {"size", tidy(cam->orthographicSize)}};
    }));
}

// The built-in keys capture this driver; they must not outlive it in the scene.
AutomationDriver::~AutomationDriver() {
    for (int token : builtInKeys_)
        removeStateProvider(token);
}

void AutomationDriver::addPanel(std::string name, GameObject* root) {
    std::erase_if(panels_, [&](const Panel& p) { return p.name == name; });
    panels_.push_back({std::move(name), WeakRef<GameObject>(root)});
}

int AutomationDriver::addStateProvider(std::string key, StateProvider provider) {
    return StateKeys::of(scene_).add(std::move(key), std::move(provider));
}

void AutomationDriver::removeStateProvider(int token) {
    StateKeys::of(scene_).remove(token);
}

Json AutomationDriver::state() const {
    Json s = Json::object();
    StateKeys::of(scene_).forEach([&s](const std::string& key, const StateProvider& provider) {
        s[key] = provider ? provider() : Json(nullptr);
    });
    return s;
}

bool AutomationDriver::quitRequested() const {
    return quit_ || runner_.quitRequested();
}

void AutomationDriver::execute(const ScriptCommand& c) {
    const bool playerCommand = isPlayerCommand(c.kind);
    if (playerCommand)
        durable::BeginAction(describe(c));
    try {
        dispatch(c);
    } catch (...) {
        if (playerCommand)
            durable::EndAction();
        throw;
    }
    if (playerCommand)
        durable::EndAction();
}

void AutomationDriver::dispatch(const ScriptCommand& c) {
    switch (c.kind) {
    case CommandKind::Wait:
        runner_.runFor(c.number);
        break;
    case CommandKind::Tap:
        tap(c);
        break;
    case CommandKind::Hover:
        hover(c);
        break;
    case CommandKind::Click:
        operate(c, WidgetKind::Button, [&](GameObject& o) { return clickButton(scene_, o); });
        break;
    case CommandKind::Toggle:
        operate(c, WidgetKind::Toggle, [&](GameObject& o) { return setToggle(scene_, o, c.on); });
        break;
    case CommandKind::Slide:
        operate(c, WidgetKind::Slider, [&](GameObject& o) { return setSlider(o, c.number); });
        break;
    case CommandKind::Select:
        operate(c, WidgetKind::Dropdown, [&](GameObject& o) { return setDropdown(scene_, o, c.index); });
        break;
    case CommandKind::Hold:
        hold(c);
        break;
    case CommandKind::State: {
        Json line = state();
        if (!c.rects.empty()) {
            Json rects = Json::object();
            for (const std::string& name : c.rects)
                rects[name] = rectOnScreen(name, c.line);
            line["rects"] = std::move(rects);
        }
        out_ << line.dump() << '\n' << std::flush;
        break;
    }
    case CommandKind::Screenshot:
        screenshot(c);
        break;
    case CommandKind::Drag:
        drag(c);
        break;
    case CommandKind::Scroll:
        scroll(c);
        break;
    case CommandKind::Focus:
        // What the window reports when the player switches away and back: the game goes to
        // the background (notifications are handed to the service) and returns.
        scene_.setApplicationFocus(c.on);
        break;
    case CommandKind::Quit:
        quit_ = true;
        break;
    }
}

Vec2 AutomationDriver::worldObjectOnScreen(const ScriptCommand& c) {
    GameObject* object = scene_.find(c.object);
    if (!object)
        throw ScriptError(c.line, fmt::format("no object '{}' in the scene", c.object));
    auto* collider = object->getComponent<BoxCollider2D>();
    if (!collider || !collider->isActiveAndEnabled())
        throw ScriptError(c.line,
                          fmt::format("object '{}' cannot be tapped: it has no enabled collider", c.object));
    Camera2D* cam = Camera2D::main(scene_);
    if (!cam)
        throw ScriptError(c.line, "no camera to tap through");

    const Vec2 screen = cam->worldToScreen(Vec3(collider->worldBounds().center()));
    const Vec2 size = scene_.screenSize();
    if (!(screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y))
        throw ScriptError(c.line, fmt::format("object '{}' is off screen at ({:.0f}, {:.0f})", c.object,
                                              screen.x, screen.y));
    return screen;
}

void AutomationDriver::tap(const ScriptCommand& c) {
    const Vec2 screen = worldObjectOnScreen(c);
    // Press, a frame, release, a frame: the game's own touch handling sees a tap that began and
    // ended in place, exactly like a finger.
    scene_.input().touchDown(kDriverFinger, screen);
    runner_.runFrames(1);
    scene_.input().touchUp(kDriverFinger, screen);
    runner_.runFrames(1);
}

void AutomationDriver::hover(const ScriptCommand& c) {
    // The desktop's mouse comes to rest over the object's middle, with no button down.
    scene_.input().mouseMove(worldObjectOnScreen(c));
    runner_.runFrames(1);
}

void AutomationDriver::drag(const ScriptCommand& c) {
    const Vec2 size = scene_.screenSize();
    auto onScreen = [&](double x, double y) { return x >= 0 && y >= 0 && x <= size.x && y <= size.y; };
    if (!onScreen(c.x, c.y) || !onScreen(c.toX, c.toY))
        throw ScriptError(c.line,
                          fmt::format("drag from ({}, {}) to ({}, {}) leaves the screen of {:.0f}x{:.0f}",
                                      c.x, c.y, c.toX, c.toY, size.x, size.y));
    const Vec2 from{float(c.x), float(c.y)}, to{float(c.toX), float(c.toY)};
    // A steady swipe over a quarter of a second (at least a few frames), then the finger
    // rests a frame before it lifts, so the camera sees a drag that ends still, not a fling.
    const std::int64_t steps = std::max<std::int64_t>(4, HeadlessRunner::framesFor(0.25, runner_.fps()));
    scene_.input().touchDown(kDriverFinger, from);
    runner_.runFrames(1);
    for (std::int64_t i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        scene_.input().touchMove(kDriverFinger, from + (to - from) * t);
        runner_.runFrames(1);
    }
    runner_.runFrames(1);
    scene_.input().touchUp(kDriverFinger, to);
    runner_.runFrames(1);
}

void AutomationDriver::scroll(const ScriptCommand& c) {
    // The wheel turned with the pointer in the middle of the screen.
    const Vec2 size = scene_.screenSize();
    scene_.input().mouseMove(size * 0.5f);
    scene_.input().mouseWheel({0, float(c.number)});
    runner_.runFrames(1);
}

GameObject* AutomationDriver::findOpenPopup(const std::string& name) const {
    if (host_) {
        auto popups = host_->openPopups();
        // Top first: the one the player would be looking at.
        for (auto it = popups.rbegin(); it != popups.rend(); ++it)
            if (it->type == name && it->root)
                return it->root;
    }
    for (const Panel& p : panels_)
        if (GameObject* root = p.root.get(); root && p.name == name && root->activeInHierarchy())
            return root;
    return nullptr;
}

GameObject& AutomationDriver::openPopup(const ScriptCommand& c) const {
    if (GameObject* root = findOpenPopup(c.popup))
        return *root;
    throw ScriptError(c.line, fmt::format("no open popup '{}'", c.popup));
}

Json AutomationDriver::rectOnScreen(const std::string& name, int line) const {
    // Whole pixels, rounded outwards, so that two rectangles that touch in the drawing touch in
    // the numbers too and a sliver of overlap is never rounded away.
    const auto pixels = [](Rect r) {
        const float x0 = std::floor(r.x), y0 = std::floor(r.y);
        const float x1 = std::ceil(r.x + r.w), y1 = std::ceil(r.y + r.h);
        return Json::array({int(x0), int(y0), int(x1 - x0), int(y1 - y0)});
    };
    if (name == "screen") {
        const Vec2 size = scene_.screenSize();
        return pixels({0, 0, size.x, size.y});
    }
    if (const size_t slash = name.find('/'); slash != std::string::npos) {
        // POPUP/PATH: a widget of an open popup or panel, found as the interface commands find it.
        GameObject* popup = findOpenPopup(name.substr(0, slash));
        if (!popup)
            return nullptr;
        std::string why;
        const WidgetPath path = WidgetPath::parse(name.substr(slash + 1), why);
        if (!why.empty())
            throw ScriptError(line, fmt::format("path '{}': {}", name, why));
        GameObject* object = findWidget(*popup, path, WidgetKind::Button, why);
        auto* rect =
            object && object->activeInHierarchy() ? object->getComponent<ui::RectTransform>() : nullptr;
        return rect ? pixels(rect->rect()) : Json(nullptr);
    }
    // A world object: where a tap on it would land, its collider as the camera shows it.
    GameObject* object = scene_.find(name);
    auto* collider = object ? object->getComponent<BoxCollider2D>() : nullptr;
    Camera2D* cam = Camera2D::main(scene_);
    if (!collider || !collider->isActiveAndEnabled() || !cam)
        return nullptr;
    const Rect world = collider->worldBounds();
    const Vec2 a = cam->worldToScreen(Vec3(Vec2{world.x, world.y}));
    const Vec2 b = cam->worldToScreen(Vec3(Vec2{world.x + world.w, world.y + world.h}));
    return pixels({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

GameObject& AutomationDriver::popupObject(const ScriptCommand& c, WidgetKind kind) const {
    GameObject& popup = openPopup(c);
    const char* what = widgetWord(kind);
    // A command made by hand rather than parsed names its object by name alone.
    const WidgetPath plain{{{WidgetPath::Step::Kind::Name, c.object, 0}}};
    std::string why;
    GameObject* object = findWidget(popup, c.target.steps.empty() ? plain : c.target, kind, why);
    if (!object)
        throw ScriptError(c.line, fmt::format("no {} '{}' in popup '{}'{}", what, c.object, c.popup,
                                              why.empty() ? "" : ": " + why));
    if (!object->activeInHierarchy())
        throw ScriptError(c.line, fmt::format("{} '{}' in popup '{}' is hidden", what, c.object, c.popup));
    return *object;
}

void AutomationDriver::operate(const ScriptCommand& c, WidgetKind kind,
                               const std::function<std::string(GameObject&)>& act) {
    GameObject& object = popupObject(c, kind);
    if (std::string why = act(object); !why.empty())
        throw ScriptError(c.line,
                          fmt::format("{} '{}' in popup '{}' {}", widgetWord(kind), c.object, c.popup, why));
    // The player's press takes a frame to settle too (deferred destroys, a popup closing).
    runner_.runFrames(1);
}

void AutomationDriver::hold(const ScriptCommand& c) {
    GameObject& object = popupObject(c, WidgetKind::Button);
    Vec2 at;
    if (std::string why = pressPoint(scene_, object, at); !why.empty())
        throw ScriptError(c.line, fmt::format("button '{}' in popup '{}' {}", c.object, c.popup, why));
    // A finger down on the button, kept there while the game runs, then lifted where it went
    // down: the button sees its pointer go down, stay and come up, and the click a release
    // in place makes.
    scene_.input().touchDown(kDriverFinger, at);
    runner_.runFor(c.number);
    scene_.input().touchUp(kDriverFinger, at);
    runner_.runFrames(1);
}

void AutomationDriver::screenshot(const ScriptCommand& c) {
    const Vec2 size = scene_.screenSize();
    const int w = c.width > 0 ? c.width : int(size.x);
    const int h = c.height > 0 ? c.height : int(size.y);
    if (std::string why = runner_.screenshot(c.path, w, h); !why.empty())
        throw ScriptError(c.line, fmt::format("screenshot failed: {}", why));
}

int AutomationDriver::runScript(std::istream& in, bool checkFirst, std::ostream& err) {
    int lineNo = 0;
    try {
        std::string text;
        if (checkFirst) {
            std::vector<ScriptCommand> commands;
            while (std::getline(in, text))
                if (auto c = parseScriptLine(text, ++lineNo))
                    commands.push_back(std::move(*c));
            for (const ScriptCommand& c : commands) {
                lineNo = c.line;
                execute(c);
                if (quitRequested())
                    break;
            }
        } else {
            while (!quitRequested() && std::getline(in, text))
                if (auto c = parseScriptLine(text, ++lineNo))
                    execute(*c);
        }
    } catch (const ScriptError& e) {
        err << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        // Whatever the game threw while a command ran (a broken asset met while drawing, say):
        // the script cannot go on, and the line it was on is the useful part.
        err << ScriptError(lineNo, e.what()).what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace rm::driver
