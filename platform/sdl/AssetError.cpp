/*
 * Turns a kind of failure, a path and an optional detail into one line such as "missing file a.ttf
 * (font)", and keeps kind and path for callers that need to tell cases apart.
 */
#include "platform/sdl/AssetError.h"

namespace rm {
namespace {
std::string describe(AssetError::Kind kind, const std::filesystem::path& path, const std::string& detail) {
    const char* what = kind == AssetError::Kind::Missing      ? "missing file"
                       : kind == AssetError::Kind::Unreadable ? "cannot read file"
                                                              : "broken file";
    std::string text = std::string(what) + " " + path.string();
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}
} // namespace

// describe() runs before path is moved; detail survives only inside what().
AssetError::AssetError(Kind kind, std::filesystem::path path, const std::string& detail)
    : std::runtime_error(describe(kind, path, detail)), kind_(kind), path_(std::move(path)) {}

} // namespace rm
