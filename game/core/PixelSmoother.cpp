/*
 * Fetches pictures, enlarges them to twice their size with optional corner rounding, and swaps
 * palette colours. A filter change sets the shared smoothed flag, then re-renders the registered
 * keys into the cache, either at once or a few per call of updateFilterChange. The palette table
 * is separate: loadPalettes must fill it before paletteSwap has any effect.
 */
#include "PixelSmoother.h"

#include <cmath>
#include <cstdint>

#include "FilterChangeLink.h"
#include "framework/assets/Assets.h"
#include "framework/geom/Matrix.h"
#include "framework/geom/Rectangle.h"

namespace game {

using framework::BitmapData;

PixelSmoother::BMD PixelSmoother::smoothAsset(const runtime::String& id, int, bool) {
    return framework::Assets::getBitmapData(id, true);
}

PixelSmoother::BMD PixelSmoother::smoothBMD(const BMD& source, int tileSize, bool smooth, const BMD& target) {
    if (!source) return nullptr;
    if (!smooth) return source;
    BMD dest = target;
    // Drawing into the existing target keeps the same bitmap object for whoever holds it. It is
    // cleared first, or old pixels would show through the transparent parts of source. The caller
    // provides a target of twice the source's size.
    if (dest) {
        dest->fillRect(runtime::make<framework::Rectangle>(0, 0, dest->get_width(), dest->get_height()), 0);
    } else {
        dest = runtime::make<BitmapData>(source->get_width() * 2, source->get_height() * 2, true, 0);
    }
    dest->draw(source, runtime::make<framework::Matrix>(2, 0, 0, 2, 0, 0), nullptr, std::nullopt, nullptr, false);
    if (!smoothed) return dest;

    const int width = source->get_width(), height = source->get_height();
    // These tell whether the last pixel compared, and the last one compared in each row, had its
    // bottom right quarter recoloured. Pixels skipped by a continue leave both as they were.
    bool lastWrote = false;
    std::vector<bool> rowWrote;
    auto rowWroteAt = [&](int y) { return y < static_cast<int>(rowWrote.size()) && rowWrote[y]; };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Leaves the border of each tile square: with tileSize 32, columns and rows 0 and 31
            // of each cell are skipped, so no corner takes its colour from a neighbouring tile. A
            // tileSize of -1 treats the picture as one piece.
            if (tileSize != -1 &&
                (x % 32 == 0 || x % 32 == tileSize - 1 || y % 32 == 0 || y % 32 == tileSize - 1))
                continue;
            int u = source->getPixel32(x, y - 1);
            int l = source->getPixel32(x - 1, y);
            int r = source->getPixel32(x + 1, y);
            int d = source->getPixel32(x, y + 1);
            int c = source->getPixel32(x, y);
            // Four equal neighbours form no corner, so the enlarged pixel stays square.
            if (u == l && u == r && l == d && r == d) continue;
            bool wrote = false;
            // Each source pixel is a 2 x 2 block in dest. If the pixels above and to the left are
            // both red and this one is blue, the block's top left quarter turns red, unless a flag
            // from an earlier pixel forbids it.
            if (u != c && u == l && !lastWrote && y != 0 && !rowWroteAt(y)) dest->setPixel32(2 * x, 2 * y, u);
            if (d != c) {
                if (d == l) dest->setPixel32(2 * x, 2 * y + 1, d);
                if (d == r) {
                    dest->setPixel32(2 * x + 1, 2 * y + 1, d);
                    wrote = true;
                }
            }
            lastWrote = wrote;
            if (static_cast<int>(rowWrote.size()) <= y) rowWrote.resize(y + 1, false);
            rowWrote[y] = wrote;
        }
    }
    return dest;
}

// An id without entries is rendered without tile borders and with scaling on; a scales entry of 0
// caches the source bitmap itself.
void PixelSmoother::reRender(const std::string& id) {
    BMD source = framework::Assets::getBitmapData(id, true);
    auto tile = tileSizes.find(id);
    auto scale = scales.find(id);
    auto old = cache.find(id);
    cache[id] = smoothBMD(source, tile == tileSizes.end() ? -1 : tile->second,
                          scale == scales.end() ? true : scale->second != 0, old == cache.end() ? nullptr : old->second);
}

void PixelSmoother::setPixelFilter(bool on, bool immediate) {
    smoothed = on;
    // The stepwise way only rewinds the progress; the pictures change as updateFilterChange is
    // called. A second change halfway starts again from the first key.
    if (!immediate) {
        filterChangeProgress = 0;
        return;
    }
    for (const std::string& id : keys) reRender(id);
}

void PixelSmoother::updateFilterChange() {
    int done = 0;
    // With five keys, two calls report 0.4 and 0.8 and the third renders the last key and reports
    // the end. With four, the third call renders nothing and only reports the end. Further calls
    // report the end again.
    while (filterChangeProgress < static_cast<int>(keys.size())) {
        reRender(keys[filterChangeProgress]);
        ++filterChangeProgress;
        if (++done == 2) {
            if (const auto& link = FilterChangeLink::current())
                link->filterProgress(static_cast<double>(filterChangeProgress) / keys.size());
            return;
        }
    }
    if (const auto& link = FilterChangeLink::current()) link->filterChangeFinished();
}

void PixelSmoother::loadPalettes() {
    gameColors.clear();
    gameColorsLoaded = true;
    BMD source = framework::Assets::getBitmapData("assets/misc/GLV2_Palette.png", true);
    BMD game = framework::Assets::getBitmapData("assets/misc/GLV2_GamePalette.png", true);
    if (!source || !game) return;
    // The two pictures are paired by position: a colour at (x, y) in the first becomes the colour
    // at (x, y) in the second. For a repeated source colour the last one read, column by column,
    // wins.
    for (int x = 0; x < source->get_width(); ++x)
        for (int y = 0; y < source->get_height(); ++y)
            if (source->getPixel32(x, y) != 0) gameColors[source->getPixel(x, y)] = game->getPixel(x, y);
}

void PixelSmoother::paletteSwap(const BMD& bitmap) {
    if (!bitmap || !gameColorsLoaded) return;
    for (int x = 0; x < bitmap->get_width(); ++x) {
        for (int y = 0; y < bitmap->get_height(); ++y) {
            auto it = gameColors.find(bitmap->getPixel(x, y));
            // The bitmap is changed in place, so a second swap would look up colours already
            // swapped. Colours not in the table, or mapped to 0, stay as they are.
            if (it != gameColors.end() && it->second != 0) bitmap->setPixel(x, y, it->second);
        }
    }
}

// Halfway from 0xFF000000 to 0xFFFFFFFF each colour channel is 127.5, cut to 127, giving
// 0xFF7F7F7F. The amount must lie within 0 to 1, or a channel can leave its byte and spill into
// the next.
int PixelSmoother::lerp(int from, int to, double amount) {
    auto channel = [&](int shift) {
        double f = (static_cast<uint32_t>(from) >> shift) & 0xFF;
        double t = (static_cast<uint32_t>(to) >> shift) & 0xFF;
        return static_cast<uint32_t>(static_cast<int>(std::trunc((t - f) * amount + f)));
    };
    uint32_t a = channel(24), r = channel(16), g = channel(8), b = channel(0);
    return static_cast<int>(((a * 256 + r) * 256 + g) * 256 + b);
}

}  // namespace game
