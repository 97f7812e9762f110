#include "ui/localisation/LocalisedString.h"

#include "ui/localisation/LocalisationSystem.h"

namespace rm {

std::optional<std::string> LocalisedString::value() const {
    return LocalisationSystem::GetLocalisedValue(key);
}

std::string Loc(std::string_view key) {
    return LocalisationSystem::GetLocalisedValue(key).value_or(std::string());
}

} // namespace rm
