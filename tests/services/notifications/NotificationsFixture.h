#pragma once
// A scene with the notifications object on a simulated local clock, the recording adapter and
// the real file serializer in a temporary data folder. NewRun() starts a fresh scene on the
// same folder, as a restart of the game would.
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "services/notifications/NotificationsSetup.h"
#include "services/notifications/RecordingNotificationsPlatform.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "services/notifications/VxNotificationsManager.h"
#include "services/notifications/VxPendingNotification.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace rm::test {

inline LocalDateTime At(int hour, int minute, int second = 0) {
    return {2026, 3, 14, hour, minute, second, 0};
}

class NotificationsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        WallClock::simulate(At(8, 0));
        NewRun();
    }
    void TearDown() override {
        scene.reset();
        WallClock::useRealClock();
    }

    // `start`: run the scene's first frame, so the console initialises the manager.
    void NewRun(int mode = VxNotificationsManager::QueueClearAndReschedule, bool start = true) {
        scene.reset();
        platform = nullptr;
        scene = std::make_unique<Scene>();
        setup = NotificationsSetup::AddTo(*scene, [this](const VxNotificationChannel& channel) {
            auto p = std::make_unique<RecordingNotificationsPlatform>(channel);
            p->answerAtOnce = answerAtOnce;
            platform = p.get();
            return p;
        });
        setup.manager->mode = mode;
        setup.manager->dataFolder = dir.path();
        scene->start();
        if (start)
            Frame();
    }
    void Frame() { scene->tick(1.f / 60); }

    VxNotificationsManager& manager() { return *setup.manager; }
    VxNotificationsConsole& console() { return *setup.console; }

    // A notification from the manager with that title (and badge), queued for `due`.
    std::shared_ptr<VxPendingNotification> Queue(const std::string& title, const LocalDateTime& due,
                                                 int badge = 0, bool reschedule = false) {
        auto n = manager().CreateNotification();
        EXPECT_TRUE(n);
        if (!n)
            return nullptr;
        n->Title = title;
        n->BadgeNumber = badge;
        auto p = manager().ScheduleNotification(n, due);
        if (p)
            p->Reschedule = reschedule;
        return p;
    }

    TempDir dir;
    bool answerAtOnce = true;
    std::unique_ptr<Scene> scene;
    NotificationsSetup setup;
    RecordingNotificationsPlatform* platform = nullptr;
};

} // namespace rm::test
