#pragma once
// The translation table could not be read. The start-up stops on it, so the message names the
// file: a game without its texts would show blank buttons everywhere.
#include "engine/io/IoError.h"

#include <filesystem>
#include <string>

namespace rm {

class LocalisationError : public IoError {
  public:
    // what() reads "read the translation table <file>: <reason>".
    LocalisationError(const std::filesystem::path& file, const std::string& reason);
};

} // namespace rm
