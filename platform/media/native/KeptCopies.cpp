#include "KeptCopies.h"

#include <cstring>

namespace media {

bool KeptCopies::plan(const FrameRecord& record, std::size_t unchanged, int w, int h, bool patchingPays) {
    const std::vector<Mark>& marks = record.marks();
    const std::vector<FrameRecord::Read>& reads = record.reads();
    keepAt_ = SIZE_MAX;
    fromEarlier_ = false;
    // The points of the last frame that lie within what has not changed have stood one frame
    // more; the others start again.
    std::size_t standing = marks.size();
    while (standing > 0 && marks[standing - 1].reads > unchanged) --standing;
    markFrames_.resize(marks.size(), 0);
    for (std::size_t i = 0; i < marks.size(); ++i) markFrames_[i] = i < standing ? markFrames_[i] + 1 : 0;
    bool resume = hasKept_ && keptW_ == w && keptH_ == h && keptMark_.reads <= unchanged;
    // A copy lost to a change before its point: a change made once (a page turned) is let stand
    // as long as a new point needs, and the copy kept after it; the same node changing again (a
    // figure that stirs now and then) has the copy kept at once, at the latest point before it.
    if (hasKept_ && !resume && keptW_ == w && keptH_ == h && unchanged < reads.size()) {
        const FrameRecord::Read& first = reads[unchanged];
        const bool again = first.node == lostNode_ && first.id == lostId_ && unchanged == lostReads_;
        lostNode_ = first.node;
        lostId_ = first.id;
        lostReads_ = unchanged;
        holdFrames_ = again ? 0 : STABLE_FRAMES;
        againReads_ = again && resumedFrames_ - keptResumes_ >= STILL_FRAMES ? keptMark_.reads : SIZE_MAX;
        // Lost past the point it was moved from, the frame resumes at that one.
        if (hasEarlier_ && earlierMark_.reads <= unchanged) {
            swapEarlier();
            fromEarlier_ = true;
            resume = true;
            ++earlierFrames_;
        }
        hasEarlier_ = false;
    }
    if (!resume) hasKept_ = hasEarlier_ = false;
    const std::size_t at = candidate(marks, standing, resume, w, h);
    // While frames are drawn again only where they change, the copy stays where it is: a later
    // point (after figures that stand still a moment) is given up as soon as they move.
    const bool gains = at != SIZE_MAX && (marks[at].area >= keptArea(w, h, COUNTED_LAYERS) ||
                                          marks[at].area - keptMark_.area >= keptArea(w, h, MOVE_LAYERS));
    if (holdFrames_ > 0) --holdFrames_;
    else if (at != SIZE_MAX && (!resume || (at > keptOrdinal_ && !patchingPays && gains))) {
        keepAt_ = at;
        keepReads_ = marks[at].reads;
    }
    return resume;
}

std::size_t KeptCopies::candidate(const std::vector<Mark>& marks, std::size_t standing, bool resume, int w, int h) {
    // The latest point that has stood long enough for what lies before it (a point stands at
    // least as long as any later one).
    std::size_t at = SIZE_MAX;
    for (std::size_t i = standing; i-- > 0;) {
        const double area = marks[i].area;
        if ((markFrames_[i] >= STABLE_FRAMES && area >= keptArea(w, h)) ||
            (markFrames_[i] >= STILL_FRAMES && area >= keptArea(w, h, MIN_STILL_LAYERS))) {
            at = i;
            break;
        }
    }
    // None before the figure that stirred: the frame, drawn whole, keeps the copy it cost again.
    if (at == SIZE_MAX && !resume && againReads_ != SIZE_MAX)
        for (std::size_t i = standing; i < marks.size(); ++i)
            if (marks[i].reads == againReads_) {
                if (marks[i].area >= keptArea(w, h, MIN_STILL_LAYERS)) at = i;
                break;
            }
    againReads_ = SIZE_MAX;
    return at;
}

void KeptCopies::take(const uint32_t* pixels, int w, int h, int stride, const Mark& mark, std::size_t ordinal) {
    // A copy moved later stays as the earlier one (the frame resumed from it, all put in).
    hasEarlier_ = hasKept_ && keptOrdinal_ < ordinal && earlierPays(w, h);
    if (hasEarlier_) swapEarlier();
    kept_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(kept_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                    pixels + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(w) * 4);
    keptMark_ = mark;
    keptOrdinal_ = ordinal;
    keptResumes_ = resumedFrames_;
    keptW_ = w;
    keptH_ = h;
    hasKept_ = true;
    keepAt_ = SIZE_MAX;
    ++keptCopies_;
}

void KeptCopies::swapEarlier() {
    std::swap(kept_, earlier_);
    std::swap(keptMark_, earlierMark_);
    std::swap(keptOrdinal_, earlierOrdinal_);
}

void KeptCopies::forget() {
    hasKept_ = hasEarlier_ = false;
    markFrames_.clear();
    holdFrames_ = 0;
}

void KeptCopies::release() {
    forget();
    kept_ = {};
    earlier_ = {};
}

void KeptCopies::fitTo(int w, int h) {
    // A frame too large for an earlier copy gives back one held at a smaller size.
    if (!earlierPays(w, h)) {
        std::vector<uint32_t>().swap(earlier_);
        hasEarlier_ = false;
    }
}

}  // namespace media
