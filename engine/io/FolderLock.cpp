/*
 * Opens the lock file, creating it if needed, and keeps its descriptor open for as long as the
 * lock is held. tryAcquire hands the descriptor to a FolderLock, moves pass it on, and release
 * closes it; -1 marks an object that holds nothing.
 */
#include "engine/io/FolderLock.h"

#include "engine/io/IoError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace rm {

std::optional<FolderLock> FolderLock::tryAcquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw IoError::fromErrno("open the lock file", file);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // Saved because close may overwrite errno, which both the test below and fromErrno need.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return std::nullopt;
        errno = why;
        throw IoError::fromErrno("lock", file);
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() noexcept {
    // Closing the only descriptor of the open file lets the lock go.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace rm
