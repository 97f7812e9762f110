#include "yard/ramps/Row_DiagnosticScanner.h"

#include "core/Utils.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RepairScannerModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/world/BaseController.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

Row_DiagnosticScanner* Row_DiagnosticScanner::build(GameObject* parent) {
    ui::Builder row = ui::Builder(parent, "DiagnosticScannerPrefab").size(540, 150).layout(-1, 150).image();
    if (!row.get())
        return nullptr;
    skin::SkinSprites::apply(*row.component<ui::Image>(), "ui_list_row", skin::kSteelLight, 12);
    auto* r = row.get()->addComponent<Row_DiagnosticScanner>();
    GameObject* o = row.get();
    r->DiagnosticImage = ui::Builder(o, "DiagnosticImage")
                             .place(Align::MiddleLeft, 100, 100, 12, 0)
                             .image()
                             .preserveAspect()
                             .raycast(false)
                             .component<ui::Image>();
    r->Title = skin::bodyLabel(o, "Title", "", 32, Align::MiddleLeft)
                   .place(Align::UpperLeft, 236, 56, 122, -10)
                   .bold()
                   .wrap(false)
                   .autoSize(20)
                   .component<ui::Label>();
    r->Energy = skin::bodyLabel(o, "Energy", "", 28, Align::MiddleLeft)
                    .place(Align::LowerLeft, 90, 48, 122, 14)
                    .wrap(false)
                    .component<ui::Label>();
    r->Time = skin::bodyLabel(o, "Time", "", 28, Align::MiddleLeft)
                  .place(Align::LowerLeft, 144, 48, 214, 14)
                  .wrap(false)
                  .autoSize(18)
                  .component<ui::Label>();
    // The three take the same place: only one of them shows at a time.
    const auto button = [o](const char* name, const char* key, bool primary, std::function<void()> onClick) {
        ui::Builder b = primary ? skin::primaryButton(o, name, "", std::move(onClick))
                                : skin::secondaryButton(o, name, "", std::move(onClick));
        // Wide enough for the longest word of the three at a readable size.
        if (GameObject* caption = b.get()->find("Label"))
            ui::Builder::on(caption).fontSize(34).autoSize(20);
        return b.place(Align::MiddleRight, 170, 84, -10, 0).with(Localised(key)).component<ui::Button>();
    };
    r->ButtonSelect = button("ButtonSelect", "select", true, {});
    r->ButtonBuy = button("ButtonBuy", "buy", true, {});
    r->ButtonLearn = button("ButtonLearn", "learn", false, [r] { r->OnClickLearn(); });
    return r;
}

void Row_DiagnosticScanner::SetData(std::shared_ptr<RepairScannerModel> kind) {
    scannerModel = std::move(kind);
    const InstituteUpgradeSO* entry = scannerModel ? scannerModel->instituteUpgradeSO.get() : nullptr;
    if (!entry) {
        log::error("Scanner row: scanner {} has no catalogue entry",
                   scannerModel ? scannerModel->ScannerID : 0);
        static const InstituteUpgradeSO kNoEntry;
        entry = &kNoEntry;
    }
    Title->setText(entry->UpgradeName);
    DiagnosticImage->setSprite(entry->ItemSprite);
    Energy->setText(fmt::format("{0} <sprite name=energy>", entry->EnergyToUse));
    Time->setText(fmt::format("{0} <sprite name=clock>", Utils::FormatSeconds(entry->SecondsToUse)));
}

void Row_DiagnosticScanner::OnClickLearn() {
    GameObject* building = scene().find(kInstituteObject);
    auto* controller = building ? building->getComponent<ui::BaseController>() : nullptr;
    if (!controller) {
        log::warn("Scanner row: there is no repair institute in the yard to learn scanners at");
        return;
    }
    controller->OnClick();
}

} // namespace rm
