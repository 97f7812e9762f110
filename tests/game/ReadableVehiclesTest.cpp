// Vehicles at the yard's furthest zoom, where the whole map is in view: every vehicle of the
// catalogue, parked on a spot, is still as large on the 1280 x 720 screen as a status bar icon,
// and no wider than its spot; up close it is drawn at its own size.
#include "GameFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/camera/CameraController.h"
#include "ui/world/ReadableFromAfar.h"
#include "yard/parking/ParkingSpotController.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rm::test {
namespace {

using ui::ReadableFromAfar;

class ReadableVehicles : public GameFixture {
  protected:
    std::vector<std::string> VehicleSprites() const {
        std::ifstream in(std::string(RUSTMERE_ASSETS_DIR) + "/catalogue/vehicles.json");
        const nlohmann::json catalogue = nlohmann::json::parse(in);
        std::vector<std::string> sprites;
        for (const auto& v : catalogue.at("vehicles"))
            sprites.push_back("vehicle_" + v.at("key").get<std::string>());
        return sprites;
    }
    // A vehicle's picture parked the way a spot parks it.
    GameObject* Park(GameObject& spot, const std::string& sprite) {
        GameObject* picture = scene->createObject("Vehicle", &spot);
        picture->addComponent<SpriteRenderer>(sprite);
        const float s = ParkingSpotController::kPictureScale;
        picture->transform().localScale = {s, s, s};
        ReadableFromAfar::Keep(*picture);
        return picture;
    }
    // The longer side of the picture on a 1280 x 720 screen.
    float Pixels(const GameObject& picture) const {
        const Camera2D* cam = Camera2D::main(*scene);
        const Rect b = picture.getComponent<SpriteRenderer>()->bounds();
        return std::max(b.w, b.h) * 720 / (2 * cam->orthographicSize);
    }
};

TEST_F(ReadableVehicles, AtTheFurthestZoomEveryVehicleIsReadableAndStaysInItsSpot) {
    ASSERT_EQ(startupError, "");
    ASSERT_EQ(Run("wait 3\nscroll -20\nwait 0.5\n"), 0) << err.str();
    const Camera2D* cam = Camera2D::main(*scene);
    ASSERT_TRUE(cam);
    ASSERT_FLOAT_EQ(cam->orthographicSize, 9); // the whole map in view
    GameObject* spot = scene->find("ParkingSpot1");
    ASSERT_TRUE(spot && spot->getComponent<SpriteRenderer>());
    const float room = spot->getComponent<SpriteRenderer>()->bounds().w;
    const std::vector<std::string> sprites = VehicleSprites();
    ASSERT_FALSE(sprites.empty());
    for (const std::string& sprite : sprites) {
        GameObject* picture = Park(*spot, sprite);
        // Its own scale, before a frame has grown it: the scooter is 23 pixels there.
        const float own = Pixels(*picture);
        runner->runFrames(1);
        EXPECT_GE(Pixels(*picture), ReadableFromAfar::kReadablePixels)
            << sprite << " (" << own << " on its own)";
        EXPECT_LE(picture->getComponent<SpriteRenderer>()->bounds().w, room) << sprite;
        picture->setActive(false);
    }
    // The smallest drawing shows the fault the growth is for.
    GameObject* scooter = Park(*spot, "vehicle_scooter");
    EXPECT_LT(Pixels(*scooter), ReadableFromAfar::kReadablePixels);
    runner->runFrames(1);
    EXPECT_GE(Pixels(*scooter), ReadableFromAfar::kReadablePixels);
    // Up close it is drawn at its own size again, and its transform was never touched.
    ASSERT_EQ(Run("scroll 20\nwait 0.5\n"), 0) << err.str();
    ASSERT_LE(cam->orthographicSize, ReadableFromAfar::kReadableSize);
    EXPECT_FALSE(scooter->getComponent<SpriteRenderer>()->size.has_value());
    EXPECT_FLOAT_EQ(scooter->transform().localScale.x, ParkingSpotController::kPictureScale);
}

TEST_F(ReadableVehicles, APictureMovedToARampGrowsWithinTheRamp) {
    ASSERT_EQ(startupError, "");
    ASSERT_EQ(Run("wait 3\nscroll -20\nwait 0.5\n"), 0) << err.str();
    GameObject* spot = scene->find("ParkingSpot1");
    GameObject* ramp = scene->find("Ramp1");
    ASSERT_TRUE(spot && ramp && ramp->getComponent<SpriteRenderer>());
    // The van only just fits its spot; the ramp is wider and lets it grow further.
    GameObject* van = Park(*spot, "vehicle_van");
    runner->runFrames(1);
    const float onSpot = van->getComponent<SpriteRenderer>()->bounds().w;
    van->setParent(ramp);
    runner->runFrames(1);
    const float onRamp = van->getComponent<SpriteRenderer>()->bounds().w;
    EXPECT_GT(onRamp, onSpot);
    EXPECT_LE(van->getComponent<SpriteRenderer>()->bounds().w,
              ramp->getComponent<SpriteRenderer>()->bounds().w);
}

} // namespace
} // namespace rm::test
