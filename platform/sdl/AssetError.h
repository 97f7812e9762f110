#pragma once
// A packaged file the platform cannot use: a sprite or a font that is missing, unreadable or
// broken. Thrown out of rendering and start-up so the app can print one line naming the file
// and stop, instead of drawing a half-empty yard.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace rm {

class AssetError : public std::runtime_error {
  public:
    enum class Kind { Missing, Unreadable, Broken };

    AssetError(Kind kind, std::filesystem::path path, const std::string& detail);

    Kind kind() const { return kind_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    Kind kind_;
    std::filesystem::path path_;
};

} // namespace rm
