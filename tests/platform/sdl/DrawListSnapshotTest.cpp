// The copy of the frame on screen: whether a new frame differs, and how many of its first
// commands are still as they were (what the desktop loop keeps drawn in its still layer).
#include "platform/sdl/DrawListSnapshot.h"

#include <gtest/gtest.h>
#include <string>

namespace rm {
namespace {

DrawList Frame(const std::string& label, float truckX) {
    static const std::string map = "map", truck = "truck";
    DrawList list;
    list.add(DrawKind::Sprite).asset = &map;
    list.add(DrawKind::FillRect).dst = {0, 0, 10, 10};
    DrawCommand& t = list.add(DrawKind::Sprite);
    t.asset = &truck;
    t.dst = {truckX, 5, 20, 10};
    DrawCommand& text = list.add(DrawKind::Text);
    text.asset = &label;
    return list;
}

TEST(DrawListSnapshot, TellsAChangedFrameAndTheCommandsBeforeTheChange) {
    DrawListSnapshot snap;
    const std::string one = "00:59", two = "00:58";
    EXPECT_TRUE(snap.update(Frame(one, 0)));
    EXPECT_EQ(snap.commonPrefix(), 0u) << "nothing was on screen";
    EXPECT_FALSE(snap.update(Frame(one, 0)));
    EXPECT_EQ(snap.commonPrefix(), 4u);

    // The label ticks: everything before it is as it was.
    EXPECT_TRUE(snap.update(Frame(two, 0)));
    EXPECT_EQ(snap.commonPrefix(), 3u);
    // The truck moves: the map and the fill are as they were.
    EXPECT_TRUE(snap.update(Frame(two, 3)));
    EXPECT_EQ(snap.commonPrefix(), 2u);

    // A frame with a command fewer shares what it has.
    DrawList shorter = Frame(two, 3);
    DrawList fewer;
    for (size_t i = 0; i + 1 < shorter.size(); ++i)
        fewer.add(shorter.commands()[i].kind) = shorter.commands()[i];
    EXPECT_TRUE(snap.update(fewer));
    EXPECT_EQ(snap.commonPrefix(), 3u);

    snap.invalidate();
    EXPECT_EQ(snap.commonPrefix(), 0u);
    EXPECT_TRUE(snap.update(fewer));
    EXPECT_EQ(snap.commonPrefix(), 0u) << "after an invalidation nothing on screen counts";
}

} // namespace
} // namespace rm
