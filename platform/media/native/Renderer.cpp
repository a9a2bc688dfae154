#include "Renderer.h"

#include "DirectLayer.h"
#include "DrawTarget.h"
#include "LayerBlend.h"
#include "PixelSnapping.h"
#include "PixelMath.h"

#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Function.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace media {

Renderer::~Renderer() {
    if (frameCr_) cairo_destroy(frameCr_);
    if (frameSurface_) cairo_surface_destroy(frameSurface_);
    if (frameImage_) pixman_image_unref(frameImage_);
}

int Renderer::blendModeOf(const std::string& name) { return LayerBlend::modeOf(name); }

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
    if (!reached(index)) return;
    const NodeStore::Node& n = store_->at(index);
    bool asMask = index == maskRoot_;
    // A mask shows only through the objects it masks, whatever its visibility.
    if (own && !asMask && (!n.visible || store_->isMask(index))) return;
    Matrix2D nodeM = own ? parent.after(store_->localMatrix(index)) : parent;
    if (frameScale_ != 1) PixelSnapping::settleOnWhole(nodeM);
    ColorTransform8 ct = own ? parentCt.after(n.color) : parentCt;
    // Nothing of a fully transparent subtree shows.
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    if (n.blendMode > 1) blend = n.blendMode;
    Matrix2D content = nodeM.after(store_->contentToNode(index));
    if (frameScale_ != 1) PixelSnapping::settleOnWhole(content);
    if (!Rasterizer::usable(content)) return;
    int mask = store_->maskOf(index);
    const bool masked = mask >= 0 && mask != index && maskDepth_ < MAX_MASK_DEPTH;
    const bool layered = LayerBlend::byHand(blend) && (!own || n.blendMode == blend);
    if (walk_ == Walk::Listing && (masked || layered)) {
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
        LayerBlend::composite(cr_, layer, blend);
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
        for (int p = maskParent; store_->valid(p); p = store_->at(p).parent) record_.noteNode(*store_, p);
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

bool Renderer::reached(int index) {
    const auto at = static_cast<std::size_t>(index);
    // A walk within a box leaves out what the listing found no drawing of there.
    if (walk_ == Walk::Boxes && !descending_ && (at >= reach_.size() || !reach_[at].meets(patch_)) &&
        !(secondWalk_ == Second::Resume && second_.onPath(index)))
        return false;
    if (hiding_ && index == cover_.node()) hiding_ = false;
    // The nodes on the way down to a kept point were read by the frame that kept it.
    if (recording_ && !descending_) record_.note(*store_, index);
    if (walk_ == Walk::Listing && !descending_) {
        if (reach_.size() <= at) reach_.resize(at + 1);
        reach_[at] = {};
    }
    return true;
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
    const bool clipped = n.hasScrollRect;
    const Rasterizer::Target outer = target_;
    const std::size_t drawnFrom = drawn_.size();
    if (clipped && !clipTo(n.scrollRect, content)) {
        --level_;
        return;
    }
    const bool hasBackground = n.background != 0 && n.kind != NodeStore::Kind::Stage && !descending;
    Rect2D background;
    if (hasBackground) background = drawBackground(index, nodeM, ct, blend);
    if (!descending) drawOwn(index, content, ct, blend);
    if (listing_ && (hasBackground || (!descending && (!n.graphics.empty() || n.text))))
        listDrawing(index, nodeM, content, ct, blend, background, drawnFrom);
    walkChildren(index, level, first, descending, content, ct, blend);
    // The box of all the subtree drew, for the walks within a box.
    if (walk_ == Walk::Listing && !descending) reach_[static_cast<std::size_t>(index)] = drawn_.boxFrom(drawnFrom);
    if (clipped) {
        if (walk_ != Walk::Listing) cairo_restore(cr_);
        target_ = outer;
    }
    --level_;
}

bool Renderer::clipTo(const Rect2D& scrollRect, const Matrix2D& content) {
    if (scrollRect.empty()) return false;
    DrawTarget::clip(target_, content, scrollRect);
    if (walk_ == Walk::Listing) return true;
    cairo_save(cr_);
    Rasterizer::setMatrix(cr_, content);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, scrollRect.x, scrollRect.y, scrollRect.width, scrollRect.height);
    cairo_clip(cr_);
    return true;
}

Rect2D Renderer::drawBackground(int index, const Matrix2D& nodeM, const ColorTransform8& ct, int blend) {
    const Rect2D b = store_->localBounds(index);
    // The box is the bounds of the whole subtree, shown or not.
    if (recording_) record_.noteSubtree(*store_, index);
    if (!b.empty()) {
        if (recording_ && areaCounts()) record_.noteArea(b, nodeM, frameW_, frameH_);
        if (tracking_) noteDrawn(b, nodeM);
        if (blend == LayerBlend::ALPHA) drawnUnknown();
    }
    hid_ = hid_ || (hiding_ && !b.empty());
    if (b.empty() || walk_ == Walk::Listing || hiding_) return b;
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

void Renderer::drawOwn(int index, const Matrix2D& content, const ColorTransform8& ct, int blend) {
    const NodeStore::Node& n = store_->at(index);
    const bool draws = !n.graphics.empty() || n.text;
    const bool direct = n.kind == NodeStore::Kind::Direct && n.directCallback.isFunction();
    if (recording_ && draws && areaCounts()) record_.noteArea(n.content(), content, frameW_, frameH_);
    if (draws && (walk_ == Walk::Listing || tracking_)) noteGraphics(n, content);
    if (blend == LayerBlend::ALPHA && draws) drawnUnknown();
    if (walk_ == Walk::Listing) {
        if (direct) {
            // A callback draws anew each time, where it likes.
            pure_ = false;
            drawnUnknown();
        }
        return;
    }
    if (!n.graphics.empty() && !hiding_) {
        Matrix2D drawn = content;
        const bool snapped = n.pixelSnapping == PixelSnapping::ALWAYS && !n.hasScrollRect;
        if (!snapped || PixelSnapping::snap(drawn, n.content())) {
            raster_.draw(cr_, n.graphics, drawn, ct, Rasterizer::blendOperator(blend), &target_, snapped);
            if (walk_ != Walk::Tree && FrameCover::covers(n, drawn, frameW_, frameH_)) cover_.note(index, n.id);
        }
    }
    if (n.text && !hiding_) drawText(*n.text, content, ct, blend);
    hid_ = hid_ || (hiding_ && draws);
    if (direct) {
        pure_ = false;
        callDirect(index, content);
    }
}

void Renderer::walkChildren(int index, int level, std::size_t first, bool descending, const Matrix2D& content,
                            const ColorTransform8& ct, int blend) {
    const NodeStore::Node& n = store_->at(index);
    for (std::size_t i = first; i < n.children.size(); ++i) {
        if (level < MARK_LEVELS) {
            record_.enter(level, index, static_cast<int>(i));
            // The point on the way down is the kept one, or lies before it.
            if (!(descending && i == first)) pushMark(level);
            if (secondWalk_ != Second::Off && second_.atPoint(level, record_.at(level))) {
                takeSecond();
                if (secondWalk_ == Second::Resume) break;
            }
        }
        // A child's drawing may not change the list, but read it by index all the same.
        int c = store_->at(index).children[i];
        if (store_->valid(c)) renderNode(c, content, ct, blend, true);
        if (atSecond_ && secondWalk_ == Second::Resume) break;
    }
}

void Renderer::noteDrawn(const Rect2D& local, const Matrix2D& m, double devicePad) {
    if (local.empty() || !drawnKnown_) return;
    Box box;
    if (!DrawnBoxes::deviceBox(local, m, devicePad, frameW_, frameH_, target_, box)) drawnUnknown();
    else drawn_.add(box);
}

void Renderer::noteGraphics(const NodeStore::Node& n, const Matrix2D& content) {
    double local = 0, device = 0;
    if (!n.graphics.empty()) DrawnBoxes::strokeReach(n.graphics, local, device);
    Rect2D box = n.content();
    if (local > 0) box = {box.x - local, box.y - local, box.width + 2 * local, box.height + 2 * local};
    if (n.text)
        if (const Surface* image = n.text->image())
            box = box.united({0, 0, static_cast<double>(image->width()), static_cast<double>(image->height())});
    noteDrawn(box, content, device);
}

void Renderer::layHalved() {
    if (const uint32_t* half = copies_.halvedToLay()) backdrop_.halved = half;
}

void Renderer::pushMark(int level) {
    if (!recording_ || !pure_ || layers_ > 0 || maskDepth_ > 0) return;
    const Mark mark = record_.markHere(level);
    const std::size_t ordinal = record_.marks().size();
    if (copies_.keepsAt(ordinal, mark) && !hiding_) {
        // What is drawn so far is the frame's first part: keep a copy of it.
        backdrop_.settle();
        cairo_surface_flush(frameSurface_);
        copies_.take(framePixels_, frameW_, frameH_, frameStride_, mark, ordinal);
        // The buffer holds the copy: what the frame draws from here on is all it differs by.
        if (bufferKept_) {
            if (tracking_) {
                frameKnown_ = frameKnown_ && drawnKnown_;
                frameBox_ = frameBox_.united(drawn_.box());
            }
            tracking_ = true;
            drawnKnown_ = true;
            drawn_.reset();
            startListing(frameW_, frameH_);
        }
    }
    record_.addMark(mark);
}

void Renderer::startListing(int w, int h) {
    listing_ = patches(w, h);
    damage_.startListing();
}

void Renderer::listDrawing(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct,
                           int blend, const Rect2D& background, std::size_t drawnFrom) {
    // A clip that is not a box (a turned scroll rect) is cairo's alone: not followed.
    if (!target_.boxClip) damage_.listUnknown();
    if (!damage_.listKnown()) return;
    const NodeStore::Node& n = store_->at(index);
    NodeDrawing d;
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
        damage_.hold(surface);
    };
    for (const GraphicsList::Command& c : n.graphics.commands()) {
        if (c.surface) hold(c.surface);
        if (c.sheet) {
            mix(reinterpret_cast<uintptr_t>(c.sheet.get()));
            mix(c.sheet->tiles.size());
            damage_.hold(c.sheet);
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
    d.box = drawn_.boxFrom(drawnFrom);
    damage_.add(d);
}

void Renderer::noteFromKeptPoint() {
    record_.resumeAt(copies_.mark(), copies_.ordinal());
}

void Renderer::walkFromKeptPoint(int stage, double scale) { walkFrom(copies_.mark(), stage, scale); }

void Renderer::walkFrom(const Mark& point, int stage, double scale) {
    resumeMark_ = point;
    descending_ = true;
    pure_ = true;
    level_ = -1;
    renderNode(stage, Matrix2D{scale, 0, 0, scale, 0, 0}, ColorTransform8{}, 0, true);
}

void Renderer::listFrame(int stage, int w, int h, double scale) {
    walk_ = Walk::Listing;
    recording_ = keepPrefix_;
    tracking_ = true;
    drawnKnown_ = true;
    frameKnown_ = true;
    frameBox_ = {};
    drawn_.reset();
    startListing(w, h);
    noteFromKeptPoint();
    target_ = DrawTarget::of(direct_ ? frameImage_ : nullptr, w, h, nullptr);
    walkFromKeptPoint(stage, scale);
    walk_ = Walk::Tree;
    recording_ = false;
    tracking_ = false;
    listing_ = false;
    descending_ = false;
    target_ = {};
    listed_ = drawnKnown_ && damage_.listKnown() && pure_;
}

void Renderer::takeSecond() {
    atSecond_ = true;
    if (target_.backdrop) target_.backdrop->settle();
    cairo_surface_flush(frameSurface_);
    const Box box = secondWalk_ == Second::Resume ? patch_ : Box{0, 0, frameW_, frameH_};
    second_.take(framePixels_, frameW_, frameH_, frameStride_, box);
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
        backdrop_.oweSpans(framePixels_, w, h, frameStride_, copies_.pixels(), spanX0_, spanX1_);
    } else {
        // Owed first: what the last box owes is made before the copy goes in.
        backdrop_.owe(framePixels_, w, h, frameStride_, 0, copies_.pixels());
        for (int y = box.y0; y < box.y1; ++y)
            std::memcpy(framePixels_ + static_cast<std::ptrdiff_t>(y) * frameStride_ + box.x0,
                        copies_.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + box.x0,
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
    target_ = DrawTarget::of(frameImage_, w, h, &clip);
    // The box cuts what is drawn; a drawing is rounded at a soft clip's edges as in the frame
    // drawn whole.
    target_.fx0 = target_.fy0 = 0;
    target_.fx1 = int64_t{w} * 256;
    target_.fy1 = int64_t{h} * 256;
    target_.backdrop = &backdrop_;
    patch_ = box;
    walk_ = Walk::Boxes;
    walkFromKeptPoint(stage, scale);
    walk_ = Walk::Frame;
    descending_ = false;
    backdrop_.settle();
    cairo_restore(cr_);
}

bool Renderer::planFrame(int w, int h) {
    // While frames are drawn again only where they change, the copy stays where it is.
    const bool patchingPays = patches(w, h) && sinceFewChanges_ <= PATCH_AHEAD;
    const bool resume = copies_.plan(record_, record_.unchangedReads(*store_), w, h, patchingPays);
    // Resumed from the earlier copy, the buffer holds a frame laid over the later one: this one
    // puts the earlier in whole.
    if (copies_.fromEarlier()) lastKnown_ = false;
    return resume;
}

void Renderer::setBufferKept(bool on) {
    bufferKept_ = on;
    lastKnown_ = false;
}

void Renderer::setKeepPrefix(bool on) {
    keepPrefix_ = on;
    if (on) return;
    lastKnown_ = false;
    copies_.release();
    record_.clear();
}

bool Renderer::prepareFrame(NodeStore& store, int stage, int w, int h, double scale) {
    store_ = &store;
    if (scale != frameScale_) {
        // A copy kept at another scale holds other pixels.
        copies_.forget();
        record_.clear();
        frameScale_ = scale;
    }
    plannedResume_ = false;
    if (keepPrefix_ && store.valid(stage) && (record_.reads().empty() || record_.reads().front().node == stage)) {
        plannedResume_ = planFrame(w, h);
    } else {
        copies_.forget();
        copies_.keepNone();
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
    if (large && bufferKept_ && plannedResume_ && !copies_.keeping() && lastKnown_ && damage_.lastKnown() &&
        lastCopy_ == copies_.keptCopies() && frameW_ == w && frameH_ == h && (SecondCopy::pays(w, h) || !damage_.changedAllOver(w, h, [this](const NodeDrawing& d) {
            return FrameRecord::nodeStands(*store_, d.node, d.id, d.version, d.drawing, d.commands);
        }))) {
        ++listedFrames_;
        listFrame(stage, w, h, scale);
        if (listed_) damageKnown_ = damage_.find(w, h);
    }
    // Drawing again only what changed pays while few changes come; the frames between (a
    // picture changed all over) stay in the buffer, to be laid over.
    const bool few = damageKnown_ && damage_.area() * LAY_SHARE <= int64_t{w} * h;
    if (few) sinceFewChanges_ = 0;
    else if (sinceFewChanges_ <= PATCH_AHEAD) ++sinceFewChanges_;
    // One that changes all over after a later point, little before it, is drawn from a second
    // copy kept there: the copy is taken on such a frame, then drawn from on the next.
    second_.plan(damage_, *store_, plannedStage_, w, h, damageKnown_, few);
    plannedKept_ = bufferKept_ && (plannedResume_ || copies_.keeping()) &&
                   (layWorth_ || (large && sinceFewChanges_ <= PATCH_AHEAD));
    return plannedKept_;
}

bool Renderer::attachBuffer(uint32_t* pixels, int w, int h, int stride) {
    const bool sameBuffer =
        frameCr_ && pixels == framePixels_ && w == frameW_ && h == frameH_ && stride == frameStride_;
    if (sameBuffer && cairo_status(frameCr_) == CAIRO_STATUS_SUCCESS) return true;
    if (frameCr_) cairo_destroy(frameCr_);
    if (frameSurface_) cairo_surface_destroy(frameSurface_);
    if (frameImage_) pixman_image_unref(frameImage_);
    frameSurface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w,
                                                        h, stride * 4);
    frameCr_ = cairo_create(frameSurface_);
    frameImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels, stride * 4);
    framePixels_ = pixels;
    frameW_ = w;
    frameH_ = h;
    frameStride_ = stride;
    return sameBuffer;
}

Renderer::FrameSteps Renderer::stepsOf(bool sameBuffer) {
    FrameSteps steps;
    steps.resume = plannedResume_;
    // The kept copy, or else the background, is put in where the drawing first needs it, or not
    // at all when the first draw covers the frame. A buffer that holds the last frame, laid over
    // the same copy, needs it only where that frame drew after it.
    steps.lay = steps.resume && plannedKept_ && lastInBuffer_ && sameBuffer && lastKnown_ &&
                lastCopy_ == copies_.keptCopies();
    // Listed beforehand, the frame's reads, points and boxes are known; laid over the last with
    // few changes, it is drawn again only within the boxes that changed.
    steps.listed = listed_ && steps.resume;
    listed_ = false;
    steps.patch = steps.lay && steps.listed && damageKnown_ && sinceFewChanges_ == 0;
    steps.second = second_.begin(steps.lay && steps.listed && damageKnown_ && !steps.patch);
    // A frame drawn elsewhere leaves the buffer as it was.
    lastInBuffer_ = plannedKept_;
    return steps;
}

void Renderer::layBackdrop(const FrameSteps& steps, uint32_t bg) {
    const int w = frameW_, h = frameH_, stride = frameStride_;
    if (steps.patch || steps.second == Second::Resume) {
        backdrop_.owe(framePixels_, w, h, stride, bg, copies_.pixels());
        backdrop_.drop();
    } else if (steps.lay) {
        lastDrawn_.spans(h, spanX0_, spanX1_);
        backdrop_.oweSpans(framePixels_, w, h, stride, copies_.pixels(), spanX0_, spanX1_);
        layHalved();
    } else {
        backdrop_.owe(framePixels_, w, h, stride, bg, steps.resume ? copies_.pixels() : nullptr);
        if (steps.resume) layHalved();
    }
}

void Renderer::beginWalk(const FrameSteps& steps) {
    cr_ = frameCr_;
    walk_ = Walk::Frame;
    cairo_reset_clip(cr_);
    target_ = DrawTarget::of(direct_ ? frameImage_ : nullptr, frameW_, frameH_, nullptr);
    target_.backdrop = &backdrop_;
    if (steps.resume) {
        // Only what follows the kept point is drawn; its reads and points follow the kept ones
        // (noted by the listing already, when there was one).
        if (!steps.listed) noteFromKeptPoint();
        resumeMark_ = copies_.mark();
        descending_ = true;
        copies_.countResumed();
    } else {
        record_.clear();
    }
    recording_ = keepPrefix_ && !steps.listed;
    pure_ = true;
    level_ = -1;
    // From a resumed frame's start, or a copy kept on the way, what is drawn is followed.
    tracking_ = bufferKept_ && steps.resume && !steps.listed;
    listing_ = false;
    if (!steps.listed) {
        drawnKnown_ = true;
        frameKnown_ = true;
        frameBox_ = {};
    }
    if (tracking_) {
        drawn_.reset();
        startListing(frameW_, frameH_);
    }
}

void Renderer::drawFromSecond(int stage, double scale, uint32_t bg) {
    // The stale cells are drawn up to the second point over the kept copy and taken into the
    // second copy; then it is laid whole and all that follows the point drawn over it.
    secondWalk_ = Second::Resume;
    bool met = true;
    for (const Box& box : second_.staleBoxes()) {
        atSecond_ = false;
        patchBox(stage, box, scale);
        met = met && atSecond_;
    }
    secondWalk_ = Second::Off;
    atSecond_ = false;
    target_ = DrawTarget::of(direct_ ? frameImage_ : nullptr, frameW_, frameH_, nullptr);
    target_.backdrop = &backdrop_;
    // A walk that missed the point (never, while the tree stands as listed) leaves the frame
    // to be drawn whole from the kept copy.
    backdrop_.owe(framePixels_, frameW_, frameH_, frameStride_, bg, met ? second_.pixels() : copies_.pixels());
    backdrop_.drawsWhole = true;
    walkFrom(met ? second_.mark() : copies_.mark(), stage, scale);
    if (met) {
        second_.drawnFrom();
        ++patchedFrames_;
    }
}

void Renderer::drawWhole(int stage, double scale, const FrameSteps& steps) {
    atSecond_ = false;
    secondWalk_ = steps.second;
    // What an opaque cover over the whole frame hides is not drawn (a second copy taken on
    // the way would lack it).
    hiding_ = keepPrefix_ && steps.second == Second::Off &&
              cover_.find(*store_, plannedStage_, frameScale_, frameW_, frameH_, steps.resume ? &copies_.mark() : nullptr);
    hid_ = false;
    renderNode(stage, Matrix2D{scale, 0, 0, scale, 0, 0}, ColorTransform8{}, 0, true);
    hiding_ = false;
    if (hid_) ++coveredFrames_;
    if (steps.second == Second::Take && atSecond_) second_.taken(damage_.cellCount(), frameW_, frameH_);
    secondWalk_ = Second::Off;
    atSecond_ = false;
}

void Renderer::keepWhatWasDrawn(const FrameSteps& steps, const Box& lastBox) {
    const int w = frameW_, h = frameH_;
    if (tracking_ || steps.listed) {
        frameKnown_ = frameKnown_ && drawnKnown_;
        frameBox_ = frameBox_.united(drawn_.box());
        // Laying the next frame over this one pays while what is handed over is a part of it.
        layWorth_ = frameKnown_ && (frameBox_.empty() || frameBox_.area() * LAY_SHARE <= int64_t{w} * h);
        // The buffer is the copy but for what was drawn after it: the next frame puts the copy
        // back there.
        if (drawnKnown_) {
            std::swap(lastDrawn_, drawn_);
            lastCopy_ = copies_.keptCopies();
            lastKnown_ = true;
        }
    }
    // The drawings listed stand for the buffer's next frame to be compared with.
    damage_.endFrame((tracking_ || steps.listed) && drawnKnown_);
    tracking_ = false;
    if (steps.patch) {
        changed_ = {};
        for (const Box& box : damage_.boxes()) changed_ = changed_.united(box);
        ++laidFrames_;
    } else if (steps.lay && frameKnown_) {
        changed_ = lastBox.united(frameBox_);
        ++laidFrames_;
    }
}

void Renderer::renderFrame(NodeStore& store, int stage, uint32_t* pixels, int w, int h, int stride, double scale) {
    drewDirect_ = false;
    Surface::releaseIdleFadedCopies();
    changed_ = {0, 0, std::max(w, 0), std::max(h, 0)};
    // The plan prepareFrame made holds for this frame alone.
    const bool planned = planned_ && plannedStage_ == stage && plannedW_ == w && plannedH_ == h && plannedScale_ == scale;
    planned_ = false;
    if (!pixels || w <= 0 || h <= 0) return;
    const bool sameBuffer = attachBuffer(pixels, w, h, stride);
    copies_.fitTo(w, h);
    second_.fit(w, h, keepPrefix_ && bufferKept_ && patching_);
    const int background = store.valid(stage) ? store.at(stage).background : 0;
    const uint32_t bg = 0xFF000000u | (static_cast<uint32_t>(background) & 0xFFFFFFu);
    if (!planned) prepareFrame(store, stage, w, h, scale);
    planned_ = false;
    store_ = &store;
    cairo_surface_flush(frameSurface_);
    const FrameSteps steps = stepsOf(sameBuffer);
    const Box lastBox = steps.lay ? lastDrawn_.box() : Box{};
    layBackdrop(steps, bg);
    lastKnown_ = false;
    if (!direct_ || !store.valid(stage)) backdrop_.settle();
    cairo_surface_mark_dirty(frameSurface_);
    if (!store.valid(stage)) {
        record_.clear();
        return;
    }
    beginWalk(steps);
    if (steps.second == Second::Resume) {
        drawFromSecond(stage, scale, bg);
    } else if (steps.patch) {
        for (const Box& box : damage_.boxes()) patchBox(stage, box, scale);
        ++patchedFrames_;
        second_.patched(damage_);
    } else {
        drawWhole(stage, scale, steps);
    }
    second_.endFrame();
    recording_ = false;
    descending_ = false;
    listing_ = false;
    keepWhatWasDrawn(steps, lastBox);
    backdrop_.settle();
    cairo_surface_flush(frameSurface_);
    cr_ = nullptr;
    walk_ = Walk::Tree;
    target_ = {};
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
    target_ = DrawTarget::of(direct_ ? target.pixmanImage() : nullptr, target.width(), target.height(), clip);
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
    if (LayerBlend::byHand(blendMode)) {
        cairo_push_group(cr);
        raster.draw(cr, list, matrix, ct, CAIRO_OPERATOR_OVER, nullptr);
        cairo_pattern_t* layer = cairo_pop_group(cr);
        LayerBlend::composite(cr, layer, blendMode);
        cairo_pattern_destroy(layer);
    } else {
        Rasterizer::Target fast = DrawTarget::of(target.pixmanImage(), target.width(), target.height(), clip);
        raster.draw(cr, list, matrix, ct, Rasterizer::blendOperator(blendMode), &fast);
    }
    target.endDrawing(cr, !raster.alphaTouched());
}

}  // namespace media
