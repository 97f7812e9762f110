/*
 * Builds the message by giving IoError a fixed action, the file and the reason.
 */
#include "ui/localisation/LocalisationError.h"

namespace rm {

LocalisationError::LocalisationError(const std::filesystem::path& file, const std::string& reason)
    : IoError("read the translation table", file, reason) {}

} // namespace rm
