// The notifications.bin layout byte by byte, the older version without the data string, and
// damaged files, which give what could be read and a log line.
#include "services/notifications/VxDefaultSerializer.h"

#include "engine/io/Files.h"
#include "services/notifications/RecordingNotificationsPlatform.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxPendingNotification.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rm::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<VxPendingNotification> Record(std::optional<std::int32_t> id, std::string title,
                                              std::string body, std::string data, int badge,
                                              LocalDateTime due) {
    auto n = std::make_shared<VxGameNotification>();
    n->Id = id;
    n->Title = std::move(title);
    n->Body = std::move(body);
    n->Data = std::move(data);
    n->BadgeNumber = badge;
    auto p = std::make_shared<VxPendingNotification>(n);
    p->DeliveryTime = due;
    return p;
}

// One record with an id and one without, 1 s and 2 s after 0001-01-01 00:00.
const Bytes kTwoRecords = {
    0x01,                                           // version
    0x02, 0x00, 0x00, 0x00,                         // count
    0x01,                                           // hasId
    0x04, 0x03, 0x02, 0x01,                         // id 0x01020304
    0x01, 'T',                                      // title
    0x00,                                           // body
    0x01, 'd',                                      // data
    0x02, 0x00, 0x00, 0x00,                         // badge
    0x80, 0x96, 0x98, 0x00, 0x00, 0x00, 0x00, 0x00, // 10 000 000 ticks
    0x00,                                           // hasId: no id field follows
    0x00, 0x00, 0x00,                               // title, body, data
    0x00, 0x00, 0x00, 0x00,                         // badge
    0x00, 0x2D, 0x31, 0x01, 0x00, 0x00, 0x00, 0x00, // 20 000 000 ticks
};

VxPendingList TwoRecords() {
    return {Record(0x01020304, "T", "", "d", 2, {1, 1, 1, 0, 0, 1, 0}),
            Record(std::nullopt, "", "", "", 0, {1, 1, 1, 0, 0, 2, 0})};
}

TEST(VxDefaultSerializer, WritesTheLayoutInListOrder) {
    EXPECT_EQ(VxDefaultSerializer::Encode(TwoRecords()), kTwoRecords);
}

TEST(VxDefaultSerializer, ReadsTheLayoutBack) {
    RecordingNotificationsPlatform platform;
    auto d = VxDefaultSerializer::Decode(kTwoRecords, platform);
    EXPECT_EQ(d.error, "");
    ASSERT_EQ(d.notifications.size(), 2u);
    const auto& a = *d.notifications[0];
    EXPECT_EQ(a.Notification->Id, 0x01020304);
    EXPECT_EQ(a.Notification->Title, "T");
    EXPECT_EQ(a.Notification->Data, "d");
    EXPECT_EQ(a.Notification->BadgeNumber, 2);
    EXPECT_EQ(a.DeliveryTime, (LocalDateTime{1, 1, 1, 0, 0, 1, 0}));
    EXPECT_FALSE(a.Scheduled());
    EXPECT_FALSE(a.Reschedule);
    EXPECT_FALSE(d.notifications[1]->Notification->Id);
}

TEST(VxDefaultSerializer, RoundTripsThroughTheFile) {
    TempDir dir;
    VxDefaultSerializer file(dir / "notifications.bin");
    RecordingNotificationsPlatform platform;
    EXPECT_FALSE(file.Deserialize(platform)) << "no file: nothing saved";

    const std::string longText(300, 'x'); // a length of two bytes
    VxPendingList list = {Record(-7, "Presse fertig", "Ün ţext", longText, 0, {2026, 3, 14, 10, 0, 0, 250}),
                          Record(42, "", "", "", -1, {9999, 12, 31, 23, 59, 59, 999})};
    file.Serialize(list);
    auto back = file.Deserialize(platform);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& want = *list[i];
        const auto& got = *(*back)[i];
        EXPECT_EQ(got.Notification->Id, want.Notification->Id) << i;
        EXPECT_EQ(got.Notification->Title, want.Notification->Title) << i;
        EXPECT_EQ(got.Notification->Body, want.Notification->Body) << i;
        EXPECT_EQ(got.Notification->Data, want.Notification->Data) << i;
        EXPECT_EQ(got.Notification->BadgeNumber, want.Notification->BadgeNumber) << i;
        EXPECT_EQ(got.DeliveryTime, want.DeliveryTime) << i;
    }

    file.Serialize({});
    EXPECT_EQ(io::readFileBytes(dir / "notifications.bin"), (Bytes{1, 0, 0, 0, 0}));
}

TEST(VxDefaultSerializer, StringLengthsUseSevenBitsPerByte) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const std::vector<Case> cases = {
        {1, {0x01}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        Bytes b =
            VxDefaultSerializer::Encode({Record(std::nullopt, std::string(c.length, 'a'), "", "", 0, {})});
        // version, count, hasId, then the title's length.
        Bytes got(b.begin() + 6, b.begin() + 6 + static_cast<std::ptrdiff_t>(c.prefix.size()));
        EXPECT_EQ(got, c.prefix) << c.length;
        EXPECT_EQ(b[6 + c.prefix.size()], 'a') << c.length;
    }
}

TEST(VxDefaultSerializer, TicksCountFromTheFirstDayOfYearOne) {
    struct Case {
        LocalDateTime t;
        std::int64_t ticks;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
        {{2000, 1, 1, 0, 0, 0, 0}, 630822816000000000},
        {{2026, 3, 14, 10, 0, 0, 250}, 639090792002500000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VxDefaultSerializer::toTicks(c.t), c.ticks) << WallClock::format(c.t);
        EXPECT_EQ(VxDefaultSerializer::fromTicks(c.ticks), c.t) << c.ticks;
    }
    // Out of the calendar: clamped, never an impossible date.
    EXPECT_EQ(VxDefaultSerializer::fromTicks(-5), (LocalDateTime{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(WallClock::isValid(VxDefaultSerializer::fromTicks(INT64_MAX)));
}

TEST(VxDefaultSerializer, VersionZeroHasNoDataString) {
    const Bytes v0 = {
        0x00,                   // version 0
        0x01, 0x00, 0x00, 0x00, // count
        0x00,                   // no id
        0x01, 'T',  0x01, 'B',  // title, body; no data
        0x05, 0x00, 0x00, 0x00, // badge
        0x80, 0x96, 0x98, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    RecordingNotificationsPlatform platform;
    auto d = VxDefaultSerializer::Decode(v0, platform);
    EXPECT_EQ(d.error, "");
    ASSERT_EQ(d.notifications.size(), 1u);
    EXPECT_EQ(d.notifications[0]->Notification->Title, "T");
    EXPECT_EQ(d.notifications[0]->Notification->Body, "B");
    EXPECT_EQ(d.notifications[0]->Notification->Data, "");
    EXPECT_EQ(d.notifications[0]->Notification->BadgeNumber, 5);
}

TEST(VxDefaultSerializer, ACutFileGivesTheRecordsBeforeTheCut) {
    // The first record ends at byte 27; the second at the end.
    const std::size_t firstEnds = 27;
    RecordingNotificationsPlatform platform;
    for (std::size_t cut = 0; cut < kTwoRecords.size(); ++cut) {
        Bytes part(kTwoRecords.begin(), kTwoRecords.begin() + static_cast<std::ptrdiff_t>(cut));
        auto d = VxDefaultSerializer::Decode(part, platform);
        EXPECT_NE(d.error, "") << cut;
        EXPECT_EQ(d.notifications.size(), cut >= firstEnds ? 1u : 0u) << cut;
    }
}

TEST(VxDefaultSerializer, DamagedFilesAreReadUpToTheDamage) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t records;
    };
    Bytes badSecondId = kTwoRecords;
    badSecondId[27] = 0x02; // hasId neither 0 nor 1
    Bytes hugeCount = kTwoRecords;
    hugeCount[1] = hugeCount[2] = hugeCount[3] = 0xFF;
    hugeCount[4] = 0x7F;
    Bytes longString = kTwoRecords;
    longString[10] = 0xFF; // the title's length runs on past the end of the file
    Bytes endlessLength = {1, 1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"newer version", {2, 0, 0, 0, 0}, 0},
        {"negative count", {1, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"bad hasId in the second record", badSecondId, 1},
        {"a count far above what follows", hugeCount, 2},
        {"a string longer than the file", longString, 0},
        {"a length of more than five bytes", endlessLength, 0},
        {"garbage", {0x01, 0x03, 0x00, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}, 0},
    };
    RecordingNotificationsPlatform platform;
    for (const Case& c : cases) {
        auto d = VxDefaultSerializer::Decode(c.bytes, platform);
        EXPECT_NE(d.error, "") << c.name;
        EXPECT_EQ(d.notifications.size(), c.records) << c.name;
    }
}

TEST(VxDefaultSerializer, FileFailuresAreLoggedNotThrown) {
    TempDir dir;
    RecordingNotificationsPlatform platform;
    {
        // A folder where the file should be: neither write nor read can use it.
        std::filesystem::create_directories(dir / "notifications.bin");
        VxDefaultSerializer file(dir / "notifications.bin");
        LogCapture log;
        EXPECT_NO_THROW(file.Serialize({}));
        EXPECT_TRUE(log.contains("cannot save the queue"));
        EXPECT_FALSE(file.Deserialize(platform));
        EXPECT_TRUE(log.contains("cannot read the saved queue"));
    }
    {
        VxDefaultSerializer file(dir / "cut.bin");
        io::writeFileAtomic(dir / "cut.bin", Bytes(kTwoRecords.begin(), kTwoRecords.end() - 3));
        LogCapture log;
        auto back = file.Deserialize(platform);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->size(), 1u);
        EXPECT_TRUE(log.contains("record 2 of 2 is damaged or cut short"));
    }
}

} // namespace
} // namespace rm::test
