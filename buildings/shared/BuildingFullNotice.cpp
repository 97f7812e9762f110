#include "buildings/shared/BuildingFullNotice.h"

#include "core/IYardBuilding.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

using ui::Align;

BuildingFullNotice* BuildingFullNotice::Fill(GameObject* parent, const Face& face,
                                             const std::function<BuildingFullNotice*(GameObject&)>& make) {
    const skin::PopupFrame f =
        skin::PopupFrame::build(parent, face.rootName, skin::FrameStyle::sized(980, 560));
    if (!f.root)
        return nullptr;
    BuildingFullNotice* c = make(*f.root);
    if (!c)
        return nullptr;
    if (f.ButtonClose)
        f.ButtonClose->onClick.add([c] { c->OnClickClose(); });
    c->LabelTitle = f.LabelTitle;
    if (f.LabelTitle)
        LocaliseLabel(&f.LabelTitle->gameObject(), "not_enough_space");
    c->LabelMessage = skin::bodyLabel(f.content, "LabelMessage", "", 40)
                          .place(Align::UpperCenter, 860, 220, 0, -20)
                          .with(Localised(face.messageKey))
                          .component<ui::Label>();
    c->ButtonViewBuilding = skin::primaryButton(f.content, face.buttonName, "", {})
                                .place(Align::LowerCenter, 420, 104)
                                .with(Localised("go_to_building"))
                                .component<ui::Button>();
    return c;
}

void BuildingFullNotice::WireView(std::function<void()> onView) {
    if (ButtonViewBuilding)
        ButtonViewBuilding->onClick.add(std::move(onView));
}

void BuildingFullNotice::OnClickClose() {
    if (close_)
        close_();
}

void BuildingFullNotice::CloseAndTap(IYardBuilding* building, const char* what) {
    OnClickClose();
    if (!building) {
        log::warn("There is no {} in the yard to go to", what);
        return;
    }
    building->OnClick();
}

GameObject* OpenBuildingFullNotice(PopupType type, const char* operation) {
    return OpenPopup<BuildingFullNotice>(operation, type, [](BuildingFullNotice& p) { p.Open(); });
}

} // namespace rm
