#pragma once
// One material of a part's repair in the repair panel: its picture, the count needed against
// the count held (red while short, green once covered), and a button that opens the
// manufacture factory on it.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class Row_RepairItem : public Component {
  public:
    static constexpr const char* kShort = "#FF151E";
    static constexpr const char* kCovered = "#02D600";

    // A row in the house look under `parent` (a part's row container).
    static Row_RepairItem* build(GameObject* parent);

    // The material's warehouse row; one with count 0 when none is held.
    std::shared_ptr<WarehouseItemModel> wim;
    ui::Image* image = nullptr;
    ui::Label* amount = nullptr;
    ui::Button* button = nullptr;

    // The picture from the item's catalogue entry and "<color=..>needed/held".
    void SetData(std::shared_ptr<WarehouseItemModel> item, int needed, std::function<void()> onMake);
    // "<color=#FF151E>15/3" for 3 held of 15 needed.
    static std::string AmountText(int needed, int held);

  private:
    std::function<void()> onMake_;
};

} // namespace rm
