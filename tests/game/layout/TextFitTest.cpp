// Every text the player reads must sit inside its box. The real game is walked through its
// first hour (the tutorial pages, the status bar, the popups they explain, the press and its
// prompts, the status bar's own popups), then the other buildings' popups and the prompts the
// yard opens on their own occasions; at each stop every visible label is laid out with the
// shipped fonts in each of the eleven languages at 1280 x 720 and 1920 x 1080, and checked:
// no line past the box, no word broken between letters, no font shrunk below its floor, no
// text running under or into a picture beside it, and the buttons of one row drawing their
// captions at one size (a row whose captions shrink each on its own looks uneven).
#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"
#include "buildings/production/PopupController_AddManager.h"
#include "buildings/sellparts/PopupController_NotEnoughSpaceInSellVehiclePartsBuilding.h"
#include "buildings/warehouse/PopupController_NotEnoughSpaceInWarehouse.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_ReviewApp.h"
#include "ui/prompts/PopupController_UpdateGame.h"
#include "ui/settings/PopupController_AgeConsent.h"
#include "yard/showroom/PopupController_NotEnoughSpaceInShowroom.h"
#include "yard/showroom/PopupController_Showroom.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace rm::test {
namespace {

using Language = LocalisationSystem::Language;

// An auto-sized text may shrink to three fifths of its authored size and never under 20
// units: below that a caption is no longer readable at 1280 x 720.
constexpr float kShrinkFloor = 0.6f;
constexpr float kAbsoluteFloor = 20.f;

std::string pathOf(const GameObject& o) {
    std::string p = o.name();
    for (const GameObject* up = o.parent(); up; up = up->parent())
        p = up->name() + "/" + p;
    return p;
}

// The object right under the canvas that `o` belongs to: its popup, the status bar, the tutorial.
const GameObject* screenRoot(const GameObject& o) {
    const GameObject* at = &o;
    while (at->parent() && !at->parent()->getComponent<ui::Canvas>())
        at = at->parent();
    return at;
}

// Every object below `root` in the order it is drawn (parents before children, siblings in order).
void drawOrder(const GameObject& root, std::map<const GameObject*, int>& order) {
    order.emplace(&root, int(order.size()));
    for (const GameObject* child : root.children())
        drawOrder(*child, order);
}

// Where a label's letters are drawn on screen (not its box: a short text in a wide box covers
// only its middle), or nothing when it draws no letters.
std::optional<Rect> drawnText(ui::Label& label) {
    auto* rect = label.getComponent<ui::RectTransform>();
    if (!rect || rect->size().x <= 0)
        return std::nullopt;
    const Rect box = rect->rect();
    const float k = box.w / rect->size().x;
    std::optional<Rect> out;
    for (const ui::TextPiece& p : label.currentLayout().pieces) {
        if (!p.sprite && p.text.find_first_not_of(' ') == std::string::npos)
            continue;
        const Rect r{box.x + p.x * k, box.y + box.h - (p.y + p.h) * k, p.w * k, p.h * k};
        if (!out) {
            out = r;
            continue;
        }
        const float x0 = std::min(out->x, r.x), y0 = std::min(out->y, r.y);
        const float x1 = std::max(out->x + out->w, r.x + r.w), y1 = std::max(out->y + out->h, r.y + r.h);
        out = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return out;
}

// The part of the screen `o` can be seen in: the masks above it (a list's viewport) clip what
// is drawn below them, so a row scrolled out of its list draws nothing there. Nothing when no
// mask is above it.
std::optional<Rect> visibleArea(const GameObject& o) {
    std::optional<Rect> area;
    for (const GameObject* up = o.parent(); up; up = up->parent()) {
        if (!up->getComponent<ui::RectMask>())
            continue;
        auto* rect = up->getComponent<ui::RectTransform>();
        if (!rect)
            continue;
        area = area ? area->intersect(rect->rect()) : rect->rect();
    }
    return area;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.w <= outer.x + outer.w + 0.5f && inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

struct Visit {
    std::string name;
    std::string script; // run from where the previous visit left the game
};

class TextFitTest : public GameFixture {
  protected:
    // Every misfit of the visible labels, at the current language and size.
    std::vector<std::string> misfits(const std::string& where) {
        std::vector<std::string> list;
        for (ui::Label* label : scene->findObjectsOfType<ui::Label>()) {
            if (!label->isActiveAndEnabled() || label->text().empty())
                continue;
            const ui::TextLayoutResult& r = label->currentLayout();
            std::ostringstream why;
            if (!r.fits)
                why << "does not fit (" << r.width << " x " << r.height << " in its box, " << r.lines
                    << " lines)";
            if (label->autoSize()) {
                const float floor = std::max(kAbsoluteFloor, label->fontSize() * kShrinkFloor);
                if (r.fontSize + 0.01f < floor)
                    why << (why.tellp() > 0 ? "; " : "") << "shrunk to " << r.fontSize << " of "
                        << label->fontSize();
            }
            if (why.tellp() > 0)
                list.push_back(where + " " + pathOf(label->gameObject()) + ": \"" + label->text() + "\" " +
                               why.str());
        }
        for (std::string& m : unevenRows(where))
            list.push_back(std::move(m));
        for (std::string& m : textUnderPictures(where))
            list.push_back(std::move(m));
        return list;
    }

    // Lays the visible labels out in every language at both sizes and adds their misfits to
    // `found`, then comes back to English at 1920 x 1080.
    void checkAt(const std::string& name, std::vector<std::string>& found) {
        const std::vector<Vec2> sizes = {{1280, 720}, {1920, 1080}};
        for (size_t l = 0; l < LocalisationSystem::Languages.size(); ++l) {
            LocalisationSystem::ChangeLanguage(static_cast<Language>(l));
            for (Vec2 size : sizes) {
                scene->setScreenSize(size);
                runner->runFrames(1);
                const std::string where = std::string(LocalisationSystem::Languages[l].code) + " " +
                                          std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
                                          " [" + name + "]";
                for (std::string& m : misfits(where))
                    found.push_back(std::move(m));
            }
        }
        LocalisationSystem::ChangeLanguage(Language::English);
        scene->setScreenSize({1920, 1080});
        runner->runFrames(1);
    }

    // Buttons side by side under one parent whose captions are authored alike (one size, both
    // shrinking to fit) must draw them at one size.
    std::vector<std::string> unevenRows(const std::string& where) {
        struct Captioned {
            ui::Button* button;
            ui::Label* caption;
            Rect rect;
        };
        std::map<const GameObject*, std::vector<Captioned>> byParent;
        for (ui::Button* button : scene->findObjectsOfType<ui::Button>()) {
            if (!button->isActiveAndEnabled() || !button->gameObject().parent())
                continue;
            GameObject* object = &button->gameObject();
            GameObject* child = object->find("Label");
            auto* caption = child ? child->getComponent<ui::Label>() : nullptr;
            auto* rect = object->getComponent<ui::RectTransform>();
            if (!caption || !rect || !caption->isActiveAndEnabled() || !caption->autoSize() ||
                caption->text().empty())
                continue;
            byParent[object->parent()].push_back({button, caption, rect->rect()});
        }
        std::vector<std::string> list;
        for (auto& [parent, buttons] : byParent)
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    const Captioned &a = buttons[i], &b = buttons[j];
                    // One row: their middles at one height, within half the lower button.
                    const float dy = std::abs(a.rect.center().y - b.rect.center().y);
                    if (dy > std::min(a.rect.h, b.rect.h) / 2 ||
                        a.caption->fontSize() != b.caption->fontSize())
                        continue;
                    const float sa = a.caption->currentLayout().fontSize,
                                sb = b.caption->currentLayout().fontSize;
                    if (std::abs(sa - sb) > 0.01f) {
                        std::ostringstream m;
                        m << where << " " << pathOf(a.button->gameObject()) << " and "
                          << b.button->gameObject().name() << ": one row, captions drawn at " << sa << " and "
                          << sb;
                        list.push_back(m.str());
                    }
                }
        return list;
    }

    // A text must not run under a picture drawn over it, nor into a picture beside it (one that
    // is not the text's own background: a background holds the whole label box).
    std::vector<std::string> textUnderPictures(const std::string& where) {
        std::map<const GameObject*, std::map<const GameObject*, int>> orders;
        std::map<const GameObject*, std::vector<ui::Image*>> images;
        for (ui::Image* image : scene->findObjectsOfType<ui::Image>())
            if (image->isActiveAndEnabled() && image->color.a > 0.05f)
                images[screenRoot(image->gameObject())].push_back(image);
        std::vector<std::string> list;
        for (ui::Label* label : scene->findObjectsOfType<ui::Label>()) {
            if (!label->isActiveAndEnabled() || label->text().empty())
                continue;
            std::optional<Rect> text = drawnText(*label);
            auto* labelRect = label->getComponent<ui::RectTransform>();
            if (!text || !labelRect)
                continue;
            const GameObject& object = label->gameObject();
            if (const std::optional<Rect> area = visibleArea(object)) {
                text = text->intersect(*area);
                if (text->w < 1 || text->h < 1)
                    continue; // clipped away: nothing of it is drawn
            }
            const GameObject* root = screenRoot(object);
            auto& order = orders[root];
            if (order.empty())
                drawOrder(*root, order);
            for (ui::Image* image : images[root]) {
                const GameObject& picture = image->gameObject();
                if (&picture == &object || object.isChildOf(&picture) || picture.isChildOf(&object))
                    continue;
                auto* pictureRect = picture.getComponent<ui::RectTransform>();
                if (!pictureRect)
                    continue;
                const Rect whole = pictureRect->rect();
                Rect p = whole;
                if (const std::optional<Rect> area = visibleArea(picture))
                    p = p.intersect(*area);
                const Rect overlap = p.intersect(*text);
                if (overlap.w < 1 || overlap.h < 1)
                    continue;
                const bool over = order[&picture] > order[&object];
                if (!over && contains(whole, labelRect->rect()))
                    continue; // the text's own background
                std::ostringstream m;
                m << where << " " << pathOf(object) << ": \"" << label->text() << "\" runs "
                  << (over ? "under " : "into ") << pathOf(picture) << " by " << overlap.w << " x "
                  << overlap.h;
                list.push_back(m.str());
            }
        }
        return list;
    }
};

TEST_F(TextFitTest, EveryLabelFitsItsBoxInEveryLanguageAtBothSizes) {
    ASSERT_EQ(startupError, "");
    const std::vector<Visit> stops = {
        {"tutorial step 1 and the status bar", "wait 3\nscroll -20\nwait 0.5\nwait 5.5\n"},
        {"buy-vehicle", "tap Truck\n"},
        {"buy-vehicle's tutorial page", "click BuyVehicle ButtonBuy\nwait 3\n"},
        {"move-to-ramp", "click Tutorial ButtonOK\ntap ParkingSpot1\n"},
        {"ramp before dismantling", "click MoveToRamp ButtonMove\nwait 1\ntap Ramp1\n"},
        {"ramp with its parts", "click Ramp ButtonStartDetaching\nwait 3\ntap Ramp1\n"},
        {"press", "click Ramp ButtonClose\ntap VehiclePress\n"},
        {"press's body list", "click VehiclePress ButtonAddToPress\n"},
        {"not-enough-money prompt",
         "click VehiclePress ButtonCancelAddToPress\nclick VehiclePress ButtonUpgradePressSpeed\n"},
        {"settings", "click NotEnoughMoney ButtonCancel\nclick VehiclePress ButtonClose\nclick StatusBar "
                     "ButtonSettings\n"},
        {"convert-diamonds", "click Settings ButtonClose\nclick StatusBar ButtonMoney\n"},
        {"energy", "click ConvertDiamonds ButtonClose\nclick StatusBar ButtonEnergy\n"},
        {"bid-vehicles", "click NotEnoughEnergy ButtonClose\nclick StatusBar ButtonBidVehicle\n"},
        {"order-big-truck", "click BidVehicles ButtonClose\nclick StatusBar ButtonOrderBigTruck\n"},
    };
    const std::vector<Vec2> sizes = {{1280, 720}, {1920, 1080}};
    std::vector<std::string> found;
    const auto checkEverywhere = [&](const std::string& name) { checkAt(name, found); };
    for (const Visit& visit : stops) {
        ASSERT_EQ(Run(visit.script), 0) << visit.name << ": " << err.str();
        checkEverywhere(visit.name);
    }
    // The level-up popup, raised the way the game raises it: enough points for the next level.
    ASSERT_EQ(Run("click ConfirmOrderBigTruck ButtonClose\n"), 0) << err.str();
    game->hub()->SetLevelPoints(10000);
    runner->runFrames(1);
    ASSERT_TRUE(game->popups()->IsPopupActive(PopupType::LevelUp));
    checkEverywhere("level-up");
    // The other buildings' popups, tapped in the yard zoomed out, and a spot and a ramp not
    // bought yet.
    const std::vector<Visit> buildings = {
        {"warehouse", "click LevelUp ButtonCollect\nscroll -20\nwait 0.5\ntap Warehouse\n"},
        {"buy-water-tower", "click Warehouse ButtonClose\ntap WaterTower\n"},
        {"buy-cement-factory", "click BuyWaterTower ButtonClose\ntap CementFactory\n"},
        {"solar-panels", "click BuyCementFactory ButtonClose\ntap SolarPanels\n"},
        {"buy-manufacture-factory", "click SolarPanels ButtonClose\ntap ManufactureFactory\n"},
        {"parts-sales", "click BuyManufactureFactory ButtonClose\ntap SellVehicleParts\n"},
        {"buy-parking-spot", "click SellVehicleParts ButtonClose\ntap ParkingSpot2\n"},
        {"buy-showroom", "click BuyParkingSpot ButtonClose\ntap Showroom\n"},
    };
    for (const Visit& visit : buildings) {
        ASSERT_EQ(Run(visit.script), 0) << visit.name << ": " << err.str();
        ASSERT_TRUE(game->popups()->IsAnyPopupActive()) << visit.name << " opened no popup";
        checkEverywhere(visit.name);
    }
    // The prompts the yard opens on their own occasions, each opened through its operation.
    ASSERT_EQ(Run("click BuyShowroom ButtonClose\ntap Ramp3\n"), 0) << err.str();
    ASSERT_TRUE(game->popups()->IsPopupActive(PopupType::GeneralMessage));
    checkEverywhere("locked-ramp message");
    const std::vector<std::pair<const char*, std::function<GameObject*()>>> prompts = {
        {"not-enough-diamonds", [] { return OpenNotEnoughDiamonds(25); }},
        {"warehouse-full", [] { return OpenNotEnoughSpaceInWarehouse(); }},
        {"press-full", [] { return OpenNotEnoughSpaceInVehiclePressBuilding(); }},
        {"parts-sales-full", [] { return OpenNotEnoughSpaceInSellVehiclePartsBuilding(); }},
        {"add-manager", [] { return OpenAddManager([](int, const std::string&, int) {}); }},
        {"review", [] { return OpenReviewApp(); }},
        {"update", [] { return OpenUpdateGame(); }},
        {"age-consent", [] { return OpenAgeConsent(); }},
    };
    for (const auto& [name, open] : prompts) {
        game->popups()->CloseAll();
        ASSERT_TRUE(open()) << name;
        runner->runFrames(1);
        checkEverywhere(name);
    }
    // The repair institute's popup, on a level-6 company that owns it: its texts fit, and at
    // both sizes its panel stays clear of the status bar it opens under.
    game->popups()->CloseAll();
    game->hub()->company->Level = 6;
    game->hub()->dbManager->BuyRepairInstitute(game->hub()->company->CID);
    ASSERT_EQ(Run("tap RepairInstitute\n"), 0) << err.str();
    ASSERT_TRUE(game->popups()->IsPopupActive(PopupType::RepairInstitute));
    checkEverywhere("repair institute");
    for (Vec2 size : sizes) {
        scene->setScreenSize(size);
        runner->runFrames(1);
        GameObject* panel = game->popups()->GetPopup(PopupType::RepairInstitute)->findDeep("Panel");
        GameObject* bar = scene->find("StatusBar");
        ASSERT_TRUE(panel && bar);
        const Rect overlap = panel->getComponent<ui::RectTransform>()->rect().intersect(
            bar->getComponent<ui::RectTransform>()->rect());
        EXPECT_EQ(overlap.w * overlap.h, 0.f) << size.x << "x" << size.y << ": the institute's panel reaches "
                                              << overlap.h << " into the status bar";
    }
    scene->setScreenSize({1920, 1080});
    std::ostringstream all;
    for (const std::string& m : found)
        all << "\n  " << m;
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:" << all.str();
}

// The popups of a yard that has grown: the money, the level and a stock of every item are
// given, then the spots and ramps, the upgraded buildings, the market in both modes, the
// production buildings running, the manufacture factory's list and recipe, the feedback
// form and the items found in a dismantled vehicle are each checked like the first hour's.
TEST_F(TextFitTest, TheGrownYardsPopupsFitInEveryLanguageAtBothSizes) {
    ASSERT_EQ(startupError, "");
    DataManager* hub = game->hub();
    hub->SetMoney(2'000'000);
    hub->SetDiamonds(500);
    for (int i = 0; i < 3 && hub->GetLevel() && hub->GetLevel()->id < 3; ++i)
        hub->SetLevelPoints(100'000);
    for (const auto& item : hub->WarehouseItem_SOs)
        hub->UpdateWarehouseItemQuantity(item->ID, 2000);
    game->popups()->CloseAll();
    runner->runFrames(1);
    std::vector<std::string> found;
    const std::vector<Visit> stops = {
        {"upgrade-parking-spot", "wait 4\nscroll -20\nwait 0.5\ntap ParkingSpot1\n"},
        {"upgrade-ramp", "click UpgradeParkingSpot ButtonClose\ntap Ramp1\n"},
        {"buy-ramp", "click UpgradeRamp ButtonClose\ntap Ramp2\n"},
        {"warehouse upgraded", "click BuyRamp CancelButton\ntap Warehouse\nclick Warehouse ButtonUpgrade\n"},
        {"market, selling", "click Warehouse BuySellButtonInner\n"},
        {"market, buying", "click BuySellItem ButtonSwitchToBuy\n"},
        {"parts-sales upgraded",
         "click BuySellItem ButtonClose\nclick Warehouse ButtonClose\ntap SellVehicleParts\nclick "
         "SellVehicleParts UpgradeButton\n"},
        {"press upgraded", "click SellVehicleParts ButtonClose\ntap VehiclePress\nclick VehiclePress "
                           "ButtonUpgradePressSpeed\nclick VehiclePress ButtonUpgradeStorageLevel\n"},
        {"water tower",
         "click VehiclePress ButtonClose\ntap WaterTower\nclick BuyWaterTower BuyButton\nwait 0.1\n"},
        {"water tower's add-manager step", "click WaterTower ButtonAddManager\n"},
        {"water tower running", "click AddManager Manager2\nclick WaterTower PlusAmount\nclick WaterTower "
                                "PlusAmount\nclick WaterTower ButtonProduce\nwait 1.5\n"},
        {"cement factory",
         "click WaterTower ButtonClose\ntap CementFactory\nclick BuyCementFactory BuyButton\nwait 0.1\n"},
        {"cement factory's add-manager step", "click CementFactory ButtonAddManager\n"},
        {"cement factory running", "click AddManager Manager2\nclick CementFactory PlusAmount\nclick "
                                   "CementFactory ButtonProduce\nwait 1.5\n"},
        {"manufacture list", "click CementFactory ButtonClose\ntap ManufactureFactory\nclick "
                             "BuyManufactureFactory BuyButton\nwait 0.1\n"},
        {"manufacture recipe", "click ManufactureFactory SelectButton\n"},
    };
    for (const Visit& visit : stops) {
        ASSERT_EQ(Run(visit.script), 0) << visit.name << ": " << err.str();
        ASSERT_TRUE(game->popups()->IsAnyPopupActive()) << visit.name << " opened no popup";
        checkAt(visit.name, found);
    }
    game->popups()->CloseAll();
    ASSERT_TRUE(game->popups()->OpenFeedback());
    runner->runFrames(1);
    checkAt("feedback", found);
    game->popups()->CloseAll();
    // A vehicle bought off the truck and dismantled to its last part: the first tap on its ramp
    // shows what was found inside.
    ASSERT_EQ(Run("tap Truck\nclick BuyVehicle ButtonBuy\nwait 3\n"), 0) << err.str();
    game->popups()->CloseAll(); // the level its points reached
    ASSERT_EQ(Run("tap ParkingSpot1\nclick MoveToRamp ButtonMove\nwait 1\ntap Ramp1\nclick Ramp "
                  "ButtonStartDetaching\nwait 400\ntap Ramp1\n"),
              0)
        << err.str();
    ASSERT_TRUE(game->popups()->IsPopupActive(PopupType::ItemsFound));
    checkAt("items found", found);
    std::ostringstream all;
    for (const std::string& m : found)
        all << "\n  " << m;
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:" << all.str();
}

// The repair line's popups on a prepared level-6 save: the institute owned with one scanner
// in stock, a vehicle not yet diagnosed on ramp 1 and only part of the materials its repair
// takes, and an owned showroom showing a vehicle not on sale, one counting and one sold. The
// ramp popup is checked with its scanner list, its running scan, its repair panel before and
// after the body's repair (some parts covered, some short) and repaired with the way to the
// showroom; then the showroom's list and detail views and its full prompt.
TEST_F(TextFitTest, TheRepairLinesPopupsFitInEveryLanguageAtBothSizes) {
    ASSERT_EQ(startupError, "");
    Stop();
    {
        SQLite::Database db((data.path() / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        for (const char* q : {
                 "UPDATE Companies SET Level = 6, Points = 1000, Energy = 1000, Money = 50000 WHERE _id = 1",
                 "INSERT INTO RepairInstitute (CID, Level, Status) VALUES (1, 1, 100)",
                 "INSERT INTO RepairScanners (CID, ScannerID, Total, Created) VALUES (1, 1, 1, '2024/05/01 "
                 "07:00:00')",
                 "INSERT INTO Vehicles (_id, BID, CID, BuyPrice, DetachStarted, PartsRemoved, Created, "
                 "Modified) "
                 "VALUES (1, 1, 1, 300, 0, 0, '2024/05/01 07:00:00', '2024/05/01 07:00:00'), (60, 1, 1, 300, "
                 "0, "
                 "0, '2024/05/01 07:00:00', '2024/05/01 07:00:00'), (61, 2, 1, 320, 0, 0, '2024/05/01 "
                 "07:00:00', '2024/05/01 07:00:00'), (62, 3, 1, 340, 0, 0, '2024/05/01 07:00:00', "
                 "'2024/05/01 "
                 "07:00:00')",
                 "UPDATE Ramps SET BID = 1, Vehicles_id = 1 WHERE RID = 1 AND CID = 1",
                 // The body's wire rope and gears, the engine's nuts; short of steel pipe and glass.
                 "INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (11, 1, 36), (6, 1, 16), (4, 1, "
                 "29), (5, 1, 5), (9, 1, 2)",
                 "INSERT INTO ShowRoom (CID, Level, Status) VALUES (1, 1, 100)",
                 "INSERT INTO ShowRoom_Vehicles (ShowRoomID, UID, SellPrice, SecondsToSell, "
                 "SecondsToSellLeft, "
                 "Created) VALUES (1, 60, 0, 0, 0, '2024/05/01 07:00:00'), (1, 61, 1120, 90000, 86000, "
                 "'2024/05/01 07:00:00'), (1, 62, 1190, 3600, 0, '2024/05/01 07:00:00')",
             })
            db.exec(q);
    }
    Start(kStart);
    ASSERT_EQ(startupError, "");
    std::vector<std::string> found;
    DataManager* hub = game->hub();
    struct Stop {
        std::string name;
        std::function<void()> before; // what comes in from outside the popup first, if anything
        std::string script;
        PopupType popup;
    };
    const std::vector<Stop> stops = {
        {"ramp's scanner list", {}, "wait 3\nscroll -20\nwait 0.5\ntap Ramp1\n", PopupType::Ramp},
        {"ramp's running scan",
         {},
         "click Ramp ContainerPopulateSelectDiagnostic/[Basic Scanner]/ButtonSelect\nclick Ramp "
         "ButtonStartDiagnostic\nwait 1.5\n",
         PopupType::Ramp},
        {"ramp's repair panel", {}, "wait 120\n", PopupType::Ramp},
        {"ramp's repair panel, the body repaired", {}, "click Ramp ButtonRepairBody\n", PopupType::Ramp},
        // The rest of the materials come in, the ramp is opened again on them, and the other
        // five parts are repaired.
        {"ramp's vehicle repaired",
         [hub] {
             for (const auto& item : hub->WarehouseItem_SOs)
                 hub->UpdateWarehouseItemQuantity(item->ID, 2000);
         },
         "click Ramp ButtonClose\ntap Ramp1\nclick Ramp ButtonRepairEngine\nclick Ramp ButtonRepairBattery\n"
         "click Ramp ButtonRepairRims\nclick Ramp ButtonRepairBrakes\nclick Ramp ButtonRepairWindows\n",
         PopupType::Ramp},
        {"showroom's list", {}, "click Ramp ButtonClose\ntap Showroom\n", PopupType::ShowRoom},
        {"showroom's detail", {}, "click ShowRoom ListScrollRect/1/innerButton\n", PopupType::ShowRoom},
    };
    for (const Stop& stop : stops) {
        if (stop.before)
            stop.before();
        ASSERT_EQ(Run(stop.script), 0) << stop.name << ": " << err.str();
        ASSERT_TRUE(game->popups()->IsPopupActive(stop.popup)) << stop.name;
        if (stop.name == "ramp's vehicle repaired") {
            GameObject* send = game->popups()->GetPopup(PopupType::Ramp)->findDeep("ButtonSendToShowroom");
            ASSERT_TRUE(send && send->activeInHierarchy()) << "the vehicle is not shown repaired";
        }
        checkAt(stop.name, found);
    }
    ASSERT_TRUE(PopupController_Showroom::Shown() && PopupController_Showroom::Shown()->showingDetail());
    game->popups()->CloseAll();
    ASSERT_TRUE(OpenNotEnoughSpaceInShowroom());
    runner->runFrames(1);
    checkAt("showroom-full", found);
    std::ostringstream all;
    for (const std::string& m : found)
        all << "\n  " << m;
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:" << all.str();
}

} // namespace
} // namespace rm::test
