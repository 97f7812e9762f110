#include "game/scene/YardSceneError.h"

#include "engine/core/Excerpt.h"

#include <utility>

namespace rm::game {

namespace {
std::string describe(const std::filesystem::path& file, const std::string& object,
                     const std::string& message) {
    std::string out = file.string() + ": ";
    // An object's path is made of the names in the file, which a damaged file can make as long
    // as it likes: the line quotes its start.
    if (!object.empty())
        out += "object '" + excerpt(object, 4 * kExcerptBytes) + "': ";
    return out + message;
}
} // namespace

// The base is initialised first, so describe() reads the arguments before the moves empty them.
YardSceneError::YardSceneError(std::filesystem::path file, std::string object, std::string message)
    : std::runtime_error(describe(file, object, message)), file_(std::move(file)), object_(std::move(object)),
      message_(std::move(message)) {}

} // namespace rm::game
