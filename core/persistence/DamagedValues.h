#pragma once
// How many values no game reaches this run has read from the save (each brought in range with
// its own warning). A start that read any still works, but its backup holds the damage: the
// backups keep one from before it (see SaveBackups::make).
#include <cstddef>

namespace rm {

class DamagedValues {
  public:
    static void Note();
    static std::size_t Count();
    static void Reset();
};

} // namespace rm
