#pragma once
// Room beside a popup for the tutorial's page. A popup that the page would cover is fitted, its
// veil and its panel together, into the part of the screen the page leaves free, scaled down
// only as far as it must be to fit there; once the page no longer needs the room the popup is
// put back exactly as it was. The popup's own layout is not touched: it is the same popup,
// moved and scaled as a whole.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"

#include <vector>

namespace rm {

class PopupRoom {
  public:
    // Fits the popup whose full-screen root is `root` into `area` (layout units of the root's
    // parent, from its bottom left), keeping `margin` free around its panel.
    void fit(GameObject& root, Rect area, float margin);
    // Puts back every fitted popup that is not among `keep`.
    void releaseAllBut(const std::vector<GameObject*>& keep);
    void releaseAll() { releaseAllBut({}); }
    bool fitted(const GameObject& root) const;

  private:
    struct Fitted {
        WeakRef<GameObject> root;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 scale;
    };
    std::vector<Fitted> fitted_;
};

} // namespace rm
