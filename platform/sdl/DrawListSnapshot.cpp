/*
 * Walks the new list against the kept one from the front and stops at the first difference, which
 * yields both the changed flag and the shared prefix. Strings are kept beside the commands, index
 * for index.
 */
#include "platform/sdl/DrawListSnapshot.h"

#include <algorithm>

namespace rm {

// assetA carries the stored string because update nulls the pointer in the stored command.
bool DrawListSnapshot::same(const DrawCommand& a, const std::string& assetA, const DrawCommand& b) {
    const std::string& assetB = b.asset ? *b.asset : std::string();
    if (a.kind != b.kind || assetA != assetB || !(a.dst == b.dst) || !(a.color == b.color) ||
        a.rotation != b.rotation || a.flipX != b.flipX || a.clipped != b.clipped)
        return false;
    if (a.clipped && !(a.clip == b.clip))
        return false;
    switch (a.kind) {
    case DrawKind::Sprite:
        return std::equal(a.slice, a.slice + 4, b.slice);
    case DrawKind::Text:
        return a.fontSize == b.fontSize && a.bold == b.bold && a.outlineWidth == b.outlineWidth &&
               (a.outlineWidth <= 0 || a.outlineColor == b.outlineColor);
    case DrawKind::FillRect:
        return a.radius == b.radius;
    }
    return false;
}

bool DrawListSnapshot::update(const DrawList& list) {
    const auto& cmds = list.commands();
    size_t common = 0;
    if (valid_)
        while (common < cmds.size() && common < commands_.size() &&
               same(commands_[common], assets_[common], cmds[common]))
            ++common;
    commonPrefix_ = common;
    // Both sizes must match: cutting 5 commands to their first 3 gives common 3, the new size but
    // not the old, so it is a change.
    if (valid_ && common == cmds.size() && common == commands_.size())
        return false;
    commands_ = cmds;
    assets_.resize(cmds.size());
    for (size_t i = 0; i < cmds.size(); ++i) {
        assets_[i] = cmds[i].asset ? *cmds[i].asset : std::string();
        commands_[i].asset = nullptr; // the frame's strings die with the frame
    }
    valid_ = true;
    return true;
}

} // namespace rm
