#pragma once
// A fixed-key label that takes upper case from the label's own upper-case style.
#include "ui/localisation/LocalisedLabel.h"

namespace rm {

class TranslateLabel : public LocalisedLabel {
  protected:
    bool WantsUppercase() const override;
};

} // namespace rm
