#pragma once
// The copies of a frame's first part kept between frames, and where each is taken: the kept copy
// at a point that has stood a few frames, and the earlier one it was moved from (frames below a
// million pixels). Decides from the frame record which point a frame resumes at and where it
// keeps a new copy; knows no tree.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameRecord.h"

namespace media {

class KeptCopies {
public:
    using Mark = FrameRecord::Mark;
    // Frames of this many pixels or more are drawn again in boxes where they change; below it, a
    // copy moved later keeps the earlier one (each costs a frame of memory).
    static constexpr int64_t LARGE_PIXELS = int64_t{1} << 20;
    // A point is kept once it has stood unchanged this many frames, and only when what lies
    // before it covers at least this many frames' area (copying the frame costs about one).
    static constexpr int STABLE_FRAMES = 2;
    static constexpr double MIN_KEPT_LAYERS = 2.0;
    // A point that has stood still longer is kept at less: in a large window a map drawn at scale
    // 1 covers part of it, over a fill of the whole. Kept sooner, a copy would be made again each
    // time a sprite in the map moves.
    static constexpr int STILL_FRAMES = 8;
    static constexpr double MIN_STILL_LAYERS = 1.5;
    // A copy is moved to a later point only for what it leaves out: at least this many frames'
    // area more before it (each move copies the frame again, and a figure past the old point
    // that stirs loses it). Areas are counted up to COUNTED_LAYERS frames' area; a point past
    // that is moved to whatever it gains.
    static constexpr double MOVE_LAYERS = 0.5;
    static constexpr double COUNTED_LAYERS = 3.0;

    static double keptArea(int w, int h, double layers = MIN_KEPT_LAYERS) {
        return layers * static_cast<double>(w) * static_cast<double>(h);
    }
    static bool earlierPays(int w, int h) { return int64_t{w} * h < LARGE_PIXELS; }

    // Decides whether a w × h frame resumes from the kept copy (true) and where it keeps a new one,
    // from the last frame's record, of which unchanged reads still hold. patchingPays: frames are
    // drawn again in boxes, where the copy stays where it stands.
    bool plan(const FrameRecord& record, std::size_t unchanged, int w, int h, bool patchingPays);
    // Whether plan resumed the frame from the earlier copy (the buffer holds no frame laid over it).
    bool fromEarlier() const { return fromEarlier_; }
    // Whether the frame keeps a copy at the ordinal-th point, mark.
    bool keepsAt(std::size_t ordinal, const Mark& mark) const {
        return ordinal == keepAt_ && mark.reads == keepReads_;
    }
    bool keeping() const { return keepAt_ != SIZE_MAX; }
    void keepNone() { keepAt_ = SIZE_MAX; }
    // Keeps the w × h frame in pixels (rows of stride) as the copy at the ordinal-th point, mark.
    void take(const uint32_t* pixels, int w, int h, int stride, const Mark& mark, std::size_t ordinal);
    // Drops the copies and what the points have stood.
    void forget();
    // Gives back all memory.
    void release();
    // Gives back copies a w × h frame does not use.
    void fitTo(int w, int h);

    bool has() const { return hasKept_; }
    const Mark& mark() const { return keptMark_; }
    std::size_t ordinal() const { return keptOrdinal_; }
    const uint32_t* pixels() const { return kept_.data(); }

    void countResumed() { ++resumedFrames_; }
    uint64_t resumedFrames() const { return resumedFrames_; }
    uint64_t earlierFrames() const { return earlierFrames_; }
    uint64_t keptCopies() const { return keptCopies_; }

private:
    // The latest point that has stood long enough for what lies before it, or SIZE_MAX.
    std::size_t candidate(const std::vector<Mark>& marks, std::size_t standing, bool resume, int w, int h);
    // The kept copy and the earlier one change places (buffers and points).
    void swapEarlier();

    // The copy of the frame at keptMark_ (the keptOrdinal_-th point), when hasKept_, of a
    // keptW_ × keptH_ frame.
    std::vector<uint32_t> kept_;
    Mark keptMark_;
    std::size_t keptOrdinal_ = 0;
    bool hasKept_ = false;
    int keptW_ = 0, keptH_ = 0;
    // The copy the kept one was last moved from, while it stands: a node between the two points
    // that stirs now and then (a tile object turning) loses the later copy alone, and the frame
    // resumes here.
    std::vector<uint32_t> earlier_;
    Mark earlierMark_;
    std::size_t earlierOrdinal_ = 0;
    bool hasEarlier_ = false, fromEarlier_ = false;
    // For how many frames each of the last frame's points has stood (the reads before it
    // unchanged); the point at which this frame keeps a copy (none: SIZE_MAX), and its reads.
    std::vector<int> markFrames_;
    std::size_t keepAt_ = SIZE_MAX, keepReads_ = 0;
    // The first read found changed when the copy was last lost, and the frames to let pass
    // before a copy is kept again.
    int lostNode_ = -1, lostId_ = 0;
    std::size_t lostReads_ = 0;
    int holdFrames_ = 0;
    // The reads before a copy's point, when the copy had served STILL_FRAMES frames or more and
    // was lost to the node that cost the copy before it too (a figure stirring now and then): the
    // frame, drawn whole anyway, keeps it again at that point. The resumed frames when it was kept.
    std::size_t againReads_ = SIZE_MAX;
    uint64_t keptResumes_ = 0;
    uint64_t resumedFrames_ = 0, earlierFrames_ = 0, keptCopies_ = 0;
};

}  // namespace media
