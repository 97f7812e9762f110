// The house popup frame and widgets: what the player can press through, the drawings and their
// stand-ins when the art is missing or its slice table is broken, the pop-in.
#include "ui/skin/PopupFrame.h"

#include "PopupFixture.h"
#include "core/Utils.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/Require.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopIn.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/skin/VehicleDetails.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace rm::test {
namespace {

namespace fs = std::filesystem;

class PopupFrameTest : public PopupFixture {
  protected:
    ~PopupFrameTest() override { SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR); }

    void tap(Vec2 p) {
        scene.input().touchDown(0, p);
        frame();
        scene.input().touchUp(0, p);
        frame();
    }
    static ui::Image* image(GameObject* o) {
        return rm::test::Require(rm::test::Require(o, "the object")->getComponent<ui::Image>(),
                                 o->name() + "'s image");
    }
};

TEST_F(PopupFrameTest, FramePartsAreNamedAndTheTitleTakesTheControllersName) {
    skin::FrameStyle style;
    style.title = "Warehouse";
    skin::PopupFrame f = skin::PopupFrame::build(canvas, "PopupWarehouse", style);
    ASSERT_NE(f.root, nullptr);
    EXPECT_EQ(f.root->parent(), canvas);
    EXPECT_EQ(f.root->find("Panel"), f.panel);
    EXPECT_EQ(f.panel->find("TitleBar/LabelTitle"), &f.LabelTitle->gameObject());
    EXPECT_EQ(f.LabelTitle->text(), "Warehouse");
    EXPECT_EQ(f.panel->find("ButtonClose"), &f.ButtonClose->gameObject());
    EXPECT_EQ(f.panel->find("Content"), f.content);

    style.titleName = "Title";
    style.closeButton = false;
    skin::PopupFrame g = skin::PopupFrame::build(canvas, "PopupOther", style);
    EXPECT_EQ(g.LabelTitle->gameObject().name(), "Title");
    EXPECT_EQ(g.ButtonClose, nullptr);
    EXPECT_EQ(g.root->findDeep("ButtonClose"), nullptr);
}

TEST_F(PopupFrameTest, TheVeilTakesEveryPressBehindThePopupUnlessThereIsNone) {
    int behind = 0;
    ui::Builder(canvas, "ButtonBehind").place(ui::Align::LowerLeft, 200, 100, 20, 20).image().button([&] {
        ++behind;
    });
    const Vec2 spot{120, 70};
    tap(spot);
    ASSERT_EQ(behind, 1);

    skin::PopupFrame veiled = skin::PopupFrame::build(canvas, "PopupVeiled", {});
    frame();
    tap(spot);
    EXPECT_EQ(behind, 1);

    veiled.root->setActive(false);
    skin::FrameStyle open;
    open.backdrop = false;
    skin::PopupFrame::build(canvas, "PopupOpen", open);
    frame();
    tap(spot);
    EXPECT_EQ(behind, 2);
}

TEST_F(PopupFrameTest, DrawingsComeFromTheArtWithTheirSliceBorders) {
    skin::PopupFrame f = skin::PopupFrame::build(canvas, "PopupArt", {});
    ui::Image* panel = image(f.panel);
    EXPECT_EQ(panel->sprite, "ui_panel");
    EXPECT_EQ(panel->color, Color::white());
    for (float b : panel->border)
        EXPECT_EQ(b, 32);
    EXPECT_EQ(image(f.titleBar)->sprite, "ui_title_bar");
    EXPECT_EQ(image(f.titleBar)->border[3], 18);
    EXPECT_EQ(image(&f.ButtonClose->gameObject())->sprite, "ui_close");

    auto* ok = skin::primaryButton(f.content, "ButtonOK", "OK").component<ui::Button>();
    EXPECT_EQ(ok->transition, ui::Transition::SpriteSwap);
    EXPECT_EQ(ok->spriteState.pressed, "ui_button_primary_pressed");
    EXPECT_EQ(ok->spriteState.disabled, "ui_button_primary_disabled");
    EXPECT_EQ(image(&ok->gameObject())->border[3], 24);
}

TEST_F(PopupFrameTest, MissingArtFallsBackToThePaletteAndTheFrameStillWorks) {
    TempDir empty;
    SpriteLibrary::setAssetsDir(empty.path().string());
    int closes = 0;
    skin::PopupFrame f = skin::PopupFrame::build(canvas, "PopupBare", {});
    f.ButtonClose->onClick.add([&] { ++closes; });
    ui::Image* panel = image(f.panel);
    EXPECT_TRUE(panel->sprite.empty());
    EXPECT_EQ(panel->color, skin::kSteel);
    EXPECT_GT(panel->cornerRadius, 0);
    EXPECT_EQ(image(f.titleBar)->color, skin::kRust);
    EXPECT_NE(f.ButtonClose->gameObject().findDeep("Label"), nullptr); // a drawn "X" instead of the art

    ui::Builder ok = skin::primaryButton(f.content, "ButtonOK", "OK");
    EXPECT_EQ(ok.component<ui::Button>()->transition, ui::Transition::ColorTint);
    EXPECT_EQ(image(ok.get())->color, skin::kYellow);
    EXPECT_EQ(image(skin::secondaryButton(f.content, "ButtonNo", "No").get())->color, skin::kSteelLight);

    frame();
    ASSERT_TRUE(events.simulateClick(&f.ButtonClose->gameObject()));
    EXPECT_EQ(closes, 1);
}

TEST_F(PopupFrameTest, ABrokenSliceTableStretchesTheDrawingsAndSaysSo) {
    TempDir assets;
    fs::create_directories(assets.path() / "sprites");
    fs::copy_file(fs::path(RUSTMERE_ASSETS_DIR) / "sprites/ui_panel.svg",
                  assets.path() / "sprites/ui_panel.svg");
    struct Case {
        const char* text;
        const char* said;
        float border;
    };
    for (Case c : {Case{"{ \"ui_panel\": [32, 32", "slice borders could not be read", 0},
                   Case{"{ \"ui_panel\": [32, 32, 32] }", "not four numbers", 0},
                   Case{"{ \"ui_panel\": [32, -1, 32, 32] }", "bad number", 0},
                   Case{"{ \"_comment\": 1, \"ui_panel\": [30, 30, 30, 30] }", "", 30}}) {
        SCOPED_TRACE(c.text);
        std::ofstream(assets.path() / "sprites/ui_slices.json") << c.text;
        SpriteLibrary::setAssetsDir(assets.path().string()); // forgets what the skin knew
        LogCapture log;
        skin::PopupFrame f = skin::PopupFrame::build(canvas, "PopupSliced", {});
        EXPECT_EQ(image(f.panel)->sprite, "ui_panel");
        EXPECT_EQ(image(f.panel)->border[0], c.border);
        if (*c.said) {
            EXPECT_TRUE(log.contains(c.said));
        }
        EXPECT_EQ(log.count("popup skin"), *c.said ? 1u : 0u); // once, not per drawing
    }
}

TEST_F(PopupFrameTest, PanelPopsInOnEachShowAndIsWholeWhenHiddenMidway) {
    skin::PopupFrame f = skin::PopupFrame::build(canvas, "PopupPop", {});
    auto* pop = f.panel->getComponent<skin::PopIn>();
    ASSERT_NE(pop, nullptr);
    f.root->setActive(false);
    f.root->setActive(true);
    EXPECT_FLOAT_EQ(f.panel->transform().localScale.x, pop->fromScale);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_FLOAT_EQ(f.panel->transform().localScale.x, 1);

    f.root->setActive(false);
    f.root->setActive(true);
    frame();
    f.root->setActive(false);
    EXPECT_FLOAT_EQ(f.panel->transform().localScale.x, 1);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_FLOAT_EQ(f.panel->transform().localScale.x, 1);
}

TEST_F(PopupFrameTest, WidgetsAreNamedAfterTheirFields) {
    GameObject* content = skin::PopupFrame::build(canvas, "PopupWidgets", {}).content;
    skin::Row row = skin::labelledRow(content, "LabelCapacity", "Capacity", "120");
    EXPECT_EQ(row.object->name(), "LabelCapacityRow");
    EXPECT_EQ(row.value->gameObject().name(), "LabelCapacity");
    EXPECT_EQ(row.value->text(), "120");
    EXPECT_EQ(row.caption->text(), "Capacity");

    EXPECT_EQ(skin::priceText("dollar", "1200"), "<sprite name=dollar> 1200");
    skin::PriceTag tag = skin::priceTag(content, "LabelPrice", skin::priceText("diamond", "5"));
    EXPECT_EQ(tag.label->gameObject().name(), "LabelPrice");
    EXPECT_EQ(tag.label->text(), "<sprite name=diamond> 5");
    EXPECT_EQ(tag.label->color, skin::kYellow);

    auto* bar = skin::progressBar(content, "SliderProgress", 0, 60, 15, true).component<ui::Slider>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->interactable());
    EXPECT_FLOAT_EQ(bar->normalizedValue(), 0.25f);
    ui::RectTransform* fill = bar->fillRect();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(image(&fill->gameObject())->sprite, "ui_progress_fill_green");
}

// The vehicle block of the buy-vehicle and move-to-ramp popups: its value labels carry the
// popup's names, its figures come from the record and its entry, and the stars count the level
// the entry asks for.
TEST_F(PopupFrameTest, TheVehicleBlockShowsTheRecordAndItsLevelInStars) {
    skin::PopupFrame f =
        skin::PopupFrame::build(canvas, "PopupMoveToRamp", skin::FrameStyle::sized(1300, 940));
    const skin::VehicleDetails d =
        skin::VehicleDetails::build(f.content, {"VehicleProcessingTime", "VehicleEnergyNeeded"});
    ASSERT_NE(d.processingTime, nullptr);
    EXPECT_EQ(d.processingTime->gameObject().name(), "VehicleProcessingTime");
    EXPECT_EQ(d.energyNeeded->gameObject().name(), "VehicleEnergyNeeded");
    EXPECT_EQ(f.content->findDeep("VehiclePrice"), &d.price->gameObject());
    EXPECT_EQ(
        rm::test::Require(f.content->findDeep("VehiclePriceCaption")->getComponent<ui::Label>(), "the label")
            ->text(),
        "Purchase price");

    auto car = std::make_shared<Vehicle>();
    car->name = "Moped";
    car->maxPrice = 450;
    car->SecondsToDetach = 90;
    car->EnergyToDetach = 12;
    car->damaged = "vehicle_moped@damaged";
    car->damaged_body = "vehicle_moped@body";
    car->repaired = "vehicle_moped";
    VehicleModel model;
    model.vehicle = car;
    model.BuyPrice = 250;

    struct Case {
        int level;
        const char* second;
        const char* third;
    };
    for (const Case& k : {Case{0, "defaultStar", "defaultStar"}, Case{1, "fullStar", "defaultStar"},
                          Case{2, "fullStar", "fullStar"}, Case{3, "fullStar", "fullStar"}}) {
        SCOPED_TRACE(k.level);
        car->minRampLevel = k.level;
        car->minParkingSpotLevel = 1 - k.level; // the other level must not count
        EXPECT_EQ(&d.show(&model, &Vehicle::minRampLevel), car.get());
        EXPECT_EQ(d.stars[0]->sprite, "fullStar");
        EXPECT_EQ(d.stars[1]->sprite, k.second);
        EXPECT_EQ(d.stars[2]->sprite, k.third);
    }
    EXPECT_EQ(d.price->text(), "$250.00");
    EXPECT_EQ(d.maxSellPrice->text(), "$450");
    EXPECT_EQ(d.repairedMaxPrice->text(), "$2025.00");
    EXPECT_EQ(d.energyNeeded->text(), "12");
    // The parts' own times added up (43 + 10 + 4 + 10 + 11 + 9 + 19), not the base 90 s.
    EXPECT_EQ(d.processingTime->text(), Utils::FormatSeconds(106));
    car->SecondsToDetach = 120;
    d.show(&model, &Vehicle::minRampLevel);
    EXPECT_EQ(d.processingTime->text(), Utils::FormatSeconds(142));
    EXPECT_EQ(d.detachedVehicleImage->sprite, "vehicle_moped@body");

    // A record whose entry is gone keeps what the save knows; no record at all shows nothing.
    model.vehicle.reset();
    EXPECT_EQ(d.show(&model, &Vehicle::minParkingSpotLevel).name, "");
    EXPECT_EQ(d.price->text(), "$250.00");
    EXPECT_EQ(d.maxSellPrice->text(), "$0");
    EXPECT_EQ(d.vehicleImage->sprite, "");
    d.show(nullptr, &Vehicle::minRampLevel);
    EXPECT_EQ(d.price->text(), "$0.00");
}

} // namespace
} // namespace rm::test
