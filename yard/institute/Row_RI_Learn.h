#pragma once
// One scanner kind in the repair institute's list, in one of four shapes: learned (its learn
// price and time, the stock held and the price of one more, with the buy button), being
// learned (a bar, the time left and, above five minutes, the paid cut), next to learn (its
// price and time with the learn button), or later in the order (its name and picture only).
// The list's popup attaches what the three buttons do.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
class Slider;
} // namespace rm::ui

namespace rm {

class Row_RI_Learn : public Component {
  public:
    // A row named "Row_RI_Learn<scannerId>" at the end of `parent` (a layout list).
    static Row_RI_Learn* build(GameObject* parent, int scannerId);

    ui::Image* image = nullptr;
    ui::Label* Title = nullptr;
    std::shared_ptr<RepairScannerModel> repairScannerModel;
    ui::Button* LearnButton = nullptr;
    ui::Button* BuyButton = nullptr;
    ui::Button* ReduceTimeButton = nullptr;
    ui::Label* Cost = nullptr;
    ui::Label* LearnTimeLeft = nullptr;
    ui::Label* BuyPriceLabel = nullptr;
    ui::Slider* slider = nullptr;

    // Each shape sets every widget of the row from the kind's catalogue entry.
    void ShowLearned(std::shared_ptr<RepairScannerModel> kind);
    void ShowLearning(std::shared_ptr<RepairScannerModel> kind);
    void ShowNextToLearn(std::shared_ptr<RepairScannerModel> kind);
    void ShowLater(std::shared_ptr<RepairScannerModel> kind);
    // The stock of a learned kind, as held now.
    void ShowStock();
    // A learning's seconds left: the bar, the time and the cut while it is offered.
    void ShowTimeLeft(int secondsLeft);

    void SetOnLearn(std::function<void(Row_RI_Learn&)> f) { onLearn_ = std::move(f); }
    void SetOnBuy(std::function<void(Row_RI_Learn&)> f) { onBuy_ = std::move(f); }
    void SetOnReduce(std::function<void(Row_RI_Learn&)> f) { onReduce_ = std::move(f); }

  private:
    // The title and picture, every optional widget hidden; false without a catalogue entry.
    bool Reset(std::shared_ptr<RepairScannerModel> kind);
    void ShowCost();

    std::function<void(Row_RI_Learn&)> onLearn_;
    std::function<void(Row_RI_Learn&)> onBuy_;
    std::function<void(Row_RI_Learn&)> onReduce_;
};

} // namespace rm
