#include "services/notifications/VxDefaultSerializer.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxGameNotificationsPlatform.h"
#include "services/notifications/VxPendingNotification.h"

#include <algorithm>
#include <limits>

namespace rm {

namespace {

// Seconds from 0001-01-01 00:00 to 1970-01-01 00:00 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochSeconds = 62135596800;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 9999-12-31 23:59:59.9999999, the last tick of the calendar the file counts in.
constexpr std::int64_t kMaxTicks = 3155378975999999999;

class Writer {
  public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void i32(std::int32_t v) { le(static_cast<std::uint32_t>(v), 4); }
    void i64(std::int64_t v) { le(static_cast<std::uint64_t>(v), 8); }
    void str(const std::string& s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }

  private:
    void le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Every read says whether the bytes were there, so a cut-off file stops cleanly.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}

    bool u8(std::uint8_t& v) {
        if (left() < 1)
            return false;
        v = b_[pos_++];
        return true;
    }
    bool i32(std::int32_t& v) {
        std::uint64_t u = 0;
        if (!le(u, 4))
            return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        return true;
    }
    bool i64(std::int64_t& v) {
        std::uint64_t u = 0;
        if (!le(u, 8))
            return false;
        v = static_cast<std::int64_t>(u);
        return true;
    }
    // A length that claims more than the rest of the file fails before anything is allocated.
    bool str(std::string& s) {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte = 0;
            if (shift > 28 || !u8(byte))
                return false;
            n |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        if (n > left())
            return false;
        s.assign(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    std::size_t left() const { return b_.size() - pos_; }

  private:
    bool le(std::uint64_t& v, int n) {
        if (left() < static_cast<std::size_t>(n))
            return false;
        v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(b_[pos_ + i]) << (8 * i);
        pos_ += n;
        return true;
    }

    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

} // namespace

std::int64_t VxDefaultSerializer::toTicks(const LocalDateTime& t) {
    std::int64_t seconds = WallClock::toSeconds(t) + kEpochSeconds;
    seconds = std::clamp<std::int64_t>(seconds, 0, kMaxTicks / kTicksPerSecond);
    return seconds * kTicksPerSecond + std::clamp(t.millisecond, 0, 999) * 10'000LL;
}

LocalDateTime VxDefaultSerializer::fromTicks(std::int64_t ticks) {
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    std::int64_t seconds = ticks / kTicksPerSecond;
    LocalDateTime t = WallClock::fromSeconds(static_cast<double>(seconds - kEpochSeconds));
    t.millisecond = static_cast<int>((ticks % kTicksPerSecond) / 10'000);
    return t;
}

std::vector<std::uint8_t> VxDefaultSerializer::Encode(const VxPendingList& notifications) {
    Writer w;
    w.u8(kVersion);
    std::int32_t count = 0;
    for (const auto& p : notifications)
        count += p && p->Notification ? 1 : 0;
    w.i32(count);
    for (const auto& p : notifications) {
        if (!p || !p->Notification)
            continue;
        const VxGameNotification& n = *p->Notification;
        w.u8(n.Id ? 1 : 0);
        if (n.Id)
            w.i32(*n.Id);
        w.str(n.Title);
        w.str(n.Body);
        w.str(n.Data);
        w.i32(n.BadgeNumber);
        w.i64(toTicks(p->DeliveryTime));
    }
    return std::move(w.bytes);
}

VxDefaultSerializer::Decoded VxDefaultSerializer::Decode(std::span<const std::uint8_t> bytes,
                                                         VxGameNotificationsPlatform& platform) {
    Decoded out;
    Reader r(bytes);
    std::uint8_t version = 0;
    std::int32_t count = 0;
    if (!r.u8(version) || !r.i32(count)) {
        out.error = "the header is cut short";
        return out;
    }
    if (version > kVersion) {
        out.error = "version " + std::to_string(version) + " is newer than this game knows";
        return out;
    }
    if (count < 0) {
        out.error = "the record count is negative";
        return out;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t hasId = 0;
        std::int32_t id = 0, badge = 0;
        std::int64_t ticks = 0;
        std::string title, body, data;
        bool ok = r.u8(hasId) && hasId <= 1 && (hasId == 0 || r.i32(id)) && r.str(title) && r.str(body) &&
                  (version == 0 || r.str(data)) && r.i32(badge) && r.i64(ticks);
        if (!ok) {
            out.error = "record " + std::to_string(i + 1) + " of " + std::to_string(count) +
                        " is damaged or cut short";
            return out;
        }
        std::shared_ptr<VxGameNotification> n = platform.CreateNotification();
        if (!n) {
            out.error = "the notification service made no notification";
            return out;
        }
        if (hasId)
            n->Id = id;
        n->Title = std::move(title);
        n->Body = std::move(body);
        n->Data = std::move(data);
        n->BadgeNumber = badge;
        auto pending = std::make_shared<VxPendingNotification>(std::move(n));
        pending->DeliveryTime = fromTicks(ticks);
        out.notifications.push_back(std::move(pending));
    }
    return out;
}

void VxDefaultSerializer::Serialize(const VxPendingList& notifications) {
    try {
        io::writeFileAtomic(file_, Encode(notifications));
    } catch (const IoError& e) {
        log::warn("Notifications: cannot save the queue: {}", e.what());
    }
}

std::optional<VxPendingList> VxDefaultSerializer::Deserialize(VxGameNotificationsPlatform& platform) {
    std::vector<std::uint8_t> bytes;
    try {
        if (!io::exists(file_))
            return std::nullopt;
        bytes = io::readFileBytes(file_);
    } catch (const IoError& e) {
        log::warn("Notifications: cannot read the saved queue: {}", e.what());
        return std::nullopt;
    }
    Decoded d = Decode(bytes, platform);
    if (!d.error.empty())
        log::warn("Notifications: {} in {}; kept the {} notification(s) read before it", d.error,
                  file_.string(), d.notifications.size());
    return std::move(d.notifications);
}

} // namespace rm
