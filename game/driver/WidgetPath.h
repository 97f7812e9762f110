#pragma once
// Where a widget command's object sits below its popup, as a script names it. A plain name is
// the object of that name anywhere below the popup (of several, the one the player can use).
// A path reaches into lists whose rows share their buttons' names:
//
//   ListScrollRect/2/CollectButton          the second row's collect button
//   ListScrollRect/[Scrap]/CollectButton    the button of the row that shows the text "Scrap"
//
// Steps are split at '/'. The first is an object's name, found anywhere below the popup; a
// later name is found anywhere below the step before it. A number N is the Nth row (from 1) of
// the step before: its shown children in order, or, for a scroll view, its content's. [TEXT]
// is the first such row with a label that shows TEXT, as written or without its markup; a '/'
// inside the brackets is part of the text.
#include <string>
#include <string_view>
#include <vector>

namespace rm::driver {

struct WidgetPath {
    struct Step {
        enum class Kind { Name, Place, Label };
        Kind kind = Kind::Name;
        std::string text; // the name, or the label's text
        int place = 0;    // Place: the row's number, from 1
    };
    std::vector<Step> steps;

    // The object of this name: a single name, as every script wrote before rows had paths.
    bool plain() const { return steps.size() == 1; }

    // Reads a path; empty `why` on success, else what is wrong with it.
    static WidgetPath parse(std::string_view text, std::string& why);
};

} // namespace rm::driver
