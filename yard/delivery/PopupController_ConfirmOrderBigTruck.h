#pragma once
// The offer behind the status bar's big-truck button: watch a rewarded advertisement and the
// big truck comes with three vehicles. While it is shown the button is hidden; a reward granted
// uses the offer up for this run, closing puts the button back.
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_ConfirmOrderBigTruck : public Component {
  public:
    static PopupController_ConfirmOrderBigTruck* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* Message = nullptr;
    ui::Button* ButtonWatchAd = nullptr;

    void Open();
    void OnClickWatchAd();
    void OnClickClose();
    void OnRewardGranted(bool granted);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void RefreshWatchButton();

    std::function<void()> close_;
    Connection granted_;
    Connection status_;
};

GameObject* OpenConfirmOrderBigTruck();

} // namespace rm
