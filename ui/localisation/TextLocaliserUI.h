#pragma once
// A fixed-key label whose upper case is its own switch (set by the template).
#include "ui/localisation/LocalisedLabel.h"

namespace rm {

class TextLocaliserUI : public LocalisedLabel {
  public:
    bool uppercase = false;

  protected:
    bool WantsUppercase() const override { return uppercase; }
};

} // namespace rm
