#include "Renderer.h"

#include "DrawTarget.h"
#include "LayerBlend.h"
#include "PixelSnapping.h"
#include "PixelMath.h"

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

bool Renderer::reached(int index, bool descending) {
    const auto at = static_cast<std::size_t>(index);
    const TreeWalk::Mode mode = walker_.mode();
    // A walk within a box leaves out what the listing found no drawing of there.
    if (mode == TreeWalk::Mode::Boxes && !descending && (at >= reach_.size() || !reach_[at].meets(patch_)) &&
        !(secondWalk_ == Second::Resume && second_.onPath(index)))
        return false;
    if (hiding_ && index == cover_.node()) hiding_ = false;
    // The nodes on the way down to a kept point were read by the frame that kept it.
    if (recording_ && !descending) record_.note(*store_, index);
    if (mode == TreeWalk::Mode::Listing && !descending) {
        if (reach_.size() <= at) reach_.resize(at + 1);
        reach_[at] = {};
    }
    return true;
}

void Renderer::maskPlaced(int maskParent) {
    // The mask stands where its ancestors put it.
    if (recording_)
        for (int p = maskParent; store_->valid(p); p = store_->at(p).parent) record_.noteNode(*store_, p);
}

bool Renderer::background(int index, const Rect2D& b, const Matrix2D& nodeM, int blend,
                          const Rasterizer::Target& target) {
    if (recording_) record_.noteSubtree(*store_, index);
    if (!b.empty()) {
        if (recording_ && areaCounts()) record_.noteArea(b, nodeM, frameW_, frameH_);
        if (tracking_) noteDrawn(b, nodeM, target);
        if (blend == LayerBlend::ALPHA) drawnUnknown();
    }
    hid_ = hid_ || (hiding_ && !b.empty());
    return !hiding_;
}

bool Renderer::own(int index, bool draws, const Matrix2D& content, int blend, const Rasterizer::Target& target) {
    const NodeStore::Node& n = store_->at(index);
    if (recording_ && draws && areaCounts()) record_.noteArea(n.content(), content, frameW_, frameH_);
    if (draws && (walker_.mode() == TreeWalk::Mode::Listing || tracking_)) noteGraphics(n, content, target);
    if (blend == LayerBlend::ALPHA && draws) drawnUnknown();
    return !hiding_;
}

void Renderer::ownDone(int index, bool draws, const Matrix2D* drawn) {
    const NodeStore::Node& n = store_->at(index);
    if (drawn && walker_.mode() != TreeWalk::Mode::Tree && FrameCover::covers(n, *drawn, frameW_, frameH_))
        cover_.note(index, n.id);
    hid_ = hid_ || (hiding_ && draws);
}

void Renderer::bodyDrawn(int index, bool descending, const Matrix2D& nodeM, const Matrix2D& content,
                         const ColorTransform8& ct, int blend, const Rect2D& background, std::size_t drawnFrom,
                         const Rasterizer::Target& target) {
    if (!listing_) return;
    const NodeStore::Node& n = store_->at(index);
    const bool hasBackground = n.background != 0 && n.kind != NodeStore::Kind::Stage && !descending;
    if (hasBackground || (!descending && (!n.graphics.empty() || n.text)))
        listDrawing(index, nodeM, content, ct, blend, background, drawnFrom, target);
}

void Renderer::subtreeDrawn(int index, bool descending, std::size_t drawnFrom) {
    // The box of all the subtree drew, for the walks within a box.
    if (walker_.mode() == TreeWalk::Mode::Listing && !descending)
        reach_[static_cast<std::size_t>(index)] = drawn_.boxFrom(drawnFrom);
}

bool Renderer::between(int level, int index, int child, bool point, bool inLayer, const Rasterizer::Target& target) {
    if (level >= MARK_LEVELS) return false;
    record_.enter(level, index, child);
    if (point) pushMark(level, inLayer);
    if (secondWalk_ != Second::Off && second_.atPoint(level, record_.at(level))) {
        takeSecond(target);
        if (secondWalk_ == Second::Resume) return true;
    }
    return false;
}

void Renderer::noteDrawn(const Rect2D& local, const Matrix2D& m, const Rasterizer::Target& target, double devicePad) {
    if (local.empty() || !drawnKnown_) return;
    Box box;
    if (!DrawnBoxes::deviceBox(local, m, devicePad, frameW_, frameH_, target, box)) drawnUnknown();
    else drawn_.add(box);
}

void Renderer::noteGraphics(const NodeStore::Node& n, const Matrix2D& content, const Rasterizer::Target& target) {
    double local = 0, device = 0;
    if (!n.graphics.empty()) DrawnBoxes::strokeReach(n.graphics, local, device);
    Rect2D box = n.content();
    if (local > 0) box = {box.x - local, box.y - local, box.width + 2 * local, box.height + 2 * local};
    if (n.text)
        if (const Surface* image = n.text->image())
            box = box.united({0, 0, static_cast<double>(image->width()), static_cast<double>(image->height())});
    noteDrawn(box, content, target, device);
}

void Renderer::pushMark(int level, bool inLayer) {
    if (!recording_ || !pure_ || inLayer) return;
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
                           int blend, const Rect2D& background, std::size_t drawnFrom,
                           const Rasterizer::Target& target) {
    // A clip that is not a box (a turned scroll rect) is cairo's alone: not followed.
    if (!target.boxClip) damage_.listUnknown();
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
    d.clip = target;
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
    pure_ = true;
    walker_.walkFrom(point, stage, scale);
}

void Renderer::listFrame(int stage, int w, int h, double scale) {
    walker_.setMode(TreeWalk::Mode::Listing);
    recording_ = keepPrefix_;
    tracking_ = true;
    drawnKnown_ = true;
    frameKnown_ = true;
    frameBox_ = {};
    drawn_.reset();
    startListing(w, h);
    noteFromKeptPoint();
    walker_.begin(*store_, nullptr, DrawTarget::of(walker_.direct() ? frameImage_ : nullptr, w, h, nullptr));
    walkFromKeptPoint(stage, scale);
    walker_.setMode(TreeWalk::Mode::Tree);
    recording_ = false;
    tracking_ = false;
    listing_ = false;
    walker_.end();
    listed_ = drawnKnown_ && damage_.listKnown() && pure_;
}

void Renderer::takeSecond(const Rasterizer::Target& target) {
    atSecond_ = true;
    if (target.backdrop) target.backdrop->settle();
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
    cairo_save(frameCr_);
    cairo_identity_matrix(frameCr_);
    cairo_new_path(frameCr_);
    cairo_rectangle(frameCr_, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(frameCr_);
    Rasterizer::Target target = DrawTarget::of(frameImage_, w, h, &clip);
    // The box cuts what is drawn; a drawing is rounded at a soft clip's edges as in the frame
    // drawn whole.
    target.fx0 = target.fy0 = 0;
    target.fx1 = int64_t{w} * 256;
    target.fy1 = int64_t{h} * 256;
    target.backdrop = &backdrop_;
    walker_.setTarget(target);
    patch_ = box;
    walker_.setMode(TreeWalk::Mode::Boxes);
    walkFromKeptPoint(stage, scale);
    walker_.setMode(TreeWalk::Mode::Frame);
    walker_.stopDescending();
    backdrop_.settle();
    cairo_restore(frameCr_);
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
        walker_.setScale(scale);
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
    } else {
        backdrop_.owe(framePixels_, w, h, stride, bg, steps.resume ? copies_.pixels() : nullptr);
    }
}

void Renderer::beginWalk(const FrameSteps& steps) {
    walker_.setMode(TreeWalk::Mode::Frame);
    cairo_reset_clip(frameCr_);
    Rasterizer::Target target = DrawTarget::of(walker_.direct() ? frameImage_ : nullptr, frameW_, frameH_, nullptr);
    target.backdrop = &backdrop_;
    walker_.begin(*store_, frameCr_, target);
    if (steps.resume) {
        // Only what follows the kept point is drawn; its reads and points follow the kept ones
        // (noted by the listing already, when there was one).
        if (!steps.listed) noteFromKeptPoint();
        walker_.resumeAt(copies_.mark());
        copies_.countResumed();
    } else {
        record_.clear();
    }
    recording_ = keepPrefix_ && !steps.listed;
    pure_ = true;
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
    Rasterizer::Target target = DrawTarget::of(walker_.direct() ? frameImage_ : nullptr, frameW_, frameH_, nullptr);
    target.backdrop = &backdrop_;
    walker_.setTarget(target);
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
    walker_.walkStage(stage, scale);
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
    if (!walker_.direct() || !store.valid(stage)) backdrop_.settle();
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
    walker_.stopDescending();
    listing_ = false;
    keepWhatWasDrawn(steps, lastBox);
    backdrop_.settle();
    cairo_surface_flush(frameSurface_);
    walker_.end();
    walker_.setMode(TreeWalk::Mode::Tree);
}

void Renderer::drawTree(NodeStore& store, int root, Surface& target, const Matrix2D& matrix, const ColorTransform8& ct,
                        int blendMode, const Rect2D* clip) {
    store_ = &store;
    walker_.drawTree(store, root, target, matrix, ct, blendMode, clip);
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
