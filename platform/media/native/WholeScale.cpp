#include "WholeScale.h"

#include <cmath>

namespace media {

namespace {
// Whether v lies on a whole number, give or take what sums of doubles lose.
bool onWhole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }
// Plain containers looked through on the way down to the enlarged children: a few levels, so a
// deep tree is not walked each frame.
constexpr int MAX_DEPTH = 4;
// A factor past this is taken as a picture's own scale, not the game's pixels enlarged.
constexpr double MAX_FACTOR = 16;
}  // namespace

double WholeScale::enlargedBy(const NodeStore& store, int parent, int depth) {
    double s = 0;
    for (int child : store.at(parent).children) {
        if (!store.valid(child)) continue;
        const NodeStore::Node& n = store.at(child);
        if (!n.visible) continue;
        double ns;
        const bool plain = n.kind == NodeStore::Kind::Object || n.kind == NodeStore::Kind::Container;
        if (n.scaleX == 1 && n.scaleY == 1 && n.rotation == 0 && n.x == 0 && n.y == 0 && plain && depth < MAX_DEPTH &&
            n.mask < 0 && !n.hasScrollRect && n.blendMode == 0 && n.content().empty()) {
            ns = enlargedBy(store, child, depth + 1);
            if (ns == 0) continue;
        } else {
            ns = n.scaleX;
            if (ns != n.scaleY || n.rotation != 0 || !(ns >= 2 && ns <= MAX_FACTOR)) return 1;
            if (!onWhole(n.x / ns) || !onWhole(n.y / ns)) return 1;
        }
        if (ns == 1 || (s != 0 && ns != s)) return 1;
        s = ns;
    }
    return s;
}

double WholeScale::of(const NodeStore& store, int stage, int w, int h) {
    if (!store.valid(stage)) return 1;
    // Every child shown enlarged by one factor s from the grid of s, and the output s times a
    // whole frame: the frame is drawn at the output's size over s and enlarged whole.
    const double s = enlargedBy(store, stage, 0);
    if (!(s >= 2) || !onWhole(w / s) || !onWhole(h / s)) return 1;
    // s = p/q: with q even, some output pixels have their centre on the line between two of the
    // frame's, and which one each copy takes (the rasteriser's, SDL's, a graphics card's) is its
    // own; with q odd none has.
    for (int q = 1; q <= 16; ++q)
        if (onWhole(s * q)) return q % 2 ? s : 1;
    return 1;
}

std::pair<int, int> WholeScale::enlarge(const uint32_t* pixels, int w, int h, int stride, double scale,
                                        std::vector<uint32_t>& shown) {
    // Each output pixel takes the frame's pixel under its centre, as the renderer's nearest
    // sampling does (no centre falls on a line between two: of).
    const int W = static_cast<int>(std::lround(w * scale)), H = static_cast<int>(std::lround(h * scale));
    const auto under = [](int at, int small, int large) {
        return static_cast<int>((2LL * at + 1) * small / (2LL * large));
    };
    std::vector<int> column(static_cast<std::size_t>(W));
    for (int x = 0; x < W; ++x) column[static_cast<std::size_t>(x)] = under(x, w, W);
    shown.resize(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    for (int y = 0; y < H; ++y) {
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(under(y, h, H)) * stride;
        uint32_t* out = shown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(W);
        for (int x = 0; x < W; ++x) out[x] = row[column[static_cast<std::size_t>(x)]];
    }
    return {W, H};
}

}  // namespace media
