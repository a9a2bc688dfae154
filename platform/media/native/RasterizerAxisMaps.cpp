#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PixelMath.h"

namespace media {

const Rasterizer::Work::AxisMap& Rasterizer::Work::findAxisMap(AxisMap* cache, AxisMap*& last, double t, double scale, int u0,
                                                    int u1, int lo, int hi) {
    uint64_t tb, sb;
    std::memcpy(&tb, &t, 8);
    std::memcpy(&sb, &scale, 8);
    uint64_t key = (tb ^ (sb * 0x9E3779B97F4A7C15ull)) + static_cast<uint64_t>(u0) * 131 + static_cast<uint64_t>(u1) * 7 +
                   static_cast<uint64_t>(lo);
    // Mixed so that every bit of the keys reaches the set's index.
    key = (key ^ (key >> 33)) * 0xFF51AFD7ED558CCDull;
    key = (key ^ (key >> 33)) * 0xC4CEB9FE1A85EC53ull;
    AxisMap* set = cache + ((key ^ (key >> 33)) % AXIS_SETS) * AXIS_WAYS;
    AxisMap* found = nullptr;
    AxisMap* oldest = set;
    for (AxisMap* way = set; way != set + AXIS_WAYS; ++way) {
        if (way->is(t, scale, u0, u1, lo, hi)) {
            found = way;
            break;
        }
        if (way->used < oldest->used) oldest = way;
    }
    AxisMap& a = found ? *found : *oldest;
    a.used = ++axisUse_;
    if (last) last->next = &a;
    last = &a;
    if (found) return a;
    a.valid = true;
    a.t = t;
    a.scale = scale;
    a.u0 = u0;
    a.u1 = u1;
    a.lo = lo;
    a.hi = hi;
    int n = hi - lo;
    // A slot keeps no lists much longer than its map needs: over a long play every slot would
    // otherwise come to hold lists as long as the widest map that ever passed through it.
    const auto need = static_cast<std::size_t>(n);
    std::size_t& bytes = axisBytes_[cache == columnMaps_.data() ? 0 : 1];
    bytes -= listBytes(a);
    if (a.map.capacity() > 2 * need || a.runs.capacity() > 2 * need) {
        std::vector<int>().swap(a.map);
        std::vector<Run>().swap(a.runs);
    }
    a.map.resize(need);
    for (int i = 0; i < n; ++i)
        // Truncation is the floor here: anything below u0 is clamped to it.
        a.map[static_cast<std::size_t>(i)] = std::clamp(static_cast<int>((lo + i + 0.5 - t) / scale), u0, u1 - 1);
    // Only columns are drawn by runs.
    if (cache == columnMaps_.data()) mapRuns(a);
    else a.runs.clear();
    bytes += listBytes(a);
    // Maps across wide pictures placed anew each frame (a scrolled cover) would fill every slot
    // with long lists: past the budget, the older half of the slots give theirs back.
    if (bytes > AXIS_BUDGET) {
        std::vector<uint64_t> uses;
        for (AxisMap* m = cache; m != cache + AXIS_CACHE; ++m)
            if (m->map.capacity()) uses.push_back(m->used);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        const uint64_t older = uses[uses.size() / 2];
        for (AxisMap* m = cache; m != cache + AXIS_CACHE; ++m)
            if (m != &a && m->map.capacity() && m->used < older) {
                bytes -= listBytes(*m);
                std::vector<int>().swap(m->map);
                std::vector<Run>().swap(m->runs);
                m->valid = false;
            }
    }
    return a;
}

void Rasterizer::Work::placedAxis(AxisMap& a, double t, double scale, int lo, int hi, int size) {
    int e;
    const double m = std::fabs(scale);
    if (std::fabs(t) < 1073741824.0 && t == std::floor(t) && m >= 1 && m <= 65536 && std::frexp(m, &e) == 0.5) {
        // Scaled by 2^k from a whole pixel t, pixel x's centre lies at (x − t + ½) / 2^k, which
        // the division gives exactly; with n = x − t, q = n >> k puts q·2^k ≤ n < n + ½ < (q + 1)·2^k,
        // so the floor is q, and −q − 1 (~q) mirrored. The pixels showing the picture are those
        // with 0 ≤ n < size·2^k, or −size·2^k ≤ n < 0 mirrored.
        const int k = e - 1;
        const auto ti = static_cast<int64_t>(t), span = int64_t{size} << k;
        const int64_t from = std::max<int64_t>(lo, scale > 0 ? ti : ti - span);
        const int64_t to = std::min<int64_t>(hi, scale > 0 ? ti + span : ti);
        if (from >= to) {
            a.lo = std::max(lo, hi);
            a.hi = hi;
            a.map.clear();
            return;
        }
        a.lo = static_cast<int>(from);
        a.hi = static_cast<int>(to);
        const int n = a.hi - a.lo, base = static_cast<int>(from - ti);
        a.map.resize(static_cast<std::size_t>(n));
        int* map = a.map.data();
        if (scale > 0)
            for (int i = 0; i < n; ++i) map[i] = (base + i) >> k;
        else
            for (int i = 0; i < n; ++i) map[i] = ~((base + i) >> k);
        return;
    }
    auto source = [&](int x) { return floorInt((x + 0.5 - t) / scale); };
    while (lo < hi && (source(lo) < 0 || source(lo) >= size)) ++lo;
    while (hi > lo && (source(hi - 1) < 0 || source(hi - 1) >= size)) --hi;
    a.lo = lo;
    a.hi = hi;
    a.map.resize(static_cast<std::size_t>(std::max(hi - lo, 0)));
    for (int x = lo; x < hi; ++x) a.map[static_cast<std::size_t>(x - lo)] = source(x);
}

bool Rasterizer::Work::steadyAxis(int32_t scale, int32_t offset, int shift, int lo, int hi, double exact) {
    // Fitted about another centre within lo…hi, the offset moves by at most the scale's rounding
    // over that distance, and a unit or two of the fit's own: no pixel may sample that near a
    // picture pixel's edge.
    const double drift = std::fabs(static_cast<double>(scale) - exact * 65536.0) * (hi - lo + 2) + 4;
    if (!(drift < 16384)) return false;
    const int64_t margin = static_cast<int64_t>(drift) + 1;
    const int64_t half = (static_cast<int64_t>(scale) * 0x8000 + 0x8000) >> 16;
    for (int x = lo; x < hi; ++x) {
        const int64_t v = static_cast<int64_t>(scale) * (static_cast<int64_t>(x) + shift) + half + offset - 1;
        const int64_t r = ((v % 65536) + 65536) % 65536;
        if (r < margin || r > 65535 - margin) return false;
    }
    return true;
}

bool Rasterizer::Work::fixedAxis(AxisMap& a, int32_t scale, int32_t offset, int shift, int lo, int hi, int size, bool whole) {
    // Device pixel x samples the compositor's position of its centre, (x + shift + ½) through
    // the 16.16 scale and offset with the product's fraction rounded, less one unit, floored.
    const int64_t half = (static_cast<int64_t>(scale) * 0x8000 + 0x8000) >> 16;
    auto at = [&](int x) { return static_cast<int64_t>(scale) * (static_cast<int64_t>(x) + shift) + half + offset; };
    const int64_t limit = int64_t{1} << 31;
    if (lo >= hi || std::llabs(at(lo)) >= limit || std::llabs(at(hi - 1)) >= limit) return false;
    auto source = [&](int x) { return static_cast<int>((at(x) - 1) >> 16); };
    // Outside the picture nothing shows: the pixels that sample it are one stretch.
    while (lo < hi && (source(lo) < 0 || source(lo) >= size)) ++lo;
    while (hi > lo && (source(hi - 1) < 0 || source(hi - 1) >= size)) --hi;
    a.lo = lo;
    a.hi = hi;
    a.runs.clear();
    if (!whole) {
        a.map.assign(lo < hi ? 1 : 0, lo < hi ? source(lo) : 0);
        return true;
    }
    a.map.resize(static_cast<std::size_t>(std::max(hi - lo, 0)));
    for (int x = lo; x < hi; ++x) a.map[static_cast<std::size_t>(x - lo)] = source(x);
    return true;
}

void Rasterizer::Work::mapRuns(AxisMap& a) {
    a.runs.clear();
    const int n = static_cast<int>(a.map.size());
    // Runs are drawn from only while there are at most max(2, n / 4) of them: past that the list
    // stops at one more (a doubled map would have one an entry).
    const auto enough = static_cast<std::size_t>(std::max(2, n / 4)) + 1;
    const int* map = a.map.data();
    for (int i = 0; i < n && a.runs.size() < enough;) {
        int j = i + 1;
        while (j < n && map[j] == map[i] + (j - i)) ++j;
        a.runs.push_back({i, map[i], j - i});
        i = j;
    }
}

}  // namespace media
