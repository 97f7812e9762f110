#pragma once
// A fluent builder for user-interface subtrees, so that a popup template reads as its layout:
//
//   GameObject* panel = ui::Builder(canvas, "Panel").place(Align::MiddleCenter, 1200, 800)
//                           .image("panel").slice(24, 24, 24, 24);
//   ui::Builder(panel, "ButtonClose").place(Align::UpperRight, 96, 96, -16, -16)
//       .image("button_close").button([this] { OnClickClose(); });
//   ui::Builder(panel, "LabelTitle").place(Align::UpperCenter, 900, 90, 0, -20)
//       .label("", 48).bold().color(kRust);
//   auto list = ui::Builder(panel, "List").stretch(40, 140, 40, 40).scrollList(12);
//   ui::Builder(list.content(), "Row").layout(-1, 120).image().button(...).label("Sell");
//
// Every builder works on one object: a new child (with a RectTransform, 100 x 100 at the
// parent's centre) or an existing object (on()). Each call configures that object and
// returns the builder; get() or the conversion to GameObject* ends the chain. A call that
// needs a component the object lacks (colour without a graphic, say) logs a warning and does
// nothing; a builder without an object (a null parent outside any scene) does nothing at
// all. Label calls on an object that already shows an image go to a child "Label"
// stretched over it, so `.button(...).label("OK")` makes a button with its caption.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"
#include "engine/ui/Align.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

#include <functional>
#include <string>
#include <vector>

namespace rm::ui {

class RectTransform;
class Label;
class Graphic;
class Image;

class Builder {
  public:
    // A new child of `parent` named `name`.
    Builder(GameObject* parent, std::string name);
    // An existing object (gets a RectTransform if it has none).
    static Builder on(GameObject* object);
    // A new root object with a Canvas.
    static Builder canvas(Scene& scene, std::string name, int sortOrder = 0);

    GameObject* get() const { return object_; }
    operator GameObject*() const { return object_; }
    RectTransform* rect() const { return rect_; }
    template <class T> T* component() const;
    template <class T, class... A> Builder& add(A&&... args);
    // Runs `f` on the object mid-chain, for what the builder does not cover.
    Builder& with(const std::function<void(GameObject&)>& f);
    // A builder for a new child of this object.
    Builder child(std::string name) const { return Builder(object_, std::move(name)); }

    // Placement, in layout units (reference pixels of the 1920 x 1080 canvas).
    Builder& anchors(Vec2 min, Vec2 max);
    Builder& anchor(Vec2 a) { return anchors(a, a); }
    Builder& pivot(Vec2 p);
    Builder& pos(float x, float y);
    Builder& size(float w, float h);
    // Fill the parent, less these insets.
    Builder& stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // w x h at a point of the parent (its corner, edge middle or centre), pivot there too,
    // moved by (dx, dy): place(Align::UpperRight, 96, 96, -16, -16) sits 16 in from the corner.
    Builder& place(Align where, float w, float h, float dx = 0, float dy = 0);
    // A band across the parent's top (or bottom) edge, `h` high.
    Builder& top(float h, float inset = 0);
    Builder& bottom(float h, float inset = 0);
    Builder& scale(float s);
    Builder& active(bool on);

    // Graphics. A sprite name as for world sprites; none for a plain rectangle.
    Builder& image(std::string sprite = {}, Color color = Color::white());
    Builder& panel(Color color, float radius = 0);
    Builder& color(Color c); // the label's when the last call made one, else the image's
    Builder& radius(float r);
    Builder& slice(float left, float top, float right, float bottom);
    Builder& preserveAspect(bool on = true);
    Builder& fillAmount(float amount);
    Builder& raycast(bool on);

    // Text.
    Builder& label(std::string text, float fontSize = 36, Align align = Align::MiddleCenter);
    Builder& fontSize(float size);
    Builder& bold(bool on = true);
    Builder& uppercase(bool on = true);
    Builder& align(Align a);
    Builder& wrap(bool on);
    Builder& autoSize(float minSize);
    Builder& outline(float width, Color c = Color::black());
    Builder& textColor(Color c);

    // Widgets.
    Builder& button(std::function<void()> onClick = {});
    Builder& interactable(bool on);
    Builder& toggle(bool isOn, std::function<void(bool)> onChange = {});
    Builder& slider(float min, float max, float value, std::function<void(float)> onChange = {});
    Builder& wholeNumbers(bool on = true);
    // A slider the player cannot move, without a handle: a progress bar.
    Builder& progressBar(float min, float max, float value, Color fill = Color::white(),
                         Color back = Color::clear());
    Builder& dropdown(std::vector<std::string> options, int value = 0,
                      std::function<void(int)> onChange = {});
    // A scroll view: children "Viewport" (clips) and "Content" (sized to what it holds).
    Builder& scroll(bool vertical = true, bool horizontal = false);
    // A vertical scroll list whose rows stack `spacing` apart at full width.
    Builder& scrollList(float spacing = 0, Padding padding = {});
    // The scroll view's content object, where rows go.
    GameObject* content() const;

    // Layout.
    Builder& vertical(float spacing = 0, Padding padding = {}, Align childAlign = Align::UpperCenter);
    Builder& horizontal(float spacing = 0, Padding padding = {}, Align childAlign = Align::MiddleLeft);
    Builder& grid(Vec2 cell, Vec2 spacing = {}, int columns = 0);
    Builder& controlSize(bool width, bool height);
    Builder& expand(bool width, bool height);
    Builder& fit(FitMode horizontal, FitMode vertical);
    // Sizes asked of the parent's layout group; negative leaves one unset.
    Builder& layout(float preferredWidth, float preferredHeight, float flexibleWidth = -1,
                    float flexibleHeight = -1);
    Builder& ignoreLayout();
    Builder& mask();

  private:
    explicit Builder(GameObject* object);
    Label* labelTarget() const;
    Image* imagePart() const;
    Graphic* graphicTarget() const;
    bool warnIf(bool missing, const char* what) const;
    template <class T, class F> Builder& onPart(T* part, const char* what, F&& f);

    GameObject* object_;
    RectTransform* rect_ = nullptr;
    bool lastWasLabel_ = false;
};

} // namespace rm::ui

#include "engine/scene/GameObject.h"

namespace rm::ui {
template <class T> T* Builder::component() const {
    return object_ ? object_->getComponent<T>() : nullptr;
}
template <class T, class... A> Builder& Builder::add(A&&... args) {
    if (object_)
        object_->addComponent<T>(std::forward<A>(args)...);
    return *this;
}
} // namespace rm::ui
