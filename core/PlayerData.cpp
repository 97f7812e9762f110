#include "core/PlayerData.h"

#include "core/RecoveryNotes.h"
#include "core/persistence/SaveBackups.h"
#include "engine/core/Log.h"
#include "engine/io/DurableWrite.h"
#include "engine/io/Files.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace rm {

PlayerDataError::PlayerDataError(const std::filesystem::path& file, const std::string& what)
    : std::runtime_error("Preferences file " + file.string() + ": " + what), file_(file) {}

namespace {

using Bytes = std::vector<std::uint8_t>;

class Writer {
  public:
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void byte(bool v) { out.push_back(v ? 1 : 0); }
    void str(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), s.begin(), s.end());
    }
    Bytes out;

  private:
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
};

// Thrown inside the reader; Read turns it into a PlayerDataError naming the file.
struct Malformed {
    std::string what;
};

class Reader {
  public:
    explicit Reader(const Bytes& bytes) : in_(bytes) {}
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    bool byte() { return take(1)[0] != 0; }
    std::string str() {
        // At most five groups of seven bits, as an int32 length is written.
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                throw Malformed{"a string length is not a valid number"};
            }
            const std::uint8_t b = take(1)[0];
            n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (n > 0x7FFFFFFFu) {
            throw Malformed{"a string length is negative"};
        }
        const std::uint8_t* p = take(n);
        return std::string(reinterpret_cast<const char*>(p), n);
    }

  private:
    std::uint32_t u32() {
        const std::uint8_t* p = take(4);
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    const std::uint8_t* take(std::size_t n) {
        if (in_.size() - pos_ < n) {
            throw Malformed{"the file ends before the fields of its version"};
        }
        const std::uint8_t* p = in_.data() + pos_;
        pos_ += n;
        return p;
    }
    const Bytes& in_;
    std::size_t pos_ = 0;
};

std::string errnoText() {
    return std::generic_category().message(errno);
}

// Write the whole buffer to a new file beside `target` and rename it over the target, so the
// target is always either the old file or the complete new one.
void writeAtomically(const std::filesystem::path& target, const Bytes& bytes) {
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw PlayerDataError(target, "cannot be written (" + errnoText() + ")");
    }
    auto fail = [&](const std::string& step) {
        const std::string why = errnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        throw PlayerDataError(target, step + " failed (" + why + ")");
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("writing");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        fail("flushing to disk");
    }
    if (::close(fd) != 0) {
        const std::string why = errnoText();
        ::unlink(tmp.c_str());
        throw PlayerDataError(target, "closing failed (" + why + ")");
    }
    durable::BeforeWrite("rename " + target.filename().string());
    const int renamed = ::rename(tmp.c_str(), target.c_str());
    const int renameErrno = errno;
    durable::AfterWrite();
    if (renamed != 0) {
        errno = renameErrno;
        const std::string why = errnoText();
        ::unlink(tmp.c_str());
        throw PlayerDataError(target, "replacing failed (" + why + ")");
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

PlayerData& PlayerData::Create(const std::filesystem::path& dataFolder) {
    if (!m_Instance) {
        m_Instance = std::make_unique<PlayerData>();
    }
    PlayerData& self = *m_Instance;
    self.saveFile = dataFolder / kFileName;
    durable::WatchFile(self.saveFile);

    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) {
        throw PlayerDataError(self.saveFile, "its folder cannot be created (" + ec.message() + ")");
    }
    if (!std::filesystem::exists(self.saveFile, ec)) {
        NewSave();
        return self;
    }
    try {
        self.Read();
        return self;
    } catch (const PlayerDataError& e) {
        // Losing the settings and the diamond balance silently would be worse than a warning,
        // and refusing to start would lock the player out: keep the bad file for inspection and
        // start again from the defaults.
        std::filesystem::path bad = self.saveFile;
        bad += ".bad";
        std::filesystem::rename(self.saveFile, bad, ec);
        if (ec) {
            throw PlayerDataError(self.saveFile, std::string("cannot be read (") + e.what() +
                                                     ") and cannot be moved aside (" + ec.message() + ")");
        }
        const std::filesystem::path file = self.saveFile;
        // The newest backup that reads keeps the diamonds and the tutorial where they were.
        for (const std::string& name : SaveBackups(dataFolder).names()) {
            const std::filesystem::path copy = SaveBackups(dataFolder).path(name) / kFileName;
            try {
                PlayerData candidate;
                candidate.saveFile = copy;
                candidate.Read();
                candidate.saveFile = file;
                self = std::move(candidate);
                self.Save();
            } catch (const PlayerDataError& notThisOne) {
                log::debug("The backup {} does not help: {}", copy.string(), notThisOne.what());
                continue;
            }
            log::warn("{}; kept it as {} and read the backup {} instead", e.what(), bad.string(),
                      copy.string());
            RecoveryNotes::Add({file, bad, copy});
            return self;
        }
        log::warn("{}; kept it as {} and started from the defaults", e.what(), bad.string());
        RecoveryNotes::Add({file, bad, {}});
        self = PlayerData{};
        self.saveFile = file;
        NewSave();
        return self;
    }
}

void PlayerData::NewSave() {
    if (!m_Instance) {
        log::error("PlayerData::NewSave called before PlayerData::Create");
        return;
    }
    m_Instance->Save();
}

void PlayerData::Release() {
    m_Instance.reset();
}

void PlayerData::Read() {
    if (!std::ifstream(saveFile, std::ios::binary).is_open()) {
        throw PlayerDataError(saveFile, "cannot be opened for reading");
    }
    Bytes bytes;
    try {
        bytes = io::readFileBytes(saveFile);
    } catch (const std::exception& e) {
        // A read error (a folder in the file's place, a bad disk) names the system's reason.
        throw PlayerDataError(saveFile, std::string("cannot be read (") + e.what() + ")");
    }
    PlayerData read; // fields an older version lacks take their defaults
    read.saveFile = saveFile;
    try {
        Reader r(bytes);
        const int version = r.i32();
        read.licenceAccepted = r.byte();
        read.masterVolume = r.f32();
        read.musicVolume = r.f32();
        read.masterSFXVolume = r.f32();
        read.diamonds = r.i32();
        if (version >= 2) {
            read.language = r.str();
            read.tutorialStep = r.i32();
        }
        if (version >= 3) {
            read.appRated = r.byte();
            read.soundOn = r.byte();
        }
        if (version >= 4) {
            read.age = r.str();
        }
        if (version >= 5) {
            read.musicEnabled = r.byte();
            read.sfxEnabled = r.byte();
        }
    } catch (const Malformed& m) {
        throw PlayerDataError(saveFile, m.what);
    }
    *this = std::move(read);
}

void PlayerData::Save() {
    if (holdDepth_ > 0) {
        saveDue_ = true;
        return;
    }
    Writer w;
    w.i32(s_Version);
    w.byte(licenceAccepted);
    w.f32(masterVolume);
    w.f32(musicVolume);
    w.f32(masterSFXVolume);
    w.i32(diamonds);
    w.str(language);
    w.i32(tutorialStep);
    w.byte(appRated);
    w.byte(soundOn);
    w.str(age);
    w.byte(musicEnabled);
    w.byte(sfxEnabled);
    writeAtomically(saveFile, w.out);
}

void PlayerData::ReleaseSaves() {
    if (holdDepth_ == 0) {
        log::error("PlayerData::ReleaseSaves without a hold");
        return;
    }
    if (--holdDepth_ > 0 || !saveDue_) {
        return;
    }
    saveDue_ = false;
    Save();
}

void PlayerData::Restore(const PlayerData& earlier) {
    const int depth = holdDepth_;
    const bool due = saveDue_;
    const std::filesystem::path file = saveFile;
    *this = earlier;
    holdDepth_ = depth;
    saveDue_ = due;
    saveFile = file;
}

void PlayerData::SetDiamonds(int d) {
    diamonds = d;
    Save();
}
void PlayerData::SetLanguage(const std::string& lang) {
    language = lang;
    Save();
}
void PlayerData::SetTutorialStep(int step) {
    tutorialStep = step;
    Save();
}
void PlayerData::SetAppRated() {
    appRated = true;
    Save();
}
void PlayerData::SetSound(bool val) {
    soundOn = val;
    Save();
}
void PlayerData::SetMusicEnabled(bool enabled) {
    musicEnabled = enabled;
    Save();
}
void PlayerData::SetSFXEnabled(bool enabled) {
    sfxEnabled = enabled;
    Save();
}
void PlayerData::SetMusicVolume(float volume) {
    musicVolume = volume;
    Save();
}
void PlayerData::SetAge(const std::string& val) {
    age = val;
    Save();
}

} // namespace rm
