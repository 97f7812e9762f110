#pragma once
// A vehicle's picture that stays readable when the camera zooms out. Up close it is drawn at its
// own size; once the view is wider than kReadableSize of orthographic size it grows with the
// view, keeping the size on screen it has there, up to kMostGrowth times, and never wider than
// the room it stands in: the sprite of the object it stands on (its spot or its ramp), looked at
// again whenever the picture moves to another. At the yard's furthest zoom, where the whole map
// is in view, every vehicle of the catalogue then spans at least kReadablePixels at 1280 x 720:
// without it the scooter is 23 pixels wide there, smaller than a status bar icon. The growth is
// the sprite's drawn size; the object's transform (its place and scale on the spot or the ramp,
// which the yard sets as it moves the vehicle) is left alone.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace rm::ui {

class ReadableFromAfar : public Component {
  public:
    static constexpr float kReadableSize = 5;
    static constexpr float kMostGrowth = 1.8f;
    // The share of the room's width a grown picture may take.
    static constexpr float kRoomShare = 0.95f;
    // What the rule above is held to: a picture's longer side at the furthest zoom on the
    // smaller screen, the size of a status bar icon.
    static constexpr float kReadablePixels = 40;

    // Adds the growth to `picture`. Returns null for a picture without a sprite.
    static ReadableFromAfar* Keep(GameObject& picture);

    // How much larger than its own scale the picture is drawn at this orthographic size.
    float GrowthAt(float orthographicSize) const;
    float MostGrowth() const { return mostGrowth_; }

    void LateUpdate() override;

  private:
    void measureRoom();

    float ownWidth_ = 0; // world units, at its own size
    float mostGrowth_ = 1;
    const GameObject* room_ = nullptr;
};

} // namespace rm::ui
