// The language hold a popup keeps while it is shown: it hears every change of language until
// it stops, one hold has one handler however often it listens, and the game state may go first.
#include "ui/localisation/LanguageSubscription.h"

#include "LocalisationFixture.h"
#include "core/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/localisation/LocalisationSystem.h"

#include <gtest/gtest.h>
#include <memory>

namespace rm::test {
namespace {

using Language = LocalisationSystem::Language;

class LanguageSubscriptionTest : public LocalisationFixture {
  protected:
    void SetUp() override {
        LocalisationFixture::SetUp();
        hub = MakeHub(*scene);
        scene->start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        listening = hub->OnLanguageChanged.count();
    }

    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    DataManager* hub = nullptr;
    std::size_t listening = 0;
};

TEST_F(LanguageSubscriptionTest, ItHearsEveryChangeUntilItStops) {
    int heard = 0;
    LanguageSubscription language;
    language.Listen([&] { ++heard; });
    EXPECT_TRUE(language.listening());
    LocalisationSystem::ChangeLanguage(Language::German);
    LocalisationSystem::ChangeLanguage(Language::French);
    EXPECT_EQ(heard, 2);
    language.Stop();
    EXPECT_FALSE(language.listening());
    LocalisationSystem::ChangeLanguage(Language::Dutch);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(hub->OnLanguageChanged.count(), listening);
}

TEST_F(LanguageSubscriptionTest, ListeningAgainReplacesTheHandler) {
    int first = 0, second = 0;
    LanguageSubscription language;
    language.Listen([&] { ++first; });
    language.Listen(*hub, [&] { ++second; });
    EXPECT_EQ(hub->OnLanguageChanged.count(), listening + 1);
    LocalisationSystem::ChangeLanguage(Language::Swedish);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // An empty handler listens to nothing.
    language.Listen({});
    EXPECT_FALSE(language.listening());
    EXPECT_EQ(hub->OnLanguageChanged.count(), listening);
}

TEST_F(LanguageSubscriptionTest, OneThatGoesStopsAndOneWhoseGameStateWentIsInert) {
    int heard = 0;
    {
        LanguageSubscription language;
        language.Listen([&] { ++heard; });
    }
    EXPECT_EQ(hub->OnLanguageChanged.count(), listening);

    LanguageSubscription outliving;
    outliving.Listen([&] { ++heard; });
    scene.reset();
    EXPECT_FALSE(outliving.listening());
    outliving.Stop(); // must not reach for the game state that went
    EXPECT_EQ(heard, 0);
}

TEST(LanguageSubscriptionWithoutAGameState, ListensToNothing) {
    LanguageSubscription language;
    language.Listen([] {});
    EXPECT_FALSE(language.listening());
}

} // namespace
} // namespace rm::test
