#pragma once
// The guided tutorial's popup: one page per step (1 to 13) with its title, its message and its
// picture, docked at the left or the right edge of the screen so that it sits beside what it
// explains rather than over it. It has no veil: the yard behind it keeps taking taps, since the
// page asks the player to tap there.
//
// Beside: each page shown in the yard glides the camera until what the step asks the player to
// tap (FocusFor) sits in the middle of the yard the page leaves free. While a popup is shown with
// the page (the buy-vehicle popup it explains, the ramp popup, a prompt), the page leaves its
// picture out and every such popup is fitted into the free part of the screen (PopupRoom), so
// that the page covers none of its captions, values or buttons.
//
// The popup is made once (PopupsManager::OpenTutorial) and only shown and hidden. Close hides it
// and keeps the step; skip ends the tutorial (step 14). The last page, "well done", has nothing
// left to skip: its buttons finish the tutorial, so that closing it never leaves the player at
// step 13, a step no trigger moves on from.
#include "core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "ui/localisation/LanguageSubscription.h"
#include "ui/popups/TutorialPopup.h"
#include "ui/tutorial/PopupRoom.h"

#include <string>
#include <vector>

namespace rm::ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class TextLocaliserUI;

class PopupController_Tutorial : public Component, public TutorialPopup {
  public:
    static constexpr int kPages = 13;
    // The step once the tutorial is finished or skipped; no trigger matches it.
    static constexpr int kFinished = 14;

    // Where a step's page sits.
    enum class Dock { Left, Right, Unchanged };
    // Steps 1, 7 and 10 dock at the left edge; 2 to 6, 8, 9 and 11 to 13 at the right; any other
    // number leaves the page where it was.
    static Dock DockFor(int step);

    static PopupController_Tutorial* build(GameObject* parent);

    ui::Label* Title = nullptr;
    ui::Label* Message = nullptr;
    ui::Image* TutorialImage = nullptr;
    ui::Button* ButtonSkip = nullptr;
    ui::Button* ButtonOK = nullptr;
    ui::Button* ButtonClose = nullptr;
    // The panel's own placement on the canvas.
    ui::RectTransform* Panel = nullptr;
    int Step = 1;
    // The pictures, one per step: entry step - 1 belongs to step ("tutorial_1" .. "tutorial_13").
    std::vector<std::string> Images;

    // Shows the page of `step`: title, message, picture and placement.
    void Open(int step) override;

    // The world object the page of `step` points at (the truck, spot 1, ramp 1, the press, the
    // parts shop), or null for the last page.
    static const char* FocusFor(int step);
    // The part of the screen the page leaves free, in layout units from the bottom left.
    Rect FreeArea() const;
    // The page's own panel.
    GameObject* Page = nullptr;

    // Hides the popup; the step stays.
    void OnClickClose();
    // Hides the popup and ends the tutorial (step 14).
    void OnClickSkipTutorial();
    // The close and OK buttons: on the last page they finish the tutorial, on the others they
    // only hide it.
    void OnClickDismiss();

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowTexts();
    void placePage();
    void glideToFocus();
    Vec2 screenSize() const;

    bool left_ = false;
    bool besidePopup_ = false;
    PopupRoom room_;
    TextLocaliserUI* okCaption_ = nullptr;
    LanguageSubscription language_;
};

// Registers the tutorial popup's template with the hub (under PopupType::Tutorial, which the hub
// keeps outside its cache). The scene assembly calls it once, beside RegisterPromptTemplates.
void RegisterTutorialTemplate(PopupsManager& popups);

} // namespace rm
