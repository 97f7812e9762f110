#include "yard/ramps/PopupController_Ramp.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/dismantling/DismantlingRules.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RampModel.h"
#include "core/model/RepairInstituteModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/ScannerResult.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/ramps/Row_DiagnosticScanner.h"
#include "yard/repair/PanelController_Repair.h"
#include "yard/showroom/ShowRoomController.h"

#include <fmt/format.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace rm {

using ui::Align;

namespace {

using Popup = PopupController_Ramp;

// Where the popup keeps each part's row, in the part table's order. The objects are named
// after the part: SliderEngine, ButtonFinishEngine, LabelFinishEngine.
struct PartWidgets {
    ui::Slider* Popup::*slider;
    ui::Button* Popup::*finishButton;
    ui::Label* Popup::*finishLabel;
};
constexpr PartWidgets kPartWidgets[] = {
    {&Popup::SliderEngine, &Popup::ButtonFinishEngine, &Popup::LabelFinishEngine},
    {&Popup::SliderBattery, &Popup::ButtonFinishBattery, &Popup::LabelFinishBattery},
    {&Popup::SliderRims, &Popup::ButtonFinishRims, &Popup::LabelFinishRims},
    {&Popup::SliderBrakes, &Popup::ButtonFinishBrakes, &Popup::LabelFinishBrakes},
    {&Popup::SliderWindows, &Popup::ButtonFinishWindows, &Popup::LabelFinishWindows},
    {&Popup::SliderFluid, &Popup::ButtonFinishFluid, &Popup::LabelFinishFluid},
    {&Popup::SliderBody, &Popup::ButtonFinishBody, &Popup::LabelFinishBody},
};
static_assert(std::size(kPartWidgets) == VehiclePartTable::kCount &&
              Popup::kPartCount == static_cast<int>(VehiclePartTable::kCount));

const PartWidgets& WidgetsOf(const VehiclePart& part) {
    return kPartWidgets[part.id - 1];
}

// A translated pattern with one value; a translation whose braces do not fit still shows the
// value rather than failing the popup.
std::string FormatOne(const std::string& pattern, const std::string& value) {
    try {
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        log::warn("Ramp popup: '{}' is not a pattern with one value", pattern);
        return pattern + " " + value;
    }
}

// What ReduceDiagnosticTime would take off a scan with that many seconds left.
std::string ReduceTimeText(double secondsLeft) {
    return FormatOne(Loc("reduce_time_by"), Utils::FormatSeconds(static_cast<int>(secondsLeft * 0.33)));
}
// The full duration of a part: what the ramp's bar runs up to.
int PartDuration(const VehicleModel& vm, const VehiclePart& part) {
    return vm.vehicle ? part.SecondsToDetach(*vm.vehicle) : 0;
}

// Seconds a part has left; a part not made yet has none.
int SecondsLeft(const VehicleModel& vm, const VehiclePart& part) {
    const auto& made = part.Of(vm);
    return made ? made->SecondsToDetach : 0;
}

// A price as "0.##": at most two decimals, no trailing zeros.
std::string TwoDecimalsAtMost(float value) {
    std::string s = fmt::format("{:.2f}", value);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// The company's level; a scene without the game state has none.
int CompanyLevel() {
    DataManager* hub = DataManager::instance();
    return hub && hub->company ? hub->company->Level : 0;
}

void ShowMessage(const char* messageKey, const char* titleKey) {
    PopupsManager* popups = PopupsManager::instance();
    if (!popups) {
        log::warn("Ramp popup: {} (there is no PopupsManager in the scene)", messageKey);
        return;
    }
    popups->OpenGeneralMessage(Loc(messageKey), Loc(titleKey));
}

// An image without a sprite draws a plain white box: a picture there is none of stays away.
void ShowPicture(ui::Image* image, std::string sprite) {
    image->gameObject().setActive(!sprite.empty());
    image->setSprite(std::move(sprite));
}

void Show(GameObject* section, bool on) {
    if (section)
        section->setActive(on);
}

// A section of the diagnosis and dismantling area: every one fills the same place.
GameObject* Section(GameObject* parent, const char* name) {
    return ui::Builder(parent, name).stretch().get();
}

ui::Label* Heading(GameObject* parent, std::string name, const char* key) {
    return skin::bodyLabel(parent, std::move(name), "", 42)
        .place(Align::UpperCenter, 900, 60)
        .bold()
        .color(skin::kYellow)
        .with(Localised(key))
        .component<ui::Label>();
}

} // namespace

PopupController_Ramp* PopupController_Ramp::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] =
        skin::buildPopup<PopupController_Ramp>(parent, "PopupRamp", skin::FrameStyle::sized(1560, 980));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->ButtonClose = f.ButtonClose;
    c->CarTitle = f.LabelTitle;
    c->CarTitle->gameObject().setName("CarTitle");

    // The vehicle on the left: its number, its picture, its figures, the two ways on.
    GameObject* left = ui::Builder(f.content, "Vehicle").place(Align::UpperLeft, 500, 800).get();
    c->CarNumber = skin::bodyLabel(left, "CarNumber", "", 34, Align::MiddleLeft)
                       .place(Align::UpperLeft, 500, 48)
                       .component<ui::Label>();
    c->CarImage = ui::Builder(left, "CarImage")
                      .place(Align::UpperCenter, 480, 250, 0, -52)
                      .image()
                      .preserveAspect()
                      .component<ui::Image>();
    GameObject* details =
        ui::Builder(left, "Details").place(Align::UpperCenter, 500, 3 * 72 + 8, 0, -312).vertical(4).get();
    const auto row = [details](const char* name, const char* key) {
        skin::Row r = skin::labelledRow(details, name, "");
        // The caption keeps clear of the figure on the right (a time such as "12m:30s") and
        // shrinks in the languages whose words are long (French ran into the time).
        if (r.caption) {
            ui::Builder::on(&r.caption->gameObject()).with(Localised(key)).autoSize(22);
            if (auto* rect = r.caption->gameObject().getComponent<ui::RectTransform>())
                rect->stretch(28, 0, 200, 0);
        }
        return r.value;
    };
    c->CarPrice = row("CarPrice", "buy_price");
    c->CarTimeToDetach = row("CarTimeToDetach", "processing_time");
    c->CarEnergyToDetach = row("CarEnergyToDetach", "energy_needed");
    c->ButtonStartDetaching =
        skin::primaryButton(left, "ButtonStartDetaching", "", [c] { c->OnClickStartDetaching(); })
            .place(Align::LowerCenter, 500, 104, 0, 120)
            .with(Localised("start_detaching"))
            .component<ui::Button>();
    c->ButtonMoveToParkingSpot =
        skin::secondaryButton(left, "ButtonMoveToParkingSpot", "", [c] { c->OnClickMoveToParkingSpot(); })
            .place(Align::LowerCenter, 500, 104)
            .with(Localised("move_to_parking"))
            .component<ui::Button>();

    // The right: one section at a time.
    GameObject* right = ui::Builder(f.content, "Sections").place(Align::UpperRight, 900, 800).get();

    // Dismantling: the body's picture over a bar and a finish button per part.
    c->ContainerDetach = Section(right, "ContainerDetach");
    c->BodyImage = ui::Builder(c->ContainerDetach, "BodyImage")
                       .place(Align::UpperCenter, 320, 130)
                       .image()
                       .preserveAspect()
                       .component<ui::Image>();
    GameObject* parts = ui::Builder(c->ContainerDetach, "Parts")
                            .place(Align::UpperCenter, 900, kPartCount * 86 + (kPartCount - 1) * 8, 0, -140)
                            .vertical(8)
                            .get();
    for (const VehiclePart& p : VehiclePartTable::All()) {
        const PartWidgets& w = WidgetsOf(p);
        GameObject* r = ui::Builder(parts, fmt::format("Row{}", p.name)).layout(-1, 86).get();
        // A part's name is one word in most languages: it shrinks a little rather than wrap
        // between its letters ("Flüssigkeiten", "Аккумулятор").
        skin::bodyLabel(r, fmt::format("Label{}", p.name), "", 34, Align::MiddleLeft)
            .place(Align::MiddleLeft, 230, 86)
            .wrap(false)
            .autoSize(26)
            .with(Localised(p.key));
        c->*w.slider = skin::progressBar(r, fmt::format("Slider{}", p.name), 0, 1, 0)
                           .place(Align::MiddleLeft, 360, 36, 240, 0)
                           .component<ui::Slider>();
        const int type = p.id;
        ui::Builder button = skin::primaryButton(r, fmt::format("ButtonFinish{}", p.name), "", [c, type] {
                                 c->OnClickFinish(type);
                             }).place(Align::MiddleRight, 290, 80);
        c->*w.finishButton = button.component<ui::Button>();
        if (GameObject* caption = button.get()->find("Label")) {
            caption->setName(fmt::format("LabelFinish{}", p.name));
            c->*w.finishLabel = caption->getComponent<ui::Label>();
        }
    }

    // Below the repair level: only when diagnosis opens.
    c->ContainerRepairMinLevel = Section(right, "ContainerRepairMinLevel");
    Heading(c->ContainerRepairMinLevel, "LabelDiagnostics", "diagnostics");
    skin::bodyLabel(c->ContainerRepairMinLevel, "LabelRepairMinLevel", "", 40)
        .place(Align::MiddleCenter, 800, 300)
        .with(Localised("repair_min_level"));

    // The company's scanners, and the chosen one with its start button beside them.
    c->ContainerSelectDiagnostic = Section(right, "ContainerSelectDiagnostic");
    // Over the list it names, not over the whole area (the chosen scanner sits beside it).
    ui::Label* scannersHeading = Heading(c->ContainerSelectDiagnostic, "LabelScanners", "scanners");
    ui::Builder::on(&scannersHeading->gameObject()).place(Align::UpperLeft, 560, 60);
    ui::Builder list = ui::Builder(c->ContainerSelectDiagnostic, "SelectDiagnosticListScrollRect")
                           .place(Align::UpperLeft, 560, 720, 0, -72)
                           .panel(skin::kAsphalt, 16)
                           .scrollList(8, ui::Padding{8, 8, 8, 8});
    c->SelectDiagnosticListScrollRect = list.component<ui::ScrollRect>();
    c->ContainerPopulateSelectDiagnostic = list.content();
    if (c->ContainerPopulateSelectDiagnostic)
        c->ContainerPopulateSelectDiagnostic->setName("ContainerPopulateSelectDiagnostic");
    c->LabelNoScanners = skin::bodyLabel(list.get(), "LabelNoScanners", "", 34)
                             .place(Align::MiddleCenter, 500, 300)
                             .with(Localised("repair_institute_needed"))
                             .component<ui::Label>();
    GameObject* chosen = ui::Builder(c->ContainerSelectDiagnostic, "SelectedScanner")
                             .place(Align::UpperRight, 320, 720, 0, -72)
                             .get();
    c->StartDiagnostImage = ui::Builder(chosen, "StartDiagnostImage")
                                .place(Align::UpperCenter, 240, 200)
                                .image()
                                .preserveAspect()
                                .component<ui::Image>();
    c->StartDiagnosticEnergy = skin::bodyLabel(chosen, "StartDiagnosticEnergy", "", 36)
                                   .place(Align::UpperCenter, 320, 56, 0, -210)
                                   .component<ui::Label>();
    c->StartDiagnosticTime = skin::bodyLabel(chosen, "StartDiagnosticTime", "", 36)
                                 .place(Align::UpperCenter, 320, 56, 0, -270)
                                 .component<ui::Label>();
    c->ButtonStartDiagnostic =
        skin::primaryButton(chosen, "ButtonStartDiagnostic", "", [c] { c->OnClickStartDiagnostic(); })
            .place(Align::LowerCenter, 320, 104)
            .with(Localised("start_diagnostic"))
            .component<ui::Button>();

    // The scan at work: what scans, how long it still takes, and the way to speed it up.
    c->ContainerRunningDiagnostic = Section(right, "ContainerRunningDiagnostic");
    Heading(c->ContainerRunningDiagnostic, "LabelScanRunning", "scan_running");
    c->RSTitle = skin::bodyLabel(c->ContainerRunningDiagnostic, "RSTitle", "", 40)
                     .place(Align::UpperCenter, 800, 56, 0, -72)
                     .bold()
                     .component<ui::Label>();
    c->RSImage = ui::Builder(c->ContainerRunningDiagnostic, "RSImage")
                     .place(Align::UpperCenter, 320, 240, 0, -140)
                     .image()
                     .preserveAspect()
                     .component<ui::Image>();
    c->RSTimer = skin::bodyLabel(c->ContainerRunningDiagnostic, "RSTimer", "", 44)
                     .place(Align::UpperCenter, 600, 64, 0, -400)
                     .bold()
                     .component<ui::Label>();
    c->RSReduceTimeLabel = skin::bodyLabel(c->ContainerRunningDiagnostic, "RSReduceTimeLabel", "", 34)
                               .place(Align::LowerCenter, 600, 56, 0, 116)
                               .component<ui::Label>();
    c->ButtonReduceDiagnosticTime =
        skin::primaryButton(c->ContainerRunningDiagnostic, "ButtonReduceDiagnosticTime", "",
                            [c] { c->OnClickReduceDiagnosticTime(); })
            .place(Align::LowerCenter, 420, 104)
            .with(Localised("reduce_time"))
            .component<ui::Button>();

    // The scan's findings; the repair panel goes in here.
    c->ContainerScannerResults = Section(right, "ContainerScannerResults");
    Heading(c->ContainerScannerResults, "LabelScanResults", "scan_results");
    c->repairPanel =
        PanelController_Repair::build(c->ContainerScannerResults, [c] { c->OnClickSendToShowroom(); });
    // The repaired state is the panel's: its button is the popup's way to the showroom.
    c->ButtonSendToShowroom = c->repairPanel ? c->repairPanel->ButtonSendToShowroom : nullptr;

    c->ContainerReadyToSell = Section(right, "ContainerReadyToSell");
    Heading(c->ContainerReadyToSell, "LabelVehicleRepaired", "vehicle_repaired");

    for (GameObject* s : {c->ContainerRepairMinLevel, c->ContainerSelectDiagnostic,
                          c->ContainerRunningDiagnostic, c->ContainerScannerResults, c->ContainerReadyToSell})
        s->setActive(false);
    return c;
}

void PopupController_Ramp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::Ramp, &PopupController_Ramp::build);
}

PopupController_Ramp::OnClickManageRamp PopupController_Ramp::FinishActionOf(int unitPartTypeId) {
    return static_cast<OnClickManageRamp>(static_cast<int>(OnClickManageRamp::FinishEngineDetach) +
                                          unitPartTypeId - Vehicle::ENGINE_ID);
}

int PopupController_Ramp::FinishedPartOf(OnClickManageRamp action) {
    const int type = static_cast<int>(action) - static_cast<int>(OnClickManageRamp::FinishEngineDetach) +
                     Vehicle::ENGINE_ID;
    return VehiclePartTable::Find(type) ? type : 0;
}
static_assert(static_cast<int>(Popup::OnClickManageRamp::FinishBodyDetach) -
                  static_cast<int>(Popup::OnClickManageRamp::FinishEngineDetach) ==
              Vehicle::BODY_ID - Vehicle::ENGINE_ID);

std::array<ui::Slider*, PopupController_Ramp::kPartCount> PopupController_Ramp::sliders() const {
    std::array<ui::Slider*, kPartCount> out{};
    for (const VehiclePart& p : VehiclePartTable::All())
        out[static_cast<std::size_t>(p.id - 1)] = this->*WidgetsOf(p).slider;
    return out;
}

std::array<ui::Button*, PopupController_Ramp::kPartCount> PopupController_Ramp::finishButtons() const {
    std::array<ui::Button*, kPartCount> out{};
    for (const VehiclePart& p : VehiclePartTable::All())
        out[static_cast<std::size_t>(p.id - 1)] = this->*WidgetsOf(p).finishButton;
    return out;
}

void PopupController_Ramp::SetData(std::shared_ptr<VehicleModel> vehicleModel, RampModel* rampModel,
                                   std::shared_ptr<RunningRepairScannerModel> runningRepairScanner,
                                   Event<int, float>& timerEvent,
                                   std::function<void(OnClickManageRamp)> callback) {
    // The previous ramp's event first: from here on this popup belongs to the new one.
    stopListening();
    mVehicleModel = std::move(vehicleModel);
    _rampModel = rampModel;
    _runningRepairScanner = std::move(runningRepairScanner);
    timerEventSource_ = WeakEvent<int, float>(timerEvent);
    onClickCallback = std::move(callback);
    selectedRepairScannerModel.reset();
    if (!mVehicleModel)
        log::error("OpenManageRamp: no vehicle given");

    // A record whose catalogue entry is gone still shows what the save knows of it.
    static const Vehicle kNoEntry;
    const Vehicle& v = mVehicleModel && mVehicleModel->vehicle ? *mVehicleModel->vehicle : kNoEntry;
    setActionsInteractable(!dismantlingStarted());
    CarTitle->setText(v.name);
    CarPrice->setText(fmt::format("${0}", TwoDecimalsAtMost(mVehicleModel ? mVehicleModel->BuyPrice : 0.f)));
    CarNumber->setText(fmt::format("#{0}", mVehicleModel ? mVehicleModel->_id : 0));
    // The time the parts really take together, as the buy and move popups say: the vehicle's
    // base time is only what the parts' shares are taken of.
    CarTimeToDetach->setText(Utils::FormatSeconds(DismantlingRules::TotalDurationSeconds(v)));
    CarEnergyToDetach->setText(std::to_string(v.EnergyToDetach));
    ShowPicture(CarImage, v.damaged);

    SetContainer();
    SetFinishButtonsLabel();
    ShowHideFinishDetachButtons();
    // What may be finished is the ramp's to say: the buttons wait for its next step.
    for (ui::Button* b : finishButtons())
        b->setInteractable(false);

    const bool bodyRepaired = mVehicleModel && mVehicleModel->body && mVehicleModel->body->DamagePercent == 0;
    ShowPicture(BodyImage, bodyRepaired ? v.repaired : v.damaged_body);

    SetupSliders();
    if (dismantlingStarted())
        startListening();
    if (_runningRepairScanner) {
        startListening();
        setActionsInteractable(false);
    }
}

bool PopupController_Ramp::dismantlingStarted() const {
    return mVehicleModel && mVehicleModel->DetachStarted != 0;
}

void PopupController_Ramp::setActionsInteractable(bool on) {
    ButtonMoveToParkingSpot->setInteractable(on);
    ButtonStartDetaching->setInteractable(on);
}

void PopupController_Ramp::SetupSliders() {
    const auto bars = sliders();
    for (ui::Slider* s : bars) {
        s->setMaxValue(1);
        s->setValueWithoutNotify(0);
    }
    if (!dismantlingStarted())
        return;
    for (const VehiclePart& part : VehiclePartTable::All()) {
        ui::Slider* s = this->*WidgetsOf(part).slider;
        const int duration = PartDuration(*mVehicleModel, part);
        s->setMaxValue(static_cast<float>(duration));
        const bool made = part.Of(*mVehicleModel) != nullptr;
        const int left = SecondsLeft(*mVehicleModel, part);
        // A part not made yet shows nothing done; a finished one shows full.
        s->setValueWithoutNotify(!made       ? 0.f
                                 : left <= 0 ? static_cast<float>(duration)
                                             : static_cast<float>(duration - left));
    }
}

void PopupController_Ramp::SetContainer() {
    if (dismantlingStarted()) {
        Show(ContainerDetach, true);
        for (GameObject* s : {ContainerRepairMinLevel, ContainerSelectDiagnostic, ContainerRunningDiagnostic,
                              ContainerScannerResults, ContainerReadyToSell})
            Show(s, false);
        return;
    }
    Show(ContainerDetach, false);
    // No scanner is chosen on a fresh open: nothing of the last one stays beside the list.
    Show(&ButtonStartDiagnostic->gameObject(), false);
    ShowPicture(StartDiagnostImage, {});
    StartDiagnosticEnergy->setText({});
    StartDiagnosticTime->setText({});
    Show(ContainerScannerResults, false);
    Show(ContainerReadyToSell, false);
    Show(ContainerRunningDiagnostic, false);
    clearScannerList();

    if (CompanyLevel() < kRepairMinLevel) {
        Show(ContainerRepairMinLevel, true);
        Show(ContainerSelectDiagnostic, false);
        return;
    }
    if (_runningRepairScanner) {
        Show(ContainerSelectDiagnostic, false);
        Show(ContainerRepairMinLevel, false);
        Show(ContainerRunningDiagnostic, true);
        std::shared_ptr<const InstituteUpgradeSO> kind;
        if (DataManager* hub = DataManager::instance())
            for (const auto& u : hub->InstituteUpgrades)
                if (u && u->id == _runningRepairScanner->ScannerID) {
                    kind = u;
                    break;
                }
        if (!kind)
            log::warn("Ramp popup: the running scan's scanner {} is not in the catalogue",
                      _runningRepairScanner->ScannerID);
        RSTitle->setText(kind ? kind->UpgradeName : std::string());
        ShowPicture(RSImage, kind ? kind->ItemSprite : std::string());
        RSTimer->setText(fmt::format("<sprite name=clock> {0}",
                                     Utils::FormatSeconds(_runningRepairScanner->DurationLeft)));
        lastScanSeconds_ = static_cast<float>(_runningRepairScanner->DurationLeft);
        RSReduceTimeLabel->setText(ReduceTimeText(lastScanSeconds_));
        return;
    }
    Show(ContainerSelectDiagnostic, true);
    Show(ContainerRepairMinLevel, false);
    DataManager* hub = DataManager::instance();
    std::shared_ptr<RepairInstituteModel> institute;
    if (hub && hub->dbManager && hub->company) {
        try {
            institute = hub->dbManager->GetRepairInstitute(hub->company->CID);
        } catch (const DbError& e) {
            log::error("Ramp popup: the repair institute could not be read: {}", e.what());
        }
    }
    const bool owned = institute && institute->Status == 100;
    // Without the institute there is nothing to learn scanners from; say so.
    LabelNoScanners->gameObject().setActive(!owned);
    if (!owned)
        return;
    if (auto results = scannerResults(); !results.empty())
        SetupScannerResults(std::move(results));
    else
        PopulateRepairScanners();
}

std::vector<Row_DiagnosticScanner*> PopupController_Ramp::scannerRows() const {
    std::vector<Row_DiagnosticScanner*> rows;
    if (ContainerPopulateSelectDiagnostic)
        for (GameObject* o : ContainerPopulateSelectDiagnostic->children())
            if (auto* r = o->getComponent<Row_DiagnosticScanner>(); r && !o->destroyRequested())
                rows.push_back(r);
    return rows;
}

void PopupController_Ramp::PopulateRepairScanners() {
    clearScannerList();
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->dbManager || !hub->company)
        return;
    DataManager::ScannerKinds kinds;
    try {
        kinds = hub->GetScannerKinds(hub->GetInstituteUpgrades());
    } catch (const DbError& e) {
        log::error("Ramp popup: the company's scanners could not be read: {}", e.what());
        return;
    }
    const auto& owned = kinds.learned;

    const auto show = [](ui::Button* b, bool on) { b->gameObject().setActive(on); };
    // The newest kind the company learned comes first.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        const std::shared_ptr<RepairScannerModel>& kind = *it;
        if (!kind->instituteUpgradeSO) {
            log::warn("Ramp popup: the company's scanner {} is not in the catalogue", kind->ScannerID);
            continue;
        }
        Row_DiagnosticScanner* row = Row_DiagnosticScanner::build(ContainerPopulateSelectDiagnostic);
        if (!row)
            continue;
        row->SetData(kind);
        const bool inStock = kind->Total > 0;
        show(row->ButtonBuy, !inStock);
        show(row->ButtonLearn, false);
        show(row->ButtonSelect, inStock);
        const WeakRef<Row_DiagnosticScanner> weak(row);
        row->ButtonBuy->onClick.add([this, weak] {
            if (Row_DiagnosticScanner* r = weak.get())
                OnClickBuyScanner(*r);
        });
        row->ButtonSelect->onClick.add([this, weak] {
            if (Row_DiagnosticScanner* r = weak.get())
                OnClickSelectScanner(*r);
        });
    }
    for (const auto& kind : kinds.notLearned) {
        Row_DiagnosticScanner* row = Row_DiagnosticScanner::build(ContainerPopulateSelectDiagnostic);
        if (!row)
            continue;
        row->SetData(kind);
        show(row->ButtonBuy, false);
        show(row->ButtonSelect, false);
        show(row->ButtonLearn, true);
        // The row's own handler has opened the institute by now; what the player learns or
        // buys there shows here once they come back.
        row->ButtonLearn->onClick.add([this] { awayAtInstitute_ = true; });
    }
    if (SelectDiagnosticListScrollRect)
        SelectDiagnosticListScrollRect->scrollToTop();
}

void PopupController_Ramp::OnClickBuyScanner(Row_DiagnosticScanner& row) {
    // The institute's purchase: tested and charged by the runner, the stock stored with it.
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->BuyRepairScanner(row.scannerModel))
        return;
    row.ButtonBuy->gameObject().setActive(false);
    row.ButtonSelect->gameObject().setActive(true);
}

void PopupController_Ramp::OnClickSelectScanner(Row_DiagnosticScanner& row) {
    const InstituteUpgradeSO* entry = row.scannerModel ? row.scannerModel->instituteUpgradeSO.get() : nullptr;
    if (!entry)
        return;
    ShowPicture(StartDiagnostImage, entry->ItemSprite);
    StartDiagnosticEnergy->setText(fmt::format("{0} <sprite name=energy>", entry->EnergyToUse));
    StartDiagnosticTime->setText(
        fmt::format("{0} <sprite name=clock>", Utils::FormatSeconds(entry->SecondsToUse)));
    ButtonStartDiagnostic->gameObject().setActive(true);
    selectedRepairScannerModel = row.scannerModel;
}

void PopupController_Ramp::clearScannerList() {
    if (!ContainerPopulateSelectDiagnostic)
        return;
    const std::vector<GameObject*> rows = ContainerPopulateSelectDiagnostic->children();
    for (GameObject* row : rows)
        scene().destroy(row);
}

std::vector<std::shared_ptr<ScannerResult>> PopupController_Ramp::scannerResults() const {
    DataManager* hub = DataManager::instance();
    if (!mVehicleModel || !hub || !hub->dbManager || !hub->company)
        return {};
    try {
        return hub->GetScannerResults(mVehicleModel->_id);
    } catch (const DbError& e) {
        log::error("Ramp popup: the scan results of vehicle {} could not be read: {}", mVehicleModel->_id,
                   e.what());
        return {};
    }
}

void PopupController_Ramp::SetupScannerResults(std::vector<std::shared_ptr<ScannerResult>> results) {
    Show(ContainerSelectDiagnostic, false);
    Show(ContainerScannerResults, true);
    DataManager* hub = DataManager::instance();
    if (!repairPanel || !hub || !mVehicleModel)
        return;
    try {
        // The needs name the vehicle's parts: a vehicle brought from parking has not read them.
        if (!mVehicleModel->engine || !mVehicleModel->body)
            hub->GetVehicleParts(mVehicleModel);
    } catch (const DbError& e) {
        log::error("Ramp popup: the parts of vehicle {} could not be read: {}", mVehicleModel->_id, e.what());
    }
    repairPanel->Populate(mVehicleModel, std::move(results), [this](int partId) {
        const auto& body = mVehicleModel ? mVehicleModel->body : nullptr;
        if (!body || body->UnitPartId != partId)
            return;
        if (mVehicleModel->vehicle)
            ShowPicture(BodyImage, mVehicleModel->vehicle->repaired);
        send(OnClickManageRamp::VehicleBodyRepaired);
    });
}

void PopupController_Ramp::OnClickSendToShowroom() {
    ShowRoomController* showroom = ShowRoomController::Find(scene());
    if (!showroom) {
        log::warn("Ramp popup: the yard has no showroom; vehicle {} stays on the ramp",
                  mVehicleModel ? mVehicleModel->_id : 0);
        return;
    }
    if (!showroom->Owned()) {
        showroom->OnClick();
        return;
    }
    send(OnClickManageRamp::MoveVehicleToShowroom);
}

void PopupController_Ramp::ShowHideFinishDetachButtons() {
    if (!dismantlingStarted())
        return;
    // Any part still counting may be finished, except the body, which waits for all the others.
    bool othersDone = true;
    for (const VehiclePart& part : VehiclePartTable::All()) {
        const bool left = SecondsLeft(*mVehicleModel, part) > 0;
        (this->*WidgetsOf(part).finishButton)
            ->setInteractable(left && (part.id != Vehicle::BODY_ID || othersDone));
        othersDone = othersDone && !left;
    }
}

void PopupController_Ramp::SetFinishButtonsLabel() {
    if (!mVehicleModel || !mVehicleModel->vehicle)
        return;
    const std::string finish = Loc("finish");
    for (const VehiclePart& part : VehiclePartTable::All())
        if (ui::Label* l = this->*WidgetsOf(part).finishLabel)
            l->setText(fmt::format("{0} <sprite name=diamond> {1}", part.FinishCost(*mVehicleModel->vehicle),
                                   finish));
}

void PopupController_Ramp::send(OnClickManageRamp action) {
    // A copy: the ramp may open this popup again for another vehicle from inside the call.
    auto callback = onClickCallback;
    if (callback)
        callback(action);
    else
        log::error("Ramp popup: no ramp to send action {} to", static_cast<int>(action));
}

void PopupController_Ramp::OnClickMoveToParkingSpot() {
    // Asked of the runner's test pass before the ramp is sent the move, so the popup says why
    // in its own words; the move itself is the hub's.
    GameAction move("move the vehicle back to parking");
    move.test = [] { return ActionCheck::Costs({.energy = MOVE_TO_PARKING_SPOT_COST}); };
    const DataManager* hub = DataManager::instance();
    if (!hub || !hub->Test(move).Allowed()) {
        ShowMessage("no_energy_move_to_parking", "not_enough_energy");
        return;
    }
    send(OnClickManageRamp::MoveToParkingSpot);
}

void PopupController_Ramp::OnClickStartDetaching() {
    if (!mVehicleModel || !mVehicleModel->vehicle) {
        log::error("Ramp popup: no vehicle to dismantle");
        return;
    }
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("Ramp popup: there is no game state to start dismantling in");
        return;
    }
    // The start's own test pass: too little energy keeps the popup open with its message; a
    // start the test refuses for another reason goes to the ramp, which says why in the log.
    if (const ActionCheck check = hub->Test(hub->StartVehicleDetachAction(mVehicleModel));
        check.shortfall == Shortfall::Energy) {
        ShowMessage("not_enough_energy", "not_enough_energy");
        return;
    }
    setActionsInteractable(false);
    send(OnClickManageRamp::StartDetaching);
    // The ramp marks the vehicle started once the save holds the start and its parts; one it
    // could not start stays as it was, with the way back to parking open.
    if (!dismantlingStarted()) {
        log::warn("Ramp popup: vehicle {} was not started", mVehicleModel->_id);
        setActionsInteractable(true);
        return;
    }
    SetupSliders();
    SetContainer();
    startListening();
    OnClickClose();
}

void PopupController_Ramp::OnClickFinish(int unitPartTypeId) {
    if (!VehiclePartTable::Find(unitPartTypeId)) {
        log::error("Ramp popup: there is no part {} to finish", unitPartTypeId);
        return;
    }
    send(FinishActionOf(unitPartTypeId));
}
void PopupController_Ramp::OnClickFinishEngine() {
    OnClickFinish(Vehicle::ENGINE_ID);
}
void PopupController_Ramp::OnClickFinishBattery() {
    OnClickFinish(Vehicle::BATTERY_ID);
}
void PopupController_Ramp::OnClickFinishRims() {
    OnClickFinish(Vehicle::RIMS_ID);
}
void PopupController_Ramp::OnClickFinishBrakes() {
    OnClickFinish(Vehicle::BRAKES_ID);
}
void PopupController_Ramp::OnClickFinishWindows() {
    OnClickFinish(Vehicle::WINDOWS_ID);
}
void PopupController_Ramp::OnClickFinishFluid() {
    OnClickFinish(Vehicle::FLUID_ID);
}
void PopupController_Ramp::OnClickFinishBody() {
    OnClickFinish(Vehicle::BODY_ID);
}
void PopupController_Ramp::OnClickReduceDiagnosticTime() {
    send(OnClickManageRamp::ReduceDiagnosticTime);
}

void PopupController_Ramp::OnClickStartDiagnostic() {
    const std::shared_ptr<RepairScannerModel> kind = selectedRepairScannerModel;
    const InstituteUpgradeSO* entry = kind ? kind->instituteUpgradeSO.get() : nullptr;
    DataManager* hub = DataManager::instance();
    if (!entry || !hub || !mVehicleModel || !_rampModel) {
        log::error("Ramp popup: no scanner, vehicle or ramp to start a scan with");
        return;
    }
    // The scanner taken from the stock, the energy, the scan and the needs it records (with the
    // parts a vehicle never diagnosed gets for them) are the hub's one action; the popup shows
    // the scan once the save holds it.
    std::shared_ptr<RunningRepairScannerModel> started;
    GameAction start = hub->StartRepairScanAction(mVehicleModel, _rampModel->_id, kind, started);
    start.apply = [this, entry, &started, hubApply = start.apply] {
        hubApply();
        startListening();
        _runningRepairScanner = started;
        Show(ContainerSelectDiagnostic, false);
        RSTitle->setText(entry->UpgradeName);
        ShowPicture(RSImage, entry->ItemSprite);
        RSTimer->setText(fmt::format("<sprite name=clock> {0}", Utils::FormatSeconds(entry->SecondsToUse)));
        lastScanSeconds_ = static_cast<float>(entry->SecondsToUse);
        RSReduceTimeLabel->setText(ReduceTimeText(lastScanSeconds_));
        send(OnClickManageRamp::StartDiagnosticScanner);
        Show(ContainerRunningDiagnostic, true);
        setActionsInteractable(false);
    };
    hub->Run(start);
}

void PopupController_Ramp::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_Ramp::OnTimer(int vehiclePartId, float sliderValue) {
    if (const VehiclePart* part = VehiclePartTable::Find(vehiclePartId)) {
        (this->*WidgetsOf(*part).slider)->setValueWithoutNotify(sliderValue);
    } else if (vehiclePartId == kScanRunningId) {
        const int left = static_cast<int>(sliderValue);
        RSTimer->setText(fmt::format("<sprite name=clock> {0}", Utils::FormatSeconds(left)));
        lastScanSeconds_ = sliderValue;
        RSReduceTimeLabel->setText(ReduceTimeText(sliderValue));
    } else if (vehiclePartId == kScanEndedId) {
        Show(ContainerRunningDiagnostic, false);
        if (auto results = scannerResults(); !results.empty())
            SetupScannerResults(std::move(results));
        setActionsInteractable(true);
    }
    ShowHideFinishDetachButtons();
}

void PopupController_Ramp::startListening() {
    if (!isListening())
        timer_ = timerEventSource_.connect([this](int id, float value) { OnTimer(id, value); });
}

void PopupController_Ramp::stopListening() {
    timer_.reset();
}

bool PopupController_Ramp::isListening() const {
    return timer_.connected();
}

void PopupController_Ramp::OnEnable() {
    language_.Listen([this] { OnLanguageChanged(); });
}

void PopupController_Ramp::Update() {
    if (!awayAtInstitute_)
        return;
    if (PopupsManager* popups = PopupsManager::instance();
        popups && (popups->IsPopupActive(PopupType::RepairInstitute) ||
                   popups->IsPopupActive(PopupType::BuyRepairInstitute)))
        return;
    awayAtInstitute_ = false;
    // The list is only shown while nothing else holds the diagnosis section.
    if (!dismantlingStarted() && !_runningRepairScanner && scannerResults().empty() &&
        ContainerSelectDiagnostic->activeSelf())
        PopulateRepairScanners();
}

void PopupController_Ramp::OnDisable() {
    awayAtInstitute_ = false;
    stopListening();
    language_.Stop();
}

void PopupController_Ramp::OnDestroy() {
    stopListening();
    language_.Stop();
}

void PopupController_Ramp::OnLanguageChanged() {
    SetFinishButtonsLabel();
    RSReduceTimeLabel->setText(ReduceTimeText(lastScanSeconds_));
}

GameObject* OpenManageRamp(std::shared_ptr<VehicleModel> vehicleModel, RampModel* rampModel,
                           std::shared_ptr<RunningRepairScannerModel> runningRepairScanner,
                           Event<int, float>& timerEvent,
                           std::function<void(PopupController_Ramp::OnClickManageRamp)> callback) {
    return OpenPopup<PopupController_Ramp>("OpenManageRamp", PopupType::Ramp, [&](PopupController_Ramp& p) {
        p.SetData(std::move(vehicleModel), rampModel, std::move(runningRepairScanner), timerEvent,
                  std::move(callback));
    });
}

void RegisterRampPopup(PopupsManager& hub) {
    PopupController_Ramp::Register(hub);
}

} // namespace rm
