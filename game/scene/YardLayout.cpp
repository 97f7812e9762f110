/*
 * Turns the yard's JSON file into a tree of PlacedObject values, or throws a YardSceneError at the
 * first fault it meets. YardLayout::Read parses the file, Reader checks it value by value while
 * laying each object's own fields over those of its template, and Checker then walks the finished
 * tree for the objects and parts the game looks up by name. Reader collects the templates before
 * it reads an object, because objects refer to them by name. Checker runs last because its
 * searches cross the whole tree.
 */
#include "game/scene/YardLayout.h"

#include "engine/core/Excerpt.h"
#include "engine/io/IoError.h"
#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonFile.h"
#include "engine/world/SpriteLibrary.h"
#include "game/scene/YardScene.h"
#include "game/scene/YardSceneError.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace rm::game {

namespace {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// The layout as read from the file, checked, before anything is made.

const std::set<std::string, std::less<>> kObjectFields = {
    "about",     "name",         "template", "sprite",           "position", "scale",
    "rotation",  "sortingOrder", "color",    "collider",         "active",   "controller",
    "tint",      "children",     "camera",   "cameraController", "canvas",   "progressBar",
    "worldLabel"};

// Keeps the file name for error messages and the templates by name. The templates are pointers
// into the document given to read(), so that document must stay alive and unchanged until read()
// returns. They are not cleared afterwards: one Reader serves one document.
class Reader {
  public:
    explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

    // Since this never returns, callers go on to use a value straight after its check without an
    // else. It is const so that Checker can report through its const reference.
    [[noreturn]] void fail(const std::string& object, const std::string& message) const {
        throw YardSceneError(file_, object, message);
    }

    // Collects the templates first, wherever they stand in the file, and then reads the objects
    // that name them.
    std::vector<PlacedObject> read(const Json& root) {
        if (!root.is_object())
            fail("", "the layout must be a JSON object with \"objects\"");
        // Unknown keys are refused rather than skipped, so a misspelt "template" at the top level
        // is reported here and not later as a missing template.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "about" && it.key() != "templates" && it.key() != "objects")
                fail("", "unknown top-level field '" + excerpt(it.key()) + "'");
        if (root.contains("templates")) {
            const Json& t = root["templates"];
            if (!t.is_object())
                fail("", "\"templates\" must be an object of named templates");
            // Only the outer shape of a template is checked here. Its fields are checked in
            // object(), merged into each object that uses it, so the errors name that object.
            for (auto it = t.begin(); it != t.end(); ++it) {
                if (!it.value().is_object())
                    fail("", "template '" + excerpt(it.key()) + "' must be an object");
                // Templates are one level deep: object() copies a template's fields as they stand
                // and would not look up a second template named among them.
                if (it.value().contains("template"))
                    fail("", "template '" + excerpt(it.key()) + "' may not name a template");
                // An object's name is read from the object itself and not from the merged fields,
                // so a name given here would have no effect.
                if (it.value().contains("name"))
                    fail("", "template '" + excerpt(it.key()) + "' may not have a name");
                templates_.emplace(it.key(), &it.value());
            }
        }
        // The contains test has to come first: operator[] on a const Json is not defined for a
        // missing key.
        if (!root.contains("objects") || !root["objects"].is_array())
            fail("", "\"objects\" must be a list");
        return objectList(root["objects"], "");
    }

  private:
    // Reads one list of siblings and, through object(), everything below them, keeping the file's
    // order. An empty parentPath means the top level. Names have to differ among siblings only;
    // the same name may appear under another parent.
    std::vector<PlacedObject> objectList(const Json& list, const std::string& parentPath) {
        std::vector<PlacedObject> out;
        std::set<std::string, std::less<>> names;
        for (const Json& j : list) {
            // Each earlier entry was either added to the list or ended the reading, so out.size()
            // is the position of this entry, counted from 0.
            PlacedObject placed = object(j, parentPath, out.size());
            // Paths name objects for the game and for errors: two siblings may not share one.
            if (!names.insert(placed.name).second)
                fail(placed.path, "two objects of that name under one parent");
            out.push_back(std::move(placed));
        }
        return out;
    }

    // Reads one object: its name first, so that later errors can give its path, then its fields
    // merged with those of its template, then its children through objectList().
    PlacedObject object(const Json& j, const std::string& parentPath, size_t index) {
        // Stands in for the path until the name is known. The third entry under "Ramp1" is
        // reported as "Ramp1/#3", the first top-level one as "#1".
        const std::string where =
            (parentPath.empty() ? "" : parentPath + "/") + "#" + std::to_string(index + 1);
        if (!j.is_object())
            fail(where, "an object must be a JSON object");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            fail(where, "an object needs a non-empty \"name\"");
        PlacedObject s;
        s.name = j["name"].get<std::string>();
        s.path = (parentPath.empty() ? "" : parentPath + "/") + s.name;
        // The slash separates the parts of a path. A top-level object named "A/B" would otherwise
        // have the same path as the child B of A.
        if (s.name.find('/') != std::string::npos)
            fail(s.path, "a name may not contain '/'");

        // The template's fields first, then the object's own over them; children of both.
        Json merged = Json::object();
        // Child lists are gathered apart from the other fields because they add up, while any
        // other field of the object replaces the template's. The pointers lead into the template
        // and into `j`, which both outlive this call.
        std::vector<const Json*> childLists;
        if (j.contains("template")) {
            if (!j["template"].is_string())
                fail(s.path, "\"template\" must name a template");
            auto t = templates_.find(j["template"].get<std::string>());
            if (t == templates_.end())
                fail(s.path, "no template '" + excerpt(j["template"].get<std::string>()) + "'");
            for (auto it = t->second->begin(); it != t->second->end(); ++it) {
                if (it.key() == "children")
                    childLists.push_back(&it.value());
                else
                    merged[it.key()] = it.value();
            }
        }
        // A field given here replaces the template's value whole, without merging inside it. If
        // the template has a collider with "size" and "offset" and the object gives one with only
        // "size", the template's offset is gone.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!kObjectFields.contains(it.key()))
                fail(s.path, "unknown field '" + excerpt(it.key()) + "'");
            if (it.key() == "children")
                childLists.push_back(&it.value());
            else if (it.key() != "template")
                merged[it.key()] = it.value();
        }
        // The object's own fields have passed the test above, so an unknown one found now can only
        // come from the template, as the message says.
        for (auto it = merged.begin(); it != merged.end(); ++it)
            if (!kObjectFields.contains(it.key()))
                fail(s.path, "unknown field '" + excerpt(it.key()) + "' (from its template)");

        fields(s, merged);
        // One list for both sources, the template's children first, so a child of the object that
        // repeats the name of a template's child is refused as a duplicate rather than replacing
        // it. Error positions count over the joined list: after two template children, the
        // object's first is "#3".
        Json children = Json::array();
        for (const Json* list : childLists) {
            if (!list->is_array())
                fail(s.path, "\"children\" must be a list");
            for (const Json& c : *list)
                children.push_back(c);
        }
        s.children = objectList(children, s.path);
        return s;
    }

    // Reads the merged fields into `s`. Order matters: the sprite comes before the collider, which
    // may take its box from it, and the camera before the cameraController, which requires one.
    // Checks that compare two fields follow the reading of both, so it makes no difference whether
    // a value came from the template or the object.
    void fields(PlacedObject& s, const Json& j) {
        const std::string& p = s.path;
        if (j.contains("sprite")) {
            s.sprite = string(j["sprite"], p, "sprite");
            checkSprite(*s.sprite, p);
        }
        if (j.contains("position"))
            s.position = vector(j["position"], p, "position", 0);
        // A single number scales x and y alike and leaves z at 1, so 2 gives {2, 2, 1}. In a list
        // a missing z is also 1, so [2, 3] gives {2, 3, 1}.
        if (j.contains("scale")) {
            const Json& v = j["scale"];
            if (v.is_number()) {
                const float k = number(v, p, "scale");
                s.scale = {k, k, 1};
            } else {
                s.scale = vector(v, p, "scale", 1);
            }
            // Compared after narrowing to float, so a number too small for a float, such as 1e-60,
            // has become 0 and is refused too. z is left out of the test.
            if (s.scale.x == 0 || s.scale.y == 0)
                fail(p, "a scale of 0 hides the object and its taps");
        }
        if (j.contains("rotation")) {
            const Json& v = j["rotation"];
            // A single number is a turn about z, the axis that keeps a flat picture in its plane:
            // 90 gives (0, 0, 90).
            s.rotation = v.is_number() ? Vec3(0, 0, number(v, p, "rotation")) : vector(v, p, "rotation", 0);
        }
        if (j.contains("sortingOrder"))
            s.sortingOrder = integer(j["sortingOrder"], p, "sortingOrder");
        if (j.contains("color"))
            s.color = colour(j["color"], p, "color");
        if (j.contains("active"))
            s.active = boolean(j["active"], p, "active");
        if (j.contains("controller"))
            s.controller = string(j["controller"], p, "controller");
        if (j.contains("tint"))
            s.tint = colour(j["tint"], p, "tint");
        if (s.tint && !s.controller)
            fail(p, "a tap flash colour needs a controller to flash it");
        if (j.contains("collider"))
            collider(s, j["collider"]);
        // Covers an object that switches its template's collider off with false but keeps the
        // template's controller, as well as one that never had a collider.
        if (s.controller && s.collider == PlacedObject::Collider::None)
            fail(p, "a tappable object (controller " + excerpt(*s.controller) + ") needs a collider");
        if (j.contains("camera"))
            camera(s, j["camera"]);
        if (j.contains("cameraController"))
            cameraController(s, j["cameraController"]);
        if (j.contains("canvas"))
            canvas(s, j["canvas"]);
        if (j.contains("progressBar"))
            progressBar(s, j["progressBar"]);
        if (j.contains("worldLabel"))
            worldLabel(s, j["worldLabel"]);
        // Each test adds 0 or 1, so none or one of the three passes. The canvas and the progress
        // bar both put a ui::Canvas on the object when it is made, so they cannot share one.
        if (int(bool(s.canvas)) + int(bool(s.progressBar)) + int(bool(s.worldLabel)) > 1)
            fail(p, "an object is one of a canvas, a progress bar or a world label");
        if (s.worldLabel && s.sprite)
            fail(p, "a world label draws its own pill; give its icon as \"icon\", not a sprite");
    }

    // Starts from the defaults of WorldLabelLayout and overwrites what the file gives. Colours
    // left out stay unset, so that the theme can fill them in when the label is made.
    void worldLabel(PlacedObject& s, const Json& v) {
        if (!v.is_object())
            fail(s.path, "\"worldLabel\" must be an object");
        only(v, s.path, "worldLabel", {"fontSize", "icon", "bold", "background", "textColor"});
        WorldLabelLayout l;
        if (v.contains("fontSize"))
            l.fontSize = number(v["fontSize"], s.path, "world label fontSize");
        if (!(l.fontSize > 0))
            fail(s.path, "a world label's fontSize must be positive");
        // The assignment yields the stored text, so the icon is kept and checked in one
        // expression. It is checked like any sprite name, though it belongs to the label and not
        // to the object's own sprite field.
        if (v.contains("icon"))
            checkSprite(l.icon = string(v["icon"], s.path, "icon"), s.path);
        if (v.contains("bold"))
            l.bold = boolean(v["bold"], s.path, "bold");
        if (v.contains("background"))
            l.background = colour(v["background"], s.path, "world label background");
        if (v.contains("textColor"))
            l.textColor = colour(v["textColor"], s.path, "world label textColor");
        s.worldLabel = l;
    }

    // Accepts true for the sprite's box, false for none, or an explicit box. false is more than
    // the default: it lets an object drop the collider of its template.
    void collider(PlacedObject& s, const Json& v) {
        if (v.is_boolean()) {
            s.collider = v.get<bool>() ? PlacedObject::Collider::FromSprite : PlacedObject::Collider::None;
            // Relies on fields() having read the sprite already. A template's sprite counts too,
            // since the fields are merged by then.
            if (s.collider == PlacedObject::Collider::FromSprite && !s.sprite)
                fail(s.path, "\"collider\": true takes the sprite's box, and the object has no sprite");
            return;
        }
        if (!v.is_object())
            fail(s.path, "\"collider\" must be true, false or {\"size\": [w, h], \"offset\": [x, y]}");
        only(v, s.path, "collider", {"size", "offset"});
        if (!v.contains("size"))
            fail(s.path, "a collider box needs a \"size\"");
        // The list may carry a third number, which must be valid like the others but is dropped by
        // xy().
        const Vec3 size = vector(v["size"], s.path, "collider size", 0);
        if (!(size.x > 0 && size.y > 0))
            fail(s.path, "a collider's size must be positive");
        s.collider = PlacedObject::Collider::Box;
        s.colliderSize = size.xy();
        if (v.contains("offset"))
            s.colliderOffset = vector(v["offset"], s.path, "collider offset", 0).xy();
    }

    // A camera given as {} is enough and takes the default size. The size is tested after the
    // optional read, so one test covers both a given and a default value.
    void camera(PlacedObject& s, const Json& v) {
        if (!v.is_object())
            fail(s.path, "\"camera\" must be an object");
        only(v, s.path, "camera", {"size", "background"});
        CameraLayout c;
        if (v.contains("size"))
            c.size = number(v["size"], s.path, "camera size");
        if (!(c.size > 0))
            fail(s.path, "the camera's size must be positive");
        if (v.contains("background"))
            c.background = colour(v["background"], s.path, "camera background");
        s.camera = c;
    }

    // Reads the settings of the touch camera. The map is only stored as a name here, because the
    // object it names may stand later in the file; Checker::all() looks up the one of "Main
    // Camera" once the tree is complete.
    void cameraController(PlacedObject& s, const Json& v) {
        if (!v.is_object())
            fail(s.path, "\"cameraController\" must be an object");
        if (!s.camera)
            fail(s.path, "the touch camera sits on the camera's object, and this one has no \"camera\"");
        only(v, s.path, "cameraController",
             {"map", "zoomMin", "zoomMax", "ZoomMinBound", "ZoomMaxBound", "dragThreshold"});
        TouchCameraLayout c;
        if (!v.contains("map"))
            fail(s.path, "the touch camera needs the \"map\" object that bounds it");
        c.map = string(v["map"], s.path, "map");
        // A key that is absent leaves its optional empty, which later tells Maker::finish() to
        // keep the CameraController's own value. A 0 in the file is a value like any other and is
        // not taken for absent.
        auto opt = [&](const char* key, std::optional<float>& out) {
            if (v.contains(key))
                out = number(v[key], s.path, key);
        };
        opt("zoomMin", c.zoomMin);
        opt("zoomMax", c.zoomMax);
        opt("ZoomMinBound", c.zoomMinBound);
        opt("ZoomMaxBound", c.zoomMaxBound);
        opt("dragThreshold", c.dragThreshold);
        // Compares a pair only when the file gives both ends. Equal ends pass, so 3 and 3 is a
        // fixed size, while 5 and 3 is refused.
        auto ordered = [&](const std::optional<float>& lo, const std::optional<float>& hi, const char* what) {
            if (lo && hi && !(*lo > 0 && *lo <= *hi))
                fail(s.path, std::string(what) + ": the lower size must be positive and at most the upper");
        };
        ordered(c.zoomMin, c.zoomMax, "zoomMin and zoomMax");
        ordered(c.zoomMinBound, c.zoomMaxBound, "ZoomMinBound and ZoomMaxBound");
        s.cameraController = c;
    }

    void canvas(PlacedObject& s, const Json& v) {
        if (!v.is_object())
            fail(s.path, "\"canvas\" must be an object");
        only(v, s.path, "canvas", {"sortOrder"});
        CanvasLayout c;
        if (v.contains("sortOrder"))
            c.sortOrder = integer(v["sortOrder"], s.path, "canvas sortOrder");
        s.canvas = c;
    }

    // Reads the bar's size and pictures. Both pictures are optional, and the one border applies to
    // the two of them.
    void progressBar(PlacedObject& s, const Json& v) {
        if (!v.is_object())
            fail(s.path, "\"progressBar\" must be an object");
        only(v, s.path, "progressBar", {"size", "back", "fill", "border"});
        ProgressBarLayout b;
        if (v.contains("size"))
            b.size = vector(v["size"], s.path, "progress bar size", 0).xy();
        if (!(b.size.x > 0 && b.size.y > 0))
            fail(s.path, "a progress bar's size must be positive");
        if (v.contains("back"))
            checkSprite(b.back = string(v["back"], s.path, "back"), s.path);
        if (v.contains("fill"))
            checkSprite(b.fill = string(v["fill"], s.path, "fill"), s.path);
        // All four sides must be given, in the order in which Maker later passes them to
        // setBorder(). Zero is allowed and is also the default.
        if (v.contains("border")) {
            const Json& a = v["border"];
            if (!a.is_array() || a.size() != 4)
                fail(s.path, "a progress bar's border is [left, top, right, bottom]");
            for (size_t i = 0; i < 4; ++i) {
                b.border[i] = number(a[i], s.path, "border");
                if (b.border[i] < 0)
                    fail(s.path, "a progress bar's border may not be negative");
            }
        }
        s.progressBar = b;
    }

    // Tells two faults apart: a name that SpriteLibrary maps to no path, and a path whose picture
    // gives no size. The second message quotes the path, so the name has to be tested first. Doing
    // this while reading reports a bad picture before any object is made.
    void checkSprite(const std::string& sprite, const std::string& path) {
        if (SpriteLibrary::pathFor(sprite).empty())
            fail(path, "'" + excerpt(sprite) + "' is not a sprite name");
        if (!SpriteLibrary::pixelSize(sprite))
            fail(path, "sprite '" + excerpt(sprite) + "' cannot be read (" +
                           excerpt(SpriteLibrary::pathFor(sprite), 200) + ")");
    }

    // Refuses keys outside the given list in a nested object, as kObjectFields does for the object
    // itself. `v` must already be known to be a JSON object, because it.key() throws on the
    // entries of a list; the callers test that first.
    void only(const Json& v, const std::string& path, const char* what,
              std::initializer_list<const char*> keys) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            for (const char* k : keys)
                known = known || it.key() == k;
            if (!known)
                fail(path, std::string("unknown field '") + excerpt(it.key()) + "' in " + what);
        }
    }

    std::string string(const Json& v, const std::string& path, const char* what) {
        // The type test comes first because get<std::string>() throws the JSON library's own error
        // on another type, which would carry neither the file nor the object.
        if (!v.is_string() || v.get<std::string>().empty())
            fail(path, std::string(what) + " must be a non-empty text");
        return v.get<std::string>();
    }
    float number(const Json& v, const std::string& path, const char* what) {
        if (!v.is_number())
            fail(path, std::string(what) + " must be a number");
        // Read as a double to have room for the range test: 1e39 is finite as a double but above a
        // float's largest value, about 3.4e38, and is refused below.
        const double d = v.get<double>();
        // Beyond a float's range a conversion has no value at all, so it is refused like NaN.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            fail(path, std::string(what) + " must be a finite number");
        return float(d);
    }
    int integer(const Json& v, const std::string& path, const char* what) {
        // Goes by how the number is written: 3 is accepted, 3.0 is not, because the parser stores
        // it as a floating-point value.
        if (!v.is_number_integer())
            fail(path, std::string(what) + " must be a whole number");
        // Tested before it is narrowed, so a huge one cannot wrap round to another order.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                              : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        // The unsigned case is tested apart because values above the signed 64-bit range are
        // stored unsigned. 2147483647 fits and 2147483648 does not; 4294967296 cut down to 32 bits
        // would have become 0.
        if (!fits)
            fail(path, std::string(what) + " is outside the whole numbers the game keeps");
        // The value is known to fit an int by now, so neither the reading as a signed 64-bit
        // number nor the cast changes it, whichever way it was stored.
        return static_cast<int>(v.get<std::int64_t>());
    }
    bool boolean(const Json& v, const std::string& path, const char* what) {
        if (!v.is_boolean())
            fail(path, std::string(what) + " must be true or false");
        return v.get<bool>();
    }
    Color colour(const Json& v, const std::string& path, const char* what) {
        Color c;
        // `c` is returned only when parseHex() accepted the text, so a half-read colour does not
        // get out.
        if (!v.is_string() || !Color::parseHex(v.get<std::string>().c_str(), c))
            fail(path, std::string(what) + " must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }
    // [x, y] or [x, y, z]; a missing z is `z`.
    Vec3 vector(const Json& v, const std::string& path, const char* what, float z) {
        // The length is settled before the elements are read, so v[0] and v[1] exist, and v[2] is
        // touched only when there are three.
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            fail(path, std::string(what) + " must be [x, y] or [x, y, z]");
        return {number(v[0], path, what), number(v[1], path, what),
                v.size() == 3 ? number(v[2], path, what) : z};
    }

    std::filesystem::path file_;
    std::map<std::string, const Json*, std::less<>> templates_;
};

// ---------------------------------------------------------------------------------------------
// What the game needs of the layout, checked before anything is made so that a bad file
// builds nothing.

const PlacedObject* findPlaced(const std::vector<PlacedObject>& list, std::string_view name) {
    // Searches depth first, an object before its children and those before its next sibling. Maker
    // records the objects it makes in the same order, so the first match here and Maker::first()
    // mean the same object.
    for (const PlacedObject& s : list) {
        if (s.name == name)
            return &s;
        if (const PlacedObject* c = findPlaced(s.children, name))
            return c;
    }
    return nullptr;
}

// Adds to `n` without resetting it, so the caller starts it at 0. Unlike findPlaced() it goes on
// after a match, which is what reveals a second object of the name.
void countPlaced(const std::vector<PlacedObject>& list, std::string_view name, int& n) {
    for (const PlacedObject& s : list) {
        n += s.name == name;
        countPlaced(s.children, name, n);
    }
}

class Checker {
  public:
    Checker(const Reader& reader, const std::vector<PlacedObject>& roots) : reader_(reader), roots_(roots) {}

    // Finds an object at any depth and insists that it is the only one of its name in the whole
    // tree. This is stricter than the rule for siblings in objectList(), because these objects are
    // looked up by bare name and not by path.
    const PlacedObject& required(std::string_view name) const {
        const PlacedObject* s = findPlaced(roots_, name);
        if (!s)
            reader_.fail(std::string(name), "the yard needs this object and the layout has none");
        int n = 0;
        countPlaced(roots_, name, n);
        // The automation driver and the game find these by name: a second one would be hidden.
        if (n > 1)
            reader_.fail(s->path, "the layout has " + std::to_string(n) + " objects of this name");
        return *s;
    }
    void tappable(const PlacedObject& s) const {
        if (!s.sprite)
            reader_.fail(s.path, "needs a sprite");
        if (s.collider == PlacedObject::Collider::None)
            reader_.fail(s.path, "needs a collider to be tapped");
        if (!s.controller)
            reader_.fail(s.path, "needs a \"controller\" to answer its taps");
    }
    // Looks at direct children only; a grandchild of that name does not count. Names such as
    // "BuyButton" may repeat under different parents, which is why they are checked here and not
    // through required().
    const PlacedObject& child(const PlacedObject& s, std::string_view name) const {
        const PlacedObject* c = s.child(name);
        if (!c)
            reader_.fail(s.path, "needs a child '" + std::string(name) + "'");
        return *c;
    }
    // Name1, Name2, ... as long as they go on; at least `min` of them.
    int numbered(std::string_view prefix, int min) const {
        // Stops at the first gap: with 1, 2 and 4 in the layout the result is 2. buildYardScene()
        // collects the objects by the same rule, so both see the same ones.
        int n = 0;
        while (findPlaced(roots_, std::string(prefix) + std::to_string(n + 1)))
            ++n;
        // The error names the first one missing: with one found and three needed, that is number
        // 2.
        if (n < min)
            reader_.fail(std::string(prefix) + std::to_string(n + 1),
                         "the yard needs " + std::to_string(min) + " of " + std::string(prefix) + "1.." +
                             std::to_string(min) + " and the layout has " + std::to_string(n));
        return n;
    }

    // Goes through what buildYardScene() later uses without testing for null. An object the code
    // there comes to rely on needs its check here as well.
    void all() const {
        const PlacedObject& map = required("Map");
        if (!map.sprite)
            reader_.fail(map.path, "the map needs its sprite: it bounds the camera");
        required("Road");

        for (auto [truck, path] : {std::pair{"Truck", "TruckPath"}, std::pair{"TruckBig", "TruckBigPath"}}) {
            const PlacedObject& p = required(path);
            const PlacedObject& t = required(truck);
            tappable(t);
            // required() has shown that there is just one object of the truck's name, so finding a
            // child of that name under the path proves it is the same one.
            if (!p.child(truck))
                reader_.fail(t.path, "the truck drives in the local space of '" + std::string(path) +
                                         "' and must be its child");
            child(t, "vehiclePoint");
        }

        const int spots = numbered("ParkingSpot", YardScene::kMinParkingSpots);
        // Runs over the spots beyond the minimum as well. numbered() only establishes that each
        // name exists; required() adds the test that it is unique.
        for (int i = 1; i <= spots; ++i) {
            const PlacedObject& s = required("ParkingSpot" + std::to_string(i));
            tappable(s);
            child(s, "BuyButton");
        }
        const int ramps = numbered("Ramp", YardScene::kMinRamps);
        for (int i = 1; i <= ramps; ++i) {
            const PlacedObject& r = required("Ramp" + std::to_string(i));
            tappable(r);
            child(r, "ExtraPillar");
            child(r, "BuyButton");
            // child() ends with an error if the bar is absent, so its result can be used directly;
            // this tests only that the child is a progress bar and not some plain object.
            if (!child(r, "Slider").progressBar)
                reader_.fail(r.path + "/Slider", "the ramp's bar needs \"progressBar\"");
            const PlacedObject& parts = child(r, "PartsContainer");
            // The pictures must sit directly under PartsContainer, one for each name in
            // kPartPictures.
            for (const char* part : YardScene::kPartPictures)
                if (!child(parts, part).sprite)
                    reader_.fail(parts.path + "/" + part, "a part picture needs a sprite");
        }
        for (const char* b : YardScene::kBuildings)
            tappable(required(b));

        const PlacedObject& cam = required("Main Camera");
        if (!cam.camera || !cam.cameraController)
            reader_.fail(cam.path, "needs \"camera\" and \"cameraController\"");
        // The map is whatever object the camera names, which need not be "Map". The optional can
        // be read here because the check before it has shown that it is set.
        const PlacedObject* bound = findPlaced(roots_, cam.cameraController->map);
        if (!bound || !bound->sprite)
            reader_.fail(cam.path, "the camera's map '" + excerpt(cam.cameraController->map) +
                                       "' is not an object with a sprite");
        if (!required("CanvasUI").canvas)
            reader_.fail("CanvasUI", "needs \"canvas\"");
    }

  private:
    const Reader& reader_;
    const std::vector<PlacedObject>& roots_;
};

} // namespace

// `root` is declared before `reader` because the reader keeps pointers into it. The finished
// layout holds copies only, so the document can go when this returns.
YardLayout YardLayout::Read(const std::filesystem::path& file) {
    Json root;
    // Turns reading and parsing errors into the one error type callers expect. The object name is
    // empty because no object is known yet.
    try {
        root = readJsonFileOrdered(file);
    } catch (const IoError& e) {
        throw YardSceneError(file, "", "cannot be read: " + e.reason());
    } catch (const JsonError& e) {
        // The position is put in front only when the parser knows one; a line of 0 means there is
        // none to show.
        throw YardSceneError(file, "",
                             e.line() > 0 ? "line " + std::to_string(e.line()) + ", column " +
                                                std::to_string(e.column()) + ": " + e.message()
                                          : e.message());
    }
    YardLayout layout;
    layout.file = file;
    Reader reader(file);
    layout.roots = reader.read(root);
    Checker(reader, layout.roots).all();
    return layout;
}

} // namespace rm::game
