#pragma once
// The game binary as its own test driver: runs script commands against the live scene on the
// headless loop. Commands act the way the player would (a tap goes through the camera's tap
// path, a click through the user-interface event system), so a script exercises the same code a
// player does.
//
// The `state` line is made of the scene's StateKeys (see StateKeys.h), to which any part of the
// game adds its own key; the driver adds "popups" and "camera".
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "game/driver/DriverWidgets.h"
#include "game/driver/ScriptCommand.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace rm {
class HeadlessRunner;
}

namespace rm::driver {

class DriverHost;

class AutomationDriver {
  public:
    using StateProvider = std::function<nlohmann::ordered_json()>;

    // `out` receives the state lines and nothing else.
    AutomationDriver(Scene& scene, HeadlessRunner& runner, std::ostream& out);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // The popup framework; null until one exists (then every popup command finds no popup).
    void setHost(const DriverHost* host) { host_ = host; }
    const DriverHost* host() const { return host_; }
    // A part of the interface that is always on screen rather than opened (the status bar):
    // `click NAME OBJECT` and the other widget commands reach its widgets as they reach an open
    // popup's. A popup of the same name, when open, comes first. It is not listed in "popups";
    // a panel whose object has been destroyed is no longer found.
    void addPanel(std::string name, GameObject* root);

    // StateKeys::of(scene).add and remove, for code that holds the driver.
    int addStateProvider(std::string key, StateProvider provider);
    void removeStateProvider(int token);
    // The state line's object as `state` would print it now.
    nlohmann::ordered_json state() const;

    // Runs one command; throws ScriptError when it cannot be done. A player's command (not a
    // wait, a state line, a screenshot) is one action of the durable-write trace.
    void execute(const ScriptCommand& command);
    // After `quit`, or once the game itself asked to quit (the runner stops its frames then).
    bool quitRequested() const;

    // Reads and runs a script to its end or to quit. A file is checked whole before its first
    // command runs, so a typing mistake on line 40 does not cost a long run; standard input is
    // run line by line as it arrives. On an error prints "script:LINE: MESSAGE" to `err` and
    // returns 1; otherwise returns 0.
    int runScript(std::istream& in, bool checkFirst, std::ostream& err);

  private:
    void dispatch(const ScriptCommand& c);
    void tap(const ScriptCommand& c);
    void hover(const ScriptCommand& c);
    // The screen point of a world object's collider centre; stops the script when it has none
    // or it is off screen.
    Vec2 worldObjectOnScreen(const ScriptCommand& c);
    void drag(const ScriptCommand& c);
    void scroll(const ScriptCommand& c);
    // Finds the widget the command names in its popup and works it with `act`, which returns
    // why it could not ("is not interactable"), empty on success.
    void operate(const ScriptCommand& c, WidgetKind kind, const std::function<std::string(GameObject&)>& act);
    void hold(const ScriptCommand& c);
    void screenshot(const ScriptCommand& c);
    // The popup's object that the command names, active, or a ScriptError.
    GameObject& popupObject(const ScriptCommand& c, WidgetKind kind) const;
    GameObject& openPopup(const ScriptCommand& c) const;
    // The open popup or panel of that name (the top one when several), or null.
    GameObject* findOpenPopup(const std::string& name) const;
    // `state`'s rectangle of one thing it was asked for: [x, y, width, height] in screen pixels
    // from the bottom left, or null when it is not there to be seen.
    nlohmann::ordered_json rectOnScreen(const std::string& name, int line) const;

    Scene& scene_;
    HeadlessRunner& runner_;
    std::ostream& out_;
    const DriverHost* host_ = nullptr;
    struct Panel {
        std::string name;
        WeakRef<GameObject> root;
    };
    std::vector<Panel> panels_;
    std::vector<int> builtInKeys_;
    bool quit_ = false;
};

} // namespace rm::driver
