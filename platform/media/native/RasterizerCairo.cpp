/*
 * Records shapes as path operations and later draws them with cairo. The path builders feed two
 * lists at once: path_ for the fill, and stroke_ where each entry carries its line style and
 * paint. flush() draws the fill first and the strokes over it, then empties both lists. setPaint()
 * turns a paint command into the source of cr_ for fills, strokes and triangles alike. Points and
 * triangles bypass the lists and draw straight away. Whatever draws on cr_ here goes through
 * useCairo() first, since that loads the matrix and operator.
 */
#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CairoPaint.h"
#include "PixelMath.h"

namespace media {

// Settling and the alpha mark happen on every call, but matrix, operator and empty path are loaded
// only while cairoReady_ is false. A later change to toDevice_ or op_ therefore reaches cr_
// through here only once that flag is cleared.
void Rasterizer::Work::useCairo() {
    settle();
    if (!keepsOpaque(op_)) alphaTouched_ = true;
    if (cairoReady_) return;
    setMatrix(cr_, toDevice_);
    cairo_set_operator(cr_, op_);
    cairo_new_path(cr_);
    cairoReady_ = true;
}

// --- path building: the fill path goes to cairo, line segments to stroke_ ---

void Rasterizer::Work::moveTo(double x, double y) {
    path_.push_back({PathOp::Move, {x, y}, nullptr, nullptr});
    current_ = true;
    penX_ = startX_ = x;
    penY_ = startY_ = y;
    if (lineStyle_) stroke_.push_back({PathOp::Move, {x, y}, lineStyle_, linePaint_});
}

// Without a current point the line starts at the last pen position, which flush() leaves in place.
// If the line style or paint changed in mid-path, stroke_ gets an extra Move at the pen, so
// strokeAll() can start a new run there while the fill path stays unbroken.
void Rasterizer::Work::lineTo(double x, double y) {
    if (!current_) moveTo(penX_, penY_);
    else if (lineStyle_ && (stroke_.empty() || stroke_.back().style != lineStyle_ || stroke_.back().paint != linePaint_))
        stroke_.push_back({PathOp::Move, {penX_, penY_}, lineStyle_, linePaint_});
    path_.push_back({PathOp::Line, {x, y}, nullptr, nullptr});
    hasPath_ = true;
    penX_ = x;
    penY_ = y;
    if (lineStyle_) stroke_.push_back({PathOp::Line, {x, y}, lineStyle_, linePaint_});
}

void Rasterizer::Work::curveTo(double x1, double y1, double x2, double y2, double x, double y) {
    if (!current_) moveTo(penX_, penY_);
    else if (lineStyle_ && (stroke_.empty() || stroke_.back().style != lineStyle_ || stroke_.back().paint != linePaint_))
        stroke_.push_back({PathOp::Move, {penX_, penY_}, lineStyle_, linePaint_});
    path_.push_back({PathOp::Curve, {x1, y1, x2, y2, x, y}, nullptr, nullptr});
    hasPath_ = true;
    penX_ = x;
    penY_ = y;
    if (lineStyle_) stroke_.push_back({PathOp::Curve, {x1, y1, x2, y2, x, y}, lineStyle_, linePaint_});
}

// Raises the quadratic to a cubic by putting each control point two thirds of the way from an end
// point to (cx, cy). From (0,0) with control (3,3) to (6,0) the cubic controls are (2,2) and
// (4,2), which trace the same curve.
void Rasterizer::Work::quadTo(double cx, double cy, double x, double y) {
    double x0 = penX_, y0 = penY_;
    curveTo(x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y),
            x, y);
}

// The pen returns to the start of the subpath and current_ stays set, so a following lineTo() goes
// on from there without a Move, just as cairo does after closing a path.
void Rasterizer::Work::closePath() {
    if (!current_) return;
    path_.push_back({PathOp::Close, {}, nullptr, nullptr});
    penX_ = startX_;
    penY_ = startY_;
    if (lineStyle_) stroke_.push_back({PathOp::Close, {}, lineStyle_, linePaint_});
}

// Gives exactly a move, three lines and a close, the five operations fastBitmapRect() looks for.
// An extra closing line would send such bitmap fills through cairo.
void Rasterizer::Work::rect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    closePath();
}

// Four cubic quarters starting at the rightmost point, with handles of KAPPA times each radius.
void Rasterizer::Work::ellipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(cx + rx, cy);
    curveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    curveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    curveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    curveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    closePath();
}

void Rasterizer::Work::roundRect(double x, double y, double w, double h, double ew, double eh) {
    // ew and eh are whole corner widths and heights, so they are halved, then limited to half the
    // rectangle. With ew 40, a width of 100 gives a radius of 20, but a width of 30 gives 15.
    double rx = std::min(std::fabs(ew) / 2, std::fabs(w) / 2), ry = std::min(std::fabs(eh) / 2, std::fabs(h) / 2);
    // Written as a negated test so that a NaN corner size also ends up as a plain rectangle.
    if (!(rx > 0) || !(ry > 0)) {
        rect(x, y, w, h);
        return;
    }
    // With a negative size the radii change sign so the corners still point inwards: x 100, w -100
    // and radius 20 start the top edge at 80 and end it at 20.
    if (w < 0) rx = -rx;
    if (h < 0) ry = -ry;
    double kx = rx * KAPPA, ky = ry * KAPPA, r = x + w, b = y + h;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    curveTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    curveTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    curveTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    curveTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    closePath();
}

// The winding rule chosen here holds until flush() sets it back to even-odd. Commands take their
// coordinates from data in turn; if too few are left, reading stops and the segments already added
// stay. An unknown command takes no coordinates.
void Rasterizer::Work::path(const Command& c) {
    if (c.flags & 1) evenOdd_ = true;
    else evenOdd_ = false;
    std::size_t di = 0, n = c.data.size();
    const auto& d = c.data;
    for (int cmd : c.ints) {
        switch (cmd) {
            case 1:
                if (di + 2 > n) return;
                moveTo(d[di], d[di + 1]);
                di += 2;
                break;
            case 2:
                if (di + 2 > n) return;
                lineTo(d[di], d[di + 1]);
                di += 2;
                break;
            case 3:
                if (di + 4 > n) return;
                quadTo(d[di], d[di + 1], d[di + 2], d[di + 3]);
                di += 4;
                break;
            // Commands 4 and 5 are a move and a line padded to four values: the first two are
            // skipped and the last two are the point.
            case 4:
                if (di + 4 > n) return;
                moveTo(d[di + 2], d[di + 3]);
                di += 4;
                break;
            case 5:
                if (di + 4 > n) return;
                lineTo(d[di + 2], d[di + 3]);
                di += 4;
                break;
            case 6:
                if (di + 6 > n) return;
                curveTo(d[di], d[di + 1], d[di + 2], d[di + 3], d[di + 4], d[di + 5]);
                di += 6;
                break;
            default: break;
        }
    }
}

// --- paints ---

double Rasterizer::Work::setPaint(const Command& paint, cairo_pattern_t** made) {
    *made = nullptr;
    switch (paint.op) {
        case Op::BeginFill:
        case Op::LineStyle: {
            // A fill keeps its colour in v[0], v[1]; a line style in v[1], v[2].
            bool line = paint.op == Op::LineStyle;
            double c[4];
            colorOf(static_cast<uint32_t>(static_cast<int64_t>(paint.v[line ? 1 : 0])), paint.v[line ? 2 : 1], ct_, c);
            // In hit mode a fully transparent colour must still mark its shape, so alpha is forced
            // to 1 before the test that would skip it.
            if (hitMode_) c[3] = 1;
            if (c[3] <= 0) return -1;
            cairo_set_source_rgba(cr_, c[0], c[1], c[2], c[3]);
            return 1;
        }
        case Op::BeginBitmapFill:
        case Op::LineBitmapStyle: {
            Surface* s = paint.surface.get();
            if (!s || s->empty()) return -1;
            Matrix2D m = (paint.flags & 1) ? Matrix2D{paint.v[0], paint.v[1], paint.v[2], paint.v[3], paint.v[4], paint.v[5]}
                                           : Matrix2D{};
            if (!usable(m)) return -1;
            double alpha = 1;
            cairo_pattern_t* p;
            // If the colour transform merely scales alpha, the surface's own pattern serves and
            // the scale goes back to the caller. Otherwise the transform is already in the
            // pattern's pixels, and alpha stays 1.
            if (hitMode_ || colorsOnlyScaleAlpha(ct_)) {
                p = s->pattern();
                alpha = hitMode_ ? 1 : ct_.alphaMultiplier;
            } else {
                p = s->transformedPattern(ct_);
            }
            if (!p || alpha <= 0) return -1;
            // Cairo pattern matrices lead from user space to the pattern, the reverse of m, hence
            // the inverse: a bitmap drawn at twice its size needs a scale of 0.5.
            cairo_matrix_t cm = toCairo(m.inverted());
            cairo_pattern_set_matrix(p, &cm);
            cairo_pattern_set_extend(p, (paint.flags & 2) ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, (paint.flags & 4) && !hitMode_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_set_source(cr_, p);
            return alpha;
        }
        case Op::BeginGradientFill:
        case Op::LineGradientStyle: {
            Matrix2D m{paint.v[0], paint.v[1], paint.v[2], paint.v[3], paint.v[4], paint.v[5]};
            if (!usable(m) || paint.colors.empty()) return -1;
            // Missing values mean a linear gradient that pads beyond its ends.
            int type = paint.ints.size() > 0 ? paint.ints[0] : 1;
            int spread = paint.ints.size() > 1 ? paint.ints[1] : 0;
            cairo_pattern_t* p;
            if (type == 0) {
                // The inner circle is a point on the x axis, and the clamp keeps it from leaving
                // the outer circle: 0 puts it in the centre, 1 or more on the rim.
                double focal = std::clamp(paint.v[6], -1.0, 1.0) * GRADIENT_HALF;
                p = cairo_pattern_create_radial(focal, 0, 0, 0, 0, GRADIENT_HALF);
            } else {
                p = cairo_pattern_create_linear(-GRADIENT_HALF, 0, GRADIENT_HALF, 0);
            }
            // Unless data holds both lists, the colours are opaque and evenly spaced: three
            // colours stop at 0, 0.5 and 1, a single one at 0.
            std::size_t n = paint.colors.size();
            for (std::size_t i = 0; i < n; ++i) {
                // data holds the n alphas, then the n ratios (0..255).
                double alpha = paint.data.size() >= 2 * n ? paint.data[i] : 1;
                double at = paint.data.size() >= 2 * n ? clamp01(paint.data[n + i] / 255.0)
                                                       : (n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0);
                double c[4];
                colorOf(paint.colors[i], alpha, ct_, c);
                if (hitMode_) c[3] = 1;
                cairo_pattern_add_color_stop_rgba(p, at, c[0], c[1], c[2], c[3]);
            }
            cairo_matrix_t cm = toCairo(m.inverted());
            cairo_pattern_set_matrix(p, &cm);
            cairo_pattern_set_extend(p, spread == 1   ? CAIRO_EXTEND_REPEAT
                                        : spread == 2 ? CAIRO_EXTEND_REFLECT
                                                      : CAIRO_EXTEND_PAD);
            cairo_set_source(cr_, p);
            *made = p;
            return 1;
        }
        default: return -1;
    }
}

// Fills the path already on cr_. When setPaint() finds nothing to paint the path is left there, so
// callers clear it themselves.
void Rasterizer::Work::fillPath(const Command& paint) {
    cairo_pattern_t* made = nullptr;
    double alpha = setPaint(paint, &made);
    if (alpha > 0) {
        cairo_set_fill_rule(cr_, evenOdd_ ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        fillWithAlpha(cr_, alpha);
    }
    if (made) cairo_pattern_destroy(made);
}

// useCairo() has to come first, because cairo transforms points by the matrix in force when they
// are added.
void Rasterizer::Work::replayPath() {
    useCairo();
    replayPathInto(cr_);
}

void Rasterizer::Work::replayPathInto(cairo_t* cr) {
    for (const PathOp& o : path_) {
        switch (o.kind) {
            case PathOp::Move: cairo_move_to(cr, o.p[0], o.p[1]); break;
            case PathOp::Line: cairo_line_to(cr, o.p[0], o.p[1]); break;
            case PathOp::Curve: cairo_curve_to(cr, o.p[0], o.p[1], o.p[2], o.p[3], o.p[4], o.p[5]); break;
            case PathOp::Close: cairo_close_path(cr); break;
        }
    }
}

// Draws stroke_ in runs that share one style and paint, compared by address. The entries hold
// plain pointers to commands, which must therefore stay in place until this has run.
void Rasterizer::Work::strokeAll() {
    useCairo();
    std::size_t i = 0, n = stroke_.size();
    while (i < n) {
        const Command* style = stroke_[i].style;
        const Command* paintCmd = stroke_[i].paint;
        cairo_new_path(cr_);
        std::size_t j = i;
        for (; j < n && stroke_[j].style == style && stroke_[j].paint == paintCmd; ++j) {
            const PathOp& o = stroke_[j];
            switch (o.kind) {
                case PathOp::Move: cairo_move_to(cr_, o.p[0], o.p[1]); break;
                case PathOp::Line: cairo_line_to(cr_, o.p[0], o.p[1]); break;
                case PathOp::Curve: cairo_curve_to(cr_, o.p[0], o.p[1], o.p[2], o.p[3], o.p[4], o.p[5]); break;
                case PathOp::Close: cairo_close_path(cr_); break;
            }
        }
        i = j;
        double thickness = style->v[0];
        int scaleMode = style->ints.size() > 1 ? style->ints[1] : 0;
        int caps = style->ints.size() > 2 ? style->ints[2] : 0;
        int joints = style->ints.size() > 3 ? style->ints[3] : 0;
        cairo_set_line_cap(cr_, caps == 1 ? CAIRO_LINE_CAP_BUTT : caps == 2 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, joints == 1 ? CAIRO_LINE_JOIN_MITER
                                 : joints == 2 ? CAIRO_LINE_JOIN_BEVEL
                                               : CAIRO_LINE_JOIN_ROUND);
        cairo_set_miter_limit(cr_, std::max(style->v[3], 1.0));
        cairo_pattern_t* made = nullptr;
        // Must come before the switch to the identity matrix below: cairo ties a pattern to the
        // matrix in force when the source is set, so a bitmap or gradient would otherwise lose the
        // shape's transform.
        double alpha = setPaint(paintCmd ? *paintCmd : *style, &made);
        if (alpha > 0) {
            // A hairline (thickness 0) and unscaled lines keep their width in device pixels.
            bool device = thickness <= 0 || scaleMode == 1;
            // The path is already held in device space, so dropping the matrix now affects the pen
            // alone. Under a scale of 2, a thickness of 3 stays 3 pixels wide in mode 1 and
            // becomes 6 otherwise.
            if (device) {
                cairo_identity_matrix(cr_);
                cairo_set_line_width(cr_, thickness <= 0 ? 1.0 : thickness);
            } else {
                cairo_set_line_width(cr_, thickness);
            }
            // A partial alpha comes from bitmap paints only. Cairo has no stroke with alpha, so
            // the stroke is drawn into a group that is then painted at that alpha.
            if (alpha >= 1) {
                cairo_stroke(cr_);
            } else {
                cairo_save(cr_);
                cairo_push_group(cr_);
                cairo_stroke(cr_);
                cairo_pop_group_to_source(cr_);
                cairo_paint_with_alpha(cr_, alpha);
                cairo_restore(cr_);
            }
            if (device) setMatrix(cr_, toDevice_);
        }
        cairo_new_path(cr_);
        if (made) cairo_pattern_destroy(made);
    }
    stroke_.clear();
}

// The fast routes return true when they have dealt with the fill, and cairo takes over only if
// both decline. A path of moves alone leaves hasPath_ false and fills nothing.
void Rasterizer::Work::flush() {
    if (fill_ && hasPath_ && !fastBitmapRect(*fill_) && !fastSolidRect(*fill_)) {
        replayPath();
        fillPath(*fill_);
        cairo_new_path(cr_);
    }
    path_.clear();
    current_ = false;
    hasPath_ = false;
    if (!stroke_.empty()) strokeAll();
    evenOdd_ = true;
}

// Draws each point as a square centred on it: size 4 at (10,10) covers 8 to 12 both ways. A point
// without its own colour takes the one in v[0], and an odd last coordinate is ignored.
void Rasterizer::Work::points(const Command& c) {
    useCairo();
    double size = c.v[1] > 0 ? c.v[1] : 1;
    uint32_t fallback = static_cast<uint32_t>(static_cast<int64_t>(c.v[0]));
    for (std::size_t i = 0; i + 1 < c.data.size(); i += 2) {
        std::size_t k = i / 2;
        uint32_t argb = (c.flags & 1) && k < c.colors.size() ? c.colors[k] : fallback;
        double col[4];
        colorOf(argb & 0xFFFFFF, ((argb >> 24) & 0xFF) / 255.0, ct_, col);
        if (hitMode_) col[3] = 1;
        if (col[3] <= 0) continue;
        cairo_set_source_rgba(cr_, col[0], col[1], col[2], col[3]);
        cairo_rectangle(cr_, c.data[i] - size / 2, c.data[i + 1] - size / 2, size, size);
        cairo_fill(cr_);
    }
}

// flags counts the vertex coordinates at the start of data, and v[1] the texture coordinates
// behind them. Without indices the vertices are taken three at a time, and an incomplete last
// triple is dropped.
void Rasterizer::Work::triangles(const Command& c) {
    std::size_t nv = static_cast<std::size_t>(std::max(c.flags, 0));
    std::size_t vertices = nv / 2;
    std::size_t nuv = static_cast<std::size_t>(c.v[1]);
    int culling = static_cast<int>(c.v[0]);
    // Three values per vertex are assumed if the count fits exactly: 4 vertices with 12 values
    // give a stride of 3, with 8 a stride of 2. The third value is not used.
    std::size_t uvStride = nuv == vertices * 3 ? 3 : 2;
    bool mapped = fill_ && fill_->op == Op::BeginBitmapFill && fill_->surface && !fill_->surface->empty() &&
                  nuv >= vertices * 2;
    std::size_t count = c.ints.empty() ? vertices / 3 * 3 : c.ints.size() / 3 * 3;
    auto vertex = [&](std::size_t k) -> std::size_t { return c.ints.empty() ? k : static_cast<std::size_t>(c.ints[k]); };
    const double* uv = c.data.data() + nv;
    useCairo();
    for (std::size_t k = 0; k < count; k += 3) {
        std::size_t i0 = vertex(k), i1 = vertex(k + 1), i2 = vertex(k + 2);
        // A negative index turns into a huge unsigned number in vertex(), so this one test rejects
        // it too.
        if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
        double x0 = c.data[2 * i0], y0 = c.data[2 * i0 + 1], x1 = c.data[2 * i1], y1 = c.data[2 * i1 + 1];
        double x2 = c.data[2 * i2], y2 = c.data[2 * i2 + 1];
        // Positive when the corners run clockwise with y pointing down: (0,0), (10,0), (0,10)
        // gives 100, which a negative culling value drops.
        double cross = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
        if ((culling < 0 && cross > 0) || (culling > 0 && cross < 0)) continue;
        cairo_new_path(cr_);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        cairo_close_path(cr_);
        if (!mapped) {
            if (fill_) fillPath(*fill_);
            continue;
        }
        // The affine map from texture pixels to the triangle.
        Surface* s = fill_->surface.get();
        double W = s->width(), H = s->height();
        double u0 = uv[uvStride * i0] * W, v0 = uv[uvStride * i0 + 1] * H;
        double u1 = uv[uvStride * i1] * W, v1 = uv[uvStride * i1 + 1] * H;
        double u2 = uv[uvStride * i2] * W, v2 = uv[uvStride * i2 + 1] * H;
        // Both matrices start from the same unit triangle, one leading to the texture and the
        // other to the drawing. Undoing the first and applying the second takes texture pixels to
        // their place.
        Matrix2D tex{u1 - u0, v1 - v0, u2 - u0, v2 - v0, u0, v0};
        Matrix2D pos{x1 - x0, y1 - y0, x2 - x0, y2 - y0, x0, y0};
        if (!usable(tex) || !usable(pos)) continue;
        Matrix2D map = pos.after(tex.inverted());
        Command paint = {};
        paint.op = Op::BeginBitmapFill;
        // Bit 1 tells setPaint() to read the matrix from v; the repeat and smoothing bits are kept
        // from the real fill.
        paint.flags = 1 | (fill_->flags & 6);
        paint.v[0] = map.a;
        paint.v[1] = map.b;
        paint.v[2] = map.c;
        paint.v[3] = map.d;
        paint.v[4] = map.tx;
        paint.v[5] = map.ty;
        paint.surface = fill_->surface;
        fillPath(paint);
    }
    cairo_new_path(cr_);
}

}  // namespace media
