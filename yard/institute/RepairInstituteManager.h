#pragma once
// The repair institute in the yard. Not bought, it shows its buy button and a tap opens its
// price; bought, the institute popup, where scanner kinds are learned one at a time and
// scanners of the kinds learned are bought for the ramps' diagnosis.
//
// The building keeps the learnings in progress and counts them down, one second per whole
// second of the game clock, telling the open popup through OnTimerChanged. It credits the time
// the game was closed when it wakes (a learning that ran out meanwhile is a learned kind at
// once), stores what is left when it goes or the game pauses, and turns a learning that
// reaches 0 into a learned kind with none in stock.
#include "buildings/shared/BuildingPrice.h"
#include "core/Forward.h"
#include "engine/event/Event.h"
#include "engine/time/SecondTicker.h"
#include "ui/world/BaseController.h"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace rm {

namespace institute {

// What the institute costs: the five building materials and the dollars.
inline constexpr std::array<BuildingMaterial, 5> kMaterials = {{{WarehouseItemsEnum::Cement, 50},
                                                                {WarehouseItemsEnum::Nail, 225},
                                                                {WarehouseItemsEnum::Glass, 175},
                                                                {WarehouseItemsEnum::Brick, 30},
                                                                {WarehouseItemsEnum::Stone, 25}}};
inline constexpr int kPrice = 10000;
inline constexpr BuildingPrice kBuildingPrice{kMaterials, kPrice};

} // namespace institute

class RepairInstituteManager : public ui::BaseController {
  public:
    // What the two popups ask of the building.
    enum class RepairInstituteAction { BuyInstitute = 0, StartLearning = 1, ReduceLearningTime = 2 };

    // While a learning counts, what is left is stored this often (and when the building goes
    // or the game pauses), so a game that is killed loses no more than this of the learning.
    static constexpr int kSaveEverySeconds = 60;

    static Component* Create(GameObject& object);

    // The company's record; Status 0 while not bought.
    std::shared_ptr<RepairInstituteModel> repairInstituteModel;
    // The learnings in progress (of catalogue kinds), counting in memory.
    std::vector<std::shared_ptr<InstituteUpgrade>> upgrades;
    SecondTicker nextUpdate;
    GameObject* BuyButton = nullptr;
    // Each second of a learning: the kind's id and the seconds left (0 once it is learned).
    Event<int, int> OnTimerChanged;

    void InitAwake() override;
    // Reads the record again, then ShowPopup.
    void OnClick() override;
    // Bought: the institute popup; otherwise the purchase popup.
    void ShowPopup();
    // The purchase popup's answer: BuyInstitute buys, then the institute popup opens.
    void OnPurchase(RepairInstituteAction action);
    // The institute popup's: StartLearning reads the learning just stored and starts its clock;
    // ReduceLearningTime pays the cut of the first learning with seconds left.
    void Callback(RepairInstituteAction action);
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The actions, each one of the runner; true when done.
    bool Buy();
    bool ReduceLearningTime();

    bool Owned() const;
    // The learning of that kind in progress, or null.
    std::shared_ptr<InstituteUpgrade> LearningOf(int scannerId) const;
    // The driver's "institute" key: owned, the learnings with their seconds left and the
    // learned kinds with their stock; null without a record.
    nlohmann::ordered_json DriverState() const;

  private:
    bool ReadModel();
    // Adds the stored learnings not held yet; those of kinds the catalogue lacks are left in
    // the save, and said once in the log when `report`.
    void ReadLearnings(bool report);
    void CreditTimeAway(double secondsAway);
    // Stores the learnings (`all`, or only those that ran out) in one unit; those that ran out
    // are learned kinds with none in stock once stored, and leave the list (each told with 0).
    // When the save does not take them they stay, to be stored on the next second.
    bool StoreLearnings(const std::string& why, bool all);

    int secondsSinceSave_ = 0;
};

} // namespace rm
