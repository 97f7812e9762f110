#pragma once
// Base of the widgets the player presses: the interactable flag and the look that follows
// the pointer (a colour tint or a sprite swap on the target graphic, by default the Image on
// the same object). The tint goes to Graphic::tint, so game code can still set the graphic's
// own colour.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

#include <string>

namespace rm::ui {

class Graphic;

enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Sprites for the states; an empty name keeps the image's own sprite.
struct SpriteState {
    std::string highlighted, pressed, disabled;
};

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, enabled and on an active object: what the player can actually press.
    bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
    State currentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void refreshState();

  private:
    WeakRef<Graphic> target_;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    std::string restoreSprite_; // the image's own sprite while a swap shows
    bool swapped_ = false;
};

} // namespace rm::ui
