#include "core/catalogue/CatalogueError.h"

namespace rm {
namespace {
std::string compose(const std::string& file, const std::string& entry, const std::string& problem) {
    return entry.empty() ? file + ": " + problem : file + ": " + entry + ": " + problem;
}
} // namespace

CatalogueError::CatalogueError(std::string file, std::string entry, std::string problem)
    : std::runtime_error(compose(file, entry, problem)), file_(std::move(file)), entry_(std::move(entry)),
      problem_(std::move(problem)) {}

} // namespace rm
