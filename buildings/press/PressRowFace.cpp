#include "buildings/press/PressRowFace.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

using ui::Align;

PressRowFace PressRowFace::build(GameObject* parent, std::string name, std::string detailName) {
    ui::Builder face(parent, std::move(name));
    face.layout(-1, 150).panel(skin::kSteelLight, 14).button();
    PressRowFace f;
    f.row = face.get();
    if (!f.row)
        return f;
    f.face = face.component<ui::Button>();
    f.VehicleImage = ui::Builder(f.row, "VehicleImage")
                         .place(Align::MiddleLeft, 210, 130, 16, 0)
                         .image()
                         .preserveAspect()
                         .raycast(false)
                         .component<ui::Image>();
    f.VehicleTitle = skin::bodyLabel(f.row, "VehicleTitle", "", 38, Align::MiddleLeft)
                         .place(Align::MiddleLeft, 560, 70, 250, 28)
                         .raycast(false)
                         .component<ui::Label>();
    f.detail = skin::bodyLabel(f.row, std::move(detailName), "", 36, Align::MiddleLeft)
                   .place(Align::MiddleLeft, 560, 60, 250, -34)
                   .raycast(false)
                   .component<ui::Label>();
    return f;
}

} // namespace rm
