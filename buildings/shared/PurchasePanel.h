#pragma once
// The price part of a building's purchase popup (the manufacture factory, the showroom, the
// repair institute, the solar panels, the water tower and the cement factory): one label per
// building material as "needed/held", red while the stock falls short and green once it is
// held, the dollars coloured by the balance, and the buy button, which can be pressed only once
// every material is held. Whether the money suffices is the purchase's own test: a player short
// of it is shown the money prompt at the tap.
#include "buildings/shared/BuildingPrice.h"
#include "core/Forward.h"
#include "engine/scene/Forward.h"
#include "engine/ui/Forward.h"

#include <functional>
#include <span>
#include <vector>

namespace rm {

class PurchasePanel {
  public:
    // One material's row: the object's name and the popup's field its value label goes to.
    struct Row {
        const char* name;
        ui::Label** label;
    };

    // The price list at the top of `content`, `top` units under its upper edge (room for a
    // line of text above it): "PriceContainer", one row per material of `price` (in order,
    // captioned with the catalogue's name of the material), then "MoneyPrice" under the price
    // caption.
    static PurchasePanel build(GameObject* content, const BuildingPrice& price, std::span<const Row> rows,
                               float top = 10);
    // The yellow "buy" button at the bottom of `content`.
    static ui::Button* buildBuyButton(GameObject* content, std::function<void()> onClick);

    // Draws `price` into the material labels (in order; a null one is skipped) and `money`, and
    // lets `buy` be pressed only with every material held; true then. `who` names the popup in
    // a log line.
    static bool Show(const BuildingPrice& price, DataManager* hub, std::span<ui::Label* const> materials,
                     ui::Label* money, ui::Button* buy, const char* who);
    // The same on the panel's own labels and button.
    bool Show(DataManager* hub, const char* who) const;

    GameObject* container = nullptr;
    std::vector<ui::Label*> materials;
    ui::Label* money = nullptr;
    ui::Button* buy = nullptr;

  private:
    BuildingPrice price_;
};

} // namespace rm
