#pragma once
// The repair panel of the ramp popup, shown once a vehicle is diagnosed: for each of the six
// repairable parts its materials (held against needed), its repair button with the energy it
// takes, and, once every part is repaired, the repaired state with the way to the showroom.
//
// A part's button shows while its needs are not met; pressed, it repairs the part as one
// action (the energy, the materials, the needs met and the damage 0 together) when the stock
// covers every material, and does nothing when it does not. The body's repair reports the
// body's part id through the callback, so the popup and the ramp show the repaired picture at
// once. A material's button opens the manufacture factory on it; whatever the factory does,
// the panel is filled again when it reports back.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class Row_RepairItem;

class PanelController_Repair : public Component {
  public:
    static constexpr int kPartCount = 6;

    // One repairable part's row: its objects are named after the part (SRRepairEngineLabel,
    // ButtonRepairEngine, ContainerEngine).
    struct PartRow {
        int partType = 0;
        ui::Label* label = nullptr;
        ui::Button* button = nullptr;
        // Said in the button's place once the part is repaired.
        ui::Label* doneLabel = nullptr;
        GameObject* container = nullptr;
        int needed = 0;
        int submited = 0;
        // True while the stock covers every material of the part.
        bool hasItems = true;
        int energy = 0;
        // The warehouse rows of its materials, index-aligned with the needed counts.
        std::vector<std::shared_ptr<WarehouseItemModel>> items;
        std::vector<int> qtys;
    };

    // The panel and, beside it, the repaired state, both filling `parent` (the popup's results
    // section). `onSendToShowroom` is what the repaired state's button does.
    static PanelController_Repair* build(GameObject* parent, std::function<void()> onSendToShowroom);

    ui::Image* SRRepairBodyImage = nullptr;
    GameObject* ContainerVehicleRepaired = nullptr;
    ui::Button* ButtonSendToShowroom = nullptr;

    // Fills the panel; a null callback keeps the one given before.
    void Populate(std::shared_ptr<VehicleModel> vehicleModel,
                  std::vector<std::shared_ptr<ScannerResult>> results, std::function<void(int)> callback);

    void OnClickRepair(int partType);
    void OnClickRepairEngine();
    void OnClickRepairBattery();
    void OnClickRepairRims();
    void OnClickRepairBrakes();
    void OnClickRepairWindows();
    void OnClickRepairBody();

    // Every part's needed total equals its submitted total.
    bool IsRepaired() const;

    // The row of a repairable part type (1..5, 7), or null.
    const PartRow* Part(int partType) const;
    // The material rows shown for a part, in need order.
    std::vector<Row_RepairItem*> ItemRows(int partType) const;
    const std::shared_ptr<VehicleModel>& vehicleModel() const { return _vehicleModel; }
    const std::vector<std::shared_ptr<ScannerResult>>& results() const { return _results; }

  private:
    PartRow* PartOf(int partType);
    void ShowState();
    void OnClickMake(const std::shared_ptr<WarehouseItemModel>& item);
    void Refill();

    std::shared_ptr<VehicleModel> _vehicleModel;
    std::vector<std::shared_ptr<ScannerResult>> _results;
    std::function<void(int)> _callback;
    std::array<PartRow, kPartCount> parts_{};
};

} // namespace rm
