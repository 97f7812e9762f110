#pragma once
// One scanner kind in the ramp popup's list: its picture, name, energy and time per scan, and
// one of three buttons: Select (in stock), Buy (learned, none left) or Learn (not learned yet,
// which leads to the repair institute). The list's popup attaches what Buy and Select do.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class Row_DiagnosticScanner : public Component {
  public:
    // The yard's object whose tap opens the repair institute.
    static constexpr const char* kInstituteObject = "RepairInstitute";

    // A row in the house look under `parent` (a list's content).
    static Row_DiagnosticScanner* build(GameObject* parent);

    std::shared_ptr<RepairScannerModel> scannerModel;
    ui::Label* Title = nullptr;
    ui::Label* Energy = nullptr;
    ui::Label* Time = nullptr;
    ui::Image* DiagnosticImage = nullptr;
    ui::Button* ButtonLearn = nullptr;
    ui::Button* ButtonBuy = nullptr;
    ui::Button* ButtonSelect = nullptr;

    // The labels and picture from the kind's catalogue entry; the buttons are the list's.
    void SetData(std::shared_ptr<RepairScannerModel> kind);
    // Taps the repair institute, as the player would in the yard.
    void OnClickLearn();
};

} // namespace rm
