// Every popup of the assembled game shows its translated captions in the frame it opens: a
// state read or a picture taken straight after the open, before any frame ran, already has
// them, and the next frame changes none of them.
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/GameFixture.h"
#include "ui/localisation/LocalisedLabel.h"
#include "ui/popups/PopupsManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace rm::test {
namespace {

// Every shown label under `root` by its path, with its text.
std::map<std::string, std::string> ShownTexts(GameObject& root) {
    std::map<std::string, std::string> out;
    std::vector<ui::Label*> labels;
    root.getComponentsInChildren<ui::Label>(labels, false);
    for (ui::Label* l : labels) {
        std::string path;
        for (GameObject* o = &l->gameObject(); o && o != root.parent(); o = o->parent())
            path = o->name() + (path.empty() ? "" : "/" + path);
        out[path] = l->text();
    }
    return out;
}

class PopupFirstFrameTest : public GameFixture {
  protected:
    // The popup just opened, before any frame: every fixed-key label shows its text, and the
    // next frame leaves every shown label as it was.
    void ExpectFinishedAtOnce(GameObject& root) {
        std::vector<LocalisedLabel*> fixed;
        root.getComponentsInChildren<LocalisedLabel>(fixed, false);
        for (LocalisedLabel* l : fixed) {
            ASSERT_NE(l->textField, nullptr) << l->gameObject().name();
            EXPECT_FALSE(l->textField->text().empty() && !l->localisedString.text().empty())
                << l->gameObject().name() << " shows nothing for \"" << l->localisedString.key << "\"";
        }
        fixedLabels += fixed.size();
        const auto before = ShownTexts(root);
        runner->runFrames(1);
        for (const auto& [path, text] : ShownTexts(root)) {
            auto it = before.find(path);
            EXPECT_TRUE(it != before.end() && it->second == text)
                << path << ": \"" << (it == before.end() ? "(not shown)" : it->second) << "\" then \"" << text
                << "\"";
        }
    }

    std::size_t fixedLabels = 0;
};

TEST_F(PopupFirstFrameTest, EveryKindShowsItsCaptionsBeforeItsFirstFrame) {
    ASSERT_EQ(startupError, "");
    PopupsManager* popups = PopupsManager::instance();
    ASSERT_NE(popups, nullptr);
    std::vector<PopupType> opened;
    for (std::int32_t n = 0; n < kPopupTypeEnd; ++n) {
        const auto type = static_cast<PopupType>(n);
        if (type == PopupType::Tutorial || popupTypeName(type).empty() || !popups->hasTemplate(type))
            continue;
        SCOPED_TRACE(std::string(popupTypeName(type)));
        // Opened bare, with no data handed over: only the template's own texts are asked for.
        Component* c = popups->open<Component>(type);
        ASSERT_NE(c, nullptr);
        opened.push_back(type);
        ExpectFinishedAtOnce(c->gameObject());
        popups->CloseAll();
        runner->runFrames(1);
    }
    {
        SCOPED_TRACE("Tutorial");
        GameObject* tutorial = popups->OpenTutorial(1);
        ASSERT_NE(tutorial, nullptr);
        ExpectFinishedAtOnce(*tutorial);
    }
    // The kinds of every feature are among them, and they do have fixed captions.
    for (PopupType t : {PopupType::Settings, PopupType::BuyVehicle, PopupType::MoveToRamp, PopupType::Ramp,
                        PopupType::Warehouse, PopupType::NotEnoughMoney, PopupType::AgeConsent})
        EXPECT_NE(std::find(opened.begin(), opened.end(), t), opened.end()) << popupTypeName(t);
    EXPECT_GT(fixedLabels, opened.size());
}

} // namespace
} // namespace rm::test
