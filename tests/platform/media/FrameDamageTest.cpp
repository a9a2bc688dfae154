// Damage without a tree: lists of drawings (node, id, version, box) for two frames, and the grid
// boxes where they differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/media/native/DrawnBoxes.h"
#include "platform/media/native/FrameDamage.h"

// Named: the test programs are built a few files to a unit.
namespace frame_damage {
using media::FrameDamage;
using media::NodeDrawing;
using media::PixelBox;
// The expected texts below are written out in 64-pixel cells, so they hold only while CELL is 64.
constexpr int C = FrameDamage::CELL;

// An id of 0 stands for 100 + node, so drawn(2, b) has id 102. A test passes an id of its own to
// let another node take the same index.
NodeDrawing drawn(int node, PixelBox box, uint64_t version = 1, int id = 0) {
    NodeDrawing d;
    d.node = node;
    d.id = id == 0 ? 100 + node : id;
    d.version = version;
    d.box = box;
    return d;
}

// Lists last, then now, and finds the damage of a w × h frame.
FrameDamage damageOf(const std::vector<NodeDrawing>& last, const std::vector<NodeDrawing>& now, int w, int h) {
    FrameDamage damage;
    damage.startListing();
    for (const NodeDrawing& d : last) damage.add(d);
    damage.endFrame(true);
    // The second list stays open: find compares the drawings added so far with the list that
    // endFrame(true) closed above. Ending this frame first would make it the last one.
    damage.startListing();
    for (const NodeDrawing& d : now) damage.add(d);
    EXPECT_TRUE(damage.find(w, h));
    return damage;
}

std::string text(const std::vector<PixelBox>& boxes) {
    // Each box ends with a space, so the expected texts do too, and no boxes give an empty text.
    std::string s;
    for (const PixelBox& b : boxes)
        s += "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + "," +
             std::to_string(b.y1) + ") ";
    return s;
}

TEST(FrameDamage, CellsMarkedBecomeBoxesMergedDownAndCutAtTheFrame) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<PixelBox> marked;
        std::string boxes;
        int64_t area;
    };
    // A box's right and bottom edges lie outside it: {0, 0, 64, 64} ends at pixel 63 and stays in
    // one cell, while {60, 10, 70, 20} reaches pixel 69 and takes two. In the 100 x 70 frame the
    // marked cell starts at (64,64) and is cut to 36 x 6 pixels, which is also the area counted.
    const std::vector<Case> cases = {
        {"nothing", 200, 200, {}, "", 0},
        {"a pixel marks its cell", 200, 200, {{70, 5, 71, 6}}, "(64,0)-(128,64) ", C * C},
        {"a box across a cell edge marks both", 200, 200, {{60, 10, 70, 20}}, "(0,0)-(128,64) ", 2 * C * C},
        {"an edge on a cell's end stays in it", 200, 200, {{0, 0, 64, 64}}, "(0,0)-(64,64) ", C * C},
        {"a run under the same run extends it", 200, 200, {{10, 10, 20, 100}}, "(0,0)-(64,128) ", 2 * C * C},
        {"runs of other columns stay apart", 200, 200, {{10, 10, 20, 20}, {10, 70, 100, 80}},
         "(0,0)-(64,64) (0,64)-(128,128) ", 3 * C * C},
        {"two runs in a row", 300, 100, {{0, 0, 10, 10}, {200, 0, 210, 10}}, "(0,0)-(64,64) (192,0)-(256,64) ",
         2 * C * C},
        {"the last cells are cut at the frame", 100, 70, {{90, 65, 100, 70}}, "(64,64)-(100,70) ", 36 * 6},
        {"an empty box marks nothing", 200, 200, {{50, 50, 50, 60}}, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> grid(FrameDamage::cellsOf(c.w, c.h), 0);
        // The grid is a bare vector, so the width given here has to be the one it was sized with.
        for (const PixelBox& b : c.marked) FrameDamage::markCells(grid, c.w, b);
        std::vector<PixelBox> boxes;
        const int64_t area = FrameDamage::boxesOf(grid, c.w, c.h, boxes);
        EXPECT_EQ(text(boxes), c.boxes) << c.what;
        EXPECT_EQ(area, c.area) << c.what;
    }
    // A cell marked twice counts once.
    std::vector<uint8_t> grid(FrameDamage::cellsOf(200, 200), 0);
    // The count is of cells newly marked: the first box takes columns 0 and 1, the second spans
    // columns 0 to 2 and finds only column 2 unmarked.
    EXPECT_EQ(FrameDamage::markCells(grid, 200, {0, 0, 100, 10}), 2);
    EXPECT_EQ(FrameDamage::markCells(grid, 200, {50, 0, 150, 10}), 1);
}

TEST(FrameDamage, WhatChangedShowedHidOrMovedInTheOrderIsDamage) {
    // The four boxes lie in columns and rows 0 and 2 of the grid (130 / 64 = 2), with an unmarked
    // cell between them, so the damage of one never merges with another's.
    const PixelBox a{0, 0, 10, 10}, b{130, 0, 140, 10}, c{0, 130, 10, 140}, d{130, 130, 140, 140};
    struct Case {
        const char* what;
        std::vector<NodeDrawing> last, now;
        std::string boxes;
    };
    // A drawing stands only if node, id, version and box all agree. In the case of the index taken
    // by another node, box and version are equal and the id alone, 102 against 7, makes the
    // damage.
    const std::vector<Case> cases = {
        {"the same drawings", {drawn(1, a), drawn(2, b)}, {drawn(1, a), drawn(2, b)}, ""},
        {"a node's version raised", {drawn(1, a), drawn(2, b)}, {drawn(1, a), drawn(2, b, 2)}, "(128,0)-(192,64) "},
        {"a drawing moved: both its boxes",
         {drawn(1, a), drawn(2, b)},
         {drawn(1, a), drawn(2, d)},
         "(128,0)-(192,64) (128,128)-(192,192) "},
        {"a drawing gone", {drawn(1, a), drawn(2, b)}, {drawn(1, a)}, "(128,0)-(192,64) "},
        {"a drawing shows", {drawn(1, a)}, {drawn(1, a), drawn(3, c)}, "(0,128)-(64,192) "},
        {"a node index taken by another node", {drawn(1, a), drawn(2, b)}, {drawn(1, a), drawn(2, b, 1, 7)},
         "(128,0)-(192,64) "},
        // One of the two leaves the longest run in the same order (here the one moved ahead): its
        // box changes, the rest stand.
        {"two drawings change places in the order",
         {drawn(1, a), drawn(2, b), drawn(3, c), drawn(4, d)},
         {drawn(1, a), drawn(3, c), drawn(2, b), drawn(4, d)},
         "(0,128)-(64,192) "},
        {"a drawing put on top of all",
         {drawn(1, a), drawn(2, b), drawn(3, c)},
         {drawn(2, b), drawn(3, c), drawn(1, a)},
         "(0,0)-(64,64) "},
    };
    for (const Case& c : cases) {
        FrameDamage damage = damageOf(c.last, c.now, 200, 200);
        EXPECT_EQ(text(damage.boxes()), c.boxes) << c.what;
    }
}

TEST(FrameDamage, UnknownWhenTheLastFrameListedNothingOrNotAll) {
    FrameDamage damage;
    EXPECT_FALSE(damage.find(100, 100)) << "nothing listed yet";
    damage.startListing();
    damage.endFrame(true);
    damage.startListing();
    EXPECT_FALSE(damage.find(100, 100)) << "an empty list";
    damage.add(drawn(1, {0, 0, 5, 5}));
    // One call anywhere in the list is enough: endFrame(true) below does not make the list known
    // again.
    damage.listUnknown();
    damage.endFrame(true);
    EXPECT_FALSE(damage.lastKnown()) << "a drawing not followed";
    damage.startListing();
    damage.add(drawn(1, {0, 0, 5, 5}));
    damage.endFrame(false);
    EXPECT_FALSE(damage.lastKnown()) << "a draw with no box known";
}

TEST(FrameDamage, ChangedAllOverWhenNodesGoneCoverMoreThanHalf) {
    FrameDamage damage;
    damage.startListing();
    damage.add(drawn(1, {0, 0, 128, 128}));
    damage.add(drawn(2, {128, 0, 256, 128}));
    damage.add(drawn(3, {0, 128, 64, 192}));
    damage.endFrame(true);
    const auto standing = [](std::vector<int> nodes) {
        return [nodes](const NodeDrawing& d) { return std::find(nodes.begin(), nodes.end(), d.node) != nodes.end(); };
    };
    // The frame has 65536 pixels. Drawings 1 and 2 cover 16384 each and drawing 3 covers 4096, so
    // with 1 gone a quarter is lost, with 1 and 2 gone exactly half, which is not yet enough, and
    // with all gone 36864.
    EXPECT_FALSE(damage.changedAllOver(256, 256, standing({1, 2, 3})));
    EXPECT_FALSE(damage.changedAllOver(256, 256, standing({2, 3}))) << "a quarter";
    EXPECT_FALSE(damage.changedAllOver(256, 256, standing({3}))) << "half";
    EXPECT_TRUE(damage.changedAllOver(256, 256, standing({}))) << "more than half";
}

// A frame whose drawings change all over after a point and little before it: the second copy's
// point lies just before the change all over, after the map that stands, and the cells before it
// hold the few changes alone.
TEST(FrameDamage, ASecondPointBeforeTheChangeAllOverAndTheCellsBeforeIt) {
    const int w = 512, h = 512;
    const PixelBox all{0, 0, w, h};
    const std::vector<NodeDrawing> last = {drawn(1, {0, 0, 10, 10}), drawn(2, all), drawn(3, all), drawn(4, all),
                                           drawn(10, all)};
    const std::vector<NodeDrawing> now = {drawn(1, {0, 0, 10, 10}, 2), drawn(2, all), drawn(3, all), drawn(4, all),
                                          drawn(10, all, 2)};
    FrameDamage damage = damageOf(last, now, w, h);
    // Node 10's raised version marks the whole frame, so node 1's small change cannot be told
    // apart in the total.
    EXPECT_EQ(damage.area(), int64_t{w} * h);
    // The point is an index into the present list: 4 is node 10's place, with the four drawings
    // before it left in the copy.
    ASSERT_EQ(damage.chooseSecond(w, h), 4);
    // The point is named by the node and id of the drawing that follows it, here node 10 with its
    // default id 110.
    ASSERT_TRUE(damage.findBefore(w, 10, 110));
    std::vector<PixelBox> boxes;
    FrameDamage::boxesOf(damage.cellsBefore(), w, h, boxes);
    EXPECT_EQ(text(boxes), "(0,0)-(64,64) ");
    // A point whose node is missing from either frame, or stands for another node, is not known.
    EXPECT_FALSE(damage.findBefore(w, 42, 142));
    EXPECT_FALSE(damage.findBefore(w, 10, 999));

    // Changes all over before any point: none saves.
    std::vector<NodeDrawing> allLast, allNow;
    // The very first drawing already changes the whole frame, so no point has little change before
    // it.
    for (int i = 0; i < 3; ++i) {
        allLast.push_back(drawn(i, {0, 0, w, h}));
        allNow.push_back(drawn(i, {0, 0, w, h}, 2));
    }
    FrameDamage everywhere = damageOf(allLast, allNow, w, h);
    EXPECT_EQ(everywhere.chooseSecond(w, h), -1);
}

TEST(FrameDamage, DrawnBoxesAsOneSpanARow) {
    media::DrawnBoxes drawnBoxes;
    drawnBoxes.add({10, 1, 20, 3});
    drawnBoxes.add({5, 2, 8, 4});
    drawnBoxes.add({0, 0, 0, 5});  // empty: left out
    EXPECT_EQ(drawnBoxes.size(), 2u);
    EXPECT_EQ(drawnBoxes.box(), (PixelBox{5, 1, 20, 4}));
    EXPECT_EQ(drawnBoxes.boxFrom(1), (PixelBox{5, 2, 8, 4}));
    std::vector<int> x0, x1;
    // The boxes cover rows 1 to 2 and 2 to 3. Row 2 gets one span from 5 to 20, taking in the gap
    // between 8 and 10; rows 0 and 4 are touched by neither and get the empty span 0 to 0.
    drawnBoxes.spans(5, x0, x1);
    EXPECT_EQ(x0, (std::vector<int>{0, 10, 5, 5, 0}));
    EXPECT_EQ(x1, (std::vector<int>{0, 20, 20, 8, 0}));
}

}  // namespace frame_damage
