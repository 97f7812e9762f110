#pragma once
// What the start-up mended: a damaged file kept aside and what the game used in its place (a
// backup, or the defaults). The first frame tells the player, since a log line is not read.
#include <filesystem>
#include <vector>

namespace rm {

class RecoveryNotes {
  public:
    struct Note {
        std::filesystem::path damaged;     // the file as the game names it ("…/vx.bin")
        std::filesystem::path keptAs;      // where the damaged bytes are kept
        std::filesystem::path usedInstead; // the backup read in its place; empty for the defaults
    };
    static void Add(Note note);
    // The notes since the last Take (or Clear), oldest first; the list is emptied.
    static std::vector<Note> Take();
    static void Clear();
};

} // namespace rm
