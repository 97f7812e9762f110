#pragma once
// One game per save: an advisory lock on a file in the data folder, held for as long as the
// object lives. Two copies of the game on the same folder would each write their own idea of the
// company over the other's; the second one is told so instead. The lock is flock(2), so the
// operating system lets it go when the process ends, even by a crash: no stale lock to clear.
#include <filesystem>
#include <optional>

namespace rm {

class FolderLock {
  public:
    // The lock file's name inside the folder.
    static constexpr const char* FileName = "rustmere.lock";

    // Takes the lock on `folder`, or returns nothing when another process (or another FolderLock
    // in this one) holds it. Throws IoError when the lock file cannot be opened at all.
    static std::optional<FolderLock> tryAcquire(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    void release() noexcept;
    int fd_ = -1;
};

} // namespace rm
