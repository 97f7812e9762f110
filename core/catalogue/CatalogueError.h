#pragma once
// A catalogue file that is missing, not JSON, or inconsistent with itself or the other files.
// The start stops on the first one; what() reads "<file>: <entry>: <problem>", e.g.
// "vehicles.json: vehicle 3 (Dirt Bike): missing field \"maxPrice\"".
#include <stdexcept>
#include <string>

namespace rm {

class CatalogueError : public std::runtime_error {
  public:
    CatalogueError(std::string file, std::string entry, std::string problem);
    const std::string& file() const { return file_; }
    // Empty when the problem concerns the file as a whole.
    const std::string& entry() const { return entry_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string file_;
    std::string entry_;
    std::string problem_;
};

} // namespace rm
