#include "core/persistence/DbError.h"

#include <utility>

namespace rm {

DbError::DbError(const std::string& file, const std::string& problem, std::string statement)
    : std::runtime_error("The save database " + file + " " + problem), file_(file),
      statement_(std::move(statement)) {}

} // namespace rm
