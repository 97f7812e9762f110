/*
 * Builds the line that what() returns and keeps its parts for the accessors.
 */
#include "engine/json/JsonError.h"

namespace rm {
namespace {
std::string describe(const std::string& source, const std::string& message, int line, int column) {
    std::string out = source.empty() ? std::string("JSON") : source;
    if (line > 0)
        out += ":" + std::to_string(line) + ":" + std::to_string(column);
    return out + ": " + message;
}
} // namespace

// The base is initialised before the members, so describe() reads both strings before they are
// moved from.
JsonError::JsonError(std::string source, std::string message, int line, int column)
    : std::runtime_error(describe(source, message, line, column)), source_(std::move(source)),
      message_(std::move(message)), line_(line), column_(column) {}

} // namespace rm
