#pragma once
// The showroom popup: the level, the stock and the upgrade button over the list of vehicles on
// display, and a detail view of one vehicle not yet on sale, from which its sale starts. The
// popup works on the showroom's own record and rows (ShowRoomController), so a sale counted
// down by the building is the one the rows show.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "ui/localisation/LanguageSubscription.h"
#include "yard/showroom/ShowRoomController.h"

#include <functional>
#include <memory>
#include <vector>

namespace rm::ui {
class Button;
class Image;
class Label;
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class Row_Showroom_Vehicle;

class PopupController_Showroom : public Component {
  public:
    using ShowroomAction = ShowRoomController::ShowroomAction;
    using Callback = std::function<void(ShowroomAction, int)>;

    // The template (PopupType::ShowRoom); `close` hides it.
    static PopupController_Showroom* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);
    // The showroom popup while it is shown, else null.
    static PopupController_Showroom* Shown();

    // The list view.
    GameObject* VehiclesPanel = nullptr;
    GameObject* ListContainer = nullptr;
    ui::ScrollRect* ListScrollRect = nullptr;
    ui::Label* LabelEmpty = nullptr;
    GameObject* UpgradeHeader = nullptr;
    ui::Label* LabelLevel = nullptr;
    ui::Button* ButtonUpgrade = nullptr;
    ui::Label* LabelUpgradeButton = nullptr;
    ui::Label* LabelStock = nullptr;
    // The detail view.
    GameObject* VehicleContainer = nullptr;
    ui::Image* vImage = nullptr;
    ui::Label* vTitle = nullptr;
    ui::Label* vBuyPrice = nullptr;
    // What the sale will bring and how long it takes.
    ui::Label* vSellPrice = nullptr;
    ui::Button* ButtonSell = nullptr;
    std::shared_ptr<ShowroomVehicle> selectedVehicle;

    // Shows `showroom`'s rows and labels; `callback` takes the popup's actions back to it.
    void Open(ShowRoomController& showroom, Callback callback);
    void Populate();
    void SetLabels();
    void OnClickSellVehicle();
    void OnClickUpgrade();
    void OnUpgradeComplete(const ShowroomModel& model);
    // The detail view goes back to the list; the list closes the popup.
    void Close();
    void OnClickClose() { Close(); }

    const std::vector<Row_Showroom_Vehicle*>& rows() const { return rows_; }
    bool showingDetail() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnClickRow(Row_Showroom_Vehicle& row);
    void ShowDetail(const std::shared_ptr<ShowroomVehicle>& sv);
    void ShowList();
    void ClearRows();
    void Invoke(ShowroomAction action, int value);

    WeakRef<ShowRoomController> showroom_;
    std::shared_ptr<ShowroomModel> _showroomModel;
    Callback _callback;
    std::vector<Row_Showroom_Vehicle*> rows_;
    LanguageSubscription language_;
    std::function<void()> close_;
};

// Opens the showroom popup on that building; returns its root, or null.
GameObject* OpenShowRoom(ShowRoomController& showroom, PopupController_Showroom::Callback callback);

} // namespace rm
