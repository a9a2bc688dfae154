#include "Renderer.h"

#include "DirectLayer.h"
#include "PixelMath.h"

#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Function.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace media {

namespace {
constexpr int BLEND_SUBTRACT = 8;
constexpr int BLEND_INVERT = 9;
// Alpha keeps the backdrop only under what is drawn: it clears what lies outside, within the clip.
constexpr int BLEND_ALPHA = 10;

constexpr int SNAPPING_ALWAYS = 2;

// Whether a blend mode has no cairo operator and is composited from a layer by hand.
bool layerBlend(int mode) { return mode == BLEND_SUBTRACT || mode == BLEND_INVERT; }

// The content matrix of a node that always snaps to pixels: unrotated, its box's edges move to
// the nearest pixel edges of the target, each edge rounded from where it falls alone, so boxes
// that meet in the tree meet on the same pixel at any scale and no pixel is shared between
// them. False when the box shrinks to no pixel. Rounding leans up by far less than a pixel
// so that one edge reached by two sums that differ in their last bits rounds one way.
bool snappedToPixels(Matrix2D& m, const Rect2D& box) {
    if (m.b != 0 || m.c != 0 || box.empty()) return true;
    auto nearest = [](double v) { return std::floor(v + 0.5 + 1e-9); };
    const double x0 = m.a * box.x + m.tx, x1 = m.a * (box.x + box.width) + m.tx;
    const double y0 = m.d * box.y + m.ty, y1 = m.d * (box.y + box.height) + m.ty;
    const double sx0 = nearest(x0), sx1 = nearest(x1), sy0 = nearest(y0), sy1 = nearest(y1);
    if (sx0 == x0 && sx1 == x1 && sy0 == y0 && sy1 == y1) return true;
    if (sx0 == sx1 || sy0 == sy1) return false;
    m.a = (sx1 - sx0) / box.width;
    m.tx = sx0 - m.a * box.x;
    m.d = (sy1 - sy0) / box.height;
    m.ty = sy0 - m.d * box.y;
    return true;
}

// A frame drawn smaller by a fraction leaves the game's own whole scales and places a few last
// bits off their whole numbers; they are put back, so those draws stay the plain copies they are.
void settleOnWhole(Matrix2D& m) {
    for (double* v : {&m.a, &m.b, &m.c, &m.d, &m.tx, &m.ty}) {
        const double whole = std::round(*v);
        if (*v != whole && std::fabs(*v - whole) < 1e-7) *v = whole;
    }
}

// How far a node's lines may reach past its drawing's bounds (which hold half a scaled line's
// thickness): a mitre join reaches its limit times half the thickness, a square cap √2 times. In
// the node's units for lines that scale with it, in device pixels for hairlines and unscaled ones.
void strokeReach(const GraphicsList& g, double& local, double& device) {
    local = device = 0;
    for (const GraphicsList::Command& c : g.commands()) {
        if (c.op != GraphicsList::Op::LineStyle || !(c.flags & 1)) continue;
        const double thickness = c.v[0];
        const bool inDevice = thickness <= 0 || (c.ints.size() > 1 && c.ints[1] == 1);
        const double reach = (thickness <= 0 ? 1.0 : std::fabs(thickness)) / 2 * std::max(c.v[3], 2.0);
        if (!std::isfinite(reach)) {
            local = device = INFINITY;
            return;
        }
        (inDevice ? device : local) = std::max(inDevice ? device : local, reach);
    }
}

// The box holding both.
Renderer::Box united(const Renderer::Box& a, const Renderer::Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Composites the layer (premultiplied, as popped from a cairo group) onto what cr draws into:
// subtract takes the layer's colour from the backdrop, invert turns the backdrop's colour over
// by the layer's alpha. The backdrop's alpha is kept.
void compositeLayer(cairo_t* cr, cairo_pattern_t* layer, int mode) {
    cairo_surface_t* src = nullptr;
    if (cairo_pattern_get_surface(layer, &src) != CAIRO_STATUS_SUCCESS) return;
    cairo_surface_t* dst = cairo_get_group_target(cr);
    if (cairo_surface_get_type(src) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_get_type(dst) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    double sdx = 0, sdy = 0, ddx = 0, ddy = 0;
    cairo_surface_get_device_offset(src, &sdx, &sdy);
    cairo_surface_get_device_offset(dst, &ddx, &ddy);
    // A source pixel (x, y) lies at device (x - sdx, y - sdy), the target's pixel at that + (ddx, ddy).
    int ox = static_cast<int>(std::lround(ddx - sdx)), oy = static_cast<int>(std::lround(ddy - sdy));
    int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    int dw = cairo_image_surface_get_width(dst), dh = cairo_image_surface_get_height(dst);
    int sstride = cairo_image_surface_get_stride(src), dstride = cairo_image_surface_get_stride(dst);
    unsigned char* sdata = cairo_image_surface_get_data(src);
    unsigned char* ddata = cairo_image_surface_get_data(dst);
    if (!sdata || !ddata) return;
    for (int y = 0; y < sh; ++y) {
        int ty = y + oy;
        if (ty < 0 || ty >= dh) continue;
        const auto* srow = reinterpret_cast<const uint32_t*>(sdata + static_cast<std::ptrdiff_t>(y) * sstride);
        auto* drow = reinterpret_cast<uint32_t*>(ddata + static_cast<std::ptrdiff_t>(ty) * dstride);
        for (int x = 0; x < sw; ++x) {
            int tx = x + ox;
            uint32_t sp = srow[x];
            if (tx < 0 || tx >= dw || sp == 0) continue;
            uint32_t dp = drow[tx];
            uint32_t da = dp >> 24, sa = sp >> 24;
            uint32_t out = da << 24;
            for (int sh8 = 0; sh8 < 24; sh8 += 8) {
                int d = static_cast<int>((dp >> sh8) & 0xFF), c = static_cast<int>((sp >> sh8) & 0xFF);
                int v = mode == BLEND_SUBTRACT ? std::max(0, d - c)
                                               : d + ((static_cast<int>(da) - 2 * d) * static_cast<int>(sa) + 127) / 255;
                out |= static_cast<uint32_t>(std::clamp(v, 0, static_cast<int>(da))) << sh8;
            }
            drow[tx] = out;
        }
    }
    cairo_surface_mark_dirty(dst);
}
}  // namespace

Renderer::~Renderer() {
    if (frameCr_) cairo_destroy(frameCr_);
    if (frameSurface_) cairo_surface_destroy(frameSurface_);
    if (frameImage_) pixman_image_unref(frameImage_);
}

void Renderer::clipTarget(Rasterizer::Target& target, const Matrix2D& m, const Rect2D& r) {
    if (!target.boxClip) return;
    // cairo maps the rectangle's corner as a point and its sides as distances.
    double x0, y0;
    m.apply(r.x, r.y, x0, y0);
    double x1 = x0 + (m.a * r.width + m.c * 0.0), y1 = y0 + (m.b * 0.0 + m.d * r.height);
    auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) <= 4194304.0; };
    if (m.b != 0 || m.c != 0) {
        target.boxClip = false;
        return;
    }
    if (!target.softEdges) {
        target.ox0 = target.x0;
        target.oy0 = target.y0;
        target.ox1 = target.x1;
        target.oy1 = target.y1;
    }
    if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1) || !whole(m.a * r.width) || !whole(m.d * r.height)) {
        // Edges between pixels, as cairo holds them: 24.8 fixed point, the sides added to the corner.
        if (!(std::fabs(x0) < 4e6 && std::fabs(y0) < 4e6 && std::fabs(m.a * r.width) < 4e6 &&
              std::fabs(m.d * r.height) < 4e6)) {
            target.boxClip = false;
            return;
        }
        int64_t fx0 = Rasterizer::toFixed8(x0), fy0 = Rasterizer::toFixed8(y0);
        int64_t fx1 = fx0 + Rasterizer::toFixed8(m.a * r.width), fy1 = fy0 + Rasterizer::toFixed8(m.d * r.height);
        if (fx0 > fx1) std::swap(fx0, fx1);
        if (fy0 > fy1) std::swap(fy0, fy1);
        const auto down = fixedFloor;
        const auto up = fixedCeil;
        target.softEdges = true;
        target.fx0 = std::max(target.fx0, fx0);
        target.fy0 = std::max(target.fy0, fy0);
        target.fx1 = std::min(target.fx1, fx1);
        target.fy1 = std::min(target.fy1, fy1);
        target.x0 = std::max(target.x0, up(fx0));
        target.y0 = std::max(target.y0, up(fy0));
        target.x1 = std::min(target.x1, down(fx1));
        target.y1 = std::min(target.y1, down(fy1));
        target.ox0 = std::max(target.ox0, down(fx0));
        target.oy0 = std::max(target.oy0, down(fy0));
        target.ox1 = std::min(target.ox1, up(fx1));
        target.oy1 = std::min(target.oy1, up(fy1));
        return;
    }
    target.fx0 = std::max<int64_t>(target.fx0, static_cast<int64_t>(std::min(x0, x1)) * 256);
    target.fy0 = std::max<int64_t>(target.fy0, static_cast<int64_t>(std::min(y0, y1)) * 256);
    target.fx1 = std::min<int64_t>(target.fx1, static_cast<int64_t>(std::max(x0, x1)) * 256);
    target.fy1 = std::min<int64_t>(target.fy1, static_cast<int64_t>(std::max(y0, y1)) * 256);
    target.x0 = std::max(target.x0, static_cast<int>(std::min(x0, x1)));
    target.y0 = std::max(target.y0, static_cast<int>(std::min(y0, y1)));
    target.x1 = std::min(target.x1, static_cast<int>(std::max(x0, x1)));
    target.y1 = std::min(target.y1, static_cast<int>(std::max(y0, y1)));
    target.ox0 = std::max(target.ox0, static_cast<int>(std::min(x0, x1)));
    target.oy0 = std::max(target.oy0, static_cast<int>(std::min(y0, y1)));
    target.ox1 = std::min(target.ox1, static_cast<int>(std::max(x0, x1)));
    target.oy1 = std::min(target.oy1, static_cast<int>(std::max(y0, y1)));
}

Rasterizer::Target Renderer::targetOf(pixman_image_t* image, int w, int h, const Rect2D* clip) {
    Rasterizer::Target t;
    t.image = image;
    t.x1 = w;
    t.y1 = h;
    t.boxClip = image != nullptr;
    t.fixedKnown = true;
    t.fx1 = int64_t{w} * 256;
    t.fy1 = int64_t{h} * 256;
    if (clip) clipTarget(t, Matrix2D{}, *clip);
    return t;
}

int Renderer::blendModeOf(const std::string& text) {
    static const char* const NAMES[] = {"NORMAL", "LAYER",   "MULTIPLY", "SCREEN", "LIGHTEN", "DARKEN",  "DIFFERENCE",
                                        "ADD",    "SUBTRACT", "INVERT",  "ALPHA",  "ERASE",   "OVERLAY", "HARDLIGHT"};
    std::string name = text.substr(text.find_last_of('.') == std::string::npos ? 0 : text.find_last_of('.') + 1);
    for (int i = 0; i < 14; ++i)
        if (name == NAMES[i]) return i;
    return 0;
}

void Renderer::callDirect(int index, const Matrix2D& content) {
    drewDirect_ = true;
    drawnUnknown();
    alphaTouched_ = true;
    const NodeStore::Node& n = store_->at(index);
    // A node with a scroll rectangle draws a buffer of that rectangle's size, shown over the
    // rectangle where the node stands (GL's window origin at its lower left corner); one without
    // draws over the whole target, in its pixels.
    cairo_surface_t* surface = cairo_get_target(cr_);
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    Matrix2D place;
    if (n.hasScrollRect) {
        width = std::max(1, static_cast<int>(std::ceil(n.scrollRect.width)));
        height = std::max(1, static_cast<int>(std::ceil(n.scrollRect.height)));
        place = content.after(Matrix2D{1, 0, 0, 1, n.scrollRect.x, n.scrollRect.y});
    }
    auto rect = runtime::make<runtime::DynamicObject>();
    rect->setField("x", runtime::Value(0));
    rect->setField("y", runtime::Value(0));
    rect->setField("width", runtime::Value(width));
    rect->setField("height", runtime::Value(height));
    runtime::Value keep = n.directCallback;
    const runtime::Value arg(rect);
    DirectLayer* layer = DirectLayer::installed();
    // The layer is drawn over the background, which must be in place first.
    if (layer && target_.backdrop) target_.backdrop->settle();
    if (layer) layer->begin(width, height);
    try {
        keep.function()->callArgs(&arg, 1);
    } catch (...) {
        // Drawing code's failures stay out of the renderer.
    }
    if (!layer) return;
    cairo_save(cr_);
    Rasterizer::setMatrix(cr_, place);
    layer->end(cr_);
    cairo_restore(cr_);
}

void Renderer::drawText(TextFieldModel& text, const Matrix2D& content, const ColorTransform8& ct, int blend) {
    Surface* image = text.image();
    if (!image) return;
    // The field's picture as one smoothed bitmap rectangle at the node's origin.
    textList_.clear();
    GraphicsList::Command fill;
    fill.op = GraphicsList::Op::BeginBitmapFill;
    fill.flags = 4;
    fill.surface = runtime::Ref<Surface>(image);
    textList_.add(std::move(fill));
    GraphicsList::Command r;
    r.op = GraphicsList::Op::Rect;
    r.v[2] = image->width();
    r.v[3] = image->height();
    textList_.add(std::move(r));
    raster_.draw(cr_, textList_, content, ct, Rasterizer::blendOperator(blend), &target_);
}

void Renderer::renderNode(int index, const Matrix2D& parent, const ColorTransform8& parentCt, int blend, bool own) {
    const auto at = static_cast<std::size_t>(index);
    // A walk within a box leaves out what the listing found no drawing of there.
    if (culling_ && !descending_ && (at >= reach_.size() || !meets(reach_[at], patch_)) && !onSecondPath(index))
        return;
    const NodeStore::Node& n = store_->at(index);
    if (hiding_ && index == coverNode_) hiding_ = false;
    // The nodes on the way down to a kept point were read by the frame that kept it.
    if (recording_ && !descending_) note(index);
    if (measuring_ && !descending_) {
        if (reach_.size() <= at) reach_.resize(at + 1);
        reach_[at] = {};
    }
    bool asMask = index == maskRoot_;
    // A mask shows only through the objects it masks, whatever its visibility.
    if (own && !asMask && (!n.visible || store_->isMask(index))) return;
    Matrix2D nodeM = own ? parent.after(store_->localMatrix(index)) : parent;
    if (frameScale_ != 1) settleOnWhole(nodeM);
    ColorTransform8 ct = own ? parentCt.after(n.color) : parentCt;
    // Nothing of a fully transparent subtree shows.
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    if (n.blendMode > 1) blend = n.blendMode;
    Matrix2D content = nodeM.after(store_->contentToNode(index));
    if (frameScale_ != 1) settleOnWhole(content);
    if (!Rasterizer::usable(content)) return;
    int mask = store_->maskOf(index);
    const bool masked = mask >= 0 && mask != index && maskDepth_ < MAX_MASK_DEPTH;
    const bool layered = layerBlend(blend) && (!own || n.blendMode == blend);
    if (measuring_ && (masked || layered)) {
        // A layer's pixels have no box known: the listing ends there.
        drawnUnknown();
        return;
    }
    if (masked) {
        renderMasked(index, mask, nodeM, content, ct, blend);
        return;
    }
    // Subtract and invert start where they are set (or handed to a tree drawing): the subtree
    // is drawn normally into a layer that is then composited by hand.
    if (layered) {
        Rasterizer::Target saved = beginLayer();
        renderBody(index, nodeM, content, ct, 0);
        cairo_pattern_t* layer = cairo_pop_group(cr_);
        --layers_;
        compositeLayer(cr_, layer, blend);
        cairo_pattern_destroy(layer);
        target_ = saved;
        return;
    }
    renderBody(index, nodeM, content, ct, blend);
}

Rasterizer::Target Renderer::beginLayer() {
    // What lies below must be in the pixels before a layer is composited onto them, and the
    // layer's own drawing goes through cairo, not straight to the target.
    if (target_.backdrop) target_.backdrop->settle();
    drawnUnknown();
    Rasterizer::Target saved = target_;
    target_.image = nullptr;
    target_.boxClip = false;
    target_.backdrop = nullptr;
    // The group's pattern keeps the matrix in force at the push: pushed in device space, it is
    // laid back where it was drawn (under the last draw's matrix, a mask's layer was moved).
    cairo_identity_matrix(cr_);
    cairo_push_group(cr_);
    ++layers_;
    return saved;
}

void Renderer::renderMasked(int index, int mask, const Matrix2D& nodeM, const Matrix2D& content,
                            const ColorTransform8& ct, int blend) {
    // The object is drawn into a layer, and the layer shows through the alpha of the mask as
    // drawn where it stands on the stage.
    Rasterizer::Target saved = beginLayer();
    renderBody(index, nodeM, content, ct, blend);
    cairo_pattern_t* layer = cairo_pop_group(cr_);

    cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
    // Stage space to this target: the object's content matrix over its stage matrix.
    Matrix2D stageToTarget = content.after(store_->concatenatedMatrix(index).inverted());
    int maskParent = store_->at(mask).parent;
    // The mask stands where its ancestors put it.
    if (recording_)
        for (int p = maskParent; store_->valid(p); p = store_->at(p).parent) noteNode(p);
    Matrix2D maskSpace =
        store_->valid(maskParent) ? stageToTarget.after(store_->concatenatedMatrix(maskParent)) : stageToTarget;
    int outerRoot = maskRoot_;
    maskRoot_ = mask;
    ++maskDepth_;
    if (Rasterizer::usable(maskSpace)) renderNode(mask, maskSpace, ColorTransform8{}, 0, true);
    --maskDepth_;
    maskRoot_ = outerRoot;
    cairo_pattern_t* coverage = cairo_pop_group(cr_);

    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_source(cr_, layer);
    cairo_mask(cr_, coverage);
    cairo_restore(cr_);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(layer);
    --layers_;
    target_ = saved;
}

void Renderer::renderBody(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct,
                          int blend) {
    const NodeStore::Node& n = store_->at(index);
    const int level = ++level_;
    // On the way down to a kept point the node's own drawing and the children before the point
    // are in the copy already; the way goes on through the child at the point.
    const bool descending = descending_;
    std::size_t first = 0;
    if (descending) {
        first = static_cast<std::size_t>(resumeMark_.path[static_cast<std::size_t>(level)].second);
        if (level + 1 == resumeMark_.depth) descending_ = false;
    }
    bool clipped = n.hasScrollRect;
    Rasterizer::Target outer = target_;
    const std::size_t drawnFrom = drawn_.boxes.size();
    if (clipped) {
        if (n.scrollRect.empty()) {
            --level_;
            return;
        }
        clipTarget(target_, content, n.scrollRect);
    }
    if (clipped && !measuring_) {
        cairo_save(cr_);
        Rasterizer::setMatrix(cr_, content);
        cairo_new_path(cr_);
        cairo_rectangle(cr_, n.scrollRect.x, n.scrollRect.y, n.scrollRect.width, n.scrollRect.height);
        cairo_clip(cr_);
    }
    const bool hasBackground = n.background != 0 && n.kind != NodeStore::Kind::Stage && !descending;
    Rect2D background;
    if (hasBackground) {
        Rect2D b = store_->localBounds(index);
        background = b;
        // The box is the bounds of the whole subtree, shown or not.
        if (recording_) noteSubtree(index);
        if (!b.empty()) {
            if (recording_ && areaCounts()) noteArea(b, nodeM);
            if (tracking_) noteDrawn(b, nodeM);
            if (blend == BLEND_ALPHA) drawnUnknown();
        }
        hid_ = hid_ || (hiding_ && !b.empty());
        if (!b.empty() && !measuring_ && !hiding_) {
            uint32_t rgb = static_cast<uint32_t>(n.background) & 0xFFFFFF;
            ColorTransform8 c = ct;
            Rasterizer::setMatrix(cr_, nodeM);
            double r = std::clamp((((rgb >> 16) & 0xFF) * c.redMultiplier + c.redOffset) / 255.0, 0.0, 1.0);
            double g = std::clamp((((rgb >> 8) & 0xFF) * c.greenMultiplier + c.greenOffset) / 255.0, 0.0, 1.0);
            double bl = std::clamp(((rgb & 0xFF) * c.blueMultiplier + c.blueOffset) / 255.0, 0.0, 1.0);
            double a = std::clamp((255.0 * c.alphaMultiplier + c.alphaOffset) / 255.0, 0.0, 1.0);
            if (target_.backdrop) target_.backdrop->settle();
            cairo_set_source_rgba(cr_, r, g, bl, a);
            cairo_set_operator(cr_, Rasterizer::blendOperator(blend));
            if (!Rasterizer::keepsOpaque(Rasterizer::blendOperator(blend))) alphaTouched_ = true;
            cairo_new_path(cr_);
            cairo_rectangle(cr_, b.x, b.y, b.width, b.height);
            cairo_fill(cr_);
        }
    }
    if (!descending && measuring_) {
        if (recording_ && (!n.graphics.empty() || n.text) && areaCounts()) noteArea(n.content(), content);
        if (!n.graphics.empty() || n.text) noteGraphics(n, content);
        if (blend == BLEND_ALPHA && (!n.graphics.empty() || n.text)) drawnUnknown();
        if (n.kind == NodeStore::Kind::Direct && n.directCallback.isFunction()) {
            // A callback draws anew each time, where it likes.
            pure_ = false;
            drawnUnknown();
        }
    } else if (!descending) {
        if (recording_ && (!n.graphics.empty() || n.text) && areaCounts()) noteArea(n.content(), content);
        if (tracking_ && (!n.graphics.empty() || n.text)) noteGraphics(n, content);
        if (blend == BLEND_ALPHA && (!n.graphics.empty() || n.text)) drawnUnknown();
        if (!n.graphics.empty() && !hiding_) {
            Matrix2D drawn = content;
            const bool snapped = n.pixelSnapping == SNAPPING_ALWAYS && !n.hasScrollRect;
            if (!snapped || snappedToPixels(drawn, n.content())) {
                raster_.draw(cr_, n.graphics, drawn, ct, Rasterizer::blendOperator(blend), &target_, snapped);
                if (framing_ && coversFrame(n, drawn)) noteCover(index, n.id);
            }
        }
        if (n.text && !hiding_) drawText(*n.text, content, ct, blend);
        hid_ = hid_ || (hiding_ && (!n.graphics.empty() || n.text));
        if (n.kind == NodeStore::Kind::Direct && n.directCallback.isFunction()) {
            pure_ = false;
            callDirect(index, content);
        }
    }
    if (listing_ && (hasBackground || (!descending && (!n.graphics.empty() || n.text))))
        listDrawing(index, nodeM, content, ct, blend, background, drawnFrom);
    for (std::size_t i = first; i < n.children.size(); ++i) {
        if (level < MARK_LEVELS) {
            stack_[static_cast<std::size_t>(level)] = {index, static_cast<int>(i)};
            // The point on the way down is the kept one, or lies before it.
            if (!(descending && i == first)) pushMark(level);
            if (secondWalk_ != Second::Off && level + 1 == secondMark_.depth &&
                secondMark_.path[static_cast<std::size_t>(level)] == stack_[static_cast<std::size_t>(level)]) {
                takeSecond();
                if (secondWalk_ == Second::Resume) break;
            }
        }
        // A child's drawing may not change the list, but read it by index all the same.
        int c = store_->at(index).children[i];
        if (store_->valid(c)) renderNode(c, content, ct, blend, true);
        if (atSecond_ && secondWalk_ == Second::Resume) break;
    }
    if (measuring_ && !descending) {
        // The box of all the subtree drew, for the walks within a box.
        Box reach;
        for (std::size_t i = drawnFrom; i < drawn_.boxes.size(); ++i) reach = united(reach, drawn_.boxes[i]);
        reach_[static_cast<std::size_t>(index)] = reach;
    }
    if (clipped) {
        if (!measuring_) cairo_restore(cr_);
        target_ = outer;
    }
    --level_;
}

void Renderer::noteNode(int index) {
    const NodeStore::Node& n = store_->at(index);
    reads_.push_back({index, n.id, n.version, n.graphics.revision(), n.graphics.commands().size(), {}, {}});
}

void Renderer::note(int index) {
    noteNode(index);
    const NodeStore::Node& n = store_->at(index);
    for (const GraphicsList::Command& c : n.graphics.commands()) {
        if (c.surface) noteSurface(c.surface);
        if (c.sheet) {
            reads_.push_back({-1, 0, c.sheet->tiles.size(), 0, 0, {}, c.sheet});
            noteSurface(c.sheet->surface);
        }
    }
}

void Renderer::noteSurface(const runtime::Ref<Surface>& surface) {
    if (!surface) return;
    // A batch of bitmaps from one picture reads it once.
    if (!reads_.empty() && reads_.back().surface == surface && reads_.back().version == surface->version()) return;
    reads_.push_back({-1, 0, surface->version(), 0, 0, surface, {}});
}

void Renderer::noteSubtree(int index) {
    noteNode(index);
    const NodeStore::Node& n = store_->at(index);
    for (int c : n.children)
        if (store_->valid(c)) noteSubtree(c);
}

void Renderer::noteArea(const Rect2D& local, const Matrix2D& m) {
    if (local.empty()) return;
    Rect2D r = local.transformed(m);
    double w = std::min(r.x + r.width, static_cast<double>(frameW_)) - std::max(r.x, 0.0);
    double h = std::min(r.y + r.height, static_cast<double>(frameH_)) - std::max(r.y, 0.0);
    if (w > 0 && h > 0) area_ += w * h;
}

void Renderer::Drawn::add(const Box& b) {
    if (b.empty()) return;
    boxes.push_back(b);
    bounds = united(bounds, b);
}

void Renderer::Drawn::spans(int h, std::vector<int>& x0, std::vector<int>& x1) const {
    x0.assign(static_cast<std::size_t>(h), 0);
    x1.assign(static_cast<std::size_t>(h), 0);
    for (const Box& b : boxes)
        for (int y = b.y0; y < b.y1; ++y) {
            int& a = x0[static_cast<std::size_t>(y)];
            int& e = x1[static_cast<std::size_t>(y)];
            if (a >= e) {
                a = b.x0;
                e = b.x1;
            } else {
                a = std::min(a, b.x0);
                e = std::max(e, b.x1);
            }
        }
}

void Renderer::noteDrawn(const Rect2D& local, const Matrix2D& m, double devicePad) {
    if (local.empty() || !drawnKnown_) return;
    const Rect2D r = local.transformed(m);
    const double l = r.x - devicePad, t = r.y - devicePad;
    const double rt = r.x + r.width + devicePad, b = r.y + r.height + devicePad;
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(rt) || !std::isfinite(b)) {
        drawnUnknown();
        return;
    }
    // A pixel beyond the box on each side: edges snapped to the nearest pixel and antialiased
    // ones touch pixels the box only grazes.
    const auto clampTo = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi))); };
    Box box{clampTo(std::floor(l) - 1, frameW_), clampTo(std::floor(t) - 1, frameH_),
            clampTo(std::ceil(rt) + 1, frameW_), clampTo(std::ceil(b) + 1, frameH_)};
    // Nothing is drawn past a box clip (a sprite's sheet shown a frame at a time through its
    // scroll rect): the pixels it touches.
    if (target_.boxClip) {
        const bool soft = target_.softEdges;
        box.x0 = std::max(box.x0, soft ? target_.ox0 : target_.x0);
        box.y0 = std::max(box.y0, soft ? target_.oy0 : target_.y0);
        box.x1 = std::min(box.x1, soft ? target_.ox1 : target_.x1);
        box.y1 = std::min(box.y1, soft ? target_.oy1 : target_.y1);
    }
    drawn_.add(box);
}

void Renderer::noteGraphics(const NodeStore::Node& n, const Matrix2D& content) {
    double local = 0, device = 0;
    if (!n.graphics.empty()) strokeReach(n.graphics, local, device);
    Rect2D box = n.content();
    if (local > 0) box = {box.x - local, box.y - local, box.width + 2 * local, box.height + 2 * local};
    if (n.text)
        if (const Surface* image = n.text->image())
            box = box.united({0, 0, static_cast<double>(image->width()), static_cast<double>(image->height())});
    noteDrawn(box, content, device);
}

bool Renderer::halve(const std::vector<uint32_t>& copy, int w, int h, std::vector<uint32_t>& half) {
    if (w % 2 != 0 || h % 2 != 0) return false;
    const int halfW = w / 2;
    half.resize(static_cast<std::size_t>(halfW) * static_cast<std::size_t>(h / 2));
    for (int y = 0; y < h; y += 2) {
        const uint32_t* top = copy.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const uint32_t* bottom = top + w;
        uint32_t* out = half.data() + static_cast<std::size_t>(y / 2) * static_cast<std::size_t>(halfW);
        for (int x = 0; x < halfW; ++x) {
            const uint32_t p = top[2 * x];
            if (top[2 * x + 1] != p || bottom[2 * x] != p || bottom[2 * x + 1] != p) return false;
            out[x] = p;
        }
    }
    return true;
}

void Renderer::layHalved() {
    if (!hasHalved_) return;
    backdrop_.halved = halved_.data();
    ++halvedFrames_;
}

void Renderer::pushMark(int level) {
    if (!recording_ || !pure_ || layers_ > 0 || maskDepth_ > 0) return;
    Mark mark;
    mark.reads = reads_.size();
    mark.area = area_;
    mark.depth = level + 1;
    for (int l = 0; l <= level; ++l) mark.path[static_cast<std::size_t>(l)] = stack_[static_cast<std::size_t>(l)];
    std::size_t ordinal = marks_.size();
    if (ordinal == keepAt_ && mark.reads == keepReads_ && !hiding_) {
        // What is drawn so far is the frame's first part: keep a copy of it.
        backdrop_.settle();
        cairo_surface_flush(frameSurface_);
        // A copy moved later stays as the earlier one (the frame resumed from it, all put in).
        hasEarlier_ = hasKept_ && keptOrdinal_ < ordinal && earlierPays(frameW_, frameH_);
        if (hasEarlier_) swapEarlier();
        kept_.resize(static_cast<std::size_t>(frameW_) * static_cast<std::size_t>(frameH_));
        for (int y = 0; y < frameH_; ++y)
            std::memcpy(kept_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frameW_),
                        framePixels_ + static_cast<std::ptrdiff_t>(y) * frameStride_,
                        static_cast<std::size_t>(frameW_) * 4);
        hasHalved_ = halvedPays(frameW_, frameH_) && halve(kept_, frameW_, frameH_, halved_);
        keptMark_ = mark;
        keptOrdinal_ = ordinal;
        keptResumes_ = resumedFrames_;
        keptW_ = frameW_;
        keptH_ = frameH_;
        hasKept_ = true;
        keepAt_ = SIZE_MAX;
        ++keptCopies_;
        // The buffer holds the copy: what the frame draws from here on is all it differs by.
        if (bufferKept_) {
            if (tracking_) {
                frameKnown_ = frameKnown_ && drawnKnown_;
                frameBox_ = united(frameBox_, drawn_.box());
            }
            tracking_ = true;
            drawnKnown_ = true;
            drawn_.reset();
            startListing(frameW_, frameH_);
        }
    }
    marks_.push_back(mark);
}

void Renderer::startListing(int w, int h) {
    listing_ = patches(w, h);
    drawingsKnown_ = true;
    drawings_.clear();
    heldSurfaces_.clear();
    heldSheets_.clear();
}

bool Renderer::Drawing::same(const Drawing& o) const {
    const auto sameMatrix = [](const Matrix2D& p, const Matrix2D& q) {
        return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
    };
    const Rasterizer::Target& c = clip;
    const Rasterizer::Target& d = o.clip;
    return node == o.node && id == o.id && version == o.version && drawing == o.drawing && pictures == o.pictures &&
           commands == o.commands && sameMatrix(at, o.at) && sameMatrix(backgroundAt, o.backgroundAt) &&
           background == o.background && ct == o.ct && blend == o.blend && c.x0 == d.x0 && c.y0 == d.y0 &&
           c.x1 == d.x1 && c.y1 == d.y1 && c.boxClip == d.boxClip && c.softEdges == d.softEdges && c.ox0 == d.ox0 &&
           c.oy0 == d.oy0 && c.ox1 == d.ox1 && c.oy1 == d.oy1 && c.fixedKnown == d.fixedKnown && c.fx0 == d.fx0 &&
           c.fy0 == d.fy0 && c.fx1 == d.fx1 && c.fy1 == d.fy1 && box.x0 == o.box.x0 && box.y0 == o.box.y0 &&
           box.x1 == o.box.x1 && box.y1 == o.box.y1;
}

void Renderer::listDrawing(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct,
                           int blend, const Rect2D& background, std::size_t drawnFrom) {
    // A clip that is not a box (a turned scroll rect) is cairo's alone: not followed.
    if (!target_.boxClip) drawingsKnown_ = false;
    if (!drawingsKnown_) return;
    const NodeStore::Node& n = store_->at(index);
    Drawing d;
    d.node = index;
    d.id = n.id;
    d.version = n.version;
    d.drawing = n.graphics.revision();
    d.commands = n.graphics.commands().size();
    // The pictures drawn, by address and version: held below, none is given back while the list
    // stands, so an address names one picture.
    uint64_t h = 0xcbf29ce484222325ull;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    const auto hold = [&](const runtime::Ref<Surface>& surface) {
        mix(reinterpret_cast<uintptr_t>(surface.get()));
        mix(surface->version());
        if (heldSurfaces_.empty() || heldSurfaces_.back() != surface) heldSurfaces_.push_back(surface);
    };
    for (const GraphicsList::Command& c : n.graphics.commands()) {
        if (c.surface) hold(c.surface);
        if (c.sheet) {
            mix(reinterpret_cast<uintptr_t>(c.sheet.get()));
            mix(c.sheet->tiles.size());
            if (heldSheets_.empty() || heldSheets_.back() != c.sheet) heldSheets_.push_back(c.sheet);
            if (c.sheet->surface) hold(c.sheet->surface);
        }
    }
    if (n.text)
        if (Surface* image = n.text->image()) hold(runtime::Ref<Surface>(image));
    d.pictures = h;
    d.at = content;
    d.backgroundAt = nodeM;
    d.background = background;
    d.ct = ct;
    d.blend = blend;
    d.clip = target_;
    d.clip.image = nullptr;
    d.clip.backdrop = nullptr;
    for (std::size_t i = drawnFrom; i < drawn_.boxes.size(); ++i) d.box = united(d.box, drawn_.boxes[i]);
    drawings_.push_back(d);
}

void Renderer::noteFromKeptPoint() {
    reads_.resize(keptMark_.reads);
    marks_.resize(keptOrdinal_ + 1);
    area_ = keptMark_.area;
}

void Renderer::walkFromKeptPoint(int stage, double scale) { walkFrom(keptMark_, stage, scale); }

void Renderer::walkFrom(const Mark& point, int stage, double scale) {
    resumeMark_ = point;
    descending_ = true;
    pure_ = true;
    level_ = -1;
    renderNode(stage, Matrix2D{scale, 0, 0, scale, 0, 0}, ColorTransform8{}, 0, true);
}

void Renderer::listFrame(int stage, int w, int h, double scale) {
    measuring_ = true;
    recording_ = keepPrefix_;
    tracking_ = true;
    drawnKnown_ = true;
    frameKnown_ = true;
    frameBox_ = {};
    drawn_.reset();
    startListing(w, h);
    noteFromKeptPoint();
    target_ = targetOf(direct_ ? frameImage_ : nullptr, w, h, nullptr);
    walkFromKeptPoint(stage, scale);
    measuring_ = false;
    recording_ = false;
    tracking_ = false;
    listing_ = false;
    descending_ = false;
    target_ = {};
    listed_ = drawnKnown_ && drawingsKnown_ && pure_;
}

int Renderer::markCells(std::vector<uint8_t>& grid, int w, const Box& b) {
    if (b.empty()) return 0;
    const int cw = (w + PATCH_CELL - 1) / PATCH_CELL;
    int fresh = 0;
    for (int cy = b.y0 / PATCH_CELL; cy <= (b.y1 - 1) / PATCH_CELL; ++cy) {
        uint8_t* row = grid.data() + static_cast<std::ptrdiff_t>(cy) * cw;
        for (int cx = b.x0 / PATCH_CELL; cx <= (b.x1 - 1) / PATCH_CELL; ++cx) {
            fresh += row[cx] == 0;
            row[cx] = 1;
        }
    }
    return fresh;
}

int64_t Renderer::boxesOf(const std::vector<uint8_t>& grid, int w, int h, std::vector<Box>& boxes) {
    // Each row of cells in runs; a run under one of the same columns in the row above extends
    // that box down.
    struct Run {
        int c0, c1;
        std::size_t box;
    };
    boxes.clear();
    int64_t area = 0;
    const int cw = (w + PATCH_CELL - 1) / PATCH_CELL, ch = (h + PATCH_CELL - 1) / PATCH_CELL;
    std::vector<Run> above, here;
    for (int cy = 0; cy < ch; ++cy) {
        here.clear();
        const uint8_t* row = grid.data() + static_cast<std::ptrdiff_t>(cy) * cw;
        for (int cx = 0; cx < cw;) {
            if (!row[cx]) {
                ++cx;
                continue;
            }
            const int c0 = cx;
            while (cx < cw && row[cx]) ++cx;
            const Box box{c0 * PATCH_CELL, cy * PATCH_CELL, std::min(cx * PATCH_CELL, w), std::min((cy + 1) * PATCH_CELL, h)};
            std::size_t into = boxes.size();
            for (const Run& r : above)
                if (r.c0 == c0 && r.c1 == cx) into = r.box;
            if (into == boxes.size()) boxes.push_back(box);
            else boxes[into].y1 = box.y1;
            area += int64_t{box.x1 - box.x0} * (box.y1 - box.y0);
            here.push_back({c0, cx, into});
        }
        std::swap(above, here);
    }
    return area;
}

bool Renderer::findDamage(int w, int h) {
    damage_.clear();
    damageArea_ = 0;
    if (!lastDrawingsKnown_) return false;
    const int cw = (w + PATCH_CELL - 1) / PATCH_CELL, ch = (h + PATCH_CELL - 1) / PATCH_CELL;
    cells_.assign(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch), 0);
    // The drawings of both frames paired by node. What shows or hides (a node, or one that drew
    // nothing before) changes its box; so does a drawing that comes in another order among the
    // others (a figure sorted by its height on the map, a splash put on top): the longest run of
    // pairs in the same order in both lists stays, so that a pixel no change reaches is drawn by
    // the same drawings in the same order.
    for (std::size_t i = 0; i < lastDrawings_.size(); ++i) {
        const auto node = static_cast<std::size_t>(lastDrawings_[i].node);
        if (lastAt_.size() <= node) lastAt_.resize(node + 1, -1);
        lastAt_[node] = static_cast<int>(i);
    }
    changedNow_.assign(drawings_.size(), 1);
    changedLast_.assign(lastDrawings_.size(), 1);
    pairNow_.assign(drawings_.size(), -1);
    pairLast_.assign(lastDrawings_.size(), -1);
    pairs_.clear();
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
        const Drawing& now = drawings_[i];
        const auto node = static_cast<std::size_t>(now.node);
        const int j = node < lastAt_.size() ? lastAt_[node] : -1;
        if (j < 0 || lastDrawings_[static_cast<std::size_t>(j)].id != now.id) continue;
        pairNow_[i] = j;
        pairLast_[static_cast<std::size_t>(j)] = static_cast<int>(i);
        pairs_.push_back({static_cast<int>(i), j});
    }
    for (const Drawing& last : lastDrawings_) lastAt_[static_cast<std::size_t>(last.node)] = -1;
    // The longest increasing run of last-frame places (patience sorting): tails_[k] is the pair
    // ending the best run of k + 1 so far, from_ each pair's predecessor in its run.
    tails_.clear();
    from_.assign(pairs_.size(), -1);
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        const int j = pairs_[p].second;
        const auto k = static_cast<std::size_t>(
            std::lower_bound(tails_.begin(), tails_.end(), j,
                             [&](int t, int v) { return pairs_[static_cast<std::size_t>(t)].second < v; }) -
            tails_.begin());
        if (k > 0) from_[p] = tails_[k - 1];
        if (k == tails_.size()) tails_.push_back(static_cast<int>(p));
        else tails_[k] = static_cast<int>(p);
    }
    paired_.assign(lastDrawings_.size(), 0);  // in the run
    for (int p = tails_.empty() ? -1 : tails_.back(); p >= 0; p = from_[static_cast<std::size_t>(p)])
        paired_[static_cast<std::size_t>(pairs_[static_cast<std::size_t>(p)].second)] = 1;
    // A pair in the run that draws the same is no change; every other drawing changes its box.
    for (const auto& [i, j] : pairs_) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
        if (!paired_[b] || !drawings_[a].same(lastDrawings_[b])) continue;
        changedNow_[a] = 0;
        changedLast_[b] = 0;
    }
    for (std::size_t i = 0; i < drawings_.size(); ++i)
        if (changedNow_[i]) markCells(cells_, w, drawings_[i].box);
    for (std::size_t j = 0; j < lastDrawings_.size(); ++j)
        if (changedLast_[j]) markCells(cells_, w, lastDrawings_[j].box);
    damageArea_ = boxesOf(cells_, w, h, damage_);
    return true;
}

bool Renderer::changedAllOver(int w, int h) {
    // A drawing of the last frame whose node changed since (or went) differs from anything this
    // frame draws: its box is damage, a part of what findDamage would find.
    const int cw = (w + PATCH_CELL - 1) / PATCH_CELL, ch = (h + PATCH_CELL - 1) / PATCH_CELL;
    cells_.assign(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch), 0);
    for (const Drawing& last : lastDrawings_)
        if (!nodeStands(last.node, last.id, last.version, last.drawing, last.commands)) markCells(cells_, w, last.box);
    // damage_ is read only where damageKnown_, which a frame drawn whole leaves false.
    return boxesOf(cells_, w, h, damage_) * LAY_SHARE > int64_t{w} * h;
}

bool Renderer::findDamageBefore(int w) {
    // The point lies just before the node's drawing, in both lists.
    const auto at = [this](const std::vector<Drawing>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].node == secondNode_) return list[i].id == secondId_ ? static_cast<int>(i) : -1;
        return -1;
    };
    const int dNow = at(drawings_), dLast = at(lastDrawings_);
    if (dNow < 0 || dLast < 0 || !pathTo(secondNode_, secondMark_)) return false;
    before_.assign(cells_.size(), 0);
    // A change on either side of the point, or a pair across it, marks both its boxes.
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
        const int j = pairNow_[i];
        const bool before = static_cast<int>(i) < dNow;
        if (!(changedNow_[i] && before) && !(j >= 0 && (j < dLast) != before)) continue;
        markCells(before_, w, drawings_[i].box);
        if (j >= 0) markCells(before_, w, lastDrawings_[static_cast<std::size_t>(j)].box);
    }
    for (std::size_t j = 0; j < lastDrawings_.size(); ++j) {
        if (!changedLast_[j] || static_cast<int>(j) >= dLast) continue;
        markCells(before_, w, lastDrawings_[j].box);
        if (pairLast_[j] >= 0) markCells(before_, w, drawings_[static_cast<std::size_t>(pairLast_[j])].box);
    }
    return true;
}

bool Renderer::chooseSecond(int w, int h) {
    // A frame drawn from a point costs about the cells changed before it twice (the first copy
    // put back there and drawn over up to the point), the second copy laid whole and all drawn
    // after the point; from the kept point, the copy and all drawn after that. The point must
    // save an eighth, its cells cover a quarter of the frame at most (to leave room for those of
    // the frames between).
    const auto areaOf = [](const Box& b) { return b.empty() ? int64_t{0} : int64_t{b.x1 - b.x0} * (b.y1 - b.y0); };
    const int64_t frame = int64_t{w} * h;
    int64_t after = 0;
    for (const Drawing& d : drawings_) after += areaOf(d.box);
    const int64_t whole = frame + after;
    std::vector<uint8_t>& grid = before_;  // free: a frame that takes a copy draws from none
    grid.assign(cells_.size(), 0);
    int64_t marked = 0;
    const auto add = [&](const Box& b) { marked += int64_t{markCells(grid, w, b)} * PATCH_CELL * PATCH_CELL; };
    int best = -1;
    int64_t bestCost = whole - whole / 8;
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
        const int64_t cost = 2 * marked + frame + after;
        if (i > 0 && marked * 4 <= frame && cost < bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
        after -= areaOf(drawings_[i].box);
        if (!changedNow_[i]) continue;
        add(drawings_[i].box);
        if (pairNow_[i] >= 0) add(lastDrawings_[static_cast<std::size_t>(pairNow_[i])].box);
    }
    if (best < 0) return false;
    const Drawing& d = drawings_[static_cast<std::size_t>(best)];
    if (!pathTo(d.node, secondMark_)) return false;
    secondNode_ = d.node;
    secondId_ = d.id;
    return true;
}

bool Renderer::pathTo(int node, Mark& mark) const {
    if (!store_->valid(node)) return false;
    std::array<std::pair<int, int>, MARK_LEVELS> up{};
    int depth = 0;
    for (int c = node; c != plannedStage_;) {
        const int p = store_->at(c).parent;
        if (!store_->valid(p) || depth == MARK_LEVELS) return false;
        const std::vector<int>& children = store_->at(p).children;
        const auto it = std::find(children.begin(), children.end(), c);
        if (it == children.end()) return false;
        up[static_cast<std::size_t>(depth++)] = {p, static_cast<int>(it - children.begin())};
        c = p;
    }
    if (depth == 0) return false;
    mark = {};
    mark.depth = depth;
    for (int l = 0; l < depth; ++l)
        mark.path[static_cast<std::size_t>(l)] = up[static_cast<std::size_t>(depth - 1 - l)];
    return true;
}

void Renderer::takeSecond() {
    atSecond_ = true;
    if (target_.backdrop) target_.backdrop->settle();
    cairo_surface_flush(frameSurface_);
    const int w = frameW_;
    const Box box = secondWalk_ == Second::Resume ? patch_ : Box{0, 0, frameW_, frameH_};
    second_.resize(static_cast<std::size_t>(frameW_) * static_cast<std::size_t>(frameH_));
    for (int y = box.y0; y < box.y1; ++y)
        std::memcpy(second_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + box.x0,
                    framePixels_ + static_cast<std::ptrdiff_t>(y) * frameStride_ + box.x0,
                    static_cast<std::size_t>(box.x1 - box.x0) * 4);
}

void Renderer::patchBox(int stage, const Box& box, double scale) {
    // The copy goes back within the box (on a large box, laid as the drawing reaches its rows),
    // then all that follows the kept point is drawn there.
    const int w = frameW_, h = frameH_;
    if (int64_t{box.x1 - box.x0} * (box.y1 - box.y0) * 16 >= Rasterizer::Backdrop::LAZY_PIXELS) {
        spanX0_.assign(static_cast<std::size_t>(h), 0);
        spanX1_.assign(static_cast<std::size_t>(h), 0);
        std::fill(spanX0_.begin() + box.y0, spanX0_.begin() + box.y1, box.x0);
        std::fill(spanX1_.begin() + box.y0, spanX1_.begin() + box.y1, box.x1);
        backdrop_.oweSpans(framePixels_, w, h, frameStride_, kept_.data(), spanX0_, spanX1_);
    } else {
        // Owed first: what the last box owes is made before the copy goes in.
        backdrop_.owe(framePixels_, w, h, frameStride_, 0, kept_.data());
        for (int y = box.y0; y < box.y1; ++y)
            std::memcpy(framePixels_ + static_cast<std::ptrdiff_t>(y) * frameStride_ + box.x0,
                        kept_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + box.x0,
                        static_cast<std::size_t>(box.x1 - box.x0) * 4);
        backdrop_.drop();
    }
    const Rect2D clip{static_cast<double>(box.x0), static_cast<double>(box.y0), static_cast<double>(box.x1 - box.x0),
                      static_cast<double>(box.y1 - box.y0)};
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr_);
    target_ = targetOf(frameImage_, w, h, &clip);
    // The box cuts what is drawn; a drawing is rounded at a soft clip's edges as in the frame
    // drawn whole.
    target_.fx0 = target_.fy0 = 0;
    target_.fx1 = int64_t{w} * 256;
    target_.fy1 = int64_t{h} * 256;
    target_.backdrop = &backdrop_;
    patch_ = box;
    culling_ = true;
    walkFromKeptPoint(stage, scale);
    culling_ = false;
    descending_ = false;
    backdrop_.settle();
    cairo_restore(cr_);
}

bool Renderer::nodeStands(int node, int id, uint64_t version, uint64_t drawing, std::size_t commands) const {
    if (!store_->valid(node)) return false;
    const NodeStore::Node& n = store_->at(node);
    return n.id == id && n.version == version && n.graphics.revision() == drawing && n.graphics.commands().size() == commands;
}

std::size_t Renderer::unchangedReads() const {
    std::size_t i = 0;
    for (; i < reads_.size(); ++i) {
        const Read& r = reads_[i];
        if (r.node >= 0) {
            if (!nodeStands(r.node, r.id, r.version, r.drawing, r.commands)) break;
        } else if (r.surface) {
            if (r.surface->version() != r.version) break;
        } else if (r.sheet && r.sheet->tiles.size() != r.version) {
            break;
        }
    }
    return i;
}

bool Renderer::planFrame(int w, int h) {
    keepAt_ = SIZE_MAX;
    std::size_t unchanged = unchangedReads();
    // The points of the last frame that lie within what has not changed have stood one frame
    // more; the others start again.
    std::size_t ordinal = marks_.size();
    while (ordinal > 0 && marks_[ordinal - 1].reads > unchanged) --ordinal;
    markFrames_.resize(marks_.size(), 0);
    for (std::size_t i = 0; i < marks_.size(); ++i) markFrames_[i] = i < ordinal ? markFrames_[i] + 1 : 0;
    bool resume = hasKept_ && keptW_ == w && keptH_ == h && keptMark_.reads <= unchanged;
    // A copy lost to a change before its point: a change made once (a page turned) is let stand
    // as long as a new point needs, and the copy kept after it; the same node changing again (a
    // figure that stirs now and then) has the copy kept at once, at the latest point before it.
    if (hasKept_ && !resume && keptW_ == w && keptH_ == h && unchanged < reads_.size()) {
        const Read& first = reads_[unchanged];
        const bool again = first.node == lostNode_ && first.id == lostId_ && unchanged == lostReads_;
        lostNode_ = first.node;
        lostId_ = first.id;
        lostReads_ = unchanged;
        holdFrames_ = again ? 0 : STABLE_FRAMES;
        againReads_ = again && resumedFrames_ - keptResumes_ >= STILL_FRAMES ? keptMark_.reads : SIZE_MAX;
        // Lost past the point it was moved from, the frame resumes at that one. The buffer
        // holds a frame laid over the later copy: this one puts the earlier in whole.
        if (hasEarlier_ && earlierMark_.reads <= unchanged) {
            swapEarlier();
            lastKnown_ = false;
            resume = true;
            ++earlierFrames_;
        }
        hasEarlier_ = false;
    }
    if (!resume) hasKept_ = hasEarlier_ = false;
    // The latest point that has stood long enough for what lies before it (a point stands at
    // least as long as any later one).
    std::size_t candidate = SIZE_MAX;
    for (std::size_t i = ordinal; i-- > 0;) {
        const double area = marks_[i].area;
        if ((markFrames_[i] >= STABLE_FRAMES && area >= keptArea(w, h)) ||
            (markFrames_[i] >= STILL_FRAMES && area >= keptArea(w, h, MIN_STILL_LAYERS))) {
            candidate = i;
            break;
        }
    }
    // None before the figure that stirred: the frame, drawn whole, keeps the copy it cost again.
    if (candidate == SIZE_MAX && !resume && againReads_ != SIZE_MAX)
        for (std::size_t i = ordinal; i < marks_.size(); ++i)
            if (marks_[i].reads == againReads_) {
                if (marks_[i].area >= keptArea(w, h, MIN_STILL_LAYERS)) candidate = i;
                break;
            }
    againReads_ = SIZE_MAX;
    // While frames are drawn again only where they change, the copy stays where it is: a later
    // point (after figures that stand still a moment) is given up as soon as they move.
    const bool patchingPays = patches(w, h) && sinceFewChanges_ <= PATCH_AHEAD;
    const bool gains = candidate != SIZE_MAX && (marks_[candidate].area >= keptArea(w, h, COUNTED_LAYERS) ||
                                                 marks_[candidate].area - keptMark_.area >= keptArea(w, h, MOVE_LAYERS));
    if (holdFrames_ > 0) --holdFrames_;
    else if (candidate != SIZE_MAX && (!resume || (candidate > keptOrdinal_ && !patchingPays && gains))) {
        keepAt_ = candidate;
        keepReads_ = marks_[candidate].reads;
    }
    return resume;
}

void Renderer::swapEarlier() {
    std::swap(kept_, earlier_);
    hasHalved_ = false;  // earlier copies are held below a million pixels, where none is halved
    std::swap(keptMark_, earlierMark_);
    std::swap(keptOrdinal_, earlierOrdinal_);
}

void Renderer::forgetPoints() {
    hasKept_ = hasEarlier_ = false;
    markFrames_.clear();
    holdFrames_ = 0;
}

void Renderer::setBufferKept(bool on) {
    bufferKept_ = on;
    lastKnown_ = false;
}

void Renderer::setKeepPrefix(bool on) {
    keepPrefix_ = on;
    if (on) return;
    lastKnown_ = false;
    forgetPoints();
    reads_.clear();
    marks_.clear();
    kept_ = {};
    halved_ = {};
    hasHalved_ = false;
    earlier_ = {};
}

bool Renderer::prepareFrame(NodeStore& store, int stage, int w, int h, double scale) {
    store_ = &store;
    if (scale != frameScale_) {
        // A copy kept at another scale holds other pixels.
        forgetPoints();
        reads_.clear();
        marks_.clear();
        frameScale_ = scale;
    }
    plannedResume_ = false;
    if (keepPrefix_ && store.valid(stage) && (reads_.empty() || reads_.front().node == stage)) {
        plannedResume_ = planFrame(w, h);
    } else {
        forgetPoints();
        keepAt_ = SIZE_MAX;
    }
    planned_ = true;
    plannedStage_ = stage;
    plannedW_ = w;
    plannedH_ = h;
    plannedScale_ = scale;
    // A large frame over the copy the last one drew over, both listed: where the two differ.
    listed_ = false;
    damageKnown_ = false;
    const bool large = patches(w, h);
    // One whose nodes changed over more of it than is drawn again in boxes is drawn whole: unless a
    // second copy may serve it, listing it first would be lost.
    if (large && bufferKept_ && plannedResume_ && keepAt_ == SIZE_MAX && lastKnown_ && lastDrawingsKnown_ &&
        lastCopy_ == keptCopies_ && frameW_ == w && frameH_ == h && (secondPays(w, h) || !changedAllOver(w, h))) {
        ++listedFrames_;
        listFrame(stage, w, h, scale);
        if (listed_) damageKnown_ = findDamage(w, h);
    }
    // Drawing again only what changed pays while few changes come; the frames between (a
    // picture changed all over) stay in the buffer, to be laid over.
    const bool few = damageKnown_ && damageArea_ * LAY_SHARE <= int64_t{w} * h;
    if (few) sinceFewChanges_ = 0;
    else if (sinceFewChanges_ <= PATCH_AHEAD) ++sinceFewChanges_;
    // One that changes all over after a later point, little before it, is drawn from a second
    // copy kept there: the copy is taken on such a frame, then drawn from on the next.
    secondPlan_ = Second::Off;
    secondKnown_ = damageKnown_ && hasSecond_ && secondW_ == w && secondH_ == h && findDamageBefore(w);
    if (damageKnown_ && !few && secondPays(w, h)) {
        if (secondKnown_) {
            staleCells_ = stale_;
            for (std::size_t i = 0; i < staleCells_.size(); ++i) staleCells_[i] |= before_[i];
            if (boxesOf(staleCells_, w, h, staleBoxes_) * LAY_SHARE <= int64_t{w} * h) secondPlan_ = Second::Resume;
        }
        if (secondPlan_ == Second::Off && secondBackoff_ == 0 && chooseSecond(w, h)) secondPlan_ = Second::Take;
    }
    plannedKept_ = bufferKept_ && (plannedResume_ || keepAt_ != SIZE_MAX) &&
                   (layWorth_ || (large && sinceFewChanges_ <= PATCH_AHEAD));
    return plannedKept_;
}

void Renderer::renderFrame(NodeStore& store, int stage, uint32_t* pixels, int w, int h, int stride, double scale) {
    drewDirect_ = false;
    Surface::releaseIdleFadedCopies();
    changed_ = {0, 0, std::max(w, 0), std::max(h, 0)};
    // The plan prepareFrame made holds for this frame alone.
    const bool planned = planned_ && plannedStage_ == stage && plannedW_ == w && plannedH_ == h && plannedScale_ == scale;
    planned_ = false;
    if (!pixels || w <= 0 || h <= 0) return;
    const bool sameBuffer =
        frameCr_ && pixels == framePixels_ && w == frameW_ && h == frameH_ && stride == frameStride_;
    if (!sameBuffer || cairo_status(frameCr_) != CAIRO_STATUS_SUCCESS) {
        if (frameCr_) cairo_destroy(frameCr_);
        if (frameSurface_) cairo_surface_destroy(frameSurface_);
        if (frameImage_) pixman_image_unref(frameImage_);
        frameSurface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                            w, h, stride * 4);
        frameCr_ = cairo_create(frameSurface_);
        frameImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels, stride * 4);
        framePixels_ = pixels;
        frameW_ = w;
        frameH_ = h;
        frameStride_ = stride;
    }
    // A frame too large for an earlier copy gives back one held at a smaller size; one too small
    // for a half-size copy, one held at a larger size.
    if (!earlierPays(w, h)) {
        std::vector<uint32_t>().swap(earlier_);
        hasEarlier_ = false;
    }
    if (!halvedPays(w, h)) {
        std::vector<uint32_t>().swap(halved_);
        hasHalved_ = false;
    }
    // A frame of a size that may take a second copy takes its memory now, with the frame's own,
    // rather than page by page in whichever later frame first takes the copy whole.
    const std::size_t framePixelCount = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (!secondPays(w, h)) std::vector<uint32_t>().swap(second_);
    else if (keepPrefix_ && bufferKept_ && patching_ && second_.size() != framePixelCount)
        second_.assign(framePixelCount, 0);
    int background = store.valid(stage) ? store.at(stage).background : 0;
    uint32_t bg = 0xFF000000u | (static_cast<uint32_t>(background) & 0xFFFFFFu);
    if (!planned) prepareFrame(store, stage, w, h, scale);
    planned_ = false;
    store_ = &store;
    const bool resume = plannedResume_;
    cairo_surface_flush(frameSurface_);
    // The kept copy, or else the background, is put in where the drawing first needs it, or not
    // at all when the first draw covers the frame. A buffer that holds the last frame, laid over
    // the same copy, needs it only where that frame drew after it.
    const bool lay = resume && plannedKept_ && lastInBuffer_ && sameBuffer && lastKnown_ && lastCopy_ == keptCopies_;
    // Listed beforehand, the frame's reads, points and boxes are known; laid over the last with
    // few changes, it is drawn again only within the boxes that changed.
    const bool listed = listed_ && resume;
    listed_ = false;
    const bool patch = lay && listed && damageKnown_ && sinceFewChanges_ == 0;
    const Second second = lay && listed && damageKnown_ && !patch ? secondPlan_ : Second::Off;
    secondPlan_ = Second::Off;
    const bool secondHeld = hasSecond_ && secondKnown_;
    hasSecond_ = false;
    // A frame drawn elsewhere leaves the buffer as it was.
    lastInBuffer_ = plannedKept_;
    const Box lastBox = lay ? lastDrawn_.box() : Box{};
    if (patch || second == Second::Resume) {
        backdrop_.owe(pixels, w, h, stride, bg, kept_.data());
        backdrop_.drop();
    } else if (lay) {
        lastDrawn_.spans(h, spanX0_, spanX1_);
        backdrop_.oweSpans(pixels, w, h, stride, kept_.data(), spanX0_, spanX1_);
        layHalved();
    } else {
        backdrop_.owe(pixels, w, h, stride, bg, resume ? kept_.data() : nullptr);
        if (resume) layHalved();
    }
    lastKnown_ = false;
    if (!direct_ || !store.valid(stage)) backdrop_.settle();
    cairo_surface_mark_dirty(frameSurface_);
    if (!store.valid(stage)) {
        reads_.clear();
        marks_.clear();
        return;
    }
    cr_ = frameCr_;
    framing_ = true;
    cairo_reset_clip(cr_);
    target_ = targetOf(direct_ ? frameImage_ : nullptr, w, h, nullptr);
    target_.backdrop = &backdrop_;
    if (resume) {
        // Only what follows the kept point is drawn; its reads and points follow the kept ones
        // (noted by the listing already, when there was one).
        if (!listed) noteFromKeptPoint();
        resumeMark_ = keptMark_;
        descending_ = true;
        ++resumedFrames_;
    } else {
        reads_.clear();
        marks_.clear();
        area_ = 0;
    }
    recording_ = keepPrefix_ && !listed;
    pure_ = true;
    level_ = -1;
    // From a resumed frame's start, or a copy kept on the way, what is drawn is followed.
    tracking_ = bufferKept_ && resume && !listed;
    listing_ = false;
    if (!listed) {
        drawnKnown_ = true;
        frameKnown_ = true;
        frameBox_ = {};
    }
    if (tracking_) {
        drawn_.reset();
        startListing(w, h);
    }
    if (second == Second::Resume) {
        // The stale cells are drawn up to the second point over the kept copy and taken into the
        // second copy; then it is laid whole and all that follows the point drawn over it.
        secondWalk_ = Second::Resume;
        bool met = true;
        for (const Box& box : staleBoxes_) {
            atSecond_ = false;
            patchBox(stage, box, scale);
            met = met && atSecond_;
        }
        secondWalk_ = Second::Off;
        atSecond_ = false;
        target_ = targetOf(direct_ ? frameImage_ : nullptr, w, h, nullptr);
        target_.backdrop = &backdrop_;
        // A walk that missed the point (never, while the tree stands as listed) leaves the frame
        // to be drawn whole from the kept copy.
        backdrop_.owe(pixels, w, h, stride, bg, met ? second_.data() : kept_.data());
        backdrop_.drawsWhole = true;
        walkFrom(met ? secondMark_ : keptMark_, stage, scale);
        if (met) {
            std::fill(stale_.begin(), stale_.end(), uint8_t{0});
            hasSecond_ = true;
            secondUnused_ = false;
            ++secondFrames_;
            ++patchedFrames_;
        }
    } else if (patch) {
        for (const Box& box : damage_) patchBox(stage, box, scale);
        ++patchedFrames_;
        // The second copy stands but for the cells changed before its point.
        if (secondHeld) {
            for (std::size_t i = 0; i < stale_.size(); ++i) stale_[i] |= before_[i];
            hasSecond_ = true;
        }
    } else {
        atSecond_ = false;
        secondWalk_ = second;
        // What an opaque cover over the whole frame hides is not drawn (a second copy taken on
        // the way would lack it).
        hiding_ = keepPrefix_ && second == Second::Off && findCover(resume ? &keptMark_ : nullptr);
        hid_ = false;
        renderNode(stage, Matrix2D{scale, 0, 0, scale, 0, 0}, ColorTransform8{}, 0, true);
        hiding_ = false;
        if (hid_) ++coveredFrames_;
        if (second == Second::Take && atSecond_) {
            stale_.assign(cells_.size(), 0);
            secondW_ = w;
            secondH_ = h;
            hasSecond_ = true;
            secondUnused_ = true;
        }
        secondWalk_ = Second::Off;
        atSecond_ = false;
    }
    if (!hasSecond_ && secondUnused_) {
        // Taken and never drawn from: the next waits.
        secondUnused_ = false;
        secondBackoff_ = SECOND_BACKOFF;
    } else if (secondBackoff_ > 0) {
        --secondBackoff_;
    }
    recording_ = false;
    descending_ = false;
    listing_ = false;
    if (tracking_ || listed) {
        frameKnown_ = frameKnown_ && drawnKnown_;
        frameBox_ = united(frameBox_, drawn_.box());
        // Laying the next frame over this one pays while what is handed over is a part of it.
        const int64_t area = int64_t{frameBox_.x1 - frameBox_.x0} * (frameBox_.y1 - frameBox_.y0);
        layWorth_ = frameKnown_ && (frameBox_.empty() || area * LAY_SHARE <= int64_t{w} * h);
        // The buffer is the copy but for what was drawn after it: the next frame puts the copy
        // back there.
        if (drawnKnown_) {
            std::swap(lastDrawn_, drawn_);
            lastCopy_ = keptCopies_;
            lastKnown_ = true;
        }
    }
    // The drawings listed stand for the buffer's next frame to be compared with.
    lastDrawingsKnown_ = (tracking_ || listed) && drawnKnown_ && drawingsKnown_ && !drawings_.empty();
    if (lastDrawingsKnown_) {
        std::swap(lastDrawings_, drawings_);
        std::swap(lastHeldSurfaces_, heldSurfaces_);
        std::swap(lastHeldSheets_, heldSheets_);
    }
    drawings_.clear();
    heldSurfaces_.clear();
    heldSheets_.clear();
    tracking_ = false;
    if (patch) {
        changed_ = {};
        for (const Box& box : damage_) changed_ = united(changed_, box);
        ++laidFrames_;
    } else if (lay && frameKnown_) {
        changed_ = united(lastBox, frameBox_);
        ++laidFrames_;
    }
    backdrop_.settle();
    cairo_surface_flush(frameSurface_);
    cr_ = nullptr;
    framing_ = false;
    target_ = {};
}

bool Renderer::coversFrame(const NodeStore::Node& n, const Matrix2D& content) const {
    using Op = GraphicsList::Op;
    const auto commands = n.graphics.commands();
    if (commands.size() < 2 || commands.size() > 3 || content.b != 0 || content.c != 0) return false;
    const GraphicsList::Command& fill = commands[0];
    const GraphicsList::Command& rect = commands[1];
    if (rect.op != Op::Rect || (commands.size() == 3 && commands[2].op != Op::EndFill)) return false;
    const double x = rect.v[0], y = rect.v[1], rw = rect.v[2], rh = rect.v[3];
    if (!(rw > 0 && rh > 0)) return false;
    if (fill.op == Op::BeginFill) {
        if (!(fill.v[1] >= 1)) return false;
    } else if (fill.op == Op::BeginBitmapFill) {
        // Unsmoothed and unmoved, a pixel wholly within the rectangle shows the picture's pixel
        // under its centre.
        const Surface* s = fill.surface.get();
        if (!s || s->empty() || (fill.flags & (1 | 4))) return false;
        if (s->transparent() && !(s->premultipliedCurrent() && s->opaquePixels())) return false;
        if (!(fill.flags & 2) && (x < 0 || y < 0 || x + rw > s->width() || y + rh > s->height())) return false;
    } else {
        return false;
    }
    const double xa = content.a * x + content.tx, xb = content.a * (x + rw) + content.tx;
    const double ya = content.d * y + content.ty, yb = content.d * (y + rh) + content.ty;
    return std::min(xa, xb) <= 0 && std::min(ya, yb) <= 0 && std::max(xa, xb) >= frameW_ && std::max(ya, yb) >= frameH_;
}

bool Renderer::before(const Mark& a, const Mark& b) {
    for (int l = 0; l < std::min(a.depth, b.depth); ++l) {
        const int x = a.path[static_cast<std::size_t>(l)].second, y = b.path[static_cast<std::size_t>(l)].second;
        if (x != y) return x < y;
    }
    // A node's own drawing comes before its children's.
    return a.depth < b.depth;
}

void Renderer::noteCover(int index, int id) {
    const std::pair<int, int> node{index, id};
    const auto it = std::find(covers_.begin(), covers_.end(), node);
    if (it != covers_.end()) covers_.erase(it);
    else if (covers_.size() == MAX_COVERS) covers_.erase(covers_.begin());
    covers_.push_back(node);
}

bool Renderer::findCover(const Mark* from) {
    coverNode_ = -1;
    Mark best;
    for (const auto& [index, id] : covers_) {
        Mark mark;
        if (!store_->valid(index) || store_->at(index).id != id || !pathTo(index, mark)) continue;
        // The node's matrix and colour as the walk makes them.
        Matrix2D m{frameScale_, 0, 0, frameScale_, 0, 0};
        ColorTransform8 ct;
        bool shows = true;
        for (int l = 0; l <= mark.depth && shows; ++l) {
            const int i = l < mark.depth ? mark.path[static_cast<std::size_t>(l)].first : index;
            const NodeStore::Node& n = store_->at(i);
            const int mask = store_->maskOf(i);
            shows = n.visible && !store_->isMask(i) && (mask < 0 || mask == i) && n.blendMode <= 1 && !n.hasScrollRect;
            m = m.after(store_->localMatrix(i));
            if (frameScale_ != 1) settleOnWhole(m);
            ct = ct.after(n.color);
        }
        if (!shows || ct.alphaMultiplier != 1 || ct.alphaOffset != 0) continue;
        const NodeStore::Node& n = store_->at(index);
        Matrix2D content = m.after(store_->contentToNode(index));
        if (frameScale_ != 1) settleOnWhole(content);
        if (n.pixelSnapping == SNAPPING_ALWAYS && !snappedToPixels(content, n.content())) continue;
        if (!coversFrame(n, content)) continue;
        if (coverNode_ < 0 || before(best, mark)) {
            coverNode_ = index;
            best = mark;
        }
    }
    return coverNode_ >= 0 && (!from || before(*from, best));
}

void Renderer::drawTree(NodeStore& store, int root, Surface& target, const Matrix2D& matrix, const ColorTransform8& ct,
                        int blendMode, const Rect2D* clip) {
    if (!store.valid(root) || !Rasterizer::usable(matrix)) return;
    cairo_t* cr = target.beginDrawing();
    if (!cr) return;
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    store_ = &store;
    cr_ = cr;
    target_ = targetOf(direct_ ? target.pixmanImage() : nullptr, target.width(), target.height(), clip);
    target_.straightSources = true;
    raster_.resetAlphaTouched();
    alphaTouched_ = false;
    renderNode(root, matrix, ct, blendMode, false);
    cr_ = nullptr;
    target_ = {};
    target.endDrawing(cr, !alphaTouched_ && !raster_.alphaTouched());
}

void Renderer::drawSurface(Surface& source, Surface& target, const Matrix2D& matrix, const ColorTransform8& ct,
                           int blendMode, const Rect2D* clip, bool smoothing) {
    if (source.empty() || !Rasterizer::usable(matrix)) return;
    GraphicsList list;
    GraphicsList::Command fill;
    fill.op = GraphicsList::Op::BeginBitmapFill;
    fill.flags = smoothing ? 4 : 0;
    // Drawing a surface into itself reads from a copy.
    if (&source == &target) {
        auto copy = runtime::make<Surface>(source.width(), source.height(), source.transparent(), 0);
        copy->copyFrom(source, {0, 0, static_cast<double>(source.width()), static_cast<double>(source.height())}, 0, 0,
                       false);
        fill.surface = copy;
    } else {
        fill.surface = runtime::Ref<Surface>(&source);
    }
    list.add(std::move(fill));
    GraphicsList::Command r;
    r.op = GraphicsList::Op::Rect;
    r.v[2] = source.width();
    r.v[3] = source.height();
    list.add(std::move(r));
    cairo_t* cr = target.beginDrawing();
    if (!cr) return;
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    Rasterizer raster;
    if (layerBlend(blendMode)) {
        cairo_push_group(cr);
        raster.draw(cr, list, matrix, ct, CAIRO_OPERATOR_OVER, nullptr);
        cairo_pattern_t* layer = cairo_pop_group(cr);
        compositeLayer(cr, layer, blendMode);
        cairo_pattern_destroy(layer);
    } else {
        Rasterizer::Target fast = targetOf(target.pixmanImage(), target.width(), target.height(), clip);
        raster.draw(cr, list, matrix, ct, Rasterizer::blendOperator(blendMode), &fast);
    }
    target.endDrawing(cr, !raster.alphaTouched());
}

}  // namespace media
