#include "TreeWalk.h"

#include <algorithm>
#include <cmath>

#include "DirectLayer.h"
#include "DrawTarget.h"
#include "LayerBlend.h"
#include "PixelSnapping.h"

#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Function.h"

namespace media {

void TreeWalk::begin(NodeStore& store, cairo_t* cr, const Rasterizer::Target& target) {
    store_ = &store;
    cr_ = cr;
    target_ = target;
    level_ = -1;
}

void TreeWalk::end() {
    descending_ = false;
    cr_ = nullptr;
    target_ = {};
}

void TreeWalk::resumeAt(const FrameRecord::Mark& point) {
    resumeMark_ = point;
    descending_ = true;
}

void TreeWalk::walkStage(int stage, double scale) {
    renderNode(stage, Matrix2D{scale, 0, 0, scale, 0, 0}, ColorTransform8{}, 0, true);
}

void TreeWalk::walkFrom(const FrameRecord::Mark& point, int stage, double scale) {
    resumeAt(point);
    level_ = -1;
    walkStage(stage, scale);
}

void TreeWalk::callDirect(int index, const Matrix2D& content) {
    report_.boxesUnknown();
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

void TreeWalk::drawText(TextFieldModel& text, const Matrix2D& content, const ColorTransform8& ct, int blend) {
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

void TreeWalk::renderNode(int index, const Matrix2D& parent, const ColorTransform8& parentCt, int blend, bool own) {
    if (!report_.reached(index, descending_)) return;
    const NodeStore::Node& n = store_->at(index);
    bool asMask = index == maskRoot_;
    // A mask shows only through the objects it masks, whatever its visibility.
    if (own && !asMask && (!n.visible || store_->isMask(index))) return;
    Matrix2D nodeM = own ? parent.after(store_->localMatrix(index)) : parent;
    if (scale_ != 1) PixelSnapping::settleOnWhole(nodeM);
    ColorTransform8 ct = own ? parentCt.after(n.color) : parentCt;
    // Nothing of a fully transparent subtree shows.
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    if (n.blendMode > 1) blend = n.blendMode;
    Matrix2D content = nodeM.after(store_->contentToNode(index));
    if (scale_ != 1) PixelSnapping::settleOnWhole(content);
    if (!Rasterizer::usable(content)) return;
    int mask = store_->maskOf(index);
    const bool masked = mask >= 0 && mask != index && maskDepth_ < MAX_MASK_DEPTH;
    const bool layered = LayerBlend::byHand(blend) && (!own || n.blendMode == blend);
    if (mode_ == Mode::Listing && (masked || layered)) {
        // A layer's pixels have no box known: the listing ends there.
        report_.boxesUnknown();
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
        LayerBlend::composite(cr_, layer, blend);
        cairo_pattern_destroy(layer);
        target_ = saved;
        return;
    }
    renderBody(index, nodeM, content, ct, blend);
}

Rasterizer::Target TreeWalk::beginLayer() {
    // What lies below must be in the pixels before a layer is composited onto them, and the
    // layer's own drawing goes through cairo, not straight to the target.
    if (target_.backdrop) target_.backdrop->settle();
    report_.boxesUnknown();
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

void TreeWalk::renderMasked(int index, int mask, const Matrix2D& nodeM, const Matrix2D& content,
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
    report_.maskPlaced(maskParent);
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

void TreeWalk::renderBody(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct,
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
    const bool clipped = n.hasScrollRect;
    const Rasterizer::Target outer = target_;
    const std::size_t drawnFrom = report_.boxesNoted();
    if (clipped && !clipTo(n.scrollRect, content)) {
        --level_;
        return;
    }
    const bool hasBackground = n.background != 0 && n.kind != NodeStore::Kind::Stage && !descending;
    Rect2D background;
    if (hasBackground) background = drawBackground(index, nodeM, ct, blend);
    if (!descending) drawOwn(index, content, ct, blend);
    report_.bodyDrawn(index, descending, nodeM, content, ct, blend, background, drawnFrom, target_);
    walkChildren(index, level, first, descending, content, ct, blend);
    report_.subtreeDrawn(index, descending, drawnFrom);
    if (clipped) {
        if (mode_ != Mode::Listing) cairo_restore(cr_);
        target_ = outer;
    }
    --level_;
}

bool TreeWalk::clipTo(const Rect2D& scrollRect, const Matrix2D& content) {
    if (scrollRect.empty()) return false;
    DrawTarget::clip(target_, content, scrollRect);
    if (mode_ == Mode::Listing) return true;
    cairo_save(cr_);
    Rasterizer::setMatrix(cr_, content);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, scrollRect.x, scrollRect.y, scrollRect.width, scrollRect.height);
    cairo_clip(cr_);
    return true;
}

Rect2D TreeWalk::drawBackground(int index, const Matrix2D& nodeM, const ColorTransform8& ct, int blend) {
    // The box is the bounds of the whole subtree, shown or not.
    const Rect2D b = store_->localBounds(index);
    const bool shows = report_.background(index, b, nodeM, blend, target_);
    if (b.empty() || mode_ == Mode::Listing || !shows) return b;
    const uint32_t rgb = static_cast<uint32_t>(store_->at(index).background) & 0xFFFFFF;
    const ColorTransform8& c = ct;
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
    return b;
}

void TreeWalk::drawOwn(int index, const Matrix2D& content, const ColorTransform8& ct, int blend) {
    const NodeStore::Node& n = store_->at(index);
    const bool draws = !n.graphics.empty() || n.text;
    const bool direct = n.kind == NodeStore::Kind::Direct && n.directCallback.isFunction();
    const bool shows = report_.own(index, draws, content, blend, target_);
    if (mode_ == Mode::Listing) {
        if (direct) {
            // A callback draws anew each time, where it likes.
            report_.callbackMet();
            report_.boxesUnknown();
        }
        return;
    }
    Matrix2D drawn = content;
    bool drewGraphics = false;
    if (!n.graphics.empty() && shows) {
        const bool snapped = n.pixelSnapping == PixelSnapping::ALWAYS && !n.hasScrollRect;
        if (!snapped || PixelSnapping::snap(drawn, n.content())) {
            raster_.draw(cr_, n.graphics, drawn, ct, Rasterizer::blendOperator(blend), &target_, snapped);
            drewGraphics = true;
        }
    }
    if (n.text && shows) drawText(*n.text, content, ct, blend);
    report_.ownDone(index, draws, drewGraphics ? &drawn : nullptr);
    if (direct) {
        report_.callbackMet();
        callDirect(index, content);
    }
}

void TreeWalk::walkChildren(int index, int level, std::size_t first, bool descending, const Matrix2D& content,
                            const ColorTransform8& ct, int blend) {
    const NodeStore::Node& n = store_->at(index);
    for (std::size_t i = first; i < n.children.size(); ++i) {
        // The point on the way down is the one resumed at, or lies before it.
        const bool point = !(descending && i == first);
        if (report_.between(level, index, static_cast<int>(i), point, layers_ > 0 || maskDepth_ > 0, target_)) break;
        // A child's drawing may not change the list, but read it by index all the same.
        int c = store_->at(index).children[i];
        if (store_->valid(c)) renderNode(c, content, ct, blend, true);
        if (report_.stopped()) break;
    }
}

void TreeWalk::drawTree(NodeStore& store, int root, Surface& target, const Matrix2D& matrix, const ColorTransform8& ct,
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
    target_ = DrawTarget::of(direct_ ? target.pixmanImage() : nullptr, target.width(), target.height(), clip);
    target_.straightSources = true;
    raster_.resetAlphaTouched();
    alphaTouched_ = false;
    renderNode(root, matrix, ct, blendMode, false);
    cr_ = nullptr;
    target_ = {};
    target.endDrawing(cr, !alphaTouched_ && !raster_.alphaTouched());
}

}  // namespace media
