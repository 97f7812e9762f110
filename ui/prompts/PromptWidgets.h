#pragma once
// The pieces the prompts share in their templates, on top of the house widgets: the three lines
// of a shortfall, the watch button with its one-diamond badge and the cards of the exchange
// offers.
#include "engine/scene/Forward.h"
#include "engine/ui/Builder.h"

#include <functional>
#include <string>

namespace rm::ui {
class Label;
}

namespace rm::prompts {

// What the player has, what it costs and what is missing, one line each on a dark inset across
// the top of `parent`; the labels are named after the controller's fields.
struct ShortfallLines {
    GameObject* object = nullptr;
    ui::Label* have = nullptr;
    ui::Label* cost = nullptr;
    ui::Label* missing = nullptr;
};
ShortfallLines shortfallLines(GameObject* parent, std::string haveName, std::string costName,
                              std::string missingName);

// The lines' colours: what the player has and what is missing in the shortfall red while
// something is missing, in green once nothing is; the cost in the price yellow.
void colourShortfall(const ShortfallLines& lines, bool somethingMissing);

// The balance line at the top of an exchange ("You have <diamond>50").
ui::Builder balanceLine(GameObject* parent, std::string name);

// "WatchRewardButton": the yellow button "Watch a video" with a "+1 <diamond>" badge.
ui::Builder watchButton(GameObject* parent, std::function<void()> onClick);

// An offer card: a steel button whose caption is `text` (rich text, two lines).
ui::Builder offerCard(GameObject* parent, std::string name, std::string text, std::function<void()> onClick);

} // namespace rm::prompts
