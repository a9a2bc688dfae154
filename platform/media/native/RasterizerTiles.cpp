/*
 * Draws a batch of sheet tiles by trying the cheapest route first for each record and dropping to
 * a more general one when that route declines. Whole-pixel untinted tiles are blended or copied
 * straight into the target's memory, upscaled or downscaled ones go through the nearest-sampling
 * compositor, and the rest are filled by cairo, with tinted tiles first recoloured in a scratch
 * buffer. Opaque tiles may be held back in an open strip shared between iterations, so the strip
 * is flushed before other drawing to keep the batch's painting order. The lists of opaque
 * rectangles are cached on the sheet itself and outlive the call.
 */
#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CairoPaint.h"
#include "PixelKernels.h"
#include "PixelMath.h"

namespace media {

// --- tiles, points, triangles ---

cairo_pattern_t* Rasterizer::Work::scratchPattern(int w, int h) {
    // Each side grows on its own and never shrinks: a 32 by 8 tile after an 8 by 32 one gives a 32
    // by 32 buffer. The cairo surface borrows scratch_'s memory, so pattern and surface are
    // released before assign may move that memory.
    if (w > scratchW_ || h > scratchH_ || !scratchSurface_) {
        if (scratchPattern_) cairo_pattern_destroy(scratchPattern_);
        if (scratchSurface_) cairo_surface_destroy(scratchSurface_);
        scratchW_ = std::max(w, scratchW_);
        scratchH_ = std::max(h, scratchH_);
        scratch_.assign(static_cast<std::size_t>(scratchW_) * static_cast<std::size_t>(scratchH_), 0);
        scratchSurface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(scratch_.data()),
                                                              CAIRO_FORMAT_ARGB32, scratchW_, scratchH_, scratchW_ * 4);
        scratchPattern_ = cairo_pattern_create_for_surface(scratchSurface_);
    }
    return scratchPattern_;
}

// Scans a tile the first time it is asked for and answers from the sheet's cache afterwards. A
// pixel counts as opaque when it is nonzero, which holds because the sheet's pixels are either
// clear or fully opaque. id must be a valid tile index, and the returned reference lasts until the
// cache is cleared.
const std::vector<TileSheet::Block>& Rasterizer::Work::findOpaqueBlocks(TileSheet& sheet, std::size_t id, const Image& image,
                                                                   uint64_t version, int sx, int sy, int w, int h) {
    // New pixel memory or a new surface version makes the lists of the whole sheet stale, not just
    // this tile's.
    if (sheet.opaqueFrom != image.data || sheet.opaqueVersion != version) {
        sheet.opaqueBlocks.clear();
        sheet.opaqueFrom = image.data;
        sheet.opaqueVersion = version;
    }
    if (sheet.opaqueBlocks.size() <= id) sheet.opaqueBlocks.resize(sheet.tiles.size());
    TileSheet::Blocks& blocks = sheet.opaqueBlocks[id];
    if (blocks.found) return blocks.list;
    // Kept apart from the list because a fully clear tile has an empty list and would otherwise be
    // scanned again on each draw.
    blocks.found = true;
    // Each row's runs of opaque pixels, inside the sheet; a run with the columns of one on the
    // row before lengthens its block.
    std::vector<TileSheet::Block>& list = blocks.list;
    // Indices into list rather than pointers, since push_back may move its elements.
    std::vector<std::size_t> above, here;
    // Clips the region to the sheet while u stays relative to the tile: with sx = -3 the scan
    // starts at u = 3, which is sheet column 0.
    const int u0 = std::max(0, -sx), u1 = std::min(w, image.width - sx);
    const int v0 = std::max(0, -sy), v1 = std::min(h, image.height - sy);
    for (int v = v0; v < v1; ++v) {
        const uint32_t* row = image.data + static_cast<std::ptrdiff_t>(sy + v) * image.stride + sx;
        here.clear();
        for (int u = u0; u < u1;) {
            if (!row[u]) {
                ++u;
                continue;
            }
            int e = u + 1;
            while (e < u1 && row[e]) ++e;
            // Runs of columns 2 to 4 on rows 0 and 1, then 2 to 5 on row 2, give blocks {2, 0, 3,
            // 2} and {2, 2, 4, 1}. A row without that run ends the block, so the same columns
            // further down start a new one.
            auto same = std::find_if(above.begin(), above.end(),
                                     [&](std::size_t k) { return list[k].x == u && list[k].width == e - u; });
            if (same != above.end()) {
                ++list[*same].height;
                here.push_back(*same);
            } else {
                list.push_back({u, v, e - u, 1});
                here.push_back(list.size() - 1);
            }
            u = e;
        }
        above.swap(here);
    }
    return list;
}

// Walks c.data record by record. The quick branches advance pos themselves once they have dealt
// with a tile; otherwise pos still points at the record and place decodes it for the general path.
void Rasterizer::Work::tiles(const Command& c) {
    Surface* s = c.sheet ? c.sheet->surface.get() : nullptr;
    if (!s || s->empty()) return;
    cairo_pattern_t* base = s->pattern();
    if (!base) return;
    cairo_operator_t op = op_;
    constexpr int blendBits = TileSheet::TILE_BLEND_ADD | TileSheet::TILE_BLEND_MULTIPLY | TileSheet::TILE_BLEND_SCREEN |
                              TileSheet::TILE_BLEND_SUBTRACT;
    // The masked value must equal one constant exactly; with none set, or several combined, the
    // draw's own operator stays.
    int blend = c.flags & blendBits;
    if (blend == TileSheet::TILE_BLEND_ADD) op = CAIRO_OPERATOR_ADD;
    else if (blend == TileSheet::TILE_BLEND_MULTIPLY) op = CAIRO_OPERATOR_MULTIPLY;
    else if (blend == TileSheet::TILE_BLEND_SCREEN) op = CAIRO_OPERATOR_SCREEN;
    else if (blend == TileSheet::TILE_BLEND_SUBTRACT) op = CAIRO_OPERATOR_DIFFERENCE;
    cairo_filter_t filter = (c.flags & TileSheet::TILE_SMOOTH) && !hitMode_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST;
    bool plainColors = colorsOnlyScaleAlpha(ct_);
    // Untinted tiles at whole-pixel offsets go straight to the target, unless the sheet is it.
    pixman_op_t directOp = PIXMAN_OP_OVER;
    pixman_image_t* direct = target_ && !hitMode_ && directOperator(op, directOp) ? s->pixmanImage() : nullptr;
    // Reading the sheet while writing the same memory would let later tiles pick up pixels already
    // drawn.
    if (direct && imageOf(direct).data == targetPixels_) direct = nullptr;
    bool cairoSet = false;

    // Batches of unscaled, unrotated, untinted tiles (x, y, id, a, b, c, d and perhaps alpha)
    // under a whole-pixel translation: such a tile at whole pixels is composited straight from
    // its numbers, as the general path below would.
    constexpr int QUICK_OUT = TileSheet::TILE_RECT | TileSheet::TILE_RGB;
    // Tiles with their own rectangle or tint are excluded, which also keeps the record length at
    // the 7 or 8 numbers assumed below.
    const bool quick = direct && plainColors && (c.flags & TileSheet::TILE_TRANS_2x2) && !(c.flags & QUICK_OUT) &&
                       integerTranslation(toDevice_);
    // Such tiles scaled along the axes, nearest, at full alpha: straight to the scaled path.
    const bool quickScaled = quick && directOp == PIXMAN_OP_OVER && filter == CAIRO_FILTER_NEAREST;
    // Hard-edged tiles at whole pixels and full alpha, wholly inside the target: their opaque
    // rectangles copied, which is what selecting each pixel gives.
    const PixelKernels& kernels = activeKernels();
    const bool hardCopy = quick && kernels.batches && directOp == PIXMAN_OP_OVER && s->hardPixels() && !s->opaquePixels();
    const std::size_t stride = (c.flags & TileSheet::TILE_ALPHA) ? 8 : 7;
    const double tileCount = static_cast<double>(c.sheet->tiles.size());
    const double* values = c.data.data();
    TileSheet::Placed t;
    std::size_t pos = 0, end = c.data.size();
    while (pos < end) {
        // A truncated last record is left to place instead of being read past the end.
        if (quick && pos + stride <= end) {
            const double* d = values + pos;
            double id = d[2];
            // A known tile, neither rotated nor sheared.
            const bool upright = id >= 0 && id < tileCount && d[4] == 0 && d[5] == 0;
            const bool unscaled = d[3] == 1 && d[6] == 1;
            if (upright && quickScaled && !unscaled) {
                const TileSheet::Tile& tile = c.sheet->tiles[static_cast<std::size_t>(id)];
                // The matrix and numbers the general path reaches.
                Matrix2D m = toDevice_.after(Matrix2D{d[3], d[4], d[5], d[6], d[0], d[1]}.after(
                    Matrix2D{1, 0, 0, 1, -tile.centerX, -tile.centerY}));
                const int sx = tile.sx, sy = tile.sy, w = tile.w, h = tile.h;
                double alpha = (stride == 8 ? d[7] : 1) * ct_.alphaMultiplier;
                // Alpha must be exactly 1 because no mask is passed on. With scale 2, centre 8, x
                // 100 and a node offset of 10, m.tx is 100 - 16 + 10 = 94.
                if (alpha == 1 && w > 0 && h > 0 && usable(m) && !integerTranslation(m) && m.a > 0 && m.d > 0 &&
                    compositeScaled(direct, s, m, sx, sy, w, h, true)) {
                    pos += stride;
                    continue;
                }
            }
            if (upright && unscaled) {
                const TileSheet::Tile& tile = c.sheet->tiles[static_cast<std::size_t>(id)];
                // The translation the general path reaches: the sheet's centre taken off, then
                // the node's translation.
                double tx = (-tile.centerX + d[0]) + toDevice_.tx, ty = (-tile.centerY + d[1]) + toDevice_.ty;
                const int w = tile.w, h = tile.h;
                double alpha = (stride == 8 ? d[7] : 1) * ct_.alphaMultiplier;
                // The self-comparison turns away a NaN alpha, the one case in which composite
                // refuses to draw, so its result needs no check further down.
                if (wholePixel(tx) && wholePixel(ty) && w > 0 && h > 0 && alpha == alpha) {
                    pos += stride;
                    if (alpha <= 0) continue;
                    const int sx = tile.sx, sy = tile.sy;
                    int x = static_cast<int>(tx), y = static_cast<int>(ty);
                    // Opaque tiles at full alpha join a strip: a map row at its own size.
                    if (alpha >= 1 && directOp == PIXMAN_OP_OVER && kernels.batches && s->opaquePixels() &&
                        stripCopy(direct, x, y, x + w, y + h, x - sx, y - sy))
                        continue;
                    // This tile did not join the strip, so the earlier tiles waiting there must
                    // reach the target before it.
                    flushStrip();
                    // The whole tile has to lie inside the target's bounds because copyBlocks is
                    // given no clip.
                    if (hardCopy && alpha >= 1 && x >= target_->x0 && y >= target_->y0 && x + w <= target_->x1 &&
                        y + h <= target_->y1) {
                        const Image& image = imageOf(direct);
                        const std::vector<TileSheet::Block>& blocks =
                            opaqueBlocks(*c.sheet, static_cast<std::size_t>(id), image, s->version(), sx, sy, w, h);
                        // The copy writes target memory directly, so a background or solid fill
                        // still pending must be painted first or it would later cover the tile.
                        settle();
                        kernels.copyBlocks(targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x,
                                           targetStride_, image.data + static_cast<std::ptrdiff_t>(sy) * image.stride + sx,
                                           image.stride, blocks.data(), blocks.size());
                        continue;
                    }
                    composite(direct, s, false, directOp, alpha, x, y, x + w, y + h, x - sx, y - sy);
                    continue;
                }
            }
        }
        if (!c.sheet->place(c.data, c.flags, pos, end, t)) continue;
        int sx = floorInt(t.source.x), sy = floorInt(t.source.y);
        int w = ceilInt(t.source.width), h = ceilInt(t.source.height);
        if (w <= 0 || h <= 0) continue;
        Matrix2D m = toDevice_.after(t.matrix);
        if (!usable(m)) continue;
        double alpha = hitMode_ ? 1 : t.alpha * ct_.alphaMultiplier;
        // A tinted tile is not skipped at zero alpha, since the node's colour transform may do
        // more than scale alpha.
        bool tinted = !hitMode_ && (t.red != 1 || t.green != 1 || t.blue != 1 || !plainColors);
        if (!tinted && alpha <= 0) continue;
        if (direct && !tinted && integerTranslation(m)) {
            // Device pixel (x, y) shows sheet pixel (x − tx + sx, y − ty + sy).
            int tx = static_cast<int>(m.tx), ty = static_cast<int>(m.ty);
            flushStrip();
            if (composite(direct, s, false, directOp, alpha, tx, ty, tx + w, ty + h, tx - sx, ty - sy)) continue;
        }
        // No flush comes before this call, because an opaque scaled tile may itself join the open
        // strip.
        if (direct && !tinted && alpha == 1 && directOp == PIXMAN_OP_OVER && filter == CAIRO_FILTER_NEAREST && m.a > 0 &&
            m.d > 0 && compositeScaled(direct, s, m, sx, sy, w, h, true))
            continue;
        flushStrip();
        // Set up at the first tile that needs cairo, so a batch drawn wholly by the direct routes
        // leaves cr_ untouched.
        if (!cairoSet) {
            useCairo();
            if (!keepsOpaque(op)) alphaTouched_ = true;
            cairo_set_operator(cr_, op);
            cairo_pattern_set_extend(base, CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(base, filter);
            cairoSet = true;
        }
        setMatrix(cr_, m);
        cairo_matrix_t pm;
        if (tinted) {
            // The tile's pixels under the tint and the node's colour transform, premultiplied.
            ColorTransform8 tint;
            tint.redMultiplier = t.red;
            tint.greenMultiplier = t.green;
            tint.blueMultiplier = t.blue;
            tint.alphaMultiplier = t.alpha;
            // The tile's tint applies first, then the node's transform. Both alphas end up in the
            // pixels (0.5 and 0.5 give 0.25), which is why alpha is reset to 1 before the fill.
            ColorTransform8 full = ct_.after(tint);
            cairo_pattern_t* p = scratchPattern(w, h);
            // Cairo requires a flush before its surface memory is written from outside and a dirty
            // mark afterwards, or it may use outdated contents.
            cairo_surface_flush(scratchSurface_);
            for (int y = 0; y < h; ++y) {
                // Rows are scratchW_ apart, not w, as the buffer may be wider than this tile.
                uint32_t* dst = scratch_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(scratchW_);
                for (int x = 0; x < w; ++x) dst[x] = Surface::premultiply(Surface::transform(s->pixel(sx + x, sy + y), full));
            }
            cairo_surface_mark_dirty(scratchSurface_);
            cairo_matrix_init_translate(&pm, 0, 0);
            cairo_pattern_set_matrix(p, &pm);
            cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, filter);
            cairo_set_source(cr_, p);
            alpha = 1;
        } else {
            // A pattern matrix maps user space to pattern space, so the rectangle's corner (0, 0)
            // samples sheet pixel (sx, sy).
            cairo_matrix_init_translate(&pm, sx, sy);
            cairo_pattern_set_matrix(base, &pm);
            cairo_set_source(cr_, base);
        }
        cairo_new_path(cr_);
        cairo_rectangle(cr_, 0, 0, w, h);
        fillWithAlpha(cr_, alpha);
    }
    // The last tiles may still be waiting in the strip, whose row placement is valid within one
    // batch.
    flushStrip();
    // Puts back the draw's own matrix and operator, which later steps of the same draw take as
    // already set.
    if (cairoSet) {
        cairo_new_path(cr_);
        setMatrix(cr_, toDevice_);
        cairo_set_operator(cr_, op_);
    }
}

}  // namespace media
