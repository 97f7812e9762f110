/*
 * Builds the panel's part rows once, then fills them from a vehicle and its repair needs. Populate
 * assigns the needs to rows by part, sums them and checks the stock; ShowState turns the sums into
 * open buttons, done labels or the repaired state. A press runs one repair action through
 * DataManager and, when it succeeds, ends in Refill, which calls Populate again with the stored
 * vehicle and needs; the factory's report leads there too. The panel has to come from build, since
 * filling it uses the widgets made there.
 */
#include "yard/repair/PanelController_Repair.h"

#include "buildings/manufacture/ManufactureFactoryController.h"
#include "core/DataManager.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/model/RepairNeedTable.h"
#include "core/model/ScannerResult.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/model/WarehouseItemModel.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/repair/Row_RepairItem.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {

constexpr float kRowHeight = 98;
constexpr float kRowSpacing = 6;

void Show(GameObject* o, bool on) {
    if (o)
        o->setActive(on);
}

} // namespace

// The repaired state is made under `parent`, not under the panel's own root, because ShowState
// switches the root off when it shows that state and a child would vanish with it.
PanelController_Repair* PanelController_Repair::build(GameObject* parent,
                                                      std::function<void()> onSendToShowroom) {
    GameObject* root = ui::Builder(parent, "PanelController_Repair").stretch(0, 64, 0, 0).get();
    if (!root)
        return nullptr;
    auto* c = root->addComponent<PanelController_Repair>();
    c->SRRepairBodyImage = ui::Builder(root, "SRRepairBodyImage")
                               .place(Align::UpperCenter, 260, 90)
                               .image()
                               .preserveAspect()
                               .component<ui::Image>();
    // Six rows of 98 and five gaps of 6 make the list 618 high.
    GameObject* list =
        ui::Builder(root, "Parts")
            .place(Align::UpperCenter, 900, kPartCount * kRowHeight + (kPartCount - 1) * kRowSpacing, 0, -98)
            .vertical(kRowSpacing)
            .get();
    // The repairable table needs exactly kPartCount entries: more would index past the fixed
    // array, fewer would leave rows without the button and done label that ShowState dereferences.
    // Their part types must also be in VehiclePartTable, as the result of Find is dereferenced
    // directly.
    for (std::size_t i = 0; i < RepairNeedTable::Parts().size(); ++i) {
        const RepairablePart& repairable = RepairNeedTable::Parts()[i];
        const VehiclePart& part = *VehiclePartTable::Find(repairable.partType);
        PartRow& row = c->parts_[i];
        row.partType = repairable.partType;
        row.energy = repairable.energy;
        GameObject* r = ui::Builder(list, fmt::format("Row{}", part.name)).layout(-1, kRowHeight).get();
        skin::bodyLabel(r, fmt::format("LabelPart{}", part.name), "", 32, Align::MiddleLeft)
            .place(Align::MiddleLeft, 160, kRowHeight)
            .wrap(false)
            .autoSize(20)
            .with(Localised(part.key));
        // Two material rows of 262 and the gap of 8 take 532 of the 540 here. The container ends
        // at 162 + 540 = 702, just before the button, which starts at 900 - 196 = 704.
        row.container = ui::Builder(r, fmt::format("Container{}", part.name))
                            .place(Align::MiddleLeft, 540, 88, 162, 0)
                            .horizontal(8)
                            .get();
        const int type = repairable.partType;
        ui::Builder button = skin::primaryButton(r, fmt::format("ButtonRepair{}", part.name), "", [c, type] {
                                 c->OnClickRepair(type);
                             }).place(Align::MiddleRight, 196, 90);
        row.button = button.component<ui::Button>();
        if (GameObject* caption = button.get()->find("Label")) {
            caption->setName(fmt::format("SRRepair{}Label", part.name));
            // Two lines, the word and the energy, inside the button.
            ui::Builder::on(caption).fontSize(28);
            row.label = caption->getComponent<ui::Label>();
        }
        // One word on one line: wrapped, a long one (Dutch, Russian) broke between letters.
        row.doneLabel = skin::bodyLabel(r, fmt::format("Repaired{}", part.name), "", 30)
                            .place(Align::MiddleRight, 196, 90)
                            .wrap(false)
                            .autoSize(20)
                            .color(skin::kEnough)
                            .with(Localised("part_repaired"))
                            .component<ui::Label>();
    }

    // The repaired state: the panel's place once every part is mended.
    c->ContainerVehicleRepaired = ui::Builder(parent, "ContainerVehicleRepaired").stretch(0, 64, 0, 0).get();
    skin::bodyLabel(c->ContainerVehicleRepaired, "LabelVehicleRepaired", "", 44)
        .place(Align::UpperCenter, 800, 80, 0, -120)
        .bold()
        .color(skin::kYellow)
        .with(Localised("vehicle_repaired"));
    c->ButtonSendToShowroom = skin::primaryButton(c->ContainerVehicleRepaired, "ButtonSendToShowroom", "",
                                                  std::move(onSendToShowroom))
                                  .place(Align::MiddleCenter, 480, 110, 0, -60)
                                  .with(Localised("send_to_showroom"))
                                  .component<ui::Button>();
    c->ContainerVehicleRepaired->setActive(false);
    return c;
}

PanelController_Repair::PartRow* PanelController_Repair::PartOf(int partType) {
    for (PartRow& row : parts_)
        if (row.partType == partType)
            return &row;
    return nullptr;
}

const PanelController_Repair::PartRow* PanelController_Repair::Part(int partType) const {
    for (const PartRow& row : parts_)
        if (row.partType == partType)
            return &row;
    return nullptr;
}

// A refill requests the destruction of the old rows, yet they can still be among the container's
// children right after it. Skipping them keeps a part with two materials from reporting four rows.
std::vector<Row_RepairItem*> PanelController_Repair::ItemRows(int partType) const {
    std::vector<Row_RepairItem*> rows;
    if (const PartRow* row = Part(partType); row && row->container)
        for (GameObject* o : row->container->children())
            if (auto* r = o->getComponent<Row_RepairItem>(); r && !o->destroyRequested())
                rows.push_back(r);
    return rows;
}

// The arguments are taken by value because Refill passes this object's own members: the copies
// exist before anything here is cleared or moved. With no vehicle or no needs the rows end at 0 of
// 0, which counts as repaired.
void PanelController_Repair::Populate(std::shared_ptr<VehicleModel> vehicleModel,
                                      std::vector<std::shared_ptr<ScannerResult>> results,
                                      std::function<void(int)> callback) {
    for (PartRow& row : parts_) {
        row.items.clear();
        row.qtys.clear();
        row.needed = 0;
        row.submited = 0;
        row.hasItems = true;
        if (row.container) {
            // A copy, so that destroying a child cannot change the list being walked.
            const std::vector<GameObject*> old = row.container->children();
            for (GameObject* o : old)
                scene().destroy(o);
        }
    }
    _vehicleModel = std::move(vehicleModel);
    _results = std::move(results);
    if (callback)
        _callback = std::move(callback);
    const Vehicle* v = _vehicleModel ? _vehicleModel->vehicle.get() : nullptr;
    SRRepairBodyImage->gameObject().setActive(v && !v->damaged_body.empty());
    SRRepairBodyImage->setSprite(v ? v->damaged_body : std::string());

    DataManager* hub = DataManager::instance();
    for (const auto& need : _results) {
        if (!need || !_vehicleModel)
            continue;
        // A need names its part by row id, not by part type, so it is matched against the
        // UnitPartId of the vehicle's own parts: if the engine has id 41, a need with PartID 41
        // goes to the engine row. A need that matches none adds to no total.
        PartRow* row = nullptr;
        for (PartRow& candidate : parts_) {
            const auto* field = _vehicleModel->PartField(candidate.partType);
            if (field && *field && (*field)->UnitPartId == need->PartID) {
                row = &candidate;
                break;
            }
        }
        if (!row)
            continue;
        std::shared_ptr<const WarehouseItem_SO> entry;
        if (hub)
            if (const auto it = hub->Warehouse_Key_Items.find(need->MaterialID);
                it != hub->Warehouse_Key_Items.end())
                entry = it->second;
        if (!entry) {
            // Nothing in the game makes or holds it: the need is left out rather than keep
            // the part unrepairable for good.
            log::warn("Repair panel: need {} of vehicle {} names item {}, which the catalogue lacks; it is "
                      "left out",
                      need->_id, need->VehicleID, need->MaterialID);
            continue;
        }
        // The totals span all the counted needs of a part: 0 of 15 and 4 of 4 add up to 19 needed
        // and 4 submitted, so the part stays open.
        row->needed += need->Needed;
        row->submited += need->Submited;
        std::shared_ptr<WarehouseItemModel> held;
        // A failed read is treated like an empty stock, so the rest of the panel still fills; a
        // later fill tries the read again.
        try {
            held = hub->GetItemFromWarehouse(need->MaterialID);
        } catch (const DbError& e) {
            log::error("Repair panel: the stock of item {} could not be read: {}", need->MaterialID,
                       e.what());
        }
        if (!held) {
            held = std::make_shared<WarehouseItemModel>();
            held->ItemID = need->MaterialID;
        }
        // Row_RepairItem takes its picture from this entry, so the row made just above for an item
        // not held needs it too.
        held->warehouseItem_SO = entry;
        // One short material blocks the whole part: 3 held of 15 needed clears the flag, and no
        // later material sets it again.
        if (held->ItemCount < need->Needed)
            row->hasItems = false;
        if (Row_RepairItem* item = Row_RepairItem::build(row->container))
            item->SetData(held, need->Needed, [this, held] { OnClickMake(held); });
        row->items.push_back(held);
        row->qtys.push_back(need->Needed);
    }
    ShowState();
}

// Both objects are set on either path, so a panel that showed the repaired state comes back when
// it is filled with a vehicle that has open needs.
void PanelController_Repair::ShowState() {
    if (IsRepaired()) {
        Show(ContainerVehicleRepaired, true);
        gameObject().setActive(false);
        return;
    }
    Show(ContainerVehicleRepaired, false);
    gameObject().setActive(true);
    const std::string repair = Loc("repair");
    for (PartRow& row : parts_) {
        if (row.label)
            row.label->setText(fmt::format("{0}<br>{1} <sprite name=energy>", repair, row.energy));
        // A part without needs has 0 equal to 0 and shows as done.
        const bool open = row.needed != row.submited;
        Show(&row.button->gameObject(), open);
        Show(&row.doneLabel->gameObject(), !open);
    }
}

bool PanelController_Repair::IsRepaired() const {
    for (const PartRow& row : parts_)
        if (row.needed != row.submited)
            return false;
    return true;
}

// The stock is read again but the needs are not: the same ScannerResult objects are counted anew,
// so a repair shows here once their Submited values have changed.
void PanelController_Repair::Refill() {
    Populate(_vehicleModel, _results, nullptr);
}

// Runs the part's repair, then reports the body and refills, in that order. An outcome other than
// Done leaves the panel as it is, with no report and no refill.
void PanelController_Repair::OnClickRepair(int partType) {
    PartRow* row = PartOf(partType);
    DataManager* hub = DataManager::instance();
    if (!row || !_vehicleModel || !hub)
        return;
    // Short of a material the button does nothing: the red amount says what is missing.
    if (!row->hasItems)
        return;
    GameAction repair = hub->RepairVehiclePartAction(_vehicleModel, partType, _results);
    // hasItems dates from the last fill, so the action can still come up short of items; that case
    // stays as silent as the check above, while other shortfalls open their prompt.
    repair.onShortfall = [](const ActionCheck& check) {
        if (check.shortfall != Shortfall::Items)
            OpenShortfallPrompt(check);
    };
    if (hub->Run(repair) != ActionOutcome::Done)
        return;
    if (partType == Vehicle::BODY_ID && _callback) {
        // PartField gives a pointer to the model's field, so both it and the part it holds are
        // tested; a missing part is reported as id 0.
        const auto* body = _vehicleModel->PartField(Vehicle::BODY_ID);
        // A copy: the popup may fill this panel again from inside the call.
        auto callback = _callback;
        callback(body && *body ? (*body)->UnitPartId : 0);
    }
    // Filled again from the needs now met: the last part switches to the repaired state.
    Refill();
}

void PanelController_Repair::OnClickRepairEngine() {
    OnClickRepair(Vehicle::ENGINE_ID);
}
void PanelController_Repair::OnClickRepairBattery() {
    OnClickRepair(Vehicle::BATTERY_ID);
}
void PanelController_Repair::OnClickRepairRims() {
    OnClickRepair(Vehicle::RIMS_ID);
}
void PanelController_Repair::OnClickRepairBrakes() {
    OnClickRepair(Vehicle::BRAKES_ID);
}
void PanelController_Repair::OnClickRepairWindows() {
    OnClickRepair(Vehicle::WINDOWS_ID);
}
void PanelController_Repair::OnClickRepairBody() {
    OnClickRepair(Vehicle::BODY_ID);
}

void PanelController_Repair::OnClickMake(const std::shared_ptr<WarehouseItemModel>& item) {
    auto* factory = scene().findObjectOfType<ManufactureFactoryController>(true);
    if (!factory) {
        log::warn("Repair panel: there is no manufacture factory in the yard");
        if (PopupsManager* popups = PopupsManager::instance())
            popups->OpenGeneralMessage(Loc("feature_not_open"), Loc("warning"));
        return;
    }
    // Whatever the factory reports (made, or closed), the stock may have changed.
    factory->OpenPopup(item, [self = WeakRef<PanelController_Repair>(this)](auto) {
        // The factory may report after this panel is gone; the weak reference then gives null and
        // the report is dropped.
        if (PanelController_Repair* panel = self.get())
            panel->Refill();
    });
}

} // namespace rm
