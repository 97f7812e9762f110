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
    void invalidate() {
        valid_ = false;
        commonPrefix_ = 0;
    }
    // After update: how many leading commands the new list shares with the one before (0 when
    // there was none, or it was invalidated). What they drew is still good.
    size_t commonPrefix() const { return commonPrefix_; }

  private:
    static bool same(const DrawCommand& a, const std::string& assetA, const DrawCommand& b);

    std::vector<DrawCommand> commands_;
    std::vector<std::string> assets_;
    bool valid_ = false;
    size_t commonPrefix_ = 0;
};

} // namespace rm
