#include "F.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <utility>
#include <vector>

#include "game/core/Game.h"
#include "framework/geom/Rectangle.h"
#include "platform/runtime/Bytes.h"

namespace game {

using framework::BitmapData;
using framework::Point;
using runtime::Ref;

namespace {

// Every match keeps its own preceding character.
std::string replaceWord(const std::string& text, const std::regex& pattern, const char* word) {
    return std::regex_replace(text, pattern, std::string("$1") + word);
}

}  // namespace

std::string F::plus(int n) {
    std::string text = "+";
    return text += std::to_string(n);
}

runtime::String F::setStringForMobile(const runtime::String& text) {
    if (!Game::mobile || text.isNull()) return text;
    static const std::regex upper("([^A-Za-z])Click");
    static const std::regex lower("([^A-Za-z])click");
    return runtime::String(replaceWord(replaceWord(text.str(), upper, "Tap"), lower, "tap"));
}

namespace {

// The brushes' rows (or columns) as written: each one run of pixels from `first`, its values
// `values[offset .. offset + count)`.
struct Run {
    int first = 0, count = 0;
    std::size_t offset = 0;
};

// Writes the line's pixels, known in full, row by row (or column by column where the line is
// steep, whichever takes fewer runs). The outline brushes all replace their square with one
// colour, so a pixel any of them covers holds the outline colour once they are down; the line
// brushes merge the line colour over it, once for each brush centred there. Every such pixel's
// value is therefore known without reading the target, and the runs hold the same pixels as the
// brushes would leave. False (nothing written) where that does not hold: no outline, an opaque
// target, or a line brush outside the outline's pixels.
bool drawLineRuns(const Ref<BitmapData>& target, const std::vector<std::pair<int, int>>& outlines,
                  const std::vector<std::pair<int, int>>& centres, int lineColor, int outlineColor, int size) {
    if (outlineColor == 0 || outlines.empty() || size < 1 || !target->get_transparent()) return false;
    int x0 = outlines.front().first, x1 = x0, y0 = outlines.front().second, y1 = y0;
    for (auto [x, y] : outlines) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    const bool byRows = y1 - y0 <= x1 - x0;
    // The runs across the lines they lie on (rows or columns), as along them; the brush squares
    // meet each line in one run, as each brush lies within a pixel of the one before.
    const int lines = (byRows ? y1 - y0 : x1 - x0) + size;
    std::vector<int> from(static_cast<std::size_t>(lines), INT_MAX), to(static_cast<std::size_t>(lines), INT_MIN);
    for (auto [x, y] : outlines) {
        const int across = byRows ? y - y0 : x - x0, along = byRows ? x : y;
        for (int k = 0; k < size; ++k) {
            from[static_cast<std::size_t>(across + k)] = std::min(from[static_cast<std::size_t>(across + k)], along);
            to[static_cast<std::size_t>(across + k)] = std::max(to[static_cast<std::size_t>(across + k)], along + size);
        }
    }
    std::vector<Run> runs(static_cast<std::size_t>(lines));
    std::size_t total = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i] = {from[i], to[i] - from[i], total};
        total += static_cast<std::size_t>(to[i] - from[i]);
    }
    // The line brushes' merges, counted per pixel.
    std::vector<int> merges(total, 0);
    for (auto [x, y] : centres)
        for (int dy = 1; dy < size - 1; ++dy)
            for (int dx = 1; dx < size - 1; ++dx) {
                const int across = byRows ? y + dy - y0 : x + dx - x0, along = byRows ? x + dx : y + dy;
                if (across < 0 || across >= lines) return false;
                const Run& run = runs[static_cast<std::size_t>(across)];
                if (along < run.first || along >= run.first + run.count) return false;
                ++merges[run.offset + static_cast<std::size_t>(along - run.first)];
            }
    // The colour after n merges, merged by the target's own rule on a pixel of the outline colour
    // (kept for the colours' next line).
    static std::map<std::pair<int, int>, std::vector<uint32_t>> mergedColours;
    std::vector<uint32_t>& merged = mergedColours[{lineColor, outlineColor}];
    auto colourAfter = [&](int n) {
        if (n >= static_cast<int>(merged.size())) {
            auto pixel = runtime::make<BitmapData>(1, 1, true, 0);
            auto line = runtime::make<BitmapData>(1, 1, true, 0);
            pixel->setPixel32(0, 0, outlineColor);
            line->setPixel32(0, 0, lineColor);
            auto one = runtime::make<framework::Rectangle>(0, 0, 1, 1);
            auto origin = runtime::make<Point>(0, 0);
            merged.assign(1, static_cast<uint32_t>(pixel->getPixel32(0, 0)));
            while (static_cast<int>(merged.size()) <= n) {
                pixel->copyPixels(line, one, origin, nullptr, nullptr, true);
                merged.push_back(static_cast<uint32_t>(pixel->getPixel32(0, 0)));
            }
            pixel->dispose();
            line->dispose();
        }
        return merged[static_cast<std::size_t>(n)];
    };
    const int width = target->get_width(), height = target->get_height();
    auto bytes = runtime::make<runtime::Bytes>();
    auto rect = runtime::make<framework::Rectangle>();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int across = (byRows ? y0 : x0) + static_cast<int>(i);
        if (across < 0 || across >= (byRows ? height : width)) continue;
        // Within the target: the brushes' copies leave what lies outside it.
        const int first = std::max(runs[i].first, 0), last = std::min(runs[i].first + runs[i].count, byRows ? width : height);
        if (first >= last) continue;
        std::vector<uint8_t>& out = bytes->b->bytes;
        out.resize(static_cast<std::size_t>(last - first) * 4);
        for (int along = first; along < last; ++along) {
            const uint32_t p = colourAfter(merges[runs[i].offset + static_cast<std::size_t>(along - runs[i].first)]);
            uint8_t* b = out.data() + static_cast<std::size_t>(along - first) * 4;
            b[0] = static_cast<uint8_t>(p >> 24);
            b[1] = static_cast<uint8_t>(p >> 16);
            b[2] = static_cast<uint8_t>(p >> 8);
            b[3] = static_cast<uint8_t>(p);
        }
        bytes->setRawLength(static_cast<int>(out.size()));
        if (byRows) {
            rect->x = first;
            rect->y = across;
            rect->width = last - first;
            rect->height = 1;
        } else {
            rect->x = across;
            rect->y = first;
            rect->width = 1;
            rect->height = last - first;
        }
        target->setPixels(rect, bytes);
    }
    return true;
}

}  // namespace

void F::drawLine(const Ref<BitmapData>& target, const Ref<Point>& from, const Ref<Point>& to, int lineColor,
                 int outlineColor, int size) {
    double px = from->x, py = from->y;
    double qx = to->x, qy = to->y;
    double angle = std::atan2(qy - py, qx - px);
    double stepX = std::cos(angle), stepY = std::sin(angle);
    double distance = std::hypot(qx - px, qy - py);
    int half = static_cast<int>(std::floor(size * 0.5 + 0.5));

    // Where each brush lands: its top left pixel, as copying to a point places it.
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < distance; ++i) {
        points.emplace_back(px, py);
        px += stepX;
        py += stepY;
    }
    points.emplace_back(to->x, to->y);
    auto landing = [half](double x, double y) {
        return std::pair<int, int>(static_cast<int>(std::floor(x - half)), static_cast<int>(std::floor(y - half)));
    };
    std::vector<std::pair<int, int>> outlines, centres;
    if (outlineColor != 0)
        for (std::size_t i = 0; i + 1 < points.size(); ++i) outlines.push_back(landing(points[i].first, points[i].second));
    for (auto [x, y] : points) centres.push_back(landing(x, y));
    if (drawLineRuns(target, outlines, centres, lineColor, outlineColor, size)) return;

    auto outline = runtime::make<BitmapData>(size, size, true, 0);
    auto line = runtime::make<BitmapData>(size, size, true, 0);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            outline->setPixel32(x, y, outlineColor);
            if (x != 0 && y != 0 && x != size - 1 && y != size - 1) line->setPixel32(x, y, lineColor);
        }
    }
    auto rect = runtime::make<framework::Rectangle>(0, 0, size, size);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (outlineColor != 0)
            target->copyPixels(outline, rect, runtime::make<Point>(points[i].first - half, points[i].second - half));
    for (auto& [x, y] : points)
        target->copyPixels(line, rect, runtime::make<Point>(x - half, y - half), nullptr, nullptr, true);
    outline->dispose();
    line->dispose();
}

}  // namespace game
