#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CairoPaint.h"
#include "PixelKernels.h"
#include "PixelMath.h"

namespace media {

void Rasterizer::Backdrop::owe(uint32_t* frame, int w, int h, int frameStride, uint32_t fill, const uint32_t* copy) {
    // Draws owed to the frame before are made first, under what it owes now.
    if (!draws_.empty()) settle();
    drawsWhole = false;
    pixels = frame;
    width = w;
    height = h;
    stride = frameStride;
    color = fill;
    from = copy;
    lazy_ = int64_t{w} * h >= LAZY_PIXELS;
    base_ = true;
    partly_ = false;
    spans_ = false;
    tint_ = 0;
}

void Rasterizer::Backdrop::oweSpans(uint32_t* frame, int w, int h, int frameStride, const uint32_t* copy,
                                    const std::vector<int>& x0, const std::vector<int>& x1) {
    owe(frame, w, h, frameStride, 0, copy);
    made_.assign(x0.begin(), x0.begin() + h);
    ends_.assign(x1.begin(), x1.begin() + h);
    extraCount_.assign(static_cast<std::size_t>(h), 0);
    extra_.resize(static_cast<std::size_t>(h) * EXTRA);
    partly_ = true;
    spans_ = true;
}

void Rasterizer::Backdrop::oweTint(uint32_t colour, int x0, int y0, int x1, int y1) {
    if (tint_ != 0 || !draws_.empty()) settle();
    if (colour == 0 || x0 >= x1 || y0 >= y1) return;
    tint_ = colour;
    tx0_ = x0;
    ty0_ = y0;
    tx1_ = x1;
    ty1_ = y1;
    tinted_.assign(static_cast<std::size_t>(y1 - y0), x0);
}

void Rasterizer::Backdrop::oweColour(uint32_t colour, int x0, int y0, int x1, int y1) {
    if (colour == 0 || x0 >= x1 || y0 >= y1) return;
    draws_.push_back({x0, y0, x1, y1, colour, nullptr, nullptr, 0, 0, 0});
}

void Rasterizer::Backdrop::oweDoubled(const Surface::DoubledRows& copies, const uint32_t* image, int stride, int start,
                                      int sy, const int* rows, int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    draws_.push_back({x0, y0, x1, y1, 0, &copies, image, stride, start, lines_.size()});
    for (int i = 0; i < y1 - y0; ++i) lines_.push_back(sy + rows[i]);
}

void Rasterizer::Backdrop::makeDraws(int y) {
    // Those beginning on this row join the ones under way, in the order drawn; those ended leave.
    for (std::size_t i = 0; i < over_.size();)
        if (draws_[over_[i]].y1 <= y) over_.erase(over_.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    while (nextTop_ < byTop_.size() && draws_[byTop_[nextTop_]].y0 <= y) {
        const std::size_t d = byTop_[nextTop_++];
        over_.insert(std::upper_bound(over_.begin(), over_.end(), d), d);
    }
    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (const std::size_t i : over_) {
        const OwedDraw& d = draws_[i];
        if (!d.copies) {
            overColour(row + d.x0, d.colour, d.x1 - d.x0);
            continue;
        }
        const int line = lines_[d.lines + static_cast<std::size_t>(y - d.y0)];
        if (!d.copies->pixels.empty()) {
            // The doubled row whole: its clear pixels leave the frame's as they are.
            activeKernels().overRow(row + d.x0,
                                    d.copies->pixels.data() + static_cast<std::ptrdiff_t>(line) * d.copies->width + d.start,
                                    d.x1 - d.x0);
            continue;
        }
        const GatheredLine key{d.copies, line, d.start, d.x1 - d.x0};
        if (!(gatheredFor_ == key)) {
            Work::doubledSource(*d.copies, d.image + static_cast<std::ptrdiff_t>(line) * d.stride, line, d.start,
                                d.x1 - d.x0, gatheredSpans_, gathered_);
            gatheredFor_ = key;
        }
        Work::blendSpans(row + d.x0, gathered_.data(), gatheredSpans_);
    }
}

void Rasterizer::Backdrop::layBase(uint32_t* row, int y, int begin, int end) const {
    if (from)
        std::memcpy(row + begin, from + static_cast<std::ptrdiff_t>(y) * width + begin,
                    static_cast<std::size_t>(end - begin) * 4);
    else
        std::fill(row + begin, row + end, color);
}

namespace {
// A stretch this close to what a row has made from its left is made with it.
constexpr int JOIN = 64;
}  // namespace

void Rasterizer::Backdrop::makeBase(int y, int begin, int end) {
    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    const auto at = static_cast<std::size_t>(y);
    if (spans_) end = std::min(end, ends_[at]);
    if (!partly_) {
        if (begin < end) layBase(row, y, begin, end);
        return;
    }
    int& made = made_[at];
    if (end <= made) return;
    if (begin - made <= JOIN) begin = made;
    if (begin >= end) return;  // right of what the row owes (its span's end)
    Stretch* ex = extra_.data() + at * EXTRA;
    int n = extraCount_[at];
    // The stretches [i, j) overlap [begin, end) or touch it.
    auto meeting = [&](int& i, int& j) {
        i = 0;
        while (i < n && ex[i].x1 < begin) ++i;
        j = i;
        while (j < n && ex[j].x0 <= end) ++j;
    };
    int i = 0, j = 0;
    meeting(i, j);
    if (begin > made && i == j && n == EXTRA) {
        // No room for another stretch: the row is made from its left.
        begin = made;
        meeting(i, j);
    }
    int x = begin;
    for (int k = i; k < j; ++k) {
        if (x < ex[k].x0) layBase(row, y, x, std::min(ex[k].x0, end));
        x = std::max(x, ex[k].x1);
    }
    if (x < end) layBase(row, y, x, end);
    int lo = begin, hi = end;
    if (i < j) {
        lo = std::min(lo, ex[i].x0);
        hi = std::max(hi, ex[j - 1].x1);
    }
    if (lo <= made) {
        // Joined to the left: the stretches met are made, and come out of the list.
        made = hi;
        std::copy(ex + j, ex + n, ex + i);
        n -= j - i;
    } else {
        if (i == j) std::copy_backward(ex + j, ex + n, ex + n + 1);
        else std::copy(ex + j, ex + n, ex + i + 1);
        ex[i] = {lo, hi};
        n -= j - i - 1;
    }
    extraCount_[at] = static_cast<uint8_t>(n);
}

void Rasterizer::Backdrop::makeRow(int y, int begin, int end) {
    if (base_) makeBase(y, begin, end);
    if (tint_ != 0 && y >= ty0_ && y < ty1_) {
        int& laid = tinted_[static_cast<std::size_t>(y - ty0_)];
        const int e = std::min(end, tx1_);
        if (laid < e) {
            // The colour goes over what the row owes under it, made first.
            if (base_ && laid < begin) makeBase(y, laid, begin);
            overColour(pixels + static_cast<std::ptrdiff_t>(y) * stride + laid, tint_, e - laid);
            laid = e;
        }
    }
}

void Rasterizer::Backdrop::settle() {
    if (!base_ && tint_ == 0 && draws_.empty()) return;
    if (base_ && !partly_ && tint_ == 0 && !from && draws_.empty()) {
        // pixman's fill runs at memory speed whatever the compiler makes of a loop here.
        if (pixman_fill(pixels, stride, 32, 0, 0, width, height, color)) {
            base_ = false;
            return;
        }
    }
    // Row by row, the copy or fill, the colour over it and the draws while the row is at hand.
    byTop_.resize(draws_.size());
    for (std::size_t i = 0; i < draws_.size(); ++i) byTop_[i] = i;
    std::stable_sort(byTop_.begin(), byTop_.end(),
                     [this](std::size_t a, std::size_t b) { return draws_[a].y0 < draws_[b].y0; });
    over_.clear();
    nextTop_ = 0;
    gatheredFor_ = {};  // the pictures may have changed since
    // With the draws alone owed, only their rows.
    int top = 0, bottom = height;
    if (!base_ && tint_ == 0) {
        top = draws_[byTop_.front()].y0;
        bottom = 0;
        for (const OwedDraw& d : draws_) bottom = std::max(bottom, d.y1);
    }
    for (int y = top; y < bottom; ++y) {
        makeRow(y, 0, width);
        if (!draws_.empty()) makeDraws(y);
    }
    base_ = false;
    partly_ = false;
    spans_ = false;
    tint_ = 0;
    draws_.clear();
    lines_.clear();
}

void Rasterizer::Backdrop::settleWithin(int x0, int y0, int x1, int y1) {
    if (!base_ && tint_ == 0 && draws_.empty()) return;
    if (!lazy_ || !draws_.empty()) {
        // A frame the caches hold, or one owing draws, is made whole, in one pass.
        settle();
        return;
    }
    if (base_ && !partly_) {
        made_.assign(static_cast<std::size_t>(height), 0);
        extraCount_.assign(static_cast<std::size_t>(height), 0);
        extra_.resize(static_cast<std::size_t>(height) * EXTRA);
        partly_ = true;
    }
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    // A narrow box's rows lie a frame's row apart, beyond what the processor fetches ahead by
    // itself: the rows a few ahead are asked for, the copy's and the frame's, as a row is made.
    constexpr int AHEAD = 6;
    auto ask = [&](int y) {
        int start = x1;
        if (base_) start = std::max(x0, made_[static_cast<std::size_t>(y)]);
        else if (tint_ != 0 && y >= ty0_ && y < ty1_) start = tinted_[static_cast<std::size_t>(y - ty0_)];
        const uint32_t* at = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        const uint32_t* copy = base_ && from ? from + static_cast<std::ptrdiff_t>(y) * width : nullptr;
        for (int x = start; x < x1; x += 16) {
            __builtin_prefetch(at + x, 1);
            if (copy) __builtin_prefetch(copy + x, 0);
        }
    };
    for (int y = y0; y < std::min(y1, y0 + AHEAD); ++y) ask(y);
    for (int y = y0; y < y1; ++y) {
        if (y + AHEAD < y1) ask(y + AHEAD);
        makeRow(y, x0, x1);
    }
}

void Rasterizer::Work::fillRows(int y0, int y1) {
    y0 = std::max(y0, pending_.y0);
    y1 = std::min(y1, pending_.y0 + static_cast<int>(pending_.rows.size()));
    for (int y = y0; y < y1;) {
        if (!pending_.rows[static_cast<std::size_t>(y - pending_.y0)]) {
            ++y;
            continue;
        }
        int end = y;
        while (end < y1 && pending_.rows[static_cast<std::size_t>(end - pending_.y0)]) pending_.rows[static_cast<std::size_t>(end++ - pending_.y0)] = 0;
        pixman_image_composite32(PIXMAN_OP_OVER, pending_.solid, nullptr, target_->image, 0, 0, 0, 0, pending_.x0, y,
                                 pending_.x1 - pending_.x0, end - y);
        y = end;
    }
}

void Rasterizer::Work::settleFill() {
    fillRows(pending_.y0, pending_.y0 + static_cast<int>(pending_.rows.size()));
    pixman_image_unref(pending_.solid);
    pending_.solid = nullptr;
}

bool Rasterizer::Work::fastSolidRect(const Command& paint) {
    pixman_op_t op;
    if (!target_ || hitMode_ || paint.op != Op::BeginFill || !directOperator(op_, op)) return false;
    if (toDevice_.b != 0 || toDevice_.c != 0 || path_.size() != 5 || path_[0].kind != PathOp::Move ||
        path_[1].kind != PathOp::Line || path_[2].kind != PathOp::Line || path_[3].kind != PathOp::Line ||
        path_[4].kind != PathOp::Close)
        return false;
    double xa = path_[0].p[0], ya = path_[0].p[1], xb = path_[2].p[0], yb = path_[2].p[1];
    bool across = path_[1].p[0] == xb && path_[1].p[1] == ya && path_[3].p[0] == xa && path_[3].p[1] == yb;
    bool down = path_[1].p[0] == xa && path_[1].p[1] == yb && path_[3].p[0] == xb && path_[3].p[1] == ya;
    if (!across && !down) return false;
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    if (!wholePixel(dxa) || !wholePixel(dya) || !wholePixel(dxb) || !wholePixel(dyb)) return false;
    double c[4];
    colorOf(static_cast<uint32_t>(static_cast<int64_t>(paint.v[0])), paint.v[1], ct_, c);
    if (c[3] <= 0) return true;
    int x0 = std::max(static_cast<int>(std::min(dxa, dxb)), target_->x0);
    int x1 = std::min(static_cast<int>(std::max(dxa, dxb)), target_->x1);
    int y0 = std::max(static_cast<int>(std::min(dya, dyb)), target_->y0);
    int y1 = std::min(static_cast<int>(std::max(dya, dyb)), target_->y1);
    if (x0 >= x1 || y0 >= y1) return true;
    // The colour as cairo keeps it: premultiplied, 16 bits a channel, of which the compositor
    // takes the top 8.
    auto toShort = [](double v) { return static_cast<uint16_t>(v * 65535.0 + 0.5); };
    pixman_color_t colour = {toShort(c[0] * c[3]), toShort(c[1] * c[3]), toShort(c[2] * c[3]), toShort(c[3])};
    // An opaque colour over the whole frame hides its background fill: it is never made.
    if (op == PIXMAN_OP_OVER && colour.alpha == 0xFFFF && backdrop_ && backdrop_->owes(targetPixels_) && x0 == 0 &&
        y0 == 0 && x1 == backdrop_->width && y1 == backdrop_->height)
        backdrop_->drop();
    settle();
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    if (!solid) return false;
    if (op == PIXMAN_OP_OVER && colour.alpha == 0xFFFF && activeKernels().batches) {
        // Opaque over: what is under it no longer shows; filled when its rows are first needed.
        pending_.solid = solid;
        pending_.x0 = x0;
        pending_.x1 = x1;
        pending_.y0 = y0;
        pending_.rows.assign(static_cast<std::size_t>(y1 - y0), 1);
        return true;
    }
    pixman_image_composite32(op, solid, nullptr, target_->image, 0, 0, 0, 0, x0, y0, x1 - x0, y1 - y0);
    pixman_image_unref(solid);
    return true;
}

}  // namespace media
