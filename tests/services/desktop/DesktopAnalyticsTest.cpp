// The desktop's analytics backend: a random installation identifier kept in the data folder,
// the collection switch kept with it, and the reset that forgets the identifier.
#include "services/desktop/DesktopAnalytics.h"

#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace rm::test {
namespace {

class DesktopAnalyticsTest : public ::testing::Test {
  protected:
    // A fresh run: a new scene with a new adapter on the same data folder.
    void NewRun() {
        scene = std::make_unique<Scene>();
        analytics = scene->createObject("Analytics")->addComponent<DesktopAnalytics>();
        analytics->dataFolder = dir.path();
        scene->start();
    }
    void SetUp() override { NewRun(); }

    std::optional<std::string> Id() {
        std::optional<std::string> got;
        bool answered = false;
        analytics->getInstallationId([&](std::optional<std::string> id) {
            got = std::move(id);
            answered = true;
        });
        EXPECT_FALSE(answered) << "answers come later than the call";
        scene->tick(1.f / 60);
        EXPECT_TRUE(answered);
        return got;
    }

    TempDir dir;
    std::unique_ptr<Scene> scene;
    DesktopAnalytics* analytics = nullptr;
};

TEST_F(DesktopAnalyticsTest, TheRegisteredServiceIsTheAdapter) {
    EXPECT_EQ(scene->service<AnalyticsService>(), analytics);
    bool available = false;
    analytics->checkAndFixDependencies([&](bool a) { available = a; });
    scene->tick(1.f / 60);
    EXPECT_TRUE(available);
}

TEST_F(DesktopAnalyticsTest, TheIdentifierIsRandomAndKeptAcrossRuns) {
    const auto first = Id();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 36u);
    EXPECT_EQ((*first)[14], '4') << "a version 4 identifier";
    EXPECT_TRUE(io::exists(dir / DesktopAnalytics::kFileName));
    EXPECT_EQ(Id(), first) << "the same within a run";
    NewRun();
    EXPECT_EQ(Id(), first) << "and in the next";

    std::set<std::string> many;
    for (int i = 0; i < 50; ++i)
        many.insert(DesktopAnalytics::newInstallationId());
    EXPECT_EQ(many.size(), 50u);
}

TEST_F(DesktopAnalyticsTest, CollectionSwitchedOffStaysOff) {
    EXPECT_TRUE(analytics->analyticsCollectionEnabled());
    analytics->setAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(analytics->analyticsCollectionEnabled());
    NewRun();
    EXPECT_FALSE(analytics->analyticsCollectionEnabled());
    analytics->setAnalyticsCollectionEnabled(true);
    NewRun();
    EXPECT_TRUE(analytics->analyticsCollectionEnabled());
}

TEST_F(DesktopAnalyticsTest, ResetForgetsTheIdentifierButNotTheSwitch) {
    const auto before = Id();
    analytics->setAnalyticsCollectionEnabled(false);
    analytics->resetAnalyticsData();
    const auto after = Id();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_FALSE(analytics->analyticsCollectionEnabled());
    NewRun();
    EXPECT_EQ(Id(), after);
}

TEST_F(DesktopAnalyticsTest, ADamagedFileGivesANewIdentifier) {
    for (const char* text : {"{not json", R"({"installationId": "../../etc"})", R"([1])"}) {
        std::ofstream(dir / DesktopAnalytics::kFileName, std::ios::binary | std::ios::trunc) << text;
        NewRun();
        LogCapture log;
        const auto id = Id();
        ASSERT_TRUE(id) << text;
        EXPECT_EQ(id->size(), 36u) << text;
        EXPECT_EQ(id->find('/'), std::string::npos) << text;
    }
}

TEST_F(DesktopAnalyticsTest, WithoutADataFolderTheIdentifierLivesForTheRun) {
    scene = std::make_unique<Scene>();
    analytics = scene->createObject("Analytics")->addComponent<DesktopAnalytics>();
    analytics->dataFolder = dir / "missing" / "deeper";
    std::filesystem::create_directories(dir / "missing");
    std::ofstream(dir / "missing" / "deeper", std::ios::binary) << "a file where the folder should be";
    scene->start();
    LogCapture log;
    const auto a = Id();
    ASSERT_TRUE(a);
    EXPECT_EQ(Id(), a);
    EXPECT_TRUE(log.contains("lives for this run only"));
}

} // namespace
} // namespace rm::test
