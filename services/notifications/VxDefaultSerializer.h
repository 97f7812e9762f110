#pragma once
// The notification queue file "notifications.bin" in the data folder, little-endian:
//   version u8 (1) | count i32 | count records of:
//   hasId u8 | id i32 (only when hasId is 1) | title str | body str | data str (not in
//   version 0) | badge i32 | deliveryTicks i64 (100 ns since 0001-01-01 00:00, local time)
// A string is its UTF-8 length as a 7-bits-per-byte number, low bits first, high bit set on
// every byte but the last, then the bytes.
//
// The file is replaced atomically, so a failed write leaves the previous file whole. A file
// that is cut short or damaged gives the records read before the damage, with a log line.
#include "engine/time/WallClock.h"
#include "services/notifications/VxIPendingNotificationsSerializer.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace rm {

class VxDefaultSerializer : public VxIPendingNotificationsSerializer {
  public:
    static constexpr std::uint8_t kVersion = 1;

    explicit VxDefaultSerializer(std::filesystem::path file) : file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

    void Serialize(const VxPendingList& notifications) override;
    std::optional<VxPendingList> Deserialize(VxGameNotificationsPlatform& platform) override;

    // The layout on its own, without the file.
    static std::vector<std::uint8_t> Encode(const VxPendingList& notifications);
    struct Decoded {
        VxPendingList notifications;
        // Empty when the whole input was read; else what went wrong, for the log.
        std::string error;
    };
    static Decoded Decode(std::span<const std::uint8_t> bytes, VxGameNotificationsPlatform& platform);

    // Local time as 100 ns ticks since 0001-01-01 00:00 and back. Ticks out of the calendar's
    // range are clamped to it, so a damaged file cannot give an impossible date.
    static std::int64_t toTicks(const LocalDateTime& t);
    static LocalDateTime fromTicks(std::int64_t ticks);

  private:
    std::filesystem::path file_;
};

} // namespace rm
