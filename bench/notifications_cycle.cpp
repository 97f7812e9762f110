// One trip of the notification queue to the background and back with 100 queued
// notifications: queueing them, handing them over (badges, the two-second floor), writing
// notifications.bin, then clearing and queueing again the ones marked to come back. Once with
// the real file (an atomic write: temporary file, flush to disk, rename) and once with the
// file kept in memory, to tell the manager's own cost from the disk's.
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "services/notifications/NotificationsSetup.h"
#include "services/notifications/RecordingNotificationsPlatform.h"
#include "services/notifications/VxDefaultSerializer.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "services/notifications/VxPendingNotification.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rm;

namespace {

constexpr int kQueued = 100;
constexpr LocalDateTime kNow{2026, 3, 14, 8, 0, 0, 0};

// The layout in memory: the same encoding and decoding, no disk.
class MemorySerializer : public VxIPendingNotificationsSerializer {
  public:
    void Serialize(const VxPendingList& list) override { bytes_ = VxDefaultSerializer::Encode(list); }
    std::optional<VxPendingList> Deserialize(VxGameNotificationsPlatform& platform) override {
        if (bytes_.empty())
            return std::nullopt;
        return VxDefaultSerializer::Decode(bytes_, platform).notifications;
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

void Cycle(benchmark::State& state, bool onDisk) {
    log::setConsoleLevel(log::Level::Warn);
    WallClock::simulate(kNow);
    const fs::path folder =
        fs::temp_directory_path() / fmt::format("rustmere-bench-{}-notifications", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);

    Scene scene;
    auto setup = NotificationsSetup::AddTo(scene, [](const VxNotificationChannel& c) {
        return std::make_unique<RecordingNotificationsPlatform>(c);
    });
    setup.manager->dataFolder = folder;
    if (!onDisk)
        setup.manager->Serializer = std::make_shared<MemorySerializer>();
    scene.start();
    scene.tick(1.f / 60);
    auto* platform = static_cast<RecordingNotificationsPlatform*>(setup.manager->Platform());

    for (auto _ : state) {
        for (int i = 0; i < kQueued; ++i) {
            LocalDateTime due = WallClock::fromSeconds(double(WallClock::toSeconds(kNow)) + 60.0 * (i + 1));
            setup.console->SendNotificationWithId(fmt::format("Job {}", i), "Press finished pressing", due, i,
                                                  {},
                                                  /*reschedule=*/i % 2 == 0);
        }
        setup.manager->goToBackground();
        setup.manager->comeToForeground();
        // The next cycle starts from an empty queue and an empty service.
        setup.manager->CancelAllNotifications();
        platform->cancelled.clear();
        benchmark::DoNotOptimize(platform->scheduled.data());
    }
    state.SetItemsProcessed(state.iterations() * kQueued);
    // Closing writes the queue as it stands: done while its folder is still there.
    scene.destroy(setup.object);
    scene.tick(1.f / 60);
    fs::remove_all(folder);
    WallClock::useRealClock();
}

void BM_NotificationsCycleFile(benchmark::State& state) {
    Cycle(state, true);
}
void BM_NotificationsCycleMemory(benchmark::State& state) {
    Cycle(state, false);
}

} // namespace

BENCHMARK(BM_NotificationsCycleFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NotificationsCycleMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
