// Where copies are kept and which a frame resumes from, over records of stamps: nodes read, points
// between them with the area drawn before each, and which nodes changed since.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/media/native/FrameRecord.h"
#include "platform/media/native/KeptCopies.h"
#include "platform/media/native/NodeStore.h"

// Named: the test programs are built a few files to a unit.
namespace kept_copies {
using media::FrameRecord;
using media::KeptCopies;
using media::NodeStore;

NodeStore& store() { return NodeStore::get(); }

// A frame of w × h drawing nodes one after another, a point after each with layers[i] frames'
// area drawn before it.
struct Frames {
    int w, h;
    std::vector<double> layers;
    std::vector<int> nodes;
    std::vector<uint32_t> pixels;
    KeptCopies copies;

    Frames(int w, int h, std::vector<double> layers) : w(w), h(h), layers(std::move(layers)) {
        for (std::size_t i = 0; i < this->layers.size(); ++i) nodes.push_back(store().create(NodeStore::Kind::Object));
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
    }
    ~Frames() {
        for (int n : nodes) store().release(n);
    }
    FrameRecord record() const {
        FrameRecord r;
        double drawn = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            r.noteNode(store(), nodes[i]);
            const double more = layers[i] - drawn;
            drawn = layers[i];
            r.noteArea({0, 0, static_cast<double>(w), static_cast<double>(h) * more}, {}, w, h * 16);
            r.enter(0, 0, static_cast<int>(i) + 1);
            r.addMark(r.markHere(0));
        }
        return r;
    }
    // One frame: the last frame's record, then node changed (if any), then the frame planned from
    // the record and a copy taken where planned. Returns whether it resumed; kept: the point a copy
    // was taken at (-1: none).
    bool frame(int& kept, int changed = -1) {
        const FrameRecord r = record();
        if (changed >= 0) store().changed(changed);
        const bool resume = copies.plan(r, r.unchangedReads(store()), w, h, false);
        if (resume) copies.countResumed();
        kept = -1;
        for (std::size_t i = 0; i < r.marks().size(); ++i)
            if (copies.keepsAt(i, r.marks()[i])) {
                copies.take(pixels.data(), w, h, w, r.marks()[i], i);
                kept = static_cast<int>(i);
            }
        return resume;
    }
};

TEST(KeptCopies, APointIsKeptOnceItStoodLongEnoughForWhatLiesBeforeIt) {
    struct Case {
        const char* what;
        std::vector<double> layers;  // frames' area before each point
        int keptAtFrame, keptAt;     // -1: never within 12 frames
    };
    const std::vector<Case> cases = {
        {"two frames' area: the latest point, after two frames", {1, 2.5, 3}, 1, 2},
        {"one and a half: after eight", {1, 1.6}, 7, 1},
        {"less: never", {0.5, 1.2}, -1, -1},
    };
    for (const Case& c : cases) {
        Frames f(16, 16, c.layers);
        int keptFrame = -1, keptAt = -1;
        for (int frame = 0; frame < 12 && keptFrame < 0; ++frame) {
            int kept = -1;
            EXPECT_FALSE(f.frame(kept)) << c.what << ": nothing to resume from yet";
            if (kept >= 0) {
                keptFrame = frame;
                keptAt = kept;
            }
        }
        EXPECT_EQ(keptFrame, c.keptAtFrame) << c.what;
        EXPECT_EQ(keptAt, c.keptAt) << c.what;
        if (keptFrame < 0) continue;
        int kept = -1;
        EXPECT_TRUE(f.frame(kept)) << c.what << ": the next frame resumes";
    }
}

TEST(KeptCopies, AChangeBeforeThePointLosesTheCopyAndTheSameStirAgainKeepsItAtOnce) {
    Frames f(16, 16, {2, 3});
    int kept = -1;
    for (int i = 0; i < 2; ++i) f.frame(kept);
    ASSERT_EQ(kept, 1);
    EXPECT_TRUE(f.frame(kept));
    // A change before the point: lost, and kept again once the points stood two frames.
    EXPECT_FALSE(f.frame(kept, f.nodes[0]));
    EXPECT_FALSE(f.copies.has());
    EXPECT_EQ(kept, -1);
    EXPECT_FALSE(f.frame(kept));
    EXPECT_EQ(kept, -1);
    EXPECT_FALSE(f.frame(kept));
    EXPECT_EQ(kept, 1);
    // The copy serves eight frames; the same node stirs again: the frame, drawn whole, keeps the
    // copy at once at the point it had.
    for (int i = 0; i < KeptCopies::STILL_FRAMES; ++i) EXPECT_TRUE(f.frame(kept));
    EXPECT_FALSE(f.frame(kept, f.nodes[0]));
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(f.frame(kept));
    // Another size resumes nothing.
    f.w = 8;
    f.pixels.assign(8 * 16, 0);
    EXPECT_FALSE(f.frame(kept));
}

// A copy at the first point, moved to the second once the figure between them stood still; the
// figure stirs again: below a million pixels the frame resumes from the copy it was moved from.
TEST(KeptCopies, AStirBetweenTwoPointsResumesFromTheEarlierCopyBelowAMillionPixels) {
    for (const auto& [w, h, earlier] : std::vector<std::tuple<int, int, bool>>{{64, 48, true}, {1024, 1024, false}}) {
        Frames f(w, h, {2, 2.4, 6});
        int kept = -1;
        for (int i = 0; i < 2; ++i) f.frame(kept, f.nodes[2]);
        ASSERT_EQ(kept, 1) << w;
        for (int i = 0; i < 3 && kept != 2; ++i) f.frame(kept);
        ASSERT_EQ(kept, 2) << w << ": moved for what it leaves out";
        EXPECT_EQ(f.frame(kept, f.nodes[2]), earlier) << w;
        EXPECT_EQ(f.copies.fromEarlier(), earlier) << w;
        EXPECT_EQ(f.copies.earlierFrames(), earlier ? 1u : 0u) << w;
        if (earlier) EXPECT_EQ(f.copies.ordinal(), 1u);
    }
}

}  // namespace kept_copies
