#pragma once
// The house widgets popup templates are made of, on top of the toolkit's Builder. Each makes
// a new child of `parent` named after the controller field it fills and returns what the
// template goes on placing or keeps a pointer to:
//
//   c->ButtonBuy = skin::primaryButton(f.content, "ButtonBuy", "Buy", [c] { c->OnClickBuy(); })
//                      .place(ui::Align::LowerRight, 320, 104).component<ui::Button>();
//   skin::Row r = skin::labelledRow(list, "LabelCapacity", "Capacity");
//   c->LabelCapacity = r.value;
//   c->SliderProgress = skin::progressBar(f.content, "SliderProgress", 0, 60, 0)
//                           .place(ui::Align::MiddleCenter, 700, 40).component<ui::Slider>();
//   c->LabelPrice = skin::priceTag(f.content, "LabelPrice").label;
//   c->LabelPrice->setText(skin::priceText("dollar", "1200"));
//
// A widget inside a layout group is sized by the group: give it .layout(width, height)
// instead of a placement.
#include "engine/scene/Forward.h"
#include "engine/ui/Builder.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm::skin {

// The yellow button of a popup's main action, dark caption.
ui::Builder primaryButton(GameObject* parent, std::string name, std::string caption,
                          std::function<void()> onClick = {});
// The steel button of every other action, light caption.
ui::Builder secondaryButton(GameObject* parent, std::string name, std::string caption,
                            std::function<void()> onClick = {});
// The caption label of a button made by one of the two above, renamed `name` after the
// controller field that keeps it (a popup that rewrites the caption finds it by that name);
// null for a null button or one without a caption.
ui::Label* captionOf(ui::Button* button, const char* name);

// The buttons of one row draw their captions at one size: the largest at which every caption
// fits (a long caption no longer leaves its neighbours looking louder than it).
void shareCaptionSize(const std::vector<ui::Button*>& row);

// Body text: light, wrapped, centred unless asked otherwise.
ui::Builder bodyLabel(GameObject* parent, std::string name, std::string text, float fontSize = 40,
                      ui::Align align = ui::Align::MiddleCenter);

// A strip "<name>Row" with a caption on the left ("<name>Caption") and a value label named
// `name` on the right. 72 high in a layout group.
struct Row {
    GameObject* object = nullptr;
    ui::Label* caption = nullptr;
    ui::Label* value = nullptr;
};
Row labelledRow(GameObject* parent, std::string name, std::string caption, std::string value = {});

// A progress bar named `name` (a slider the player cannot move): a dark track and a yellow
// fill, or a green one.
ui::Builder progressBar(GameObject* parent, std::string name, float min, float max, float value,
                        bool green = false);

// "<sprite name=ICON> AMOUNT": a price or balance with its currency's inline icon ("dollar",
// "diamond", "energy"...).
std::string priceText(std::string_view icon, std::string_view amount);

// A dark pill "<name>Tag" holding a bold yellow label named `name` for a price.
struct PriceTag {
    GameObject* object = nullptr;
    ui::Label* label = nullptr;
};
PriceTag priceTag(GameObject* parent, std::string name, std::string text = {});

} // namespace rm::skin
