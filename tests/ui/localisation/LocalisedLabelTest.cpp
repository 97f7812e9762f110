// Fixed-key labels: their first text, upper case from the flag or from the label's style,
// re-labelling on every language change (shown or hidden), and no listener left behind.
#include "LocalisationFixture.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "support/Require.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/TextLocaliserUI.h"
#include "ui/localisation/TranslateLabel.h"
#include "ui/popups/PopupsManager.h"

#include <gtest/gtest.h>

using namespace rm;
using namespace rm::test;
using Language = LocalisationSystem::Language;

namespace {

class LocalisedLabelTest : public LocalisationFixture {
  protected:
    void SetUp() override {
        LocalisationFixture::SetUp();
        WriteTable(kSmallTable +
                   "\"icon\",\"<sprite name=diamond> ölfass\",\"<sprite name=diamond> ¡sí!\"\n");
        hub = MakeHub(scene);
        canvas = ui::Builder::canvas(scene, "CanvasUI").get();
        popup = ui::Builder(canvas, "Popup").get();
    }

    template <class T> T* LabelWith(GameObject* parent, const char* name, const char* key) {
        GameObject* o = ui::Builder(parent, name).label("placeholder").get();
        auto* l = o->addComponent<T>();
        l->localisedString = key;
        return l;
    }
    // What the label shows; a localiser without its label fails the test.
    std::string TextOf(LocalisedLabel* l) {
        ui::Label* label = l ? LabelOf(l) : nullptr;
        if (!label) {
            ADD_FAILURE() << "no label to read";
            return {};
        }
        return label->text();
    }
    ui::Label* LabelOf(LocalisedLabel* l) { return l->getComponent<ui::Label>(); }
    // Awake for everything, then the first frame, where labels start.
    void Begin() {
        scene.start();
        scene.tick(1.f / 60);
    }

    Scene scene;
    DataManager* hub = nullptr;
    GameObject* canvas = nullptr;
    GameObject* popup = nullptr;
};

TEST_F(LocalisedLabelTest, ALabelShowsItsKeyInTheLanguageOfItsStart) {
    StoreLanguage("es");
    auto* title = LabelWith<TextLocaliserUI>(popup, "LabelTitle", "settings");
    Begin();
    ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
    EXPECT_EQ(TextOf(title), "Ajustes");
    EXPECT_TRUE(title->subscribed());
}

// A popup wakes when the hub first shows it and starts a frame later: its captions must not
// wait for that frame, whichever way the label got its key.
TEST_F(LocalisedLabelTest, ALabelShowsItsTextTheMomentItWakes) {
    StoreLanguage("ro");
    auto* popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
    TextLocaliserUI* ok = nullptr;
    popups->registerTemplate(PopupType::Settings, [&](GameObject* parent) {
        GameObject* root = ui::Builder(parent, "PopupSettings").get();
        ui::Builder(root, "LabelTitle").label("").with(Localised("settings", true));
        ok = LocaliseLabel(ui::Builder(root, "ButtonOK").label("").get(), "buy");
        return root;
    });
    scene.start();
    ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();

    // The key changed between the wiring and the first show, the way a popup's Open may.
    GameObject* root =
        popups->open<Component>(PopupType::Settings, [&](Component&) { ok->SetKey("settings"); })
            ? popups->GetPopup(PopupType::Settings)
            : nullptr;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->findDeep("LabelTitle")->getComponent<ui::Label>()->text(), "SETĂRI");
    EXPECT_EQ(TextOf(ok), "Setări");

    // Given a key after it was added to a live object, outside any template.
    GameObject* late = ui::Builder(root, "Late").label("placeholder").get();
    LocaliseLabel(late, "buy");
    EXPECT_EQ(rm::test::Require(late->getComponent<ui::Label>(), "the label")->text(), "Cumpără");

    // Still listening once it has started.
    scene.tick(1.f / 60);
    LocalisationSystem::ChangeLanguage(Language::German);
    EXPECT_EQ(TextOf(ok), "Einstellungen");
    EXPECT_EQ(rm::test::Require(late->getComponent<ui::Label>(), "the label")->text(), "Kaufen");
}

TEST_F(LocalisedLabelTest, UpperCaseComesFromTheFlagOrFromTheLabelsStyle) {
    auto* flagged = LabelWith<TextLocaliserUI>(popup, "Flagged", "icon");
    flagged->uppercase = true;
    auto* plain = LabelWith<TextLocaliserUI>(popup, "Plain", "icon");
    auto* styled = LabelWith<TranslateLabel>(popup, "Styled", "icon");
    LabelOf(styled)->setUppercase(true);
    auto* unstyled = LabelWith<TranslateLabel>(popup, "Unstyled", "icon");
    Begin();
    // The markup keeps its case: the sprite is still found by its name.
    EXPECT_EQ(TextOf(flagged), "<sprite name=diamond> ÖLFASS");
    EXPECT_EQ(TextOf(plain), "<sprite name=diamond> ölfass");
    EXPECT_EQ(TextOf(styled), "<sprite name=diamond> ÖLFASS");
    EXPECT_EQ(TextOf(unstyled), "<sprite name=diamond> ölfass");
}

TEST_F(LocalisedLabelTest, EveryLabelReLabelsWhenTheLanguageChanges) {
    auto* shown = LabelWith<TextLocaliserUI>(popup, "Shown", "buy");
    auto* styled = LabelWith<TranslateLabel>(popup, "Styled", "settings");
    LabelOf(styled)->setUppercase(true);
    // A popup hidden after it was first shown, and one never shown yet.
    GameObject* hiddenPopup = ui::Builder(canvas, "HiddenPopup").get();
    auto* hidden = LabelWith<TextLocaliserUI>(hiddenPopup, "Hidden", "buy");
    GameObject* laterPopup = ui::Builder(canvas, "LaterPopup").active(false).get();
    auto* later = LabelWith<TextLocaliserUI>(laterPopup, "Later", "settings");
    Begin();
    hiddenPopup->setActive(false);
    EXPECT_EQ(TextOf(shown), "Buy");

    LocalisationSystem::ChangeLanguage(Language::Romana);
    EXPECT_EQ(TextOf(shown), "Cumpără");
    EXPECT_EQ(TextOf(styled), "SETĂRI");
    EXPECT_EQ(TextOf(hidden), "Cumpără");

    laterPopup->setActive(true);
    scene.tick(1.f / 60);
    EXPECT_EQ(TextOf(later), "Setări");

    LocalisationSystem::ChangeLanguage(Language::Russian);
    EXPECT_EQ(TextOf(shown), "Купить");
    EXPECT_EQ(TextOf(later), "Настройки");
}

TEST_F(LocalisedLabelTest, AKeyTheLanguageLacksShowsAnEmptyLabel) {
    auto* l = LabelWith<TextLocaliserUI>(popup, "Label", "only_en");
    Begin();
    EXPECT_EQ(TextOf(l), "English only");
    LocalisationSystem::ChangeLanguage(Language::Swedish);
    EXPECT_EQ(TextOf(l), "");
}

TEST_F(LocalisedLabelTest, ANewKeyShowsAtOnce) {
    auto* l = LabelWith<TextLocaliserUI>(popup, "Label", "buy");
    Begin();
    l->SetKey("settings");
    EXPECT_EQ(TextOf(l), "Settings");
}

TEST_F(LocalisedLabelTest, ADestroyedLabelStopsListening) {
    auto* a = LabelWith<TextLocaliserUI>(popup, "A", "buy");
    LabelWith<TranslateLabel>(popup, "B", "buy");
    Begin();
    const std::size_t listening = hub->OnLanguageChanged.count();
    ASSERT_GE(listening, 2u);
    scene.destroy(&a->gameObject());
    scene.tick(1.f / 60);
    EXPECT_EQ(hub->OnLanguageChanged.count(), listening - 1);
    scene.destroy(popup);
    scene.tick(1.f / 60);
    EXPECT_EQ(hub->OnLanguageChanged.count(), listening - 2);
    // Nothing left to call into.
    LocalisationSystem::ChangeLanguage(Language::German);
}

TEST_F(LocalisedLabelTest, TheHelpersFindAButtonsCaption) {
    GameObject* button =
        ui::Builder(popup, "ButtonBuy").image().button().label("").with(Localised("buy")).get();
    GameObject* title = ui::Builder(popup, "LabelTitle").label("").get();
    TextLocaliserUI* titleLocaliser = LocaliseLabel(title, "settings", true);
    ASSERT_NE(titleLocaliser, nullptr);
    LogCapture log;
    EXPECT_EQ(LocaliseLabel(ui::Builder(popup, "NoLabel").get(), "buy"), nullptr);
    EXPECT_EQ(log.count("has no label"), 1u);
    Begin();
    auto* caption = button->getComponentInChildren<ui::Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Buy");
    EXPECT_EQ(title->getComponent<ui::Label>()->text(), "SETTINGS");
}

TEST_F(LocalisedLabelTest, WithoutTheHubALabelStillShowsItsText) {
    Scene bare;
    GameObject* o = ui::Builder(ui::Builder::canvas(bare, "CanvasUI").get(), "the label").label("").get();
    auto* l = o->addComponent<TextLocaliserUI>();
    l->localisedString = "buy";
    bare.start();
    bare.tick(1.f / 60);
    EXPECT_EQ(o->getComponent<ui::Label>()->text(), "Buy");
    EXPECT_FALSE(l->subscribed());
}

} // namespace
