#pragma once
// The bidding: every vehicle of the catalogue that can be ordered, each with its diamond price.
// Ordering one takes its diamonds and sends it on the small truck at once, where it is bought
// without money. The status bar's hammer opens it while no such order is on its way.
#include "core/actions/GameAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/localisation/LanguageSubscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace rm::ui {
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class Row_Bid_Vehicle;
class Vehicle;

class PopupsController_BidVehicles : public Component {
  public:
    // The template (PopupType::BidVehicles) in the house frame; `close` hides it.
    static PopupsController_BidVehicles* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Whether a catalogue vehicle is offered here: every one but ids 12 and 13. In today's
    // catalogue 12 is the Box Truck, the biggest vehicle, which only ever comes by delivery, and
    // no vehicle has id 13.
    static bool Listed(const Vehicle& vehicle);

    GameObject* ListContainer = nullptr;
    ui::ScrollRect* ListScrollRect = nullptr;

    void Open();
    // Empties the list and fills it again from the catalogue, in catalogue order.
    void PopulateList();
    void ClearList();
    // The order as one action: its diamonds, then the truck with the vehicle and the popup
    // closed. Refused while another diamond order is on its way or there is no truck.
    GameAction OrderAction(std::shared_ptr<const Vehicle> vehicle);
    void OnClickBuy(std::shared_ptr<const Vehicle> vehicle, Row_Bid_Vehicle* row);
    void OnClickClose();

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<Row_Bid_Vehicle*>& Rows() const { return rows_; }

  private:
    std::vector<Row_Bid_Vehicle*> rows_;
    std::function<void()> close_;
    LanguageSubscription language_;
};

// Opens the bidding popup filled from the catalogue; returns its root, or null.
GameObject* OpenBidVehicles();

} // namespace rm
