#pragma once
// The house frame every popup template of the game starts from:
//
//   <rootName>            the whole screen; a dimmed veil that takes every press behind it
//     Panel               a rounded steel panel, centred, popping in when shown
//       TitleBar          the rust bar across the top
//         <titleName>     the title (LabelTitle unless the controller's field says otherwise)
//       ButtonClose       top right, on the bar
//       Content           the rest of the panel, where the template puts its own widgets
//
// A template builds the frame with its controller on `root` (buildPopup wires ButtonClose to
// the controller's OnClickClose) and fills `content`:
//
//   auto [f, c] = skin::buildPopup<PopupController_Settings>(parent, "PopupSettings",
//                                                             skin::FrameStyle::sized(1040, 600));
//   if (!c) return nullptr;
//   c->ButtonOK = skin::primaryButton(f.content, "ButtonOK", "OK", [c] { c->OnClickOK(); })
//                     .place(ui::Align::LowerCenter, 340, 104).component<ui::Button>();
//
// The drawings are assets/sprites/ui_panel, ui_title_bar and ui_close; where one is missing the
// palette's plain rounded rectangles stand in.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <string>
#include <utility>

namespace rm::ui {
class Label;
} // namespace rm::ui

namespace rm::skin {

struct FrameStyle {
    // The panel in layout units (the 1920 x 1080 reference).
    float width = 1100;
    float height = 680;
    std::string title;
    std::string titleName = "LabelTitle";
    // Without the veil the root is an empty full-screen node that lets presses through to the
    // yard (the tutorial's explanation sits beside what it explains).
    bool backdrop = true;
    bool closeButton = true;
    bool popIn = true;

    static FrameStyle sized(float width, float height, std::string title = {}) {
        FrameStyle s;
        s.width = width;
        s.height = height;
        s.title = std::move(title);
        return s;
    }
};

struct PopupFrame {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* titleBar = nullptr;
    ui::Label* LabelTitle = nullptr;
    ui::Button* ButtonClose = nullptr; // null when the style has none
    GameObject* content = nullptr;

    // Heights of the frame's parts, for templates that lay out against them.
    static constexpr float kTitleBarHeight = 112;
    static constexpr float kInset = 8;        // the panel's rim around the title bar
    static constexpr float kContentSide = 44; // content insets: left and right
    static constexpr float kContentTop = 28;  // below the title bar
    static constexpr float kContentBottom = 40;

    static PopupFrame build(GameObject* parent, std::string rootName, const FrameStyle& style = {});
};

template <class C> struct FramedPopup {
    PopupFrame frame;
    C* controller = nullptr; // null when nothing could be built
};

// The frame with the controller C added to its root and ButtonClose wired to
// C::OnClickClose (when C has one).
template <class C>
FramedPopup<C> buildPopup(GameObject* parent, std::string rootName, const FrameStyle& style = {}) {
    FramedPopup<C> out{PopupFrame::build(parent, std::move(rootName), style), nullptr};
    if (!out.frame.root)
        return out;
    GameObject* root = out.frame.root;
    C* c = root->addComponent<C>();
    out.controller = c;
    if constexpr (requires { c->OnClickClose(); }) {
        if (out.frame.ButtonClose)
            out.frame.ButtonClose->onClick.add([c] { c->OnClickClose(); });
    }
    return out;
}

} // namespace rm::skin
