#pragma once
// A loaded consent form.
#include "services/ads/ConsentStatus.h"

#include <functional>
#include <optional>

namespace rm {

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    // Shows the form; `dismissed` runs when the player has answered it (with an error when it
    // could not be shown).
    virtual void show(std::function<void(std::optional<ConsentError>)> dismissed) = 0;
};

} // namespace rm
