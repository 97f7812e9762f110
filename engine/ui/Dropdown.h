#pragma once
// A drop-down list of texts. A click opens the list above everything else (on its own canvas
// at the top of the sort order, with a screen-wide catcher behind it); choosing an entry sets
// the value and closes it, a press anywhere outside closes it unchanged. The caption label
// shows the chosen text. setValueWithoutNotify shows a stored choice without raising
// onValueChanged.
#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rm::ui {

class Label;
class Image;

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    static constexpr int kListSortOrder = 30000;

    struct Style {
        float itemHeight = 64; // layout units
        float maxListHeight = 480;
        float fontSize = 32;
        // The engine theme's; the builder gives a new list its scene's.
        Color listColor = Theme{}.surface;
        Color itemColor = Color::clear();
        Color textColor = Theme{}.text;
        Color checkColor = Theme{}.highlight;
        std::string listSprite; // empty: a rounded rectangle
        float cornerRadius = 8;
    };
    Style style;
    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    void addOptions(const std::vector<std::string>& options);
    void clearOptions();

    int value() const { return value_; }
    void setValue(int v) { set(v, true); }
    void setValueWithoutNotify(int v) { set(v, false); }

    Label* captionText() const { return caption_.get(); }
    void setCaptionText(Label* l);
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const;
    // The open list's root object (its own canvas), or null before the first show.
    GameObject* listRoot() const { return listRoot_.get(); }
    // The entry objects of the list ("Item 0", "Item 1"...), as last built.
    std::vector<GameObject*> items() const;

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void set(int v, bool notify);
    void buildList();
    void placeList();
    void choose(int index);

    std::vector<std::string> options_;
    int value_ = 0;
    WeakRef<Label> caption_;
    WeakRef<GameObject> listRoot_;
    WeakRef<GameObject> listPanel_;
    WeakRef<GameObject> listContent_;
    std::vector<WeakRef<GameObject>> items_;
    std::vector<WeakRef<Image>> checks_;
    std::uint64_t optionsVersion_ = 1, builtVersion_ = 0;
};

} // namespace rm::ui
