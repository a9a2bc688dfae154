/*
 * Runs a list of vector commands through the drawing state in Work, onto a cairo context or, where
 * a target allows, straight onto its image. Work::draw turns away empty lists and unusable
 * matrices, then picks the target drawList may use: the given one, the given one in crossing mode,
 * or one with no image. drawList resets the state, walks the commands in order and flushes
 * gathered shapes when the fill changes or the list ends. hitTest sends a list down the same path
 * onto a single pixel and reads its alpha.
 */
#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CairoPaint.h"
#include "PixelKernels.h"
#include "PixelMath.h"

namespace media {

Rasterizer::Rasterizer() : work_(std::make_unique<Work>()) {}
Rasterizer::~Rasterizer() = default;

void Rasterizer::draw(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
                      cairo_operator_t op, const Target* target, bool underCentres) {
    work_->draw(cr, list, toDevice, ct, op, target, underCentres);
}

bool Rasterizer::alphaTouched() const { return work_->alphaTouched_; }
void Rasterizer::resetAlphaTouched() { work_->alphaTouched_ = false; }
std::size_t Rasterizer::axisMapBytes() const { return work_->axisBytes_[0] + work_->axisBytes_[1]; }

const char* Rasterizer::kernelSet() { return activeKernels().name; }

Rasterizer::Work::~Work() {
    if (scratchPattern_) cairo_pattern_destroy(scratchPattern_);
    if (scratchSurface_) cairo_surface_destroy(scratchSurface_);
    for (pixman_image_t* m : masks_)
        if (m) pixman_image_unref(m);
}

cairo_operator_t Rasterizer::blendOperator(int mode) {
    switch (mode) {
        case 2: return CAIRO_OPERATOR_MULTIPLY;
        case 3: return CAIRO_OPERATOR_SCREEN;
        case 4: return CAIRO_OPERATOR_LIGHTEN;
        case 5: return CAIRO_OPERATOR_DARKEN;
        case 6: return CAIRO_OPERATOR_DIFFERENCE;
        case 7: return CAIRO_OPERATOR_ADD;
        // Subtract (8) and invert (9) have no operator: the renderer composites them from a
        // layer; a draw that reaches here with them blends normally.
        case 10: return CAIRO_OPERATOR_DEST_IN;
        case 11: return CAIRO_OPERATOR_DEST_OUT;
        case 12: return CAIRO_OPERATOR_OVERLAY;
        case 13: return CAIRO_OPERATOR_HARD_LIGHT;
        // Modes 0 and 1, and numbers outside the list, blend normally too.
        default: return CAIRO_OPERATOR_OVER;
    }
}

// --- the command list ---

int32_t Rasterizer::toFixed8(double v) { return toFixed<8>(v); }

void Rasterizer::Work::draw(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
                      cairo_operator_t op, const Target* target, bool underCentres) {
    // A matrix without an inverse would put the cairo context into an error state that lasts for
    // its later draws.
    if (list.empty() || !usable(toDevice)) return;
    underCentres_ = underCentres;
    // Clears the flag on every return below, so it cannot leak into the next draw.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{underCentres_};
    if (!target || !target->image || !target->boxClip || !target->softEdges) {
        drawList(cr, list, toDevice, ct, op, target);
        return;
    }
    // Under a clip with soft edges: a drawing wholly inside the pixels it covers is drawn as under
    // a box; any other is cairo's.
    const Rect2D& b = list.bounds();
    // All four corners are mapped, since under rotation or mirroring any of them may be the
    // outermost.
    double xs[4], ys[4];
    toDevice.apply(b.x, b.y, xs[0], ys[0]);
    toDevice.apply(b.x + b.width, b.y, xs[1], ys[1]);
    toDevice.apply(b.x, b.y + b.height, xs[2], ys[2]);
    toDevice.apply(b.x + b.width, b.y + b.height, xs[3], ys[3]);
    // Inside the pixels the clip covers wholly, whatever box the frame is drawn again in.
    int x0 = target->x0, y0 = target->y0, x1 = target->x1, y1 = target->y1;
    // Edges round inwards: a left edge of 2600 (10.16 pixels) gives 11, a right edge of 5000
    // (19.53) gives 19.
    if (target->fixedKnown) {
        x0 = fixedCeil(target->fx0), y0 = fixedCeil(target->fy0);
        x1 = fixedFloor(target->fx1), y1 = fixedFloor(target->fy1);
    }
    if (*std::min_element(xs, xs + 4) >= x0 && *std::max_element(xs, xs + 4) <= x1 &&
        *std::min_element(ys, ys + 4) >= y0 && *std::max_element(ys, ys + 4) <= y1) {
        drawList(cr, list, toDevice, ct, op, target);
        return;
    }
    // One picture filling one rectangle (a sprite cut from its sheet by a scroll rect, faded or
    // not): cairo is asked only for its edge pixels' mask.
    const auto& cs = list.commands();
    // The closing EndFill is optional, because drawList flushes at the end of the list anyway.
    if (target->fixedKnown && (cs.size() == 2 || (cs.size() == 3 && cs[2].op == Op::EndFill)) &&
        cs[0].op == Op::BeginBitmapFill && cs[1].op == Op::Rect &&
        op == CAIRO_OPERATOR_OVER && colorsOnlyScaleAlpha(ct)) {
        crossing_ = true;
        drawList(cr, list, toDevice, ct, op, target);
        crossing_ = false;
        return;
    }
    // With no image, drawList sets target_ to null, which rules out the direct paths; the backdrop
    // still goes along, as the pixels owed to the frame do not depend on how the drawing is made.
    Target whole;
    whole.backdrop = target->backdrop;
    drawList(cr, list, toDevice, ct, op, &whole);
}

void Rasterizer::Work::drawList(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
                          cairo_operator_t op, const Target* target) {
    cr_ = cr;
    toDevice_ = toDevice;
    ct_ = ct;
    op_ = op;
    target_ = target && target->image && target->boxClip ? target : nullptr;
    targetPixels_ = target_ ? pixman_image_get_data(target_->image) : nullptr;
    // pixman gives the stride in bytes; the pixels are stepped through as 32-bit words.
    targetStride_ = target_ ? pixman_image_get_stride(target_->image) / 4 : 0;
    backdrop_ = target ? target->backdrop : nullptr;
    fill_ = lineStyle_ = linePaint_ = nullptr;
    evenOdd_ = true;
    hasPath_ = false;
    current_ = false;
    cairoReady_ = false;
    penX_ = penY_ = startX_ = startY_ = 0;
    stroke_.clear();
    path_.clear();
    for (const Command& c : list.commands()) {
        const double* v = c.v;
        image_.image = nullptr;
        switch (c.op) {
            case Op::BeginFill:
            case Op::BeginBitmapFill:
            case Op::BeginGradientFill:
                // Flushed while fill_ still points at the old command, so shapes gathered so far
                // keep the fill they were begun with. fill_ points into the list, which must stay
                // unchanged during the walk.
                flush();
                fill_ = &c;
                break;
            case Op::EndFill:
                flush();
                fill_ = nullptr;
                break;
            // Without flag bit 0 the line is switched off. A new style also drops the earlier
            // bitmap or gradient paint, and such a paint is ignored while no line style is set.
            case Op::LineStyle: lineStyle_ = (c.flags & 1) ? &c : nullptr; linePaint_ = nullptr; break;
            case Op::LineBitmapStyle:
            case Op::LineGradientStyle:
                if (lineStyle_) linePaint_ = &c;
                break;
            case Op::MoveTo: moveTo(v[0], v[1]); break;
            case Op::LineTo: lineTo(v[0], v[1]); break;
            case Op::CurveTo: quadTo(v[0], v[1], v[2], v[3]); break;
            case Op::Rect: rect(v[0], v[1], v[2], v[3]); break;
            case Op::RoundRect: roundRect(v[0], v[1], v[2], v[3], v[4], v[5]); break;
            case Op::Ellipse: ellipse(v[0], v[1], v[2], v[3]); break;
            case Op::Path: path(c); break;
            case Op::Tiles:
                flush();
                tiles(c);
                break;
            case Op::Points:
                flush();
                points(c);
                break;
            case Op::Triangles:
                flush();
                triangles(c);
                break;
        }
    }
    image_.image = nullptr;
    flush();
    // The last flush may leave a solid fill pending, so this comes after it and before cr_ and the
    // target are let go.
    if (pending_.solid) settleFill();
    // Let go of the last source, so no surface stays referenced by the context.
    if (cairoReady_) cairo_set_source_rgb(cr, 0, 0, 0);
    cr_ = nullptr;
    target_ = nullptr;
    targetPixels_ = nullptr;
    backdrop_ = nullptr;
}

bool Rasterizer::hitTest(const GraphicsList& list, double x, double y) {
    // The probe, its pixel and the surface over it are made once and reused by later calls.
    static Rasterizer* probe = new Rasterizer();
    static uint32_t pixel = 0;
    static cairo_surface_t* target =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&pixel), CAIRO_FORMAT_ARGB32, 1, 1, 4);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    pixel = 0;
    // The pixel was cleared behind cairo's back, so cairo must be told its contents changed.
    cairo_surface_mark_dirty(target);
    cairo_t* cr = cairo_create(target);
    // Pixel centres are sampled: the probe pixel's centre is the local point.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    probe->work_->hitMode_ = true;
    // The offset brings the tested point to the pixel's centre: x = 12.25 gives −11.75, and 12.25
    // − 11.75 = 0.5. No target is passed, so drawList leaves target_ null.
    probe->draw(cr, list, Matrix2D{1, 0, 0, 1, 0.5 - x, 0.5 - y}, ColorTransform8{}, CAIRO_OPERATOR_OVER);
    probe->work_->hitMode_ = false;
    cairo_destroy(cr);
    // Drawing cairo still holds back must reach the pixel before it is read directly.
    cairo_surface_flush(target);
    // The top byte of an ARGB32 pixel is its alpha, so a value of 1 already counts as a hit.
    return (pixel >> 24) != 0;
}

}  // namespace media
