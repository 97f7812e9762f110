#include "ui/skin/PopupFrame.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopIn.h"
#include "ui/skin/SkinSprites.h"

#include <utility>

namespace rm::skin {

using ui::Align;
using ui::Builder;

PopupFrame PopupFrame::build(GameObject* parent, std::string rootName, const FrameStyle& style) {
    PopupFrame f;
    Builder root = Builder(parent, std::move(rootName)).stretch();
    if (style.backdrop)
        root.panel(kBackdrop);
    f.root = root.get();
    if (!f.root)
        return f;

    Builder panel = Builder(f.root, "Panel").place(Align::MiddleCenter, style.width, style.height).image();
    SkinSprites::apply(*panel.component<ui::Image>(), "ui_panel", kSteel, 28);
    if (style.popIn)
        panel.add<PopIn>();
    f.panel = panel.get();

    Builder bar = Builder(f.panel, "TitleBar").top(kTitleBarHeight, kInset).image();
    SkinSprites::apply(*bar.component<ui::Image>(), "ui_title_bar", kRust, 22);
    bar.raycast(false);
    f.titleBar = bar.get();
    // Room on the right for the close button, the same on the left so the title stays centred.
    const float side = style.closeButton ? 108 : 32;
    f.LabelTitle = Builder(f.titleBar, style.titleName)
                       .stretch(side, 4, side, 14)
                       .label(style.title, 52)
                       .bold()
                       .wrap(false)
                       .autoSize(30)
                       .color(kOffWhite)
                       .outline(0.35f, kRustDark)
                       .raycast(false)
                       .component<ui::Label>();

    if (style.closeButton) {
        // Centred on the bar's face (the drawing's bottom edge is its darker lip).
        const float size = 84;
        const float dy = -(kInset + (kTitleBarHeight - 6 - size) / 2);
        Builder close = Builder(f.panel, "ButtonClose").place(Align::UpperRight, size, size, -22, dy).image();
        if (!SkinSprites::apply(*close.component<ui::Image>(), "ui_close", kAsphalt, size / 2)) {
            close.button().label("X", 44).bold().color(kOffWhite).raycast(false);
        } else {
            close.preserveAspect().button();
        }
        f.ButtonClose = close.component<ui::Button>();
    }

    f.content =
        Builder(f.panel, "Content")
            .stretch(kContentSide, kInset + kTitleBarHeight + kContentTop, kContentSide, kContentBottom)
            .get();
    return f;
}

} // namespace rm::skin
