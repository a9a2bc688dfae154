/*
 * Keeps a picture as straight-alpha ARGB pixels and derives from them the premultiplied,
 * colour-transformed, faded and doubled copies that cairo and pixman draw from. Changes to the
 * pixels raise version_, and a derived copy remembers the version it was made from, so a stale one
 * is rebuilt when next asked for. A picture made from a file keeps the encoded bytes until
 * decode() runs, and may give its pixels up again once a separate premultiplied copy exists.
 * Drawing with cairo happens between beginDrawing and endDrawing, which brings the result back to
 * straight alpha.
 */
#include "Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace media {

namespace {
// The negated test sends NaN to 0 along with zero and negative values. Fractions are cut, not
// rounded: 254.9 gives 254.
inline uint32_t channel(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v);
}
// Converting a double beyond int's range is undefined, so NaN becomes 0 and large values stop at a
// billion either way.
inline int toInt(double v) {
    if (!(v == v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}
}  // namespace

namespace {
// Guards the one spare block and its size, which must change together.
std::mutex largeBlockLock;
void* largeBlock = nullptr;
std::size_t largeBlockBytes = 0;
}  // namespace

// Hands out the spare block, cleared, only when its size is exactly the one asked for. The caller
// then owns it; null means the caller has to allocate for itself.
void* takeLargeBlock(std::size_t bytes) {
    void* p = nullptr;
    {
        std::lock_guard<std::mutex> hold(largeBlockLock);
        if (!largeBlock || largeBlockBytes != bytes) return nullptr;
        // Emptying the slot under the lock keeps a second thread from getting the same block, and
        // lets the clearing run after the lock is released.
        p = std::exchange(largeBlock, nullptr);
    }
    // Clearing pages already mapped costs a small part of faulting them in.
    std::memset(p, 0, bytes);
    return p;
}

// Takes ownership of p, which must come from malloc or its kin because it ends in free(). Only the
// latest block is kept; the one it displaces is freed outside the lock.
void keepLargeBlock(void* p, std::size_t bytes) {
    void* old = nullptr;
    {
        std::lock_guard<std::mutex> hold(largeBlockLock);
        old = std::exchange(largeBlock, p);
        largeBlockBytes = bytes;
    }
    std::free(old);
}

Surface::Surface(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), transparent_(transparent) {
    // An opaque surface holds alpha 255 in its pixels, whatever colour is passed. The fills and
    // copies below keep to this as well.
    if (!transparent_) fillColor |= 0xFF000000u;
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (fillColor == 0) pixels_.resize(n);  // zero as allocated
    else pixels_.assign(n, fillColor);
}

Surface::Surface(int width, int height, std::shared_ptr<const std::vector<uint8_t>> file, Decoder decoder)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), transparent_(true), file_(std::move(file)),
      decoder_(decoder) {
    // Without a file or a decoder there is nothing to wait for, so clear pixels are made at once.
    // Otherwise pixels_ stays empty until decode().
    if (!file_ || !decoder_) {
        file_ = nullptr;
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    }
}

// Fills pixels_ from the encoded file. file_ is emptied first, since a file held there stands for
// pixels not yet decoded.
void Surface::decode(bool forDrawing) const {
    auto file = std::move(file_);
    file_ = nullptr;
    // Pixels decoded again after a drop are asked for: they stay, and so the file goes.
    decodedFile_ = forDrawing && !dropped_ ? file : nullptr;
    // Lets dropDecodedPixels see whether the pixels have changed since they were decoded.
    decodedVersion_ = version_;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // A decoder that fails may have written part of the picture, so the pixels are cleared again.
    if (!decoder_(*file, pixels_.data(), width_, height_)) {
        std::fill(pixels_.begin(), pixels_.end(), 0u);
        std::fprintf(stderr, "media-native: a %d x %d picture could not be decoded; it shows clear\n", width_, height_);
    }
}

namespace {
// Smaller pictures keep their pixels: the memory is not worth a second decode.
constexpr std::size_t KEEP_PIXELS_BELOW = 64 * 64;
}  // namespace

// Frees the straight pixels when the file can bring them back and nothing points into them. An
// opaque surface and a shared premultiplied image draw from pixels_ itself, so theirs must stay.
// Pixels changed since decoding would be lost, and a picture under 4096 pixels, such as 100 x 40,
// is not worth it.
void Surface::dropDecodedPixels() {
    if (!decodedFile_ || file_ || decodedVersion_ != version_ || premulShared_ || !transparent_ ||
        pixels_.size() < KEEP_PIXELS_BELOW) {
        // Changed or kept pixels will not be decoded again.
        if (!file_) decodedFile_ = nullptr;
        return;
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    decltype(pixels_)().swap(pixels_);
    file_ = decodedFile_;
    // The next decode sees this mark and does not keep the file, so a picture is dropped once at
    // most.
    dropped_ = true;
}

// The two drop calls also take this surface off the holder lists, which would otherwise keep a
// pointer to a destroyed object.
Surface::~Surface() {
    releaseCache();
    dropFadedCopy();
    dropDoubledRows();
}

// A non-empty faded_ goes with a place in the holder list, so an empty one means there is nothing
// to undo. The image uses faded_ as its memory without owning it and is released before the
// buffer.
void Surface::dropFadedCopy() {
    if (faded_.empty()) return;
    if (fadedImage_) pixman_image_unref(fadedImage_);
    fadedImage_ = nullptr;
    fadedVersion_ = askedVersion_ = 0;
    std::vector<uint32_t>().swap(faded_);
    std::erase(fadedHolders(), this);
}

void Surface::releaseIdleFadedCopies() {
    // frame_ is the clock against which the used and asked marks are compared, so this belongs
    // once in each frame. A copy goes when more than FADED_IDLE_FRAMES frames have passed since
    // its last use.
    ++frame_;
    // Dropping erases the surface from the list: walk it from the end.
    auto& holders = fadedHolders();
    for (std::size_t i = holders.size(); i-- > 0;)
        if (frame_ - holders[i]->fadedUsed_ > FADED_IDLE_FRAMES) holders[i]->dropFadedCopy();
    auto& doubled = doubledHolders();
    for (std::size_t i = doubled.size(); i-- > 0;)
        if (frame_ - doubled[i]->doubledUsed_ > FADED_IDLE_FRAMES) doubled[i]->dropDoubledRows();
}

// Releases the cairo and pixman objects but not the buffers under them, which can be filled again.
// The objects only borrow that memory, so this must come before a buffer is freed or moved. faded_
// keeps its size, and the surface therefore its place in the holder list.
void Surface::releaseCache() {
    if (pattern_) cairo_pattern_destroy(pattern_);
    if (premulSurface_) cairo_surface_destroy(premulSurface_);
    if (transformedPattern_) cairo_pattern_destroy(transformedPattern_);
    if (transformedSurface_) cairo_surface_destroy(transformedSurface_);
    if (premulImage_) pixman_image_unref(premulImage_);
    if (transformedImage_) pixman_image_unref(transformedImage_);
    if (fadedImage_) pixman_image_unref(fadedImage_);
    premulImage_ = nullptr;
    transformedImage_ = nullptr;
    fadedImage_ = nullptr;
    fadedVersion_ = askedVersion_ = 0;
    pattern_ = nullptr;
    premulSurface_ = nullptr;
    transformedPattern_ = nullptr;
    transformedSurface_ = nullptr;
    premulVersion_ = 0;
    transformedVersion_ = 0;
}

void Surface::dispose() {
    // The images go first because they point into the vectors freed below. With a size of 0 by 0,
    // later pixel reads, writes and fills fall outside and do nothing.
    releaseCache();
    file_ = decodedFile_ = nullptr;
    width_ = height_ = 0;
    decltype(pixels_)().swap(pixels_);
    std::vector<uint32_t>().swap(premul_);
    std::vector<uint32_t>().swap(transformed_);
    dropDoubledRows();
    dropFadedCopy();
    ++version_;
}

// The cache is released because the premultiplied image lies over pixels_ on an opaque surface but
// may lie over premul_ on a transparent one. Turning opaque keeps the colour bits and sets alpha,
// so 0x80FF0000 becomes 0xFFFF0000; turning back does not restore the old alpha.
void Surface::setTransparent(bool t) {
    if (t == transparent_) return;
    ready();
    releaseCache();
    transparent_ = t;
    if (!t)
        for (uint32_t& p : pixels_) p |= 0xFF000000u;
    ++version_;
}

void Surface::touch() { ++version_; }

uint32_t Surface::pixel(int x, int y) const {
    // The bounds are tested before ready(), so a read outside the picture answers 0 without
    // causing a decode.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    ready();
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Surface::setPixel(int x, int y, uint32_t argb) {
    // A write outside the picture is ignored and leaves the version alone, so cached copies stay
    // valid.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    at(x, y) = transparent_ ? argb : (argb | 0xFF000000u);
    ++version_;
}

// Gives the part of r inside the picture as half-open ranges, and false when nothing is left. Both
// edges are cut to whole pixels after the far one is summed: x 1.5 with width 2 covers columns 1
// and 2, since 3.5 becomes 3.
bool Surface::clip(const Rect2D& r, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(toInt(r.x), 0);
    y0 = std::max(toInt(r.y), 0);
    x1 = std::min(toInt(r.x + r.width), width_);
    y1 = std::min(toInt(r.y + r.height), height_);
    return x0 < x1 && y0 < y1;
}

void Surface::fill(const Rect2D& r, uint32_t argb) {
    int x0, y0, x1, y1;
    if (!clip(r, x0, y0, x1, y1)) return;
    // A fill replaces the pixels and does not blend, so on a transparent surface the colour's
    // alpha is stored as given.
    if (!transparent_) argb |= 0xFF000000u;
    for (int y = y0; y < y1; ++y) std::fill(&at(x0, y), &at(x0, y) + (x1 - x0), argb);
    ++version_;
}

namespace {
// Straight-alpha "over": src on dst.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    uint32_t da = d >> 24;
    // Weights in 0..255·255.
    uint32_t ws = sa * 255, wd = da * (255 - sa);
    // Not zero here, since sa is at least 1, so the division below is defined. Alpha 128 over an
    // opaque pixel gives ws 32640, wd 32385 and wa 65025, hence alpha 255; red 255 over red 0
    // comes out as 128.
    uint32_t wa = ws + wd;
    uint32_t oa = (wa + 127) / 255;
    uint32_t out = oa << 24;
    for (int sh = 0; sh <= 16; sh += 8) {
        uint32_t c = (((s >> sh) & 0xFF) * ws + ((d >> sh) & 0xFF) * wd + wa / 2) / wa;
        out |= std::min<uint32_t>(c, 255) << sh;
    }
    return out;
}
// Merges a row of source pixels over a row of target pixels. Runs of eight all clear or all
// opaque source pixels (most of a glyph or a panel) are left or copied as they stand.
void mergeRow(uint32_t* d, const uint32_t* s, int n, bool transparent) {
    constexpr int RUN = 8;
    int i = 0;
    for (; i + RUN <= n; i += RUN) {
        // The top byte of the OR is 0 only if all eight alphas are 0, and that of the AND is 0xFF
        // only if all are 255, so one test each settles the run.
        uint32_t any = 0, all = 0xFFFFFFFFu;
        for (int k = 0; k < RUN; ++k) {
            any |= s[i + k];
            all &= s[i + k];
        }
        if ((any >> 24) == 0) {
            if (!transparent)
                for (int k = 0; k < RUN; ++k) d[i + k] |= 0xFF000000u;
            continue;
        }
        if ((all >> 24) == 0xFF) {
            std::memcpy(d + i, s + i, RUN * 4);
            continue;
        }
        for (int k = 0; k < RUN; ++k) {
            uint32_t o = over(s[i + k], d[i + k]);
            d[i + k] = transparent ? o : (o | 0xFF000000u);
        }
    }
    // The last pixels, fewer than eight, are merged one by one.
    for (; i < n; ++i) {
        uint32_t o = over(s[i], d[i]);
        d[i] = transparent ? o : (o | 0xFF000000u);
    }
}
// Writes the premultiplied pixels of p to q; hard: every one clear or opaque; opaque: every
// one opaque. Runs of eight all clear or all opaque pixels are their own premultiplied pixels.
void premultiplyAll(const uint32_t* p, uint32_t* q, std::size_t n, bool& hard, bool& opaque) {
    constexpr std::size_t RUN = 8;
    uint32_t common = 0xFFFFFFFFu;
    hard = true;
    std::size_t i = 0;
    for (; i + RUN <= n; i += RUN) {
        uint32_t any = 0, all = 0xFFFFFFFFu;
        for (std::size_t k = 0; k < RUN; ++k) {
            any |= p[i + k];
            all &= p[i + k];
        }
        // ANDs all the source pixels together, so one test of its alpha byte at the end tells
        // whether the whole picture is opaque.
        common &= all;
        if ((all >> 24) == 0xFF) {
            std::memcpy(q + i, p + i, RUN * 4);
        } else if ((any >> 24) == 0) {
            // Clear pixels may still carry colour bits, as 0x00FF0000 does, so zeros are written
            // in place of a copy.
            std::memset(q + i, 0, RUN * 4);
        } else {
            for (std::size_t k = 0; k < RUN; ++k) {
                uint32_t m = q[i + k] = Surface::premultiply(p[i + k]);
                hard &= m == 0 || (m >> 24) == 0xFF;
            }
        }
    }
    for (; i < n; ++i) {
        uint32_t m = q[i] = Surface::premultiply(p[i]);
        common &= p[i];
        hard &= m == 0 || (m >> 24) == 0xFF;
    }
    opaque = (common >> 24) == 0xFF;
}

// Whether every pixel is opaque or zero, so that it is its own premultiplied value, and then
// whether all are opaque. Blocks of 64 without a branch, so the test runs eight pixels at a time.
bool ownPremultiplied(const uint32_t* p, std::size_t n, bool& opaque) {
    constexpr std::size_t BLOCK = 64;
    uint32_t common = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; i += BLOCK) {
        const std::size_t end = std::min(n, i + BLOCK);
        uint32_t other = 0;
        for (std::size_t k = i; k < end; ++k) {
            // A clear pixel with colour bits left in it counts as other, because its premultiplied
            // value would be 0 and not itself.
            other |= static_cast<uint32_t>((p[k] >> 24) != 0xFF && p[k] != 0);
            common &= p[k];
        }
        // Leaves without setting opaque, so the caller may use that only after a true result.
        if (other) return false;
    }
    opaque = (common >> 24) == 0xFF;
    return true;
}
}  // namespace

void Surface::copyFrom(const Surface& src, const Rect2D& r, int dx, int dy, bool mergeAlpha) {
    int sx0, sy0, sx1, sy1;
    if (!src.clip(r, sx0, sy0, sx1, sy1)) return;
    // Where the clipped source lands, shifted by what clipping took off the source rect.
    int ox = dx + (sx0 - toInt(r.x)), oy = dy + (sy0 - toInt(r.y));
    int w = sx1 - sx0, h = sy1 - sy0;
    // The landing area is clipped again, now to this surface. A source rect at x -3, 10 wide,
    // copied to dx 5 loses three columns: it lands at ox 8 with w 7.
    int x0 = std::max(ox, 0), y0 = std::max(oy, 0);
    int x1 = std::min(ox + w, width_), y1 = std::min(oy + h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    // Decoding replaces the contents of pixels_, so both surfaces are made ready before any
    // pointer into them is taken.
    src.ready();
    ready();
    // Copying a surface onto itself: go through a copy of the rows.
    std::vector<uint32_t> tmp;
    const uint32_t* base = src.pixels_.data();
    int stride = src.width_;
    if (&src == this) {
        tmp.assign(pixels_.begin(), pixels_.end());
        base = tmp.data();
    }
    for (int y = y0; y < y1; ++y) {
        // Maps the target pixel back to its source: subtracting ox and oy undoes the placement,
        // adding sx0 and sy0 returns to the clipped rect.
        const uint32_t* s = base + static_cast<std::size_t>(y - oy + sy0) * static_cast<std::size_t>(stride) + (x0 - ox + sx0);
        uint32_t* d = &at(x0, y);
        int n = x1 - x0;
        // An opaque source covers whatever lies below, so it is copied even when blending was
        // asked for.
        if (!mergeAlpha || !src.transparent_) {
            if (transparent_) std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
            else
                for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
        } else {
            mergeRow(d, s, n, transparent_);
        }
    }
    ++version_;
}

// Changes the stored pixels for good, unlike transformedSurface, which leaves them as they are.
void Surface::applyColorTransform(const Rect2D& r, const ColorTransform8& ct) {
    int x0, y0, x1, y1;
    if (!clip(r, x0, y0, x1, y1)) return;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = transform(at(x, y), ct);
            at(x, y) = transparent_ ? p : (p | 0xFF000000u);
        }
    ++version_;
}

// Scales each colour by alpha, with 127 added to round to the nearest: 0x80FF0000 gives
// 0x80800000.
uint32_t Surface::premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t r = (((p >> 16) & 0xFF) * a + 127) / 255;
    uint32_t g = (((p >> 8) & 0xFF) * a + 127) / 255;
    uint32_t b = ((p & 0xFF) * a + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Cannot restore what rounding took at low alpha: with alpha 2, red 100 premultiplies to 1 and
// comes back as 128. The limit of 255 catches colours larger than their alpha.
uint32_t Surface::unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t r = std::min<uint32_t>((((p >> 16) & 0xFF) * 255 + a / 2) / a, 255);
    uint32_t g = std::min<uint32_t>((((p >> 8) & 0xFF) * 255 + a / 2) / a, 255);
    uint32_t b = std::min<uint32_t>(((p & 0xFF) * 255 + a / 2) / a, 255);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Works on straight alpha, multiplying before adding the offset, and channel() limits the result:
// red 200 times 1.5 gives 300, stored as 255.
uint32_t Surface::transform(uint32_t p, const ColorTransform8& ct) {
    uint32_t a = channel(((p >> 24) & 0xFF) * ct.alphaMultiplier + ct.alphaOffset);
    uint32_t r = channel(((p >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset);
    uint32_t g = channel(((p >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset);
    uint32_t b = channel((p & 0xFF) * ct.blueMultiplier + ct.blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

cairo_surface_t* Surface::cairoSurface() { return premultipliedSurface(true); }

// Answers the picture as premultiplied pixels for cairo, rebuilt only when the version has moved
// on. Pass mayShare as false when cairo will draw into the image: a transparent surface then gets
// a buffer of its own, so that endDrawing can compare it with the straight pixels.
cairo_surface_t* Surface::premultipliedSurface(bool mayShare) {
    if (empty()) return nullptr;
    if (premulSurface_ && premulVersion_ == version_ && (mayShare || !premulShared_)) return premulSurface_;
    ready(true);
    int stride = width_ * 4;
    if (!transparent_) {
        // Opaque pixels are their own premultiplied image.
        if (!premulSurface_)
            premulSurface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                                 CAIRO_FORMAT_ARGB32, width_, height_, stride);
        else
            cairo_surface_mark_dirty(premulSurface_);
    } else {
        // So are a transparent surface's when each is opaque or all zero, unless cairo is to draw
        // into them.
        bool opaque = true;
        const bool share = mayShare && ownPremultiplied(pixels_.data(), pixels_.size(), opaque);
        // When the image moves between pixels_ and premul_, or premul_ must change size, the old
        // objects point at the wrong memory. They are all released before the buffer is touched.
        if (share != premulShared_ || (!share && premul_.size() != pixels_.size())) {
            if (pattern_) cairo_pattern_destroy(pattern_);
            if (premulSurface_) cairo_surface_destroy(premulSurface_);
            if (premulImage_) pixman_image_unref(premulImage_);
            pattern_ = nullptr;
            premulSurface_ = nullptr;
            premulImage_ = nullptr;
            premulShared_ = share;
            if (share) std::vector<uint32_t>().swap(premul_);
            else premul_.resize(pixels_.size());
        }
        if (share) {
            hardPixels_ = true;
            opaquePixels_ = opaque;
        }
        else premultiplyAll(pixels_.data(), premul_.data(), pixels_.size(), hardPixels_, opaquePixels_);
        uint32_t* image = share ? pixels_.data() : premul_.data();
        if (!premulSurface_)
            premulSurface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image),
                                                                 CAIRO_FORMAT_ARGB32, width_, height_, stride);
        else
            cairo_surface_mark_dirty(premulSurface_);
    }
    premulVersion_ = version_;
    // Comes last, because the steps above still read the straight pixels.
    dropDecodedPixels();
    return premulSurface_;
}

cairo_pattern_t* Surface::pattern() {
    cairo_surface_t* s = cairoSurface();
    if (!s) return nullptr;
    // The pattern can outlive a change of pixels because the surface under it is refilled in
    // place; where that surface is destroyed, the pattern goes with it. The Surface keeps
    // ownership of it.
    if (!pattern_) pattern_ = cairo_pattern_create_for_surface(s);
    return pattern_;
}

namespace {
bool sameTransform(const ColorTransform8& a, const ColorTransform8& b) {
    return a.redMultiplier == b.redMultiplier && a.greenMultiplier == b.greenMultiplier &&
           a.blueMultiplier == b.blueMultiplier && a.alphaMultiplier == b.alphaMultiplier &&
           a.redOffset == b.redOffset && a.greenOffset == b.greenOffset && a.blueOffset == b.blueOffset &&
           a.alphaOffset == b.alphaOffset;
}
}  // namespace

// Keeps the result for one transform only, so asking in turn for two different ones recomputes the
// pixels each time and overwrites those of the surface returned before.
cairo_surface_t* Surface::transformedSurface(const ColorTransform8& ct) {
    if (empty()) return nullptr;
    ready();
    if (transformedSurface_ && transformedVersion_ == version_ && sameTransform(ct, transformedCt_))
        return transformedSurface_;
    // Resizing may move the buffer, so everything that points into it is released first.
    if (transformed_.size() != pixels_.size()) {
        if (transformedPattern_) cairo_pattern_destroy(transformedPattern_);
        if (transformedSurface_) cairo_surface_destroy(transformedSurface_);
        if (transformedImage_) pixman_image_unref(transformedImage_);
        transformedPattern_ = nullptr;
        transformedSurface_ = nullptr;
        transformedImage_ = nullptr;
        transformed_.resize(pixels_.size());
    }
    // The transform is defined on straight colours, so premultiplying has to come after it.
    for (std::size_t i = 0, n = pixels_.size(); i < n; ++i) transformed_[i] = premultiply(transform(pixels_[i], ct));
    if (!transformedSurface_)
        transformedSurface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(transformed_.data()),
                                                                  CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
    else
        cairo_surface_mark_dirty(transformedSurface_);
    transformedVersion_ = version_;
    transformedCt_ = ct;
    return transformedSurface_;
}

cairo_pattern_t* Surface::transformedPattern(const ColorTransform8& ct) {
    cairo_surface_t* s = transformedSurface(ct);
    if (!s) return nullptr;
    if (!transformedPattern_) transformedPattern_ = cairo_pattern_create_for_surface(s);
    return transformedPattern_;
}

// Wraps the same memory as the cairo surface, with no copy. Wherever that memory is exchanged,
// premulImage_ is released too.
pixman_image_t* Surface::pixmanImage() {
    cairo_surface_t* s = cairoSurface();
    if (!s) return nullptr;
    if (!premulImage_)
        premulImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_,
                                                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)), width_ * 4);
    return premulImage_;
}

const Surface::DoubledRows* Surface::doubledRows() {
    if (doubled_ && doubledVersion_ == version_) {
        doubledUsed_ = frame_;
        return doubled_.get();
    }
    // Made once DOUBLED_AFTER_FRAMES frames in a row have asked for these pixels: a picture drawn
    // doubled in a scene's first frame or two is gathered as it goes, at no cost besides.
    if (doubledAskedVersion_ != version_ || doubledAskedFrames_ == 0 || frame_ - doubledAskedFrame_ > 1) {
        doubledAskedVersion_ = version_;
        doubledAskedFrames_ = 1;
    } else if (doubledAskedFrame_ != frame_) {
        // Several requests within one frame count once, and a frame without any starts the count
        // again.
        ++doubledAskedFrames_;
    }
    doubledAskedFrame_ = frame_;
    if (doubledAskedFrames_ < DOUBLED_AFTER_FRAMES) return nullptr;
    pixman_image_t* image = pixmanImage();
    if (!image) return nullptr;
    doubledUsed_ = frame_;
    if (!doubled_) {
        doubled_ = std::make_unique<DoubledRows>();
        doubledHolders().push_back(this);
    }
    DoubledRows& d = *doubled_;
    d.width = 2 * width_;
    // Above DOUBLED_MAX_PIXELS only the runs are made and pixels stays empty. The product is taken
    // in 64 bits so that large sizes do not overflow.
    const bool copied = static_cast<int64_t>(width_) * height_ <= DOUBLED_MAX_PIXELS;
    if (copied) d.pixels.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(height_));
    else std::vector<uint32_t>().swap(d.pixels);
    // The runs of row y are those from first[y] up to, but not including, first[y + 1], hence one
    // entry more than there are rows.
    d.first.assign(static_cast<std::size_t>(height_) + 1, 0);
    d.runs.clear();
    const uint32_t* data = pixman_image_get_data(image);
    const int stride = pixman_image_get_stride(image) / 4;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        const std::size_t rowFirst = d.runs.size();
        if (copied) {
            uint32_t* out = d.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width);
            for (int x = 0; x < width_; ++x) out[2 * x] = out[2 * x + 1] = row[x];
        }
        for (int x = 0; x < width_;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < width_ && row[end] != 0) ++end;
            // Runs are half-open and in doubled columns: pixels 3 and 4 give 6 to 10. A gap below
            // RUN_GAP is bridged, so a run may contain clear pixels. The check against rowFirst
            // keeps a run from joining one of the row above.
            if (d.runs.size() > rowFirst && 2 * x - d.runs.back().second < RUN_GAP) d.runs.back().second = 2 * end;
            else d.runs.emplace_back(2 * x, 2 * end);
            x = end;
        }
        d.first[static_cast<std::size_t>(y) + 1] = static_cast<int>(d.runs.size());
    }
    doubledVersion_ = version_;
    return doubled_.get();
}

// doubled_ exists exactly while the surface is in the holder list, so both go together.
void Surface::dropDoubledRows() {
    if (!doubled_) return;
    doubled_.reset();
    doubledVersion_ = 0;
    std::erase(doubledHolders(), this);
}

pixman_image_t* Surface::transformedPixmanImage(const ColorTransform8& ct) {
    cairo_surface_t* s = transformedSurface(ct);
    if (!s) return nullptr;
    if (!transformedImage_)
        transformedImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, transformed_.data(), width_ * 4);
    return transformedImage_;
}

// Answers a copy already multiplied by alpha8, or null, in which case the caller has to apply the
// alpha itself. The copy is made on the second request in a row for the same pixels and alpha, so
// a fade that changes its alpha at every request never pays for one.
pixman_image_t* Surface::fadedPixmanImage(unsigned alpha8) {
    if (fadedImage_ && fadedVersion_ == version_ && fadedAlpha_ == alpha8) {
        fadedUsed_ = frame_;
        return fadedImage_;
    }
    if (askedVersion_ != version_ || askedAlpha_ != alpha8) {
        askedVersion_ = version_;
        askedAlpha_ = alpha8;
        return nullptr;
    }
    pixman_image_t* src = pixmanImage();
    if (!src) return nullptr;
    fadedUsed_ = frame_;
    if (!fadedImage_) {
        // After releaseCache the image is gone but faded_ is still filled and the surface still
        // listed; the test prevents a second entry.
        if (faded_.empty()) fadedHolders().push_back(this);
        faded_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        fadedImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, faded_.data(), width_ * 4);
    }
    // The very multiplication compositing through the mask does.
    pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha8 * 257)};
    // The factor 257 spreads 8 bits over 16 exactly: 255 becomes 65535 and 128 becomes 0x8080.
    pixman_image_t* mask = pixman_image_create_solid_fill(&c);
    // src is the image pixmanImage() hands to other callers as well, so its repeat mode is set
    // here and not assumed.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    pixman_image_composite32(PIXMAN_OP_SRC, src, mask, fadedImage_, 0, 0, 0, 0, 0, 0, width_, height_);
    pixman_image_unref(mask);
    fadedVersion_ = version_;
    fadedAlpha_ = alpha8;
    return fadedImage_;
}

cairo_t* Surface::beginDrawing() {
    // endDrawing takes the result back into the pixels.
    ready();
    // On an opaque surface cairo draws straight into pixels_, on a transparent one into premul_.
    // An empty picture gives null, which endDrawing accepts.
    cairo_surface_t* s = premultipliedSurface(false);
    if (!s) return nullptr;
    return cairo_create(s);
}

// True for a picture of at most 64 pixels that all have the same value. The size is tested first
// so that a large picture is not decoded for this, and the answer is kept until the version
// changes.
bool Surface::smallAndUniform() const {
    if (width_ <= 0 || height_ <= 0 || static_cast<long>(width_) * height_ > 64) return false;
    ready();
    if (uniformVersion_ != version_) {
        uniformVersion_ = version_;
        uniform_ = std::all_of(pixels_.begin(), pixels_.end(), [&](uint32_t p) { return p == pixels_.front(); });
    }
    return uniform_;
}

// Takes the context from beginDrawing and destroys it. Passing opaqueKept promises that the
// drawing left alpha at 255, which saves a pass over an opaque surface.
void Surface::endDrawing(cairo_t* cr, bool opaqueKept) {
    if (!cr) return;
    // Cairo may hold back drawing, so it is flushed before the pixels are read directly.
    cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
    if (!transparent_) {
        if (!opaqueKept)
            for (uint32_t& p : pixels_) p |= 0xFF000000u;
    } else {
        for (std::size_t i = 0, n = pixels_.size(); i < n; ++i) {
            uint32_t p = premul_[i];
            // Pixels the drawing left alone keep their exact straight value.
            if (premultiply(pixels_[i]) != p) pixels_[i] = unpremultiply(p);
        }
    }
    ++version_;
    // The premultiplied image already shows the new pixels.
    if (transparent_) {
        // Unpremultiplying rounds, so the image is computed anew from the straight pixels. It then
        // equals what a fresh build would give, and the hard and opaque flags match the new
        // content.
        premultiplyAll(pixels_.data(), premul_.data(), pixels_.size(), hardPixels_, opaquePixels_);
    }
    if (premulSurface_) cairo_surface_mark_dirty(premulSurface_);
    // Recorded after the version was raised, so the next request finds the image current and does
    // not rebuild it.
    premulVersion_ = version_;
}

}  // namespace media
