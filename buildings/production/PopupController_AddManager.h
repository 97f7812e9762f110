#pragma once
// The add-manager popup (AddManager): three cards, one per manager, each with its picture, its
// price per unit, its speed and the units it makes an hour. A tap on a card hands the manager,
// the card's picture and the price to the production popup and closes.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <string>
#include <vector>

namespace rm::ui {
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_AddManager : public Component {
  public:
    using Callback = std::function<void(int manager, const std::string& sprite, int price)>;

    static PopupController_AddManager* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    std::vector<ui::Image*> images;
    std::vector<ui::Label*> prices;
    std::vector<ui::Label*> speed;
    std::vector<ui::Label*> qty;

    void Open(Callback callback);
    void OnSelectManager(int manager);
    void Close();
    void OnClickClose() { Close(); }

  private:
    Callback callback_;
    std::function<void()> close_;
};

GameObject* OpenAddManager(PopupController_AddManager::Callback callback);

} // namespace rm
