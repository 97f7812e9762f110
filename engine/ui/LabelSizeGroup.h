#pragma once
// Captions that shrink together. The auto-sized labels of one group (the captions of one row of
// buttons) are drawn at one size: each first finds the size at which it fits on its own, and
// every member is then drawn at the smallest of those, so that one long caption does not leave
// its neighbours looking louder than it. Hidden members and members without text do not count.
//
//   LabelSizeGroup::join({captionConvert, captionSell, captionCancel});
//
// The labels share the group (each holds it); the group only looks at them and never outlives
// the last one that uses it.
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace rm::ui {

class Label;

class LabelSizeGroup {
  public:
    // Puts `labels` in one new group (each leaves any group it was in) and returns it.
    static std::shared_ptr<LabelSizeGroup> join(const std::vector<Label*>& labels);

    // The size every member is drawn at: the smallest that a counting member fits at on its
    // own, or 0 when no member counts.
    float sharedSize() const;
    size_t size() const { return members_.size(); }

  private:
    std::vector<WeakRef<Label>> members_;
};

} // namespace rm::ui
