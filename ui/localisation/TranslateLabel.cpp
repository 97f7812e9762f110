#include "ui/localisation/TranslateLabel.h"

#include "engine/ui/Label.h"

namespace rm {

bool TranslateLabel::WantsUppercase() const {
    return textField && textField->uppercase();
}

} // namespace rm
