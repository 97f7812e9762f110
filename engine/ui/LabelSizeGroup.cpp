/*
 * Collects labels into a shared group and works out the one size they are drawn at, asking the
 * labels afresh on each call.
 */
#include "engine/ui/LabelSizeGroup.h"

#include "engine/ui/Label.h"

#include <algorithm>

namespace rm::ui {

std::shared_ptr<LabelSizeGroup> LabelSizeGroup::join(const std::vector<Label*>& labels) {
    auto group = std::make_shared<LabelSizeGroup>();
    for (Label* label : labels)
        if (label) {
            group->members_.emplace_back(label);
            label->setSizeGroup(group);
        }
    return group;
}

float LabelSizeGroup::sharedSize() const {
    float shared = 0;
    for (const WeakRef<Label>& ref : members_) {
        Label* label = ref.get();
        if (!label || !label->isActiveAndEnabled() || label->text().empty() || !label->autoSize())
            continue;
        const float fitted = label->fittedFontSize();
        // Zero means no member has counted yet, so the first fitted size is taken whole: 30, 24,
        // 28 gives 24.
        shared = shared > 0 ? std::min(shared, fitted) : fitted;
    }
    return shared;
}

} // namespace rm::ui
