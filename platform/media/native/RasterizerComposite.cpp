/*
 * Draws bitmap-filled rectangles by compositing pixels directly, without cairo's path filling.
 * fastBitmapRect() checks that the recorded path and matrices allow it, works out the device box
 * and the bitmap's origin, and passes them to composite() or compositeStraight(). composite()
 * clips the box and picks the cheapest way that fits: a copy, a row kernel, tiling through
 * repeatRect(), or pixman with a mask. A result of true means the fill is dealt with, even if
 * nothing was visible, while false leaves it to cairo. Work owed to the target must be settled
 * before its pixels are blended.
 */
#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CairoPaint.h"
#include "PixelKernels.h"
#include "PixelMath.h"

namespace media {

// Masks are made on first use and kept in masks_, so callers must not release them. The factor 257
// repeats the byte in both halves: 128 becomes 0x8080 and 255 becomes 0xFFFF.
pixman_image_t* Rasterizer::Work::solidMask(unsigned alpha8) {
    pixman_image_t*& m = masks_[alpha8];
    if (!m) {
        // What cairo masks with for alpha a: a solid colour of alpha a·65535, read as its top byte.
        pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha8 * 257)};
        m = pixman_image_create_solid_fill(&c);
    }
    return m;
}

// (ox, oy) is the target pixel on which the source's first pixel falls, and x1 and y1 are
// exclusive. Only a NaN alpha gives false; zero alpha or an empty box is a finished draw.
bool Rasterizer::Work::composite(pixman_image_t* src, Surface* plain, bool repeat, pixman_op_t op, double alpha, int x0, int y0,
                           int x1, int y1, int ox, int oy) {
    if (alpha != alpha) return false;
    unsigned alpha8 = alphaByte(alpha);
    if (alpha8 == 0) return true;
    const PixelKernels& k = activeKernels();
    x0 = std::max(x0, target_->x0);
    y0 = std::max(y0, target_->y0);
    x1 = std::min(x1, target_->x1);
    y1 = std::min(y1, target_->y1);
    if (!repeat) {
        x0 = std::max(x0, ox);
        y0 = std::max(y0, oy);
        x1 = std::min(x1, ox + imageOf(src).width);
        y1 = std::min(y1, oy + imageOf(src).height);
    }
    if (x0 >= x1 || y0 >= y1) return true;
    bool own = plain != nullptr;  // src is plain's own premultiplied image
    // After the swap, own is false because the faded pixels are no longer those plain describes,
    // so its opaque and hard-edge shortcuts must not apply. If there is no faded image, the alpha
    // goes through a mask at the end.
    if (alpha8 != 255 && plain) {
        // A surface drawn at this alpha before: its pixels already faded, no mask.
        if (pixman_image_t* faded = plain->fadedPixmanImage(alpha8)) {
            src = faded;
            own = false;
            alpha8 = 255;
        }
    }
    if (alpha8 == 255 && op == PIXMAN_OP_OVER && own && plain->opaquePixels()) {
        // Opaque pixels at full alpha cover what is under them: over is a copy.
        if (!repeat) {
            // A copy over the whole frame leaves nothing of its background to see.
            if (pending_.solid) settleFill();
            if (backdrop_ && backdrop_->owes(targetPixels_)) {
                // The owed background may be dropped only if the box spans all of it. Any smaller
                // box leaves parts of it visible, so it is settled within the box before the copy
                // is written.
                if (x0 == 0 && y0 == 0 && x1 == backdrop_->width && y1 == backdrop_->height) backdrop_->drop();
                else backdrop_->settleWithin(x0, y0, x1, y1);
            }
            const uint32_t* from = imageOf(src).data;
            int fromStride = imageOf(src).stride;
            uint32_t* to = targetPixels_;
            int toStride = targetStride_;
            if (k.batches) {
                k.copyRect(to + static_cast<std::ptrdiff_t>(y0) * toStride + x0, toStride,
                           from + static_cast<std::ptrdiff_t>(y0 - oy) * fromStride + (x0 - ox), fromStride, x1 - x0,
                           y1 - y0);
                return true;
            }
            std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
            for (int y = y0; y < y1; ++y)
                std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride + x0,
                            from + static_cast<std::ptrdiff_t>(y - oy) * fromStride + (x0 - ox), bytes);
            return true;
        }
        // An opaque tiled picture can be copied as well, but its rows wrap, so it carries on to
        // repeatRect() with the copy operator.
        op = PIXMAN_OP_SRC;
    }
    settleWithin(x0, y0, x1, y1);  // what follows draws within the box alone
    if (k.batches && alpha8 == 255 && op == PIXMAN_OP_OVER && !repeat) {
        const uint32_t* from = imageOf(src).data;
        int fromStride = imageOf(src).stride;
        uint32_t* to = targetPixels_;
        int toStride = targetStride_;
        uint32_t* at = to + static_cast<std::ptrdiff_t>(y0) * toStride + x0;
        const uint32_t* first = from + static_cast<std::ptrdiff_t>(y0 - oy) * fromStride + (x0 - ox);
        // A hard-edged picture's own pixels: each is kept out or copied.
        if (own && plain->hardPixels())
            k.selectRect(at, toStride, first, fromStride, x1 - x0, y1 - y0);
        else
            k.overRect(at, toStride, first, fromStride, x1 - x0, y1 - y0);
        return true;
    }
    if (k.batches && alpha8 == 255 && repeat && (op == PIXMAN_OP_OVER || op == PIXMAN_OP_SRC)) {
        repeatRect(src, op == PIXMAN_OP_SRC, x0, y0, x1, y1, ox, oy);
        return true;
    }
    // The image belongs to its surface and keeps its repeat mode between draws, so the mode is set
    // each time, not just for tiling.
    pixman_image_set_repeat(src, repeat ? PIXMAN_REPEAT_NORMAL : PIXMAN_REPEAT_NONE);
    pixman_image_composite32(op, src, alpha8 == 255 ? nullptr : solidMask(alpha8), target_->image, x0 - ox, y0 - oy, 0,
                             0, x0, y0, x1 - x0, y1 - y0);
    return true;
}

// Tiles the picture over the box, which the caller has already clipped and settled.
void Rasterizer::Work::repeatRect(pixman_image_t* src, bool copy, int x0, int y0, int x1, int y1, int ox, int oy) {
    const Image& image = imageOf(src);
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0) return;
    const PixelKernels& kernels = activeKernels();
    // In C++ the remainder of a negative number is negative, so n is added and the remainder taken
    // again: -3 in a width of 8 gives -3, then 5.
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const int n = x1 - x0, u0 = wrap(x0 - ox, w);
    // A narrow picture's row is laid out across the box once, then blended or copied in one go.
    const bool gather = w < 64 && n > w;
    if (gather) row_.resize(static_cast<std::size_t>(n));
    // No row is -1, so the first pass always gathers. Later the gathered row is reused as long as
    // v stays the same, which for neighbouring rows means a picture one pixel high.
    int gatheredV = -1;
    for (int y = y0; y < y1; ++y) {
        const int v = wrap(y - oy, h);
        const uint32_t* line = image.data + static_cast<std::ptrdiff_t>(v) * image.stride;
        uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x0;
        if (gather) {
            if (v != gatheredV) {
                for (int i = 0, u = u0; i < n; ++i, u = u + 1 == w ? 0 : u + 1) row_[static_cast<std::size_t>(i)] = line[u];
                gatheredV = v;
            }
            if (copy) std::memcpy(out, row_.data(), static_cast<std::size_t>(n) * 4);
            else kernels.overRow(out, row_.data(), n);
            continue;
        }
        // The first run starts at u0 and later ones at column 0. For w 100, u0 70 and n 250 the
        // runs are 30, 100, 100 and 20 pixels.
        for (int i = 0, u = u0; i < n; u = 0) {
            const int k = std::min(w - u, n - i);
            if (copy) std::memcpy(out + i, line + u, static_cast<std::size_t>(k) * 4);
            else kernels.overRow(out + i, line + u, k);
            i += k;
        }
    }
}

// Hit mode is left to cairo because setPaint() ignores the colour transform's alpha there, while
// this route applies it.
bool Rasterizer::Work::fastBitmapRect(const Command& paint) {
    pixman_op_t op;
    if (!target_ || hitMode_ || paint.op != Op::BeginBitmapFill || !directOperator(op_, op)) return false;
    // The path must be one axis-aligned rectangle: a move, three lines, a close.
    if (path_.size() != 5 || path_[0].kind != PathOp::Move || path_[1].kind != PathOp::Line ||
        path_[2].kind != PathOp::Line || path_[3].kind != PathOp::Line || path_[4].kind != PathOp::Close)
        return false;
    // Points 0 and 2 are opposite corners. The other two may come in either order, so rectangles
    // drawn across first or down first both match, as do those of negative size.
    double xa = path_[0].p[0], ya = path_[0].p[1], xb = path_[2].p[0], yb = path_[2].p[1];
    bool across = path_[1].p[0] == xb && path_[1].p[1] == ya && path_[3].p[0] == xa && path_[3].p[1] == yb;
    bool down = path_[1].p[0] == xa && path_[1].p[1] == yb && path_[3].p[0] == xb && path_[3].p[1] == ya;
    if (!across && !down) return false;
    Surface* s = paint.surface.get();
    if (!s || s->empty()) return true;  // nothing to paint, as through cairo
    Matrix2D m = (paint.flags & 1) ? Matrix2D{paint.v[0], paint.v[1], paint.v[2], paint.v[3], paint.v[4], paint.v[5]}
                                   : Matrix2D{};
    if (crossing_) return crossingBitmapRect(paint, op, m, xa, ya, xb, yb);
    // The routes are tried in this order and the first to return true ends the search; if all
    // decline, cairo fills the path.
    if (!integerTranslation(toDevice_) || !integerTranslation(m))
        return scaledBitmapRect(paint, op, m, xa, ya, xb, yb) || unalignedBitmapRect(paint, op, m, xa, ya, xb, yb) ||
               transformedBitmapRect(paint, op, m, xa, ya, xb, yb);
    // The rectangle's corners in device space, as cairo maps them.
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    if (!wholePixel(dxa) || !wholePixel(dya) || !wholePixel(dxb) || !wholePixel(dyb)) return false;
    double alpha = 1;
    pixman_image_t* src;
    Surface* plain = nullptr;
    // A negative width or height swaps the corners, so the smaller value is taken as the start.
    int x0 = static_cast<int>(std::min(dxa, dxb)), x1 = static_cast<int>(std::max(dxa, dxb));
    int y0 = static_cast<int>(std::min(dya, dyb)), y1 = static_cast<int>(std::max(dya, dyb));
    // Both matrices are whole-pixel shifts here, so their offsets add up: 10 from the device and 5
    // from the fill put the bitmap's first column at 15.
    const int ox = static_cast<int>(toDevice_.tx + m.tx), oy = static_cast<int>(toDevice_.ty + m.ty);
    // With no current premultiplied copy, the visible rows are converted as they are drawn instead
    // of the whole surface. This suits only an untiled over at full alpha, since
    // compositeStraight() applies neither tiling nor alpha.
    if (target_->straightSources && s->transparent() && !s->premultipliedCurrent() && !(paint.flags & 2) &&
        op == PIXMAN_OP_OVER && colorsOnlyScaleAlpha(ct_) && alphaByte(ct_.alphaMultiplier) == 255) {
        // Drawing a surface into itself stays with cairo.
        if (s->pixels() == targetPixels_) return false;
        compositeStraight(*s, x0, y0, x1, y1, ox, oy);
        return true;
    }
    // As in setPaint(), a plain alpha scale is applied while drawing, and other transforms use
    // converted pixels. plain stays null for those, which turns off the shortcuts based on the
    // surface's own pixels.
    if (colorsOnlyScaleAlpha(ct_)) {
        src = s->pixmanImage();
        plain = s;
        alpha = ct_.alphaMultiplier;
    } else {
        src = s->transformedPixmanImage(ct_);
    }
    if (!src) return true;
    // Drawing a surface into itself stays with cairo.
    if (pixman_image_get_data(src) == targetPixels_) return false;
    return composite(src, plain, (paint.flags & 2) != 0, op, alpha, x0, y0, x1, y1, ox, oy);
}

// Premultiplies one row at a time into row_, a scratch buffer shared with repeatRect(), and blends
// it over the target. The surface must not be the target itself, which the caller checks.
void Rasterizer::Work::compositeStraight(const Surface& s, int x0, int y0, int x1, int y1, int ox, int oy) {
    x0 = std::max({x0, target_->x0, ox});
    y0 = std::max({y0, target_->y0, oy});
    x1 = std::min({x1, target_->x1, ox + s.width()});
    y1 = std::min({y1, target_->y1, oy + s.height()});
    if (x0 >= x1 || y0 >= y1) return;
    // Comes after the empty-box test, so a draw that is clipped away does not force the settling.
    settle();
    const int n = x1 - x0;
    row_.resize(static_cast<std::size_t>(n));
    const uint32_t* pixels = s.pixels();
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y - oy) * s.width() + (x0 - ox);
        bool any = false;
        for (int i = 0; i < n; ++i) {
            const uint32_t p = from[i];
            any |= p != 0;
            row_[static_cast<std::size_t>(i)] = Surface::premultiply(p);
        }
        // A row of zero pixels would leave the target as it is, so blending it is skipped.
        if (!any) continue;
        uint32_t* to = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x0;
        activeKernels().overRow(to, row_.data(), n);
    }
}

}  // namespace media
