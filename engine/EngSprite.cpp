/*
 * Shows a picture at an object's position, with frames, scale, rotation, flips, tint, blend and
 * pixel-level access. A loader takes counted graphics through set_cachedGraphics, describes the
 * used area in region, and has updateFrameData cut it into frames and size the hitbox from the
 * first one; resetHelpers then recentres the origin and scratch rectangles. Drawing sends the tile
 * id, a matrix and colours to each camera's draw stack, without touching pixels. A separate path,
 * calcFrame into framePixels, builds a real bitmap when pixels are asked for. Changes to frame,
 * flip or colour set dirty, which tells calcFrame that framePixels is out of date.
 */
#include "EngSprite.h"

#include <cmath>

#include "engine/EngCamera.h"
#include "engine/EngG.h"
#include "engine/GraphicDefault.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/EngDestroyUtil.h"
#include "engine/util/loaders/TexturePackerData.h"
#include "engine/util/loaders/TextureRegion.h"
#include "framework/display/Tilesheet.h"
#include "platform/runtime/Args.h"

namespace engine {

using framework::BitmapData;
using runtime::Ref;
using runtime::String;
using runtime::Value;

namespace {
Ref<CachedGraphics> cacheClass(const runtime::ClassInfo* cls, bool unique = false, const String& key = nullptr) {
    return EngG::bitmap ? EngG::bitmap->addClass(cls, 0, 0, 1, 1, unique, key) : nullptr;
}

// Gives null when EngG::bitmap is not set, so a loader has to check the result before it reads the
// bitmap.
Ref<CachedGraphics> cacheValue(const Value& graphic, bool unique = false, const String& key = nullptr) {
    return EngG::bitmap ? EngG::bitmap->addWithSpaces(graphic, 0, 0, 1, 1, unique, key) : nullptr;
}

// Modes without a case of their own, like an absent mode, are drawn as normal.
int blendFlag(const std::optional<framework::BlendMode>& mode) {
    if (!mode) return framework::Tilesheet::TILE_BLEND_NORMAL;
    switch (*mode) {
        case framework::BlendMode::ADD: return framework::Tilesheet::TILE_BLEND_ADD;
        case framework::BlendMode::MULTIPLY: return framework::Tilesheet::TILE_BLEND_MULTIPLY;
        case framework::BlendMode::SCREEN: return framework::Tilesheet::TILE_BLEND_SCREEN;
        default: return framework::Tilesheet::TILE_BLEND_NORMAL;
    }
}
}  // namespace

// While the base constructor runs, a virtual call cannot reach this class's initVars, so the
// sprite's own members are created here, before loadGraphic uses them.
EngSprite::EngSprite(double x_, double y_, const Value& graphic) : EngObject(x_, y_, 0, 0) {
    initSpriteVars();
    if (!graphic.isNull()) loadGraphic(graphic);
}

// Runs neither initSpriteVars nor a loader. The subclass has to create animation, the points and
// the scratch objects before it calls methods that use them.
EngSprite::EngSprite(double x_, double y_, SkipInitVars s) : EngObject(x_, y_, 0, 0, s) {}

EngSprite::~EngSprite() = default;

void EngSprite::initVars() {
    EngObject::initVars();
    initSpriteVars();
}

// The three EngPoints come from the pool and go back to it in destroy. The scratch points,
// rectangles and matrix are reused between calls, so no method may expect their contents to
// survive another one, apart from _flashRect and _flashRect2, which resetHelpers sets to the frame
// and the whole bitmap.
void EngSprite::initSpriteVars() {
    animation = runtime::make<EngAnimationController>(this);
    _flashPoint = runtime::make<framework::Point>();
    _flashRect = runtime::make<framework::Rectangle>();
    _flashRect2 = runtime::make<framework::Rectangle>();
    _flashPointZero = runtime::make<framework::Point>();
    offset = EngPoint::get(0, 0);
    origin = EngPoint::get(0, 0);
    scale = EngPoint::get(1, 1);
    _matrix = runtime::make<framework::Matrix>();
}

// After this the sprite has no animation, offset, origin or scale, so it must not be updated or
// drawn again.
void EngSprite::destroy() {
    EngObject::destroy();
    animation = EngDestroyUtil::destroy(animation);
    offset = EngDestroyUtil::put(offset);
    origin = EngDestroyUtil::put(origin);
    scale = EngDestroyUtil::put(scale);
    framePixels = EngDestroyUtil::dispose(framePixels);
    _flashPoint = nullptr;
    _flashRect = nullptr;
    _flashRect2 = nullptr;
    _flashPointZero = nullptr;
    _matrix = nullptr;
    colorTransform = nullptr;
    set_blend(std::nullopt);
    set_frame(nullptr);
    framesData = nullptr;
    // Goes through the setter so that the use count of the graphics drops; a plain null assignment
    // would leave this sprite counted as a user.
    set_cachedGraphics(nullptr);
    region = nullptr;
}

// ---- graphic loading ----

Ref<EngSprite> EngSprite::clone(Ref<EngSprite> target) {
    // A given target is reloaded in place; without one a new sprite is made. Position, scale,
    // colour and flips are not carried over by this call.
    if (!target) target = runtime::make<EngSprite>();
    target->loadGraphicFromSprite(Ref<EngSprite>(this));
    return target;
}

EngSprite* EngSprite::loadGraphicFromSprite(const Ref<EngSprite>& source) {
    // The region is cloned because loaders and set_pixels write into it, while the cached graphics
    // are shared and merely counted once more.
    region = source->region ? source->region->clone() : nullptr;
    bakedRotationAngle = source->bakedRotationAngle;
    set_cachedGraphics(source->cachedGraphics);
    frameWidth = source->frameWidth;
    set_width(frameWidth);
    frameHeight = source->frameHeight;
    set_height(frameHeight);
    if (bakedRotationAngle > 0) {
        set_width(source->get_width());
        set_height(source->get_height());
        centerOffsets();
    }
    updateFrameData();
    resetHelpers();
    antialiasing = source->antialiasing;
    // Has to follow updateFrameData, which sets the animation to frame index 0 and would otherwise
    // do so on the copied state.
    animation->copyFrom(source->animation.get());
    return this;
}

// A width or height of 0 is worked out from the bitmap. When the graphic cannot be cached, the
// sprite has already let go of its old graphics and returns with its sizes unchanged.
EngSprite* EngSprite::loadGraphic(const Value& graphic, bool animated, int w, int h, bool unique, const String& key) {
    bakedRotationAngle = 0;
    set_cachedGraphics(cacheValue(graphic, unique, key));
    if (!cachedGraphics) return this;
    Ref<BitmapData> bitmap = cachedGraphics->bitmap;
    int bw = bitmap->get_width(), bh = bitmap->get_height();
    // An animated sheet is taken as a strip of square frames: 64x16 gives w = 16 and h = 16. For
    // 16x64, w starts as 64, is cut to the bitmap's 16, and h follows with 16. A still picture
    // takes the whole bitmap.
    if (w == 0) {
        w = animated ? bh : bw;
        if (w > bw) w = bw;
    }
    if (h == 0) {
        h = animated ? w : bh;
        if (h > bh) h = bh;
    }
    if (auto* textureRegion = graphic.as<TextureRegion>()) {
        // The atlas region is cloned before its tile size is filled in, so the caller's
        // TextureRegion stays as it was. A tile size set there wins over w and h; a zero one
        // becomes the region's size, which makes the region a single tile on that axis.
        region = textureRegion->region->clone();
        if (region->tileWidth > 0) w = region->tileWidth;
        else region->tileWidth = region->width;
        if (region->tileHeight > 0) h = region->tileHeight;
        else region->tileHeight = region->height;
    } else {
        // The tile size is w by h, but the region spans the whole bitmap, so all its tiles become
        // frames.
        region = runtime::make<Region>(0, 0, w, h);
        region->width = bw;
        region->height = bh;
    }
    frameWidth = w;
    set_width(w);
    frameHeight = h;
    set_height(h);
    animation->destroyAnimations();
    // Replaces the sizes set above with those of the first frame, which is why resetHelpers,
    // working from frameWidth and frameHeight, comes after it.
    updateFrameData();
    resetHelpers();
    return this;
}

// Needs EngG::bitmap to be set. With a tile as large as the region, the new bitmap yields one
// frame.
EngSprite* EngSprite::makeGraphic(int w, int h, int fillColor, bool unique, const String& key) {
    bakedRotationAngle = 0;
    set_cachedGraphics(EngG::bitmap->create(w, h, fillColor, unique, key));
    region = runtime::make<Region>();
    region->width = w;
    region->height = h;
    frameWidth = region->tileWidth = cachedGraphics->bitmap->get_width();
    set_width(frameWidth);
    frameHeight = region->tileHeight = cachedGraphics->bitmap->get_height();
    set_height(frameHeight);
    animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
    return this;
}

// Bakes the picture at evenly spaced angles into one grid bitmap, so that turning the sprite means
// choosing a frame rather than rotating at draw time. Returns null when the graphic cannot be
// cached or no cache key can be formed for it.
EngSprite* EngSprite::loadRotatedGraphic(const Value& graphic, int rotations, int sourceFrame, bool smooth, bool enlarge,
                                         const String& key) {
    // Rounds down here and up for the columns, so the grid has room for all angles: 16 rotations
    // give 4 x 4, 10 give 3 rows of 4 with two cells to spare. rotations must be at least 1, since
    // it and rows are divisors.
    int rows = static_cast<int>(std::sqrt(static_cast<double>(rotations)));
    Ref<CachedGraphics> source = cacheValue(graphic, false, key);
    if (!source) return nullptr;
    Ref<BitmapData> brush = source->bitmap;
    auto* textureRegion = graphic.as<TextureRegion>();
    bool isRegion = textureRegion != nullptr;
    // With a negative sourceFrame a plain bitmap is used whole. Otherwise a frame is a square as
    // tall as the bitmap: frame 2 of a 64x16 strip starts at x = 32. An atlas region is cut out by
    // its own rectangle and ignores sourceFrame.
    if (sourceFrame >= 0 || isRegion) {
        Ref<BitmapData> full = brush;
        if (isRegion) {
            const Region& r = *textureRegion->region;
            brush = runtime::make<BitmapData>(r.width, r.height);
            _flashRect->setTo(r.startX, r.startY, r.width, r.height);
        } else {
            brush = runtime::make<BitmapData>(full->get_height(), full->get_height());
            int rx = sourceFrame * brush->get_width(), ry = 0;
            int fw = full->get_width();
            if (rx >= fw) {
                ry = rx / fw * brush->get_height();
                rx %= fw;
            }
            _flashRect->setTo(rx, ry, brush->get_width(), brush->get_height());
        }
        brush->copyPixels(full, _flashRect, _flashPointZero);
    }
    int max = std::max(brush->get_width(), brush->get_height());
    // A square's diagonal is about 1.41 times its side, so a cell 1.5 times as large keeps the
    // corners of every rotation. A 20 pixel brush gets 30 pixel cells.
    if (enlarge) max = static_cast<int>(max * 1.5);
    int columns = static_cast<int>(std::ceil(static_cast<double>(rotations) / rows));
    // For a while width and height hold the size of the grid without its gaps; the key and the
    // bitmap size below read them before they become the cell size.
    set_width(max * columns);
    set_height(max * rows);
    std::string gridKey;
    // The key has to identify the source picture. Strings do so themselves and a region by its
    // atlas key and rectangle, but a bare bitmap needs the key argument, or the method gives up
    // here.
    if (graphic.isString()) gridKey = graphic.toText();
    else if (graphic.as<BitmapData>() && !key.isNull()) gridKey = key.str();
    else if (isRegion) {
        const Region& r = *textureRegion->region;
        gridKey = textureRegion->data->key.str() + ":" + std::to_string(r.startX) + ":" + std::to_string(r.startY) + ":" +
                  std::to_string(r.width) + ":" + std::to_string(r.height) + ":" + std::to_string(rotations);
    } else {
        return nullptr;
    }
    if (!isRegion)
        gridKey += ":" + std::to_string(sourceFrame) + ":" + TileSheetExt::floatText(width) + "x" +
                   TileSheetExt::floatText(height) + ":" + std::to_string(rotations);
    // Asked before create is called with the same key, because a grid found in the cache is
    // already drawn and skips the costly loop.
    bool skipDrawing = EngG::bitmap->checkCache(String(gridKey));
    // The extra pixels are one-pixel gaps between cells, which keep neighbours from touching. Four
    // cells of 30 take 4 * 30 + 3 = 123 pixels.
    set_cachedGraphics(EngG::bitmap->create(static_cast<int>(width) + columns - 1, static_cast<int>(height) + rows - 1,
                                            0x00000000, true, String(gridKey)));
    bakedRotationAngle = 360.0 / rotations;
    if (!skipDrawing) {
        int halfW = static_cast<int>(brush->get_width() * 0.5), halfH = static_cast<int>(brush->get_height() * 0.5);
        int mid = static_cast<int>(max * 0.5);
        double a = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Moves the brush's centre to zero, turns it there, then moves it to the centre of
                // its cell. Cells are max + 1 apart: with max 30 the first two centres are at 15
                // and 46. The angle grows along the rows, so cell n holds n times
                // bakedRotationAngle, 22.5 degrees each for 16 rotations.
                _matrix->identity();
                _matrix->translate(-halfW, -halfH);
                _matrix->rotate(a * M_PI / 180);
                _matrix->translate(mid + c * (max + 1), mid + r * (max + 1));
                cachedGraphics->bitmap->draw(brush, _matrix, nullptr, std::nullopt, nullptr, smooth);
                a += bakedRotationAngle;
            }
    }
    frameWidth = frameHeight = max;
    set_height(max);
    set_width(max);
    // Tile size and spacing must match the grid drawn above, one pixel gap included, or the frames
    // would be cut askew.
    region = runtime::make<Region>(0, 0, max, max, 1, 1);
    region->width = cachedGraphics->bitmap->get_width();
    region->height = cachedGraphics->bitmap->get_height();
    antialiasing = smooth;
    updateFrameData();
    // updateFrameData has just made the hitbox as large as the cell. It goes back to the brush's
    // size and is centred: a 30 pixel frame and a 20 pixel brush give an offset of 5.
    if (enlarge) {
        set_width(brush->get_width());
        set_height(brush->get_height());
        centerOffsets();
    }
    animation->createPrerotated();
    resetHelpers();
    return this;
}

// Accepts cached graphics that already carry atlas data, or an atlas whose picture is then cached
// by its asset name. Anything else gives null.
EngSprite* EngSprite::loadGraphicFromTexture(const Value& data, bool unique, const String& frameName) {
    bakedRotationAngle = 0;
    if (auto* cached = data.as<CachedGraphics>()) {
        set_cachedGraphics(Ref<CachedGraphics>(cached));
        if (!cached->data) return nullptr;
    } else if (auto* atlas = data.as<TexturePackerData>()) {
        set_cachedGraphics(cacheValue(Value(atlas->assetName), unique));
        if (!cachedGraphics) return nullptr;
        // Must be set before updateFrameData, which looks at data to decide between atlas frames
        // and a plain tile grid. It is stored on the cached graphics, so sprites sharing them see
        // it too.
        cachedGraphics->data = Ref<TexturePackerData>(atlas);
    } else {
        return nullptr;
    }
    region = runtime::make<Region>();
    region->width = cachedGraphics->bitmap->get_width();
    region->height = cachedGraphics->bitmap->get_height();
    animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
    // Frames of an atlas can differ in size, so hitbox and origin are worked out again once the
    // named frame is chosen.
    if (!frameName.isNull()) animation->set_frameName(frameName);
    resetSizeFromFrame();
    centerOrigin();
    return this;
}

// The two unnamed parameters have no effect: no grid is baked, bakedRotationAngle stays 0 and
// drawInto turns the frame by its matrix.
EngSprite* EngSprite::loadRotatedGraphicFromTexture(const Value& data, const String& frameName, int, bool smooth, bool) {
    if (!loadGraphicFromTexture(data)) return nullptr;
    animation->set_frameName(frameName);
    antialiasing = smooth;
    return this;
}

Ref<BitmapData> EngSprite::get_pixels() { return cachedGraphics ? cachedGraphics->bitmap : nullptr; }

Ref<BitmapData> EngSprite::set_pixels(const Ref<BitmapData>& bitmap) {
    // A bitmap the cache knows shares its entry. An unknown one gets a unique key and is marked
    // for removal when unused, after set_cachedGraphics has counted this sprite as a user. The
    // bitmap must not be null.
    String key = EngG::bitmap->getCacheKeyFor(bitmap);
    if (key.isNull()) {
        key = EngG::bitmap->getUniqueKey();
        set_cachedGraphics(EngG::bitmap->addWithSpaces(Value(bitmap), 0, 0, 1, 1, false, key));
        cachedGraphics->set_destroyOnNoUse(true);
    } else {
        set_cachedGraphics(EngG::bitmap->get(key));
    }
    if (!region) region = runtime::make<Region>();
    region->startX = region->startY = 0;
    region->width = region->tileWidth = bitmap->get_width();
    region->height = region->tileHeight = bitmap->get_height();
    region->spacingX = region->spacingY = 0;
    frameWidth = bitmap->get_width();
    set_width(frameWidth);
    frameHeight = bitmap->get_height();
    set_height(frameHeight);
    animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
    // The bitmap may be a known one with altered pixels, so frame pictures made from it earlier
    // are dropped.
    resetFrameBitmapDatas();
    return bitmap;
}

// ---- frames and sizes ----

Ref<CachedGraphics> EngSprite::set_cachedGraphics(const Ref<CachedGraphics>& value) {
    // Each holder counts once: setting the same graphics again changes nothing, and a new one is
    // counted before the old one is released. Assigning the member directly would upset the count.
    Ref<CachedGraphics> old = cachedGraphics;
    if (value && value != old) value->set_useCount(value->useCount + 1);
    if (old && old != value) old->set_useCount(old->useCount - 1);
    cachedGraphics = value;
    return value;
}

// Does nothing without graphics. Otherwise region must be set, as it is read here and passed on.
// It also resets the hitbox to the unscaled frame, so a caller wanting another hitbox sets it
// afterwards.
void EngSprite::updateFrameData() {
    if (!cachedGraphics) return;
    Ref<TileSheetData> sheet = cachedGraphics->get_tilesheet();
    // Atlas frames are used when the graphics carry atlas data and the region has no tile size; a
    // tile size on either axis selects the plain grid.
    if (!cachedGraphics->data || region->tileWidth != 0 || region->tileHeight != 0)
        framesData = sheet->getSpriteSheetFrames(region);
    else
        framesData = sheet->getTexturePackerFrames(cachedGraphics->data);
    frames = static_cast<int>(framesData->frames.size());
    animation->set_frameIndex(0);
    set_frame(framesData->frames.empty() ? nullptr : framesData->frames[0]);
    set_width(frameWidth);
    set_height(frameHeight);
}

// Null selects the first frame if there is one, without recalculating the frame size. A real frame
// also renews frameWidth, frameHeight and _flashRect.
Ref<EngFrame> EngSprite::set_frame(const Ref<EngFrame>& value) {
    frame = value;
    if (value) {
        resetFrameSize();
        dirty = true;
    } else if (framesData && !framesData->frames.empty()) {
        frame = framesData->frames[0];
        dirty = true;
    }
    return frame;
}

// calcFrame copies and tints through _flashRect, so it has to match the frame size whenever the
// frame changes.
void EngSprite::resetSize() { _flashRect->setTo(0, 0, frameWidth, frameHeight); }

void EngSprite::resetFrameSize() {
    frameWidth = static_cast<int>(frame->sourceSize->x);
    frameHeight = static_cast<int>(frame->sourceSize->y);
    resetSize();
}

void EngSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

// Changes the scale alone; updateHitbox makes the hitbox follow. A side of zero or less keeps the
// proportions: for a 40x20 frame, (80, 0) gives sx = 2, which is copied to y, so 80x40 is drawn.
// Both sides non-positive is ignored.
void EngSprite::setGraphicSize(int w, int h) {
    if (w <= 0 && h <= 0) return;
    double sx = static_cast<double>(w) / frameWidth, sy = static_cast<double>(h) / frameHeight;
    scale->set(sx, sy);
    if (w <= 0) scale->set_x(sy);
    else if (h <= 0) scale->set_y(sx);
}

void EngSprite::updateHitbox() {
    double w = scale->x * frameWidth, h = scale->y * frameHeight;
    set_width(w);
    set_height(h);
    // Scaling works around the origin, so the picture grows to both sides. The negative offset
    // moves it back over the hitbox: a 40 pixel frame at scale 2 gets width 80 and offset -20, and
    // its left edge lands on x.
    offset->set(-(w - frameWidth) * 0.5, -(h - frameHeight) * 0.5);
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
}

// Centres the hitbox in the unscaled frame. With adjustPosition the object moves by the new
// offset, so a picture that had no offset before stays where it was on screen.
void EngSprite::centerOffsets(bool adjustPosition) {
    offset->set_x((frameWidth - get_width()) * 0.5);
    offset->set_y((frameHeight - get_height()) * 0.5);
    if (adjustPosition) {
        set_x(x + offset->x);
        set_y(y + offset->y);
    }
}

void EngSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

void EngSprite::resetHelpers() {
    _flashRect->setTo(0, 0, frameWidth, frameHeight);
    if (cachedGraphics && cachedGraphics->bitmap)
        _flashRect2->setTo(0, 0, cachedGraphics->bitmap->get_width(), cachedGraphics->bitmap->get_height());
    // A custom origin is lost with each load, and must be set again afterwards. The halves below
    // let isOnScreen recognise a centred origin.
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    _halfWidth = frameWidth * 0.5;
    _halfHeight = frameHeight * 0.5;
}

// Uses the unscaled frame and leaves offset out. When point is null the caller gets a pooled one.
Ref<EngPoint> EngSprite::getGraphicMidpoint(Ref<EngPoint> point) {
    if (!point) point = EngPoint::get();
    point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
    return point;
}

void EngSprite::setFacingFlip(int direction, bool horizontal, bool vertical) {
    _facingFlip[direction] = FacingFlip{horizontal, vertical};
}

// A direction without an entry from setFacingFlip keeps the current flips. Entries take effect
// here, so registering one for the present direction needs another call.
int EngSprite::set_facing(int direction) {
    if (auto it = _facingFlip.find(direction); it != _facingFlip.end()) {
        set_flipX(it->second.x);
        set_flipY(it->second.y);
    }
    return facing = direction;
}

// The multiplier mirrors the tile in drawInto at once, while framePixels needs a rebuild and is
// marked dirty.
bool EngSprite::set_flipX(bool value) {
    _facingHorizontalMult = value ? -1 : 1;
    if (value != flipX) dirty = true;
    return flipX = value;
}

bool EngSprite::set_flipY(bool value) {
    _facingVerticalMult = value ? -1 : 1;
    if (value != flipY) dirty = true;
    return flipY = value;
}

// ---- colour ----

int EngSprite::set_color(int value) {
    // Drops any alpha bits, since opacity is kept in alpha.
    value &= 0xFFFFFF;
    if (value == color) return color;
    color = value;
    updateColorTransform();
    // White means no tint, which lets drawInto send the shorter record. The channels are scaled to
    // 0 to 1: 0xFF8000 gives 1, about 0.502 and 0.
    isColored = color < 0xFFFFFF;
    _red = (color >> 16) / 255.0;
    _green = ((color >> 8) & 0xFF) / 255.0;
    _blue = (color & 0xFF) / 255.0;
    return color;
}

double EngSprite::set_alpha(double value) {
    if (value > 1) value = 1;
    if (value < 0) value = 0;
    if (value != alpha) {
        alpha = value;
        updateColorTransform();
    }
    return alpha;
}

// Full alpha with white changes nothing, so calcFrame may skip the transform; the object is kept
// for reuse. Offsets from setColorTransform are left alone here.
void EngSprite::updateColorTransform() {
    if (alpha == 1 && color == 0xFFFFFF) {
        if (colorTransform) {
            colorTransform->redMultiplier = colorTransform->greenMultiplier = colorTransform->blueMultiplier = 1;
            colorTransform->alphaMultiplier = 1;
        }
        useColorTransform = false;
    } else {
        double r = (color >> 16) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = (color & 0xFF) / 255.0;
        if (colorTransform) {
            colorTransform->redMultiplier = r;
            colorTransform->greenMultiplier = g;
            colorTransform->blueMultiplier = b;
            colorTransform->alphaMultiplier = alpha;
        } else {
            colorTransform = runtime::make<framework::ColorTransform>(r, g, b, alpha);
        }
        useColorTransform = true;
    }
    dirty = true;
}

void EngSprite::setColorTransform(double rm, double gm, double bm, double am, double ro, double go, double bo, double ao) {
    // Both setters run first because they write rounded multipliers into colorTransform: 0.5
    // becomes 127 / 255. The exact values are stored after them. The colour multipliers have to
    // lie within 0 to 1, or the shifted channels run into each other.
    set_color((static_cast<int>(rm * 255) << 16) | (static_cast<int>(gm * 255) << 8) | static_cast<int>(bm * 255));
    set_alpha(am);
    if (!colorTransform) colorTransform = runtime::make<framework::ColorTransform>(rm, gm, bm, am, ro, go, bo, ao);
    else {
        colorTransform->redMultiplier = rm;
        colorTransform->greenMultiplier = gm;
        colorTransform->blueMultiplier = bm;
        colorTransform->alphaMultiplier = am;
        colorTransform->redOffset = ro;
        colorTransform->greenOffset = go;
        colorTransform->blueOffset = bo;
        colorTransform->alphaOffset = ao;
    }
    // Offsets alone are enough to need the transform. They show in framePixels; drawInto passes on
    // just the tint and alpha.
    useColorTransform = !(alpha == 1 && color == 0xFFFFFF && ro == 0 && go == 0 && bo == 0 && ao == 0);
    dirty = true;
}

std::optional<framework::BlendMode> EngSprite::set_blend(std::optional<framework::BlendMode> value) {
    _blendInt = blendFlag(value);
    return blend = value;
}

// ---- update and drawing ----

void EngSprite::update() {
    EngObject::update();
    animation->update();
}

double EngSprite::set_angle(double value) {
    // Stays set until drawInto has renewed the sine and cosine, so several turns between two draws
    // cost one calculation. Writing the angle member directly would leave the old values in use.
    _angleChanged = angle != value || _angleChanged;
    return EngObject::set_angle(value);
}

// A baked sprite counts as unrotated whatever its angle, because its frame is already turned.
// Needs a frame.
bool EngSprite::isSimpleRender() {
    return ((angle == 0 && frame->additionalAngle == 0) || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1;
}

bool EngSprite::isOnScreen(EngCamera* camera) {
    if (!camera) camera = EngG::camera.get();
    const EngPoint& s = *camera->scroll;
    double minX = x - offset->x - scrollFactor->x * s.x, minY = y - offset->y - scrollFactor->y * s.y;
    double maxX, maxY;
    // Without scaling or turning, the frame's own rectangle is exact.
    if ((angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1) {
        maxX = minX + frameWidth;
        maxY = minY + frameHeight;
    } else {
        // Finds the farthest edge from the origin on each axis, then takes the larger times the
        // square root of 2 as a radius that covers the corners at any angle. For a centred 40x20
        // frame at scale 1 that is 20 * 1.414, about 28, where 22.4 would do, so a sprite slightly
        // outside can still count as visible.
        double rx = origin->x == _halfWidth
                        ? std::fabs(scale->x * _halfWidth)
                        : std::max(std::fabs(scale->x * frameWidth - scale->x * origin->x), std::fabs(scale->x * origin->x));
        double ry = origin->y == _halfHeight ? std::fabs(scale->y * _halfHeight)
                                             : std::max(std::fabs(scale->y * frameHeight - scale->y * origin->y),
                                                        std::fabs(scale->y * origin->y));
        double r = std::max(rx, ry) * 1.41421356237;
        double cx = minX + origin->x, cy = minY + origin->y;
        minX = cx - r;
        maxX = cx + r;
        minY = cy - r;
        maxY = cy + r;
    }
    return maxX >= 0 && minX <= camera->width && maxY >= 0 && minY <= camera->height;
}

void EngSprite::draw() {
    if (alpha == 0) return;
    // Also gives a dirty sprite without graphics its default picture, so the frame is tested after
    // this.
    if (dirty) calcFrame();
    if (!frame) return;
    // On a flipped axis the origin is measured from the other side, so the mirrored picture stays
    // in place: origin 10 in a 40 pixel frame becomes 30.
    double ox = _facingHorizontalMult != 1 ? frameWidth - origin->x : origin->x;
    double oy = _facingVerticalMult != 1 ? frameHeight - origin->y : origin->y;
    bool simple = isSimpleRender();
    for (const Ref<EngCamera>& camera : get_cameras()) {
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera.get())) continue;
        drawInto(camera.get(), ox, oy, simple);
    }
}

void EngSprite::drawInto(EngCamera* camera, double ox, double oy, bool simple) {
    // Sprites are batched by these four values. Tinted and plain ones must not mix, as their
    // records differ in length.
    DrawStackItem* item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing);
    const EngPoint& s = *camera->scroll;
    // The point on screen where the origin lands. Subtracting the transformed distance from frame
    // centre to origin further down turns it into the position of the frame's centre.
    double px = x - s.x * scrollFactor->x - offset->x + origin->x;
    double py = y - s.y * scrollFactor->y - offset->y + origin->y;
    double x1 = ox - frame->center->x, y1 = oy - frame->center->y;
    double a, b, c, d, x2, y2;
    if (simple) {
        a = _facingHorizontalMult;
        b = 0;
        c = 0;
        d = _facingVerticalMult;
        x2 = x1 * a;
        y2 = y1 * d;
    } else {
        // The angle is negated here, which is why b changes sign when it is written out. At 90
        // degrees and scale 1 the record holds 0, 1, -1, 0.
        if (_angleChanged && bakedRotationAngle <= 0) {
            double r = -(M_PI / 180) * angle;
            _sinAngle = std::sin(r);
            _cosAngle = std::cos(r);
            _angleChanged = false;
        }
        double sx = scale->x * _facingHorizontalMult, sy = scale->y * _facingVerticalMult;
        if (frame->type == FrameType::ROTATED) {
            // The atlas stores this frame turned by a quarter, so 90 degrees are added without new
            // trigonometry: cos(r + 90) is -sin(r) and sin(r + 90) is cos(r). The scales change
            // places too, as the stored x axis is the picture's y axis.
            double cosP = -_sinAngle, sinP = _cosAngle;
            double csx = cosP * sx, ssy = sinP * sy, ssx = sinP * sx, csy = cosP * sy;
            x2 = x1 * ssx - y1 * csy;
            y2 = x1 * csx + y1 * ssy;
            a = csy;
            b = ssy;
            c = ssx;
            d = csx;
        } else {
            double csx = _cosAngle * sx, ssy = _sinAngle * sy, ssx = _sinAngle * sx, csy = _cosAngle * sy;
            x2 = x1 * csx + y1 * ssy;
            y2 = -x1 * ssx + y1 * csy;
            a = csx;
            b = ssx;
            c = ssy;
            d = csy;
        }
    }
    px -= x2;
    py -= y2;
    if (pixelPerfectRender) {
        // Rounds down to whole pixels, also below zero: -0.5 becomes -1.
        px = std::floor(px);
        py = std::floor(py);
    }
    _point->x = px;
    _point->y = py;
    // Position, tile id and four matrix values make seven, the tint adds three and alpha one. The
    // writes below must fill exactly this many slots, in this order.
    int count = isColored ? 11 : 8;
    runtime::Value* out = item->slots(item->position, count);
    (out++)->setFloat(px);
    (out++)->setFloat(py);
    (out++)->setFloat(static_cast<double>(frame->tileID));
    (out++)->setFloat(a);
    (out++)->setFloat(-b);
    (out++)->setFloat(c);
    (out++)->setFloat(d);
    if (isColored) {
        (out++)->setFloat(_red);
        (out++)->setFloat(_green);
        (out++)->setFloat(_blue);
    }
    out->setFloat(alpha * camera->alpha);
    // Without this step the next sprite in the batch would overwrite this record.
    item->position += count;
}

// ---- frame pixels ----

void EngSprite::calcFrame(bool buildPixels) {
    if (!cachedGraphics) {
        bakedRotationAngle = 0;
        loadGraphic(Value(static_cast<runtime::Object*>(cacheClass(&GraphicDefault::staticClass()).get())));
    }
    // Without buildPixels the method ends here with dirty still set, so a later request for pixels
    // still builds them.
    if (!buildPixels || !frame || !dirty) return;
    if (!flipX && !flipY && frame->type == FrameType::REGULAR) {
        framePixels = frame->paintOnBitmap(framePixels);
    } else {
        Ref<BitmapData> source = flipX && flipY ? frame->getHVReversedBitmap()
                                 : flipX        ? frame->getHReversedBitmap()
                                 : flipY        ? frame->getVReversedBitmap()
                                                : frame->getBitmap();
        // The old bitmap is reused while its size fits the frame, and is disposed of before a new
        // one takes its place.
        if (!framePixels || framePixels->get_width() != frameWidth || framePixels->get_height() != frameHeight) {
            if (framePixels) framePixels->dispose();
            framePixels = runtime::make<BitmapData>(static_cast<int>(frame->sourceSize->x),
                                                    static_cast<int>(frame->sourceSize->y), true, 0);
        }
        framePixels->copyPixels(source, _flashRect, _flashPointZero);
    }
    // Tints the fresh copy made above, not the source, so repeated rebuilds do not add up the
    // colour.
    if (useColorTransform) framePixels->colorTransform(_flashRect, colorTransform);
    dirty = false;
}

// Returns the sprite's own bitmap, not a copy; later rebuilds may change or replace it. It is null
// if none has been built.
Ref<BitmapData> EngSprite::getEngFrameBitmapData() {
    if (frame && dirty) calcFrame(true);
    return framePixels;
}

void EngSprite::resetFrameBitmapDatas() {
    // The frame pictures belong to the tilesheet, so other sprites with the same cached graphics
    // have theirs dropped as well.
    if (cachedGraphics) cachedGraphics->get_tilesheet()->destroyFrameBitmapDatas();
}

// ---- pixel operations ----

void EngSprite::stamp(const Ref<EngSprite>& brush, int sx, int sy) {
    // Brings the brush's framePixels up to date with its flips and colour first. The stamp goes
    // into the cached bitmap itself, so sprites sharing these graphics show it too.
    brush->calcFrame(true);
    Ref<BitmapData> b = brush->framePixels;
    Ref<BitmapData> target = cachedGraphics->bitmap;
    // A plain pixel copy is enough when the brush has no turn, scale or blend; anything else needs
    // the matrix. Both place the brush relative to the region's start.
    if ((brush->angle == 0 || brush->bakedRotationAngle > 0) && brush->scale->x == 1 && brush->scale->y == 1 &&
        !brush->blend) {
        _flashPoint->setTo(sx + region->startX, sy + region->startY);
        _flashRect2->setTo(0, 0, b->get_width(), b->get_height());
        target->copyPixels(b, _flashRect2, _flashPoint, nullptr, nullptr, true);
        // Gives _flashRect2 back its usual meaning, the whole cached bitmap, after it served as
        // the brush's source rectangle.
        _flashRect2->setTo(0, 0, target->get_width(), target->get_height());
    } else {
        _matrix->identity();
        // Scales and turns around the brush's origin, which the last translate puts back in place.
        _matrix->translate(-brush->origin->x, -brush->origin->y);
        _matrix->scale(brush->scale->x, brush->scale->y);
        if (brush->angle != 0) _matrix->rotate(brush->angle * M_PI / 180);
        _matrix->translate(sx + region->startX + brush->origin->x, sy + region->startY + brush->origin->y);
        target->draw(b, _matrix, nullptr, brush->blend, nullptr, brush->antialiasing);
    }
    resetFrameBitmapDatas();
}

// Looks at the unscaled, unturned frame. A null camera means the default one.
bool EngSprite::pixelsOverlapPoint(const Ref<EngPoint>& point, int alphaThreshold, EngCamera* camera) {
    if (!camera) camera = EngG::camera.get();
    getScreenXY(_point, camera);
    // Now the top left corner of the picture on screen. The tested point is brought to the screen
    // by the camera's scroll and measured from that corner.
    _point->set_x(_point->x - offset->x);
    _point->set_y(_point->y - offset->y);
    _flashPoint->x = point->x - camera->scroll->x - _point->x;
    _flashPoint->y = point->y - camera->scroll->y - _point->y;
    // A weak point may return to its pool here, so point must not be read below this line.
    point->putWeak();
    if (_flashPoint->x < 0 || _flashPoint->x > frameWidth || _flashPoint->y < 0 || _flashPoint->y > frameHeight)
        return false;
    Ref<BitmapData> f = getEngFrameBitmapData();
    int p = f->getPixel32(static_cast<int>(_flashPoint->x), static_cast<int>(_flashPoint->y));
    return ((p >> 24) & 0xFF) * alpha >= alphaThreshold;
}

// Compares all 32 bits, so oldColor has to include alpha: opaque red is 0xFFFF0000. Without
// fetchPositions the result is empty; with it, a list that may have no entries. The positions are
// bitmap coordinates, not relative to the region.
std::optional<std::vector<Ref<EngPoint>>> EngSprite::replaceColor(int oldColor, int newColor, bool fetchPositions) {
    std::optional<std::vector<Ref<EngPoint>>> positions;
    if (fetchPositions) positions.emplace();
    Ref<BitmapData> bitmap = cachedGraphics->bitmap;
    bitmap->lock();
    // The scan covers the region from its start to its start plus its size.
    for (int row = region->startY; row < region->startY + region->height; ++row)
        for (int column = region->startX; column < region->startX + region->width; ++column)
            if (bitmap->getPixel32(column, row) == oldColor) {
                bitmap->setPixel32(column, row, newColor);
                if (positions) positions->push_back(EngPoint::get(column, row));
                dirty = true;
            }
    bitmap->unlock();
    // The cached bitmap has changed, so the frame pictures cut from it must be made anew.
    resetFrameBitmapDatas();
    return positions;
}

}  // namespace engine

using engine::EngSprite;

RUNTIME_DEFINE_CLASS(EngSprite, "engine.EngSprite", engine::EngObject, (auto& b) {
    using T = EngSprite;
    // Entries with a getter and setter keep derived state such as dirty, the tint values and use
    // counts in step. The field entries name the bare members, so a write to frame by that route
    // does not run set_frame.
    b.template property<&T::get_alpha, &T::set_alpha>("alpha")
        .template property<&T::get_color, &T::set_color>("color")
        .template property<&T::get_facing, &T::set_facing>("facing")
        .template property<&T::get_flipX, &T::set_flipX>("flipX")
        .template property<&T::get_flipY, &T::set_flipY>("flipY")
        .template property<&T::get_pixels, &T::set_pixels>("pixels")
        .template field<&T::frame>("frame")
        .template field<&T::frameWidth>("frameWidth")
        .template field<&T::frameHeight>("frameHeight")
        .template field<&T::frames>("frames")
        .template field<&T::region>("region")
        .template field<&T::cachedGraphics>("cachedGraphics")
        .template field<&T::antialiasing>("antialiasing")
        .template field<&T::dirty>("dirty")
        .template field<&T::isColored>("isColored")
        .template field<&T::bakedRotationAngle>("bakedRotationAngle")
        .template field<&T::origin>("origin")
        .template field<&T::offset>("offset")
        .template field<&T::scale>("scale")
        .template field<&T::framePixels>("framePixels")
        .template method<&T::updateHitbox>("updateHitbox")
        .template method<&T::centerOrigin>("centerOrigin")
        .template method<&T::centerOffsets>("centerOffsets")
        .template method<&T::setGraphicSize>("setGraphicSize")
        .template method<&T::resetFrameBitmapDatas>("resetFrameBitmapDatas")
        .template method<&T::makeGraphic>("makeGraphic")
        .template method<&T::loadGraphic>("loadGraphic")
        .emptyInstance()
        .constructor([](const runtime::Value* v, int n) -> runtime::Ref<runtime::Object> {
            // The arguments are x, y and graphic, in the order of the C++ constructor, where a
            // null graphic skips loading.
            runtime::Args a(v, n);
            return runtime::make<EngSprite>(a.number(0), a.number(1), a[2]);
        });
})
