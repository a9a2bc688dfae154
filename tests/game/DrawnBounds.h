#pragma once
// Where a picture is drawn on the stage, read from its pixels: the columns of a bitmap, or of
// a text sprite's drawn glyphs, that hold a pixel that is not fully transparent. For checks that
// one text stays clear of another picture as the player sees them.
#include <algorithm>
#include <limits>

#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "game/kit/TextSprite.h"

namespace testing_game {

// A span of stage columns [left, right); empty when left >= right.
struct DrawnSpan {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    bool empty() const { return left >= right; }
    double width() const { return empty() ? 0 : right - left; }
    DrawnSpan& add(const DrawnSpan& o) {
        left = std::min(left, o.left);
        right = std::max(right, o.right);
        return *this;
    }
    // How far this span reaches into `o` (0 when they keep apart).
    double overlap(const DrawnSpan& o) const {
        if (empty() || o.empty()) return 0;
        return std::max(0.0, std::min(right, o.right) - std::max(left, o.left));
    }
};

// The pixels of a bitmap's data that it shows: all of them, or what its scroll rectangle cuts out.
// A scroll rectangle keeps its own coordinates: its top-left is local (x, y).
struct ShownPixels {
    runtime::Ref<framework::BitmapData> data;
    int x = 0, y = 0, width = 0, height = 0;
};

inline ShownPixels shownPixels(const runtime::Ref<framework::Bitmap>& bitmap) {
    ShownPixels shown;
    shown.data = bitmap ? bitmap->get_bitmapData() : nullptr;
    if (!shown.data) return shown;
    shown.width = shown.data->get_width();
    shown.height = shown.data->get_height();
    if (auto cut = bitmap->get_scrollRect()) {
        shown.x = static_cast<int>(cut->x);
        shown.y = static_cast<int>(cut->y);
        shown.width = std::min(shown.width - shown.x, static_cast<int>(cut->width));
        shown.height = std::min(shown.height - shown.y, static_cast<int>(cut->height));
    }
    return shown;
}

// The stage columns in which `bitmap` draws a pixel with some alpha (within its scroll rectangle).
inline DrawnSpan drawnColumns(const runtime::Ref<framework::Bitmap>& bitmap) {
    DrawnSpan span;
    const ShownPixels shown = shownPixels(bitmap);
    if (!shown.data) return span;
    int first = -1, last = -1;
    for (int x = 0; x < shown.width; ++x)
        for (int y = 0; y < shown.height; ++y)
            if ((static_cast<unsigned>(shown.data->getPixel32(shown.x + x, shown.y + y)) >> 24) != 0) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    if (first < 0) return span;
    auto a = bitmap->localToGlobal(runtime::make<framework::Point>(shown.x + first, 0));
    auto b = bitmap->localToGlobal(runtime::make<framework::Point>(shown.x + last + 1, 0));
    span.left = std::min(a->x, b->x);
    span.right = std::max(a->x, b->x);
    return span;
}

// The stage columns of a still text's drawn glyphs; empty for an empty text.
inline DrawnSpan drawnColumns(const runtime::Ref<game::TextSprite>& text) {
    if (!text || text->text.empty() || !text->staticBitmap || !text->staticBitmap->get_parent()) return {};
    return drawnColumns(text->staticBitmap);
}

}  // namespace testing_game
