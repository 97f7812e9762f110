#pragma once
// The showroom in the yard, where repaired vehicles are sold whole. Not bought, it shows its buy
// button and a tap opens the price; bought, a tap opens the showroom popup, which works on this
// building's record and rows themselves, so the popup and the building never hold two versions
// of a sale. The building counts every sale down once per whole second of the game clock, says
// so through OnTimerChanged, stores a sale that ends, credits the time the game was closed when
// it starts, and stores what is still counting when it goes or the game is paused.
#include "core/Forward.h"
#include "core/IYardBuilding.h"
#include "engine/event/Event.h"
#include "engine/scene/Forward.h"
#include "engine/time/SecondTicker.h"
#include "ui/world/BaseController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace rm {

class ShowRoomController : public ui::BaseController, public IYardBuilding {
  public:
    // What the popups ask the building to do.
    enum class ShowroomAction { BuyShowroom = 0, Upgrade = 1, SellVehicle = 2 };

    // The factory the yard loader takes for "ShowRoomController".
    static Component* Create(GameObject& object);
    // The scene's showroom, or null.
    static ShowRoomController* Find(Scene& scene);

    // The company's record, shared with the popup; every field 0 while it is not bought.
    std::shared_ptr<ShowroomModel> showroomModel;
    // The vehicles on display, shared with the popup's rows.
    std::vector<std::shared_ptr<ShowroomVehicle>> vehicles;
    // Some sale is counting down.
    bool runTimer = false;
    SecondTicker nextUpdate;
    GameObject* BuyButton = nullptr;
    // Each row that just ticked.
    Event<const ShowroomVehicle&> OnTimerChanged;

    void InitStart() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // Owned: the showroom popup; not owned: the purchase popup.
    void OnClick() override;

    bool Owned() const;
    const std::shared_ptr<ShowroomModel>& GetShowroomModel() const { return showroomModel; }
    // The popups' answers.
    void Callback(ShowroomAction action, int value);
    // Reads the rows again; a row already held keeps its record, and with it the seconds it has
    // counted since it was last stored.
    void ReadVehicles();

    // The driver's "showroom" key: owned, level, capacity and the rows with their vehicle id,
    // price and seconds left; null in a scene without a game state.
    nlohmann::ordered_json DriverState() const;

  private:
    bool ReadModel();
    void OnPurchase();
    void OnUpgrade();
    // Every row still counting, in one save.
    void SaveCounting();
    void UpdateRunTimer();
};

} // namespace rm
