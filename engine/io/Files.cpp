#include "engine/io/Files.h"

#include "engine/io/DurableWrite.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rm::io {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor on every path out of a function.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

Fd openForRead(const fs::path& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw IoError::fromErrno("open", path);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw IoError("read", path, std::error_code(EISDIR, std::generic_category()));
    }
    return Fd(fd);
}

// Hands the file's content to `sink(data, size)` chunk by chunk, until end of file.
template <class Sink> void readChunks(const Fd& fd, const fs::path& path, Sink&& sink) {
    char chunk[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw IoError::fromErrno("read", path);
        if (n == 0)
            return;
        sink(chunk, size_t(n));
    }
}

template <class Buffer> void readAll(const fs::path& path, Buffer& out) {
    Fd fd = openForRead(path);
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && st.st_size > 0)
        out.reserve(size_t(st.st_size));
    readChunks(fd, path, [&](const char* data, size_t n) { out.insert(out.end(), data, data + n); });
}

void writeAll(int fd, const void* data, size_t size, const fs::path& target) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw IoError::fromErrno("write", target);
        p += n;
        size -= size_t(n);
    }
}

// A temporary file beside the target that becomes the target on commit() and disappears
// otherwise. Errors name the target, which is what the caller asked about.
class AtomicFile {
  public:
    explicit AtomicFile(const fs::path& target) : target_(target) {
        static std::atomic<unsigned> counter{0};
        fs::path dir = target.parent_path();
        if (target.filename().empty())
            throw IoError("write", target, std::error_code(EISDIR, std::generic_category()));
        temp_ = (dir.empty() ? fs::path(".") : dir) /
                ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        struct stat st {};
        bool targetExists = ::stat(target.c_str(), &st) == 0;
        if (targetExists && S_ISDIR(st.st_mode))
            throw IoError("write", target, std::error_code(EISDIR, std::generic_category()));
        int fd;
        do {
            fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            throw IoError::fromErrno("write", target);
        fd_ = fd;
        // Keep the permissions a replaced file had, so a rewrite changes only its content.
        if (targetExists)
            (void)::fchmod(fd_, st.st_mode & 07777);
    }
    ~AtomicFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(temp_.c_str());
    }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(const void* data, size_t size) { writeAll(fd_, data, size, target_); }

    void commit() {
        int r;
        do {
            r = ::fsync(fd_);
        } while (r < 0 && errno == EINTR);
        if (r < 0)
            throw IoError::fromErrno("write", target_);
        r = ::close(fd_);
        fd_ = -1;
        if (r < 0 && errno != EINTR)
            throw IoError::fromErrno("write", target_);
        durable::BeforeWrite("rename " + target_.filename().string());
        const int renamed = ::rename(temp_.c_str(), target_.c_str());
        durable::AfterWrite();
        if (renamed < 0)
            throw IoError::fromErrno("replace", target_);
        committed_ = true;
        // Make the rename itself durable. Some filesystems refuse to sync a folder; the file
        // is already in place then, so that is not worth failing over.
        fs::path dir = target_.parent_path();
        int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            (void)::fsync(dfd);
            ::close(dfd);
        }
    }

  private:
    fs::path target_;
    fs::path temp_;
    int fd_ = -1;
    bool committed_ = false;
};

} // namespace

std::string readFile(const fs::path& path) {
    std::string out;
    readAll(path, out);
    return out;
}

std::vector<std::uint8_t> readFileBytes(const fs::path& path) {
    std::vector<std::uint8_t> out;
    readAll(path, out);
    return out;
}

void writeFileAtomic(const fs::path& path, std::string_view data) {
    AtomicFile file(path);
    file.write(data.data(), data.size());
    file.commit();
}

void writeFileAtomic(const fs::path& path, const std::vector<std::uint8_t>& data) {
    writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void copyFile(const fs::path& from, const fs::path& to) {
    Fd in = openForRead(from);
    AtomicFile out(to);
    readChunks(in, from, [&](const char* data, size_t n) { out.write(data, n); });
    out.commit();
}

bool exists(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return true;
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    throw IoError::fromErrno("check", path);
}

} // namespace rm::io
