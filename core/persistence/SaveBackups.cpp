#include "core/persistence/SaveBackups.h"

#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/IoError.h"

#include <algorithm>
#include <fmt/format.h>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace rm {

namespace {

constexpr std::string_view kBuilding = ".making-";

// A name that is not yet taken under `parent`: the stamp, then the stamp with _2, _3 ...
std::string FreeName(const fs::path& parent, const std::string& stamp) {
    std::error_code ec;
    std::string name = stamp;
    for (int n = 2; fs::exists(parent / name, ec); ++n)
        name = fmt::format("{}_{}", stamp, n);
    return name;
}

// Copies the database at `from` into a new file `to` with SQLite's online backup: the copy is
// one consistent state of the save, whatever the journal holds.
void BackUpDatabase(const fs::path& from, const fs::path& to) {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    auto closeBoth = [&] {
        sqlite3_close(source);
        sqlite3_close(target);
    };
    if (sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string why = source ? sqlite3_errmsg(source) : "out of memory";
        closeBoth();
        throw DbError(from.string(), "cannot be backed up: " + why);
    }
    if (sqlite3_open_v2(to.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string why = target ? sqlite3_errmsg(target) : "out of memory";
        closeBoth();
        throw DbError(to.string(), "cannot be made: " + why);
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        const std::string why = sqlite3_errmsg(target);
        closeBoth();
        throw DbError(from.string(), "cannot be backed up: " + why);
    }
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(10);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    const int finished = sqlite3_errcode(target);
    const std::string why = sqlite3_errmsg(target);
    closeBoth();
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        throw DbError(from.string(), "cannot be backed up: " + why);
}

void MoveIfThere(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec)))
        return;
    fs::rename(from, to, ec);
    if (ec)
        throw IoError("keep aside", from, ec);
}

} // namespace

SaveBackups::SaveBackups(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::string SaveBackups::stampOf(const LocalDateTime& at) {
    return fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", at.year, at.month, at.day, at.hour, at.minute,
                       at.second);
}

std::vector<std::string> SaveBackups::names() const {
    struct Entry {
        fs::file_time_type made;
        std::string name;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".") || !it->is_directory(ec))
            continue;
        const fs::file_time_type made = fs::last_write_time(it->path() / SaveFile, ec);
        if (ec) {
            ec.clear();
            continue; // not a backup of ours
        }
        entries.push_back({made, name});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.made != b.made ? a.made > b.made : a.name > b.name;
    });
    std::vector<std::string> out;
    for (Entry& e : entries)
        out.push_back(std::move(e.name));
    return out;
}

std::optional<std::string> SaveBackups::newest() const {
    std::vector<std::string> all = names();
    if (all.empty())
        return std::nullopt;
    return all.front();
}

bool SaveBackups::heldDamage(std::string_view name) const {
    std::error_code ec;
    return fs::exists(path(name) / DamageMark, ec);
}

std::string SaveBackups::make(const LocalDateTime& at, bool heldDamage) {
    std::error_code ec;
    fs::create_directories(folder(), ec);
    if (ec)
        throw IoError("create", folder(), ec);
    // A backup cut short by a crash is left under its temporary name; clear those first.
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(kBuilding))
            fs::remove_all(it->path(), ec);

    const std::string name = FreeName(folder(), stampOf(at));
    const fs::path building = folder() / (std::string(kBuilding) + name);
    fs::remove_all(building, ec);
    fs::create_directory(building, ec);
    if (ec)
        throw IoError("create", building, ec);
    try {
        BackUpDatabase(dataFolder_ / SaveFile, building / SaveFile);
        if (fs::exists(dataFolder_ / PreferencesFile, ec))
            io::copyFile(dataFolder_ / PreferencesFile, building / PreferencesFile);
        if (heldDamage)
            io::writeFileAtomic(building / DamageMark,
                                "This start read values no game reaches from the save; the newest backup "
                                "without this file is from before them.\n");
        fs::rename(building, folder() / name, ec);
        if (ec)
            throw IoError("rename", building, ec);
    } catch (...) {
        fs::remove_all(building, ec);
        throw;
    }

    const std::vector<std::string> all = names();
    // The newest backup from a start without damage, when the five newest all held some.
    std::optional<std::string> lastClean;
    for (std::size_t i = 0; i < all.size() && !lastClean; ++i)
        if (!this->heldDamage(all[i]))
            lastClean = all[i];
    for (std::size_t i = Kept; i < all.size(); ++i) {
        if (lastClean && all[i] == *lastClean) {
            log::info("The backup {} is kept beyond the newest {}: the ones after it hold damaged values",
                      path(all[i]).string(), Kept);
            continue;
        }
        fs::remove_all(path(all[i]), ec);
        if (ec)
            log::warn("The old backup {} cannot be removed: {}", path(all[i]).string(), ec.message());
    }
    return name;
}

SaveBackups::Restored SaveBackups::restore(std::string_view wanted, const LocalDateTime& at) {
    std::string name(wanted);
    if (name.empty()) {
        std::optional<std::string> n = newest();
        if (!n)
            throw IoError("restore a backup from", folder(), "there are no backups");
        name = *n;
    }
    std::error_code ec;
    // Only a backup's own name: never a path that leaves the backups folder.
    const std::vector<std::string> all = names();
    if (std::find(all.begin(), all.end(), name) == all.end())
        throw IoError("restore", path(name),
                      all.empty() ? std::string("there are no backups")
                                  : fmt::format("no such backup (the newest is {})", all.front()));

    const fs::path keptRoot = dataFolder_ / KeptAsideFolderName;
    fs::create_directories(keptRoot, ec);
    if (ec)
        throw IoError("create", keptRoot, ec);
    const fs::path kept = keptRoot / FreeName(keptRoot, stampOf(at));
    fs::create_directory(kept, ec);
    if (ec)
        throw IoError("create", kept, ec);
    for (const std::string& file : {std::string(SaveFile), std::string(SaveFile) + "-wal",
                                    std::string(SaveFile) + "-shm", std::string(PreferencesFile)})
        MoveIfThere(dataFolder_ / file, kept / file);

    io::copyFile(path(name) / SaveFile, dataFolder_ / SaveFile);
    if (fs::exists(path(name) / PreferencesFile, ec))
        io::copyFile(path(name) / PreferencesFile, dataFolder_ / PreferencesFile);
    return {name, kept};
}

} // namespace rm
