#include "yard/ramps/RampController.h"

#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"
#include "buildings/sellparts/PopupController_NotEnoughSpaceInSellVehiclePartsBuilding.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/actions/UpgradeAction.h"
#include "core/dismantling/DismantlingRules.h"
#include "core/model/Company.h"
#include "core/model/Ramp.h"
#include "core/model/RampModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/persistence/DbError.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Countdown.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Slider.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/world/ReadableFromAfar.h"
#include "yard/founditems/PopupController_ItemsFound.h"
#include "yard/ramps/PopupController_BuyRamp.h"
#include "yard/ramps/PopupController_UpgradeRamp.h"
#include "yard/restore/YardRestore.h"
#include "yard/showroom/ShowRoomController.h"

#include <cctype>
#include <fmt/format.h>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rm {

namespace {

// "Ramp12" -> 12; 0 when the name does not end in a number.
int TrailingNumber(const std::string& name) {
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1])))
        --i;
    if (i == name.size() || name.size() - i > 6)
        return 0;
    return std::stoi(name.substr(i));
}

UnitPartModel* Part(VehicleModel& vm, int type) {
    std::shared_ptr<UnitPartModel>* field = vm.PartField(type);
    return field ? field->get() : nullptr;
}

bool AllPartsLoaded(const VehicleModel& vm) {
    for (const VehiclePart& part : VehiclePartTable::All())
        if (!part.Of(vm))
            return false;
    return true;
}

// Where the ramp keeps the picture of each part, in the part table's order: PartsContainer's
// children named "go" and the part's name (goEngine). The body has none there: its picture is
// the vehicle's own, goBody.
constexpr GameObject* RampController::*kPartPictures[] = {
    &RampController::goEngine, &RampController::goBattery, &RampController::goRims,
    &RampController::goBrakes, &RampController::goWindows, &RampController::goFluid,
};
static_assert(std::size(kPartPictures) == VehiclePartTable::kCount - 1);

// The parts whose pictures sit in PartsContainer: all but the body, in the detach order.
bool HasPartPicture(const VehiclePart& part) {
    return part.id != Vehicle::BODY_ID;
}

PlayerData* Player() {
    return PlayerData::instance();
}

int TutorialStep() {
    const PlayerData* p = Player();
    return p ? p->GetTutorialStep() : 0;
}

void SetTutorialPage(int step) {
    if (PlayerData* p = Player())
        p->SetTutorialStep(step);
    if (PopupsManager* popups = PopupsManager::instance())
        popups->OpenTutorial(step);
}

// An action's two halves of the same: the step inside its write (the runner writes the
// preferences once the save has committed, and takes the step back if it did not), the page
// in its apply.
void StoreTutorialStep(int step) {
    if (PlayerData* p = Player())
        p->SetTutorialStep(step);
}
void OpenTutorialPage(int step) {
    if (PopupsManager* popups = PopupsManager::instance())
        popups->OpenTutorial(step);
}

void ShowGeneralMessage(const char* messageKey, const char* titleKey) {
    if (PopupsManager* popups = PopupsManager::instance())
        popups->OpenGeneralMessage(Loc(messageKey), Loc(titleKey));
}

void SetActive(GameObject* o, bool on) {
    if (o)
        o->setActive(on);
}

} // namespace

Component* RampController::Create(GameObject& object) {
    return object.addComponent<RampController>();
}

bool RampController::Bind() {
    if (!bound_) {
        bound_ = true;
        GameObject& self = gameObject();
        ExtraPillar = self.find("ExtraPillar");
        BuyButton = self.find("BuyButton");
        if (GameObject* bar = self.find("Slider"))
            slider = bar->getComponentInChildren<ui::Slider>(true);
        PartsContainer = self.find("PartsContainer");
        if (PartsContainer)
            for (const VehiclePart& part : VehiclePartTable::All())
                if (HasPartPicture(part))
                    this->*kPartPictures[part.id - 1] = PartsContainer->find(std::string("go") + part.name);
    }
    if (ramp)
        return true;
    const DataManager* hub = DataManager::instance();
    const int id = TrailingNumber(gameObject().name());
    if (hub)
        for (const auto& entry : hub->RampEntries)
            if (entry && entry->id == id) {
                ramp = entry;
                return true;
            }
    log::error("{}: the catalogue has no ramp {}", gameObject().name(), id);
    return false;
}

void RampController::InitAwake() {
    Bind();
    // The bar waits for a vehicle being taken apart.
    if (slider && !(vehicleModel && vehicleModel->DetachStarted == 1))
        slider->gameObject().setActive(false);
}

void RampController::InitStart() {
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("{}: there is no DataManager in the scene; the ramp stays as placed", gameObject().name());
        return;
    }
    levelRaised_ = hub->OnLevelRaised.connect([this](int level) { OnLevelRaised(level); });
    if (!restored)
        YardRestore::RestoreRamp(*hub, *this);
    lookColor_ = owned ? Color::white() : Color{1, 1, 1, kNotOwnedAlpha};
    ShowFinishedPartPictures();
}

void RampController::OnDestroy() {
    levelRaised_.reset();
}

void RampController::Update() {
    // The tap flash fades back to the colour the ramp had when it started; a ramp bought since
    // keeps its own look once the flash is over.
    if (SpriteRenderer* sprite = spriteRenderer(); sprite && !tinting())
        sprite->color = lookColor_;

    // One step per whole second of the game clock, never two in a frame: a frame longer than
    // a second loses the seconds in between rather than running them all at once.
    if (nextUpdate.due(scene().clock().time()))
        Timer();
}

void RampController::SetModel(std::shared_ptr<RampModel> model) {
    rampModel = std::move(model);
    owned = rampModel != nullptr;
    if (ramp && rampModel)
        ramp->currentLevel = rampModel->Level;
}

int RampController::CompanyLevel() const {
    const DataManager* hub = DataManager::instance();
    return hub && hub->company ? hub->company->Level : 0;
}

void RampController::ApplyLook(int companyLevel) {
    Bind();
    lookColor_ = Color::white();
    if (!owned)
        lookColor_.a = kNotOwnedAlpha;
    if (SpriteRenderer* sprite = getComponent<SpriteRenderer>())
        sprite->color = lookColor_;
    if (SpriteRenderer* pillar = ExtraPillar ? ExtraPillar->getComponent<SpriteRenderer>() : nullptr)
        pillar->color = lookColor_;
    if (BuyButton)
        BuyButton->setActive(!owned && ramp && ramp->minLevel <= companyLevel);
}

void RampController::OnLevelRaised(int level) {
    if (!owned && ramp && BuyButton && ramp->minLevel <= level)
        BuyButton->setActive(true);
}

int RampController::RampSortingOrder() const {
    const SpriteRenderer* sprite = getComponent<SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

// ---- The vehicle on the ramp ----------------------------------------------------------------

void RampController::TakeVehicle(std::shared_ptr<VehicleModel> vm) {
    vehicleModel = std::move(vm);
    activeDetachedPartID = -1;
    if (rampModel) {
        rampModel->vehicleModel = vehicleModel;
        rampModel->VehicleId = vehicleModel && vehicleModel->vehicle ? vehicleModel->vehicle->id : 0;
        rampModel->Vehicles_id = vehicleModel ? vehicleModel->_id : 0;
    }
}

void RampController::AddVehicle(std::shared_ptr<VehicleModel> vm) {
    TakeVehicle(std::move(vm));
    InstanciateVehicle();
    InitiateDetach();
}

void RampController::AddVehicleFromParkingSpot(std::shared_ptr<VehicleModel> vm, GameObject* picture) {
    TakeVehicle(std::move(vm));
    goBody = picture;
    SetVehicleSprite();
    InitiateDetach();
}

void RampController::RemoveVehicle() {
    // The move that takes the vehicle off has stored the empty ramp in its own unit of work.
    ForgetVehicle();
}

void RampController::ForgetVehicle() {
    vehicleModel.reset();
    if (rampModel) {
        rampModel->vehicleModel.reset();
        rampModel->VehicleId = 0;
        rampModel->Vehicles_id = 0;
    }
    // The picture has gone with the vehicle (to a spot, or destroyed by the caller).
    goBody = nullptr;
    activeDetachedPartID = -1;
    InitiateDetach();
}

void RampController::InstanciateVehicle() {
    Bind();
    if (goBody)
        return;
    if (!vehicleModel || !vehicleModel->vehicle) {
        // A save naming a vehicle the catalogue no longer has: the record stays, unpictured.
        log::warn("{}: the vehicle on the ramp has no catalogue entry; it is not drawn", gameObject().name());
        return;
    }
    GameObject* picture = scene().createObject("Vehicle", &gameObject());
    auto* sprite = picture->addComponent<SpriteRenderer>(vehicleModel->vehicle->damaged);
    sprite->sortingOrder = RampSortingOrder() + 1;
    Transform& t = picture->transform();
    t.localPosition = kPicturePosition;
    t.localScale = Vec3{kPictureScale, kPictureScale, kPictureScale};
    t.localEulerAngles = kPictureRotation;
    ui::ReadableFromAfar::Keep(*picture);
    goBody = picture;
    SetVehicleSprite();
}

GameObject* RampController::PartPicture(int type) const {
    const VehiclePart* part = VehiclePartTable::Find(type);
    if (!part)
        return nullptr;
    return HasPartPicture(*part) ? this->*kPartPictures[part->id - 1] : goBody;
}

void RampController::ShowFinishedPartPictures() {
    for (const VehiclePart& type : VehiclePartTable::All())
        if (HasPartPicture(type)) {
            const UnitPartModel* part = vehicleModel ? type.Of(*vehicleModel).get() : nullptr;
            SetActive(PartPicture(type.id), part && part->SecondsToDetach <= 0 && part->Collected == 0);
        }
}

void RampController::InitiateDetach() {
    Bind();
    const bool started = vehicleModel && vehicleModel->DetachStarted == 1;
    if (slider)
        slider->gameObject().setActive(started);
    if (started)
        SetActive(PartsContainer, true);
    if (started)
        ShowFinishedPartPictures();
    else
        for (const VehiclePart& part : VehiclePartTable::All())
            if (HasPartPicture(part))
                SetActive(PartPicture(part.id), false);
}

void RampController::SetVehicleSprite() {
    if (!goBody || !vehicleModel || !vehicleModel->vehicle)
        return;
    SpriteRenderer* sprite = goBody->getComponent<SpriteRenderer>();
    if (!sprite)
        return;
    const Vehicle& v = *vehicleModel->vehicle;
    const UnitPartModel* body = Part(*vehicleModel, Vehicle::BODY_ID);
    if (vehicleModel->DetachStarted != 1) {
        sprite->setSprite(body && body->DamagePercent == 0 ? v.repaired : v.damaged);
        return;
    }
    // The picture of the first part still coming off (the bare body for the body itself); once
    // all seven are off, the bare body stays until the body is collected.
    for (const VehiclePart& type : VehiclePartTable::All())
        if (const UnitPartModel* part = type.Of(*vehicleModel).get(); part && part->SecondsToDetach > 0) {
            sprite->setSprite(type.DamagedPicture(v));
            return;
        }
    if (body && body->SecondsToDetach <= 0 && body->Collected != 0)
        return;
    sprite->setSprite(v.damaged_body);
}

// ---- The per-second step --------------------------------------------------------------------

void RampController::Timer() {
    if (!vehicleModel)
        return;
    DataManager* hub = DataManager::instance();

    if (runningRepairScannerModel && runningRepairScannerModel->DurationLeft > 0) {
        RunningRepairScannerModel& scan = *runningRepairScannerModel;
        // In memory only: the save keeps the scan's start, which the next restore counts from.
        const bool ended = Countdown(scan.DurationLeft).tick();
        timerEvent.invoke(PopupController_Ramp::kScanRunningId, static_cast<float>(scan.DurationLeft));
        if (ended) {
            timerEvent.invoke(PopupController_Ramp::kScanEndedId, 0.f);
            // A delete the save refuses is done by the next start's catch-up instead: the scan
            // has ended by then too.
            const int scanId = scan._id;
            if (hub)
                hub->Store(gameObject().name() + ": scan ended", [hub, scanId] {
                    hub->RemoveRunningRepairScanner(scanId);
                    return true;
                });
            runningRepairScannerModel.reset();
        }
    }

    if (vehicleModel->DetachStarted != 1 || !AllPartsLoaded(*vehicleModel))
        return;

    UnitPartModel* part = nullptr;
    for (const VehiclePart& type : VehiclePartTable::All())
        if (UnitPartModel* p = type.Of(*vehicleModel).get(); p && p->SecondsToDetach > 0) {
            part = p;
            break;
        }
    if (!part) {
        if (slider)
            slider->gameObject().setActive(false);
        return;
    }

    const int type = part->UnitPartTypeId;
    const bool finished = Countdown(part->SecondsToDetach).tick();
    const int full =
        vehicleModel->vehicle ? DismantlingRules::DurationSeconds(*vehicleModel->vehicle, type) : 0;
    if (activeDetachedPartID != type) {
        activeDetachedPartID = type;
        if (slider)
            slider->setMaxValue(static_cast<float>(full));
    }
    const float value = static_cast<float>(full - part->SecondsToDetach);
    if (slider)
        slider->setValue(value);
    timerEvent.invoke(type, value);

    if (finished) {
        // The finish and, for the body, its found items as one save.
        if (hub)
            hub->Store("ramp part finished", [&] {
                hub->VehiclePartDetachFinished(*part);
                if (type == Vehicle::BODY_ID)
                    GiveMiscItems();
                return true;
            });
        SetActive(PartPicture(type), true);
        SetVehicleSprite();
    }
    if (type == Vehicle::BODY_ID && TutorialStep() == 5)
        SetTutorialPage(6);
}

void RampController::GiveMiscItems() {
    DataManager* hub = DataManager::instance();
    if (!hub || !vehicleModel)
        return;
    try {
        hub->AddFoundVehicleWarehouseItemsIfNone(vehicleModel);
    } catch (const DbError& e) {
        log::error("{}: the found items could not be read: {}", gameObject().name(), e.what());
    }
}

// ---- Taps -----------------------------------------------------------------------------------

void RampController::OnClick() {
    // A tap that reaches the ramp past an open popup (the click path, not the camera) would
    // open a second dialog over the first.
    if (const PopupsManager* popups = PopupsManager::instance(); popups && popups->IsAnyPopupActive())
        return;
    if (!Bind())
        return;
    if (CompanyLevel() < ramp->minLevel) {
        // Locked: say when it opens rather than ignore the tap.
        if (PopupsManager* popups = PopupsManager::instance())
            popups->OpenGeneralMessage(prompts::FormatText(Loc("opens_at_level"), ramp->minLevel),
                                       Loc("warning"));
        return;
    }
    const WeakRef<RampController> self(this);
    if (!owned) {
        OpenBuyRamp(ramp, [self](bool buy) {
            if (RampController* r = self.get())
                r->OnPurchase(buy);
        });
        return;
    }
    if (!vehicleModel) {
        if (rampModel && rampModel->Level < 3)
            OpenUpgradeRamp(ramp, UpgradeCallback(), [](float price) {
                const DataManager* hub = DataManager::instance();
                OpenNotEnoughMoney(hub && hub->company ? hub->company->Money : 0.0, price);
            });
        return;
    }
    if (vehicleModel->DetachStarted == 1 && vehicleModel->DetachFinished()) {
        DataManager* hub = DataManager::instance();
        try {
            // The found items come off first, through their own popup.
            if (auto items = hub ? hub->GetFoundVehicleWarehouseItems(vehicleModel->_id)
                                 : std::vector<std::shared_ptr<Vehicle_Warehouse_Item>>{};
                !items.empty()) {
                OpenItemsFound(vehicleModel, std::move(items), [](bool) {});
                return;
            }
            for (const VehiclePart& type : VehiclePartTable::All())
                if (UnitPartModel* part = type.Of(*vehicleModel).get();
                    part && part->SecondsToDetach <= 0 && part->Collected == 0) {
                    CollectPart(*part);
                    return;
                }
        } catch (const DbError& e) {
            // A read that fails ends this tap; the part stays on the ramp.
            log::error("{}: {}", gameObject().name(), e.what());
            return;
        }
    }
    OpenManageRampPopup();
}

void RampController::CollectPart(UnitPartModel& part) {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company)
        return;
    const int type = part.UnitPartTypeId;
    const bool body = type == Vehicle::BODY_ID;
    GameAction collect = hub->CollectVehiclePartAction(part);
    collect.name = gameObject().name() + ": " + collect.name;
    collect.test = [hub, type, body, partTest = collect.test] {
        if (ActionCheck check = partTest(); !check.Allowed())
            return check;
        // The part goes straight into its building: with no room there it stays on the ramp.
        if (body ? !hub->HasVehiclePressBuilding_AvailableSpace()
                 : !hub->HasSellVehiclePartsBuilding_AvailableSpace())
            return ActionCheck::Refuse(body ? Shortfall::PressSpace : Shortfall::PartsSalesSpace);
        const VehiclePart* kind = VehiclePartTable::Find(type);
        return ActionCheck::Costs(
            {.energy = kind && kind->heavy ? kCollectHeavyEnergy : kCollectLightEnergy});
    };
    collect.onShortfall = [](const ActionCheck& check) {
        switch (check.shortfall) {
        case Shortfall::PressSpace:
            OpenNotEnoughSpaceInVehiclePressBuilding();
            break;
        case Shortfall::PartsSalesSpace:
            OpenNotEnoughSpaceInSellVehiclePartsBuilding();
            break;
        default:
            ShowGeneralMessage("not_enough_energy", "warning");
            break;
        }
    };
    // The runner takes the energy before the points, so a level reached by this collection adds
    // its bonus to what is left. The body's collection frees the ramp in the same unit.
    auto tutorialOn = std::make_shared<bool>(false);
    collect.write = [this, hub, body, tutorialOn, partWrite = collect.write] {
        if (!partWrite())
            return false;
        if (!body)
            return true;
        if (ramp)
            hub->RemoveVehicleFromRamp(*ramp);
        if (TutorialStep() <= 6) {
            StoreTutorialStep(7);
            *tutorialOn = true;
        }
        return true;
    };
    collect.apply = [this, type, body, tutorialOn, partApply = collect.apply] {
        partApply();
        if (!body) {
            SetActive(PartPicture(type), false);
            return;
        }
        // The picture goes with the body; a hidden one left behind would pile up, one per vehicle.
        if (goBody)
            scene().destroy(goBody);
        ForgetVehicle();
        if (*tutorialOn)
            OpenTutorialPage(7);
    };
    hub->Run(collect);
}

void RampController::OpenManageRampPopup() {
    const WeakRef<RampController> self(this);
    OpenManageRamp(vehicleModel, rampModel.get(), runningRepairScannerModel, timerEvent, [self](Action a) {
        if (RampController* r = self.get())
            r->OnManageRamp(a);
    });
    if (const int step = TutorialStep(); step == 3 || step == 4)
        SetTutorialPage(4);
}

// ---- The popups' answers --------------------------------------------------------------------

void RampController::OnPurchase(bool buy) {
    if (!buy || owned || !ramp)
        return;
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company)
        return;
    // The price held against the balance by the runner's test pass, whose prompt opens when it
    // falls short; once the hub's purchase runs as an action of its own this asks nothing new.
    GameAction price(gameObject().name() + ": the price of the ramp");
    price.test = [entry = ramp] {
        return ActionCheck::Costs(CostIn(entry->currencies[0], entry->prices[0]));
    };
    if (const ActionCheck check = hub->Test(price); !check.Allowed()) {
        OpenShortfallPrompt(check);
        return;
    }
    try {
        if (!hub->BuyRamp(*ramp))
            return;
        SetModel(hub->GetRampModelById(ramp->id));
    } catch (const DbError& e) {
        log::error("{}: the purchase could not be read back: {}", gameObject().name(), e.what());
        owned = true;
    }
    ApplyLook(CompanyLevel());
}

std::function<void(int)> RampController::UpgradeCallback() {
    return [self = WeakRef<RampController>(this)](int level) {
        if (RampController* r = self.get())
            r->OnUpgrade(level);
    };
}

void RampController::OnUpgrade(int level) {
    if (!rampModel || !ramp || level == rampModel->Level)
        return;
    DataManager* hub = DataManager::instance();
    // A level the save refused stays unbought; the popup is filled again all the same, so the
    // button pressed for it comes back instead of leaving no level to press.
    if (hub && hub->UpgradeRamp(*ramp, level)) {
        rampModel->Level = level;
        ramp->currentLevel = level;
    }
    if (PopupsManager* popups = PopupsManager::instance();
        popups && popups->IsPopupActive(PopupType::UpgradeRamp))
        if (auto* popup = popups->GetPopupController<PopupController_UpgradeRamp>(PopupType::UpgradeRamp))
            popup->SetData(ramp, UpgradeCallback(), [](float price) {
                const DataManager* h = DataManager::instance();
                OpenNotEnoughMoney(h && h->company ? h->company->Money : 0.0, price);
            });
}

void RampController::OnManageRamp(Action action) {
    DataManager* hub = DataManager::instance();
    if (!hub || !vehicleModel) {
        log::warn("{}: action {} with no vehicle on the ramp", gameObject().name(), static_cast<int>(action));
        return;
    }
    const Vehicle* v = vehicleModel->vehicle.get();
    try {
        switch (action) {
        case Action::MoveToParkingSpot:
            hub->MoveVehicleFromRampToParkingSpot(vehicleModel, goBody, *this);
            break;
        case Action::StartDetaching: {
            GameAction start = hub->StartVehicleDetachAction(vehicleModel);
            start.onShortfall = [](const ActionCheck&) {
                ShowGeneralMessage("not_enough_energy", "not_enough_energy");
            };
            if (hub->Run(start) != ActionOutcome::Done)
                break;
            InitiateDetach();
            SetVehicleSprite();
            if (TutorialStep() == 4)
                SetTutorialPage(5);
            if (Audio* audio = Audio::of(scene()))
                audio->playOneShot(kRampSound);
            break;
        }
        case Action::FinishEngineDetach:
        case Action::FinishBatteryDetach:
        case Action::FinishRimsDetach:
        case Action::FinishBrakesDetach:
        case Action::FinishWindowsDetach:
        case Action::FinishFluidDetach:
        case Action::FinishBodyDetach: {
            const VehiclePart& part = *VehiclePartTable::Find(PopupController_Ramp::FinishedPartOf(action));
            FinishWithDiamonds(part.id, v ? part.FinishCost(*v) : 0);
            break;
        }
        case Action::ReduceDiagnosticTime:
            ReduceDiagnosticTime();
            break;
        case Action::StartDiagnosticScanner:
            StartDiagnosticScanner();
            break;
        case Action::MoveVehicleToShowroom:
            MoveVehicleToShowroom();
            break;
        case Action::VehicleBodyRepaired:
            if (UnitPartModel* body = Part(*vehicleModel, Vehicle::BODY_ID))
                body->DamagePercent = 0;
            if (SpriteRenderer* sprite = goBody ? goBody->getComponent<SpriteRenderer>() : nullptr;
                sprite && v)
                sprite->setSprite(v->repaired);
            break;
        }
    } catch (const DbError& e) {
        // A read that fails ends this action; the game runs on.
        log::error("{}: {}", gameObject().name(), e.what());
    }
}

void RampController::FinishWithDiamonds(int type, int cost) {
    DataManager* hub = DataManager::instance();
    UnitPartModel* part = Part(*vehicleModel, type);
    if (!hub)
        return;
    GameAction finish(fmt::format("{}: finish part {} of vehicle {} with diamonds", gameObject().name(), type,
                                  vehicleModel->_id));
    finish.test = [this, type, cost, part] {
        // Paying for a part that is not counting would buy nothing.
        if (vehicleModel->DetachStarted != 1 || !part || part->SecondsToDetach <= 0)
            return ActionCheck::Invalid(fmt::format("part {} is not being taken off; nothing charged", type));
        if (type == Vehicle::BODY_ID)
            for (const VehiclePart& earlier : VehiclePartTable::All())
                if (const UnitPartModel* p = earlier.Of(*vehicleModel).get();
                    earlier.id != Vehicle::BODY_ID && p && p->SecondsToDetach > 0)
                    return ActionCheck::Invalid("the body comes off last; nothing charged");
        return ActionCheck::Costs({.diamonds = cost});
    };
    auto tutorialOn = std::make_shared<bool>(false);
    finish.write = [this, hub, type, part, tutorialOn] {
        // Stored from a copy: the countdown in memory stops only once the save has the finish.
        UnitPartModel finished = *part;
        hub->VehiclePartDetachFinished(finished);
        if (type == Vehicle::BODY_ID) {
            // Found items from a body bought off with diamonds only once the tutorial is over,
            // so the tutorial's vehicle leaves no stock to explain.
            if (TutorialStep() > kTutorialLastStep)
                hub->AddFoundVehicleWarehouseItemsIfNone(vehicleModel);
            if (TutorialStep() == 5) {
                StoreTutorialStep(6);
                *tutorialOn = true;
            }
        }
        return true;
    };
    finish.apply = [this, type, part, tutorialOn] {
        part->SecondsToDetach = 0;
        SetActive(PartPicture(type), true);
        if (*tutorialOn)
            OpenTutorialPage(6);
        const int full =
            vehicleModel->vehicle ? DismantlingRules::DurationSeconds(*vehicleModel->vehicle, type) : 0;
        timerEvent.invoke(type, static_cast<float>(full));
    };
    hub->Run(finish);
}

void RampController::ReduceDiagnosticTime() {
    DataManager* hub = DataManager::instance();
    if (!hub)
        return;
    const std::shared_ptr<RunningRepairScannerModel> scan = runningRepairScannerModel;
    GameAction reduce(gameObject().name() + ": shorten the running scan");
    reduce.test = [scan] {
        if (!scan)
            return ActionCheck::Invalid("there is no scan running to shorten; nothing charged");
        return ActionCheck::Costs({.diamonds = kReduceDiagnosticCost});
    };
    // In memory only: the save keeps the scan's start and duration, which the restore counts
    // down from.
    reduce.apply = [scan] {
        int& left = scan->DurationLeft;
        left -= static_cast<int>(static_cast<float>(left) * kReduceDiagnosticShare);
    };
    hub->Run(reduce);
}

void RampController::MoveVehicleToShowroom() {
    DataManager* hub = DataManager::instance();
    if (!hub || !ramp || !vehicleModel)
        return;
    // Held for the run: the apply lets go of the ramp's own hold.
    const std::shared_ptr<VehicleModel> vm = vehicleModel;
    GameAction move = hub->MoveVehicleToShowroomAction(*vm, *ramp);
    move.name = gameObject().name() + ": " + move.name;
    move.apply = [this] {
        // The picture goes with the vehicle; the showroom draws its own.
        if (goBody)
            scene().destroy(goBody);
        ForgetVehicle();
        if (PopupsManager* popups = PopupsManager::instance())
            popups->ClosePopup(PopupType::Ramp);
        if (ShowRoomController* showroom = ShowRoomController::Find(scene()))
            showroom->OnClick();
    };
    hub->Run(move);
}

void RampController::StartDiagnosticScanner() {
    DataManager* hub = DataManager::instance();
    if (!rampModel)
        return;
    // The popup's start stored the scan, the parts and the needs in one unit: the ramp takes
    // the scan to count down and the parts as the save now holds them.
    runningRepairScannerModel = hub->GetRunningRepairScanner(rampModel->_id);
    hub->GetVehicleParts(vehicleModel);
    if (!runningRepairScannerModel || !hub->GetScannerResults(vehicleModel->_id).empty())
        return;
    // A scan stored without its needs (a start that recorded none) would end in no results and
    // offer a second scan: the needs are recorded now, with the parts they name.
    const int scannerId = runningRepairScannerModel->ScannerID;
    log::warn("{}: the scan of vehicle {} has no repair needs stored; they are recorded now",
              gameObject().name(), vehicleModel->_id);
    const auto vm = vehicleModel;
    const bool stored = hub->Store(gameObject().name() + ": record the scan's repair needs",
                                   [hub, vm, scannerId] { return hub->RecordScanNeeds(vm, scannerId); });
    if (stored)
        hub->GetVehicleParts(vehicleModel);
}

} // namespace rm
