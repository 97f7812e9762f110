#pragma once
// The yard's layout file could not be built into the scene: it cannot be read, it is not JSON,
// or an object in it is wrong (an unknown field, a missing sprite, an object the game needs
// that is not there). what() names the file and, when one is to blame, the object by its path
// in the layout ("Workshop/Ramp3/BuyButton").
#include <filesystem>
#include <stdexcept>
#include <string>

namespace rm::game {

class YardSceneError : public std::runtime_error {
  public:
    YardSceneError(std::filesystem::path file, std::string object, std::string message);

    const std::filesystem::path& file() const { return file_; }
    // Empty when the whole file is at fault.
    const std::string& object() const { return object_; }
    const std::string& message() const { return message_; }

  private:
    std::filesystem::path file_;
    std::string object_;
    std::string message_;
};

} // namespace rm::game
