#pragma once
// The copies of the save kept in <data folder>/backups: one folder a successful start, named by
// its local time ("2024-05-06_07-08-09", "_2" and on for a second one in the same second), each
// holding a consistent copy of the save database (SQLite's online backup, so a half-written page
// is never copied) and of the preferences file. The newest five are kept. A damaged save or
// preferences file is answered from here, and `rustmere --restore-backup` puts one back.
#include "engine/time/WallClock.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

class SaveBackups {
  public:
    static constexpr const char* FolderName = "backups";
    // Where the files a restore replaced are kept: <data folder>/kept-aside/<time>/.
    static constexpr const char* KeptAsideFolderName = "kept-aside";
    static constexpr std::size_t Kept = 5;
    // The two files of a backup, as they are named in the data folder.
    static constexpr const char* SaveFile = "db.sqlite";
    static constexpr const char* PreferencesFile = "vx.bin";
    // In a backup made by a start that read values no game reaches.
    static constexpr const char* DamageMark = "held-damaged-values";

    explicit SaveBackups(std::filesystem::path dataFolder);

    std::filesystem::path folder() const { return dataFolder_ / FolderName; }
    // The backups' names, newest first (by when each was made, then by name).
    std::vector<std::string> names() const;
    std::optional<std::string> newest() const;
    std::filesystem::path path(std::string_view name) const { return folder() / std::string(name); }

    // A backup of the save and the preferences as they are now, named by `at`; the oldest
    // beyond Kept are removed. Returns its name. Throws IoError or DbError when it cannot be
    // made; nothing half-made is left (it is built under a temporary name and renamed).
    //
    // `heldDamage`: this start read values no game reaches. The backup is made all the same (it
    // is the save as it is) and marked, and the newest unmarked backup is kept beyond the
    // five, so that five starts on a damaged save do not push out the last copy from before.
    std::string make(const LocalDateTime& at, bool heldDamage = false);
    // Whether backup `name` was made by a start that read values no game reaches.
    bool heldDamage(std::string_view name) const;

    // Puts backup `name` (the newest when empty) back: the save and preferences in the data
    // folder (with the save's -wal and -shm files) are first moved into a new folder under
    // kept-aside/, named by `at`. Returns the name of the backup and that folder. Throws
    // IoError when there is no such backup or a file cannot be moved.
    struct Restored {
        std::string name;
        std::filesystem::path keptAside;
    };
    Restored restore(std::string_view name, const LocalDateTime& at);

    // The stamp part of a backup's name: "2024-05-06_07-08-09".
    static std::string stampOf(const LocalDateTime& at);

  private:
    std::filesystem::path dataFolder_;
};

} // namespace rm
