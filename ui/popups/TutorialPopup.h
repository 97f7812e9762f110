#pragma once
// What the popup hub needs of the tutorial popup's controller: the page for a step. The
// tutorial controller implements it beside being a Component; the hub finds it on the root of
// the popup made from the template registered under PopupType::Tutorial.
namespace rm {

class TutorialPopup {
  public:
    virtual ~TutorialPopup() = default;
    // Shows the page of `step` (1 to 13): its title, message, picture and placement.
    virtual void Open(int step) = 0;
};

} // namespace rm
