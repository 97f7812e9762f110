#pragma once
// A copy of the last frame's draw list, so the desktop loop can tell that a frame would look
// exactly like the one on screen and skip drawing and presenting it. An idle yard then costs
// almost nothing.
#include "engine/render/DrawList.h"

#include <string>
#include <vector>

namespace rm {

class DrawListSnapshot {
  public:
    // True when `list` differs from the stored copy (or nothing is stored); the copy becomes
    // `list` either way.
    bool update(const DrawList& list);
    void invalidate() { valid_ = false; }

  private:
    static bool same(const DrawCommand& a, const std::string& assetA, const DrawCommand& b);

    std::vector<DrawCommand> commands_;
    std::vector<std::string> assets_;
    bool valid_ = false;
};

} // namespace rm
