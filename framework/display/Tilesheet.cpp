/*
 * Cuts one bitmap into numbered tiles and keeps a native sheet in step with them. Construction
 * loads the native functions, creates the sheet and empties three parallel lists; adding a tile
 * then appends its rectangle, centre ratio and UVs at the same index and passes the rectangle to
 * the native sheet. Drawing is handed to the Graphics object. The class registration at the end
 * exposes the lists, methods and flags by name.
 */
#include "Tilesheet.h"

#include "framework/Lib.h"
#include "platform/runtime/Args.h"

namespace framework {

using runtime::Ref;
using runtime::Value;

// Created on first use, then shared by each tile added without a centre, so treat the returned
// point as read-only.
const Ref<Point>& Tilesheet::defaultRatio() {
    static const Ref<Point> ratio = runtime::make<Point>(0, 0);
    return ratio;
}

// The function-local static makes the body run once, so construct_ can call this for each new
// sheet.
void Tilesheet::initClass() {
    static const bool done = [] {
        defaultRatio();
        media_tilesheet_create = MEDIA_LOAD(media_native_tilesheet_create);
        media_tilesheet_add_rect = MEDIA_LOAD(media_native_tilesheet_add_rect);
        return true;
    }();
    (void)done;
}

Tilesheet::Tilesheet(const Ref<BitmapData>& image) { construct_(image); }

// The functions must be loaded before the handle is created. A null image passes a null value to
// the native call and leaves the size at 0.
void Tilesheet::construct_(const Ref<BitmapData>& image) {
    initClass();
    bitmap_ = image;
    handle_ = media_tilesheet_create(image ? image->handle_ : Value());
    bitmapWidth_ = image ? image->get_width() : 0;
    bitmapHeight_ = image ? image->get_height() : 0;
    tilePoints_.clear();
    tiles_.clear();
    tileUVs_.clear();
}

// The rectangle must not be null, and needs a non-zero size when a centre is given. With a 256x128
// bitmap, a 32x32 rectangle at (64, 32) and centre (16, 8), the stored ratio is (0.5, 0.25).
int Tilesheet::addTileRect(const Ref<Rectangle>& rectangle, const Ref<Point>& centerPoint) {
    tiles_.push_back(rectangle);
    tilePoints_.push_back(centerPoint ? runtime::make<Point>(centerPoint->x / rectangle->width,
                                                             centerPoint->y / rectangle->height)
                                      : defaultRatio());
    double w = bitmapWidth_, h = bitmapHeight_;
    // The last two values are the right and bottom edges, not a width and height: the same example
    // gives 0.25, 0.25, 0.375, 0.5.
    tileUVs_.push_back(runtime::make<Rectangle>(rectangle->get_left() / w, rectangle->get_top() / h,
                                                rectangle->get_right() / w, rectangle->get_bottom() / h));
    // The native side gets the centre in pixels as passed in, not the ratio, and null when there
    // is none. The result is the native call's own number.
    return media_tilesheet_add_rect(handle_, rectangle, centerPoint ? Value(centerPoint) : Value()).toInt();
}

void Tilesheet::drawTiles(const Ref<Graphics>& graphics, const Ref<runtime::Array>& tileData, bool smooth, int flags,
                          int count) {
    graphics->drawTiles(Ref<Tilesheet>(this), tileData, smooth, flags, count);
}

namespace {
// Gives a null reference for an index outside the list. The negative test comes before the cast,
// which would turn -1 into a huge unsigned value.
template <class T>
Ref<T> entry(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : Ref<T>();
}

template <class T>
Ref<runtime::Array> arrayOf(const std::vector<Ref<T>>& list) {
    auto a = runtime::make<runtime::Array>();
    for (const Ref<T>& e : list) a->push(Value(e));
    return a;
}

// staticField takes the address of a variable, so each flag is copied into one here.
int SHEET_TILE_SCALE_ = Tilesheet::TILE_SCALE, SHEET_TILE_ROTATION_ = Tilesheet::TILE_ROTATION,
    SHEET_TILE_RGB_ = Tilesheet::TILE_RGB, SHEET_TILE_ALPHA_ = Tilesheet::TILE_ALPHA,
    SHEET_TILE_TRANS_2x2_ = Tilesheet::TILE_TRANS_2x2, SHEET_TILE_RECT_ = Tilesheet::TILE_RECT,
    SHEET_TILE_ORIGIN_ = Tilesheet::TILE_ORIGIN, SHEET_TILE_BLEND_NORMAL_ = Tilesheet::TILE_BLEND_NORMAL,
    SHEET_TILE_BLEND_ADD_ = Tilesheet::TILE_BLEND_ADD, SHEET_TILE_BLEND_MULTIPLY_ = Tilesheet::TILE_BLEND_MULTIPLY,
    SHEET_TILE_BLEND_SCREEN_ = Tilesheet::TILE_BLEND_SCREEN,
    SHEET_TILE_BLEND_SUBTRACT_ = Tilesheet::TILE_BLEND_SUBTRACT;
}  // namespace

Ref<Point> Tilesheet::getTileCenter(int index) { return entry(tilePoints_, index); }
Ref<Rectangle> Tilesheet::getTileRect(int index) { return entry(tiles_, index); }
Ref<Rectangle> Tilesheet::getTileUVs(int index) { return entry(tileUVs_, index); }

RUNTIME_DEFINE_CLASS(Tilesheet, "framework._native.display.Tilesheet", runtime::Object, (auto& b) {
    using T = Tilesheet;
    b.template field<&T::bitmap_>("__bitmap")
        .template field<&T::handle_>("__handle")
        .template field<&T::bitmapHeight_>("_bitmapHeight")
        .template field<&T::bitmapWidth_>("_bitmapWidth");
    // The tile lists read by name as arrays (copies of the lists, holding the stored objects).
    b.info().addMember([] {
        // Only a getter is set. Each read builds a new array, so adding to or removing from it
        // leaves the sheet's list unchanged, while editing a contained object does affect the
        // sheet.
        runtime::Member l;
        l.name = "_tilePoints";
        l.kind = runtime::Member::Kind::Field;
        l.get = [](runtime::Object* o) -> Value { return Value(arrayOf(static_cast<T*>(o)->tilePoints_)); };
        return l;
    }());
    b.info().addMember([] {
        runtime::Member l;
        l.name = "_tiles";
        l.kind = runtime::Member::Kind::Field;
        l.get = [](runtime::Object* o) -> Value { return Value(arrayOf(static_cast<T*>(o)->tiles_)); };
        return l;
    }());
    b.info().addMember([] {
        runtime::Member l;
        l.name = "_tileUVs";
        l.kind = runtime::Member::Kind::Field;
        l.get = [](runtime::Object* o) -> Value { return Value(arrayOf(static_cast<T*>(o)->tileUVs_)); };
        return l;
    }());
    b.template method<&T::addTileRect>("addTileRect")
        .template method<&T::drawTiles>("drawTiles")
        .template method<&T::getTileCenter>("getTileCenter")
        .template method<&T::getTileRect>("getTileRect")
        .template method<&T::getTileUVs>("getTileUVs")
        .template staticField<&SHEET_TILE_SCALE_>("TILE_SCALE")
        .template staticField<&SHEET_TILE_ROTATION_>("TILE_ROTATION")
        .template staticField<&SHEET_TILE_RGB_>("TILE_RGB")
        .template staticField<&SHEET_TILE_ALPHA_>("TILE_ALPHA")
        .template staticField<&SHEET_TILE_TRANS_2x2_>("TILE_TRANS_2x2")
        .template staticField<&SHEET_TILE_RECT_>("TILE_RECT")
        .template staticField<&SHEET_TILE_ORIGIN_>("TILE_ORIGIN")
        .template staticField<&SHEET_TILE_BLEND_NORMAL_>("TILE_BLEND_NORMAL")
        .template staticField<&SHEET_TILE_BLEND_ADD_>("TILE_BLEND_ADD")
        .template staticField<&SHEET_TILE_BLEND_MULTIPLY_>("TILE_BLEND_MULTIPLY")
        .template staticField<&SHEET_TILE_BLEND_SCREEN_>("TILE_BLEND_SCREEN")
        .template staticField<&SHEET_TILE_BLEND_SUBTRACT_>("TILE_BLEND_SUBTRACT")
        .template staticField<&T::media_tilesheet_create>("media_tilesheet_create")
        .template staticField<&T::media_tilesheet_add_rect>("media_tilesheet_add_rect")
        .emptyInstance()
        .constructor([](const Value* v, int n) -> Ref<runtime::Object> {
            // Creation by name reads the bitmap from the first argument and goes through the same
            // constructor as C++ callers.
            return runtime::make<T>(runtime::Args(v, n).object<BitmapData>(0));
        });
})

}  // namespace framework
