// Every kernel set the processor has draws the portable set's pixels: each kernel of each set
// against the portable one on the same random rows, at every length up to past two vector widths
// and at odd places, the pixels around the row included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/media/native/PixelKernels.h"

namespace {
using media::PixelKernels;
using media::PixelRun;
using media::PixelSpan;

// Runs each kernel set the processor offers beside the portable one and demands the same output,
// word for word. Rows makes repeatable pixels from a fixed seed; the fixture takes the portable
// set out of the list; each test hands both sets equal copies of one destination and compares the
// whole buffers, so a write outside the row fails as well. One generator serves all sets and sizes
// of a test, so each case depends on every draw before it: adding a draw changes all later cases.
struct Rows {
    uint32_t state;
    uint32_t next() {
        // The sum wraps at 32 bits by design. The lowest bits of such a generator repeat after a
        // few steps (bit 0 just alternates), and the small remainders taken below would show it,
        // so next() drops the low eight.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // A premultiplied pixel, often clear or opaque, its alpha often one that rounds differently.
    uint32_t pixel(bool hard = false) {
        // One pixel in four is clear, two are opaque, and the last kind takes an alpha from the
        // list below. With hard set that kind is opaque too, which leaves only alphas 0 and 255.
        const uint32_t kind = next() % 4;
        if (kind == 0) return 0;
        uint32_t a = 255;
        if (!hard && kind == 3) {
            // The last entry is drawn even when another is picked, and may itself be 0 or 255.
            const uint32_t alphas[] = {1, 2, 127, 128, 254, next() % 256};
            a = alphas[next() % 6];
        }
        uint32_t p = a << 24;
        // Each channel is drawn from 0 to the alpha, which keeps the pixel premultiplied: at alpha
        // 2 a channel is 0, 1 or 2. At alpha 0 the whole pixel is 0.
        for (int sh = 0; sh < 24; sh += 8) p |= (a ? next() % (a + 1) : 0) << sh;
        return p;
    }
    std::vector<uint32_t> pixels(int n, bool hard = false) {
        std::vector<uint32_t> v(static_cast<std::size_t>(n));
        for (uint32_t& p : v) p = pixel(hard);
        return v;
    }
};

// The sets besides the portable one, each held to it; none: nothing to compare.
class PixelKernelSets : public testing::Test {
protected:
    void SetUp() override {
        sets = media::availableKernels();
        // Relies on the portable set being first in the list. If that order changed, it would be
        // compared with itself and another set left out.
        sets.erase(sets.begin());
        // A skip in SetUp keeps the test body from running, so the loops never meet an empty list.
        if (sets.empty()) GTEST_SKIP() << "this processor runs the portable kernels alone";
    }
    std::vector<const PixelKernels*> sets;
    const PixelKernels& portable = media::PORTABLE_KERNELS;
};

// Spans as numbers, to compare and print.
std::vector<std::array<int, 3>> numbers(const std::vector<PixelSpan>& spans) {
    std::vector<std::array<int, 3>> out;
    for (const PixelSpan& s : spans) out.push_back({s.at, s.length, static_cast<int>(s.kind)});
    return out;
}

TEST_F(PixelKernelSets, EverySetBlendsAndFadesRowsAsThePortableSet) {
    Rows rows{12345};
    for (const PixelKernels* set : sets) {
        SCOPED_TRACE(set->name);
        // Length 0 is included: there too a set has to leave the same buffer as the portable one.
        for (int n = 0; n <= 40; ++n)
            for (int at = 0; at < 3; ++at) {
                // The row starts at 0, 1 or 2 and the buffers hold n + 6 pixels, so at least four
                // lie past its end to show an overrun.
                const std::vector<uint32_t> d = rows.pixels(n + 6), s = rows.pixels(n + 6);
                std::vector<uint32_t> want = d, got = d;
                portable.overRow(want.data() + at, s.data() + at, n);
                set->overRow(got.data() + at, s.data() + at, n);
                ASSERT_EQ(got, want) << "overRow of " << n;
                const unsigned alpha = rows.next() % 256;
                // Fading works in place on a single row, so both copies start from the source
                // pixels.
                want = s, got = s;
                portable.fadeRow(want.data() + at, n, alpha);
                set->fadeRow(got.data() + at, n, alpha);
                ASSERT_EQ(got, want) << "fadeRow of " << n << " by " << alpha;
                // Draws again until the alpha lies between 1 and 254, so overColour is compared
                // for translucent colours only.
                uint32_t colour = 0;
                while ((colour >> 24) == 0 || (colour >> 24) == 255) colour = rows.pixel();
                want = d, got = d;
                portable.overColour(want.data() + at, colour, n);
                set->overColour(got.data() + at, colour, n);
                ASSERT_EQ(got, want) << "overColour of " << n;
            }
    }
}

TEST_F(PixelKernelSets, EverySetCopiesSelectsAndBlendsRectanglesAsThePortableSet) {
    Rows rows{777};
    constexpr int STRIDE = 90, H = 70;
    for (const PixelKernels* set : sets) {
        SCOPED_TRACE(set->name);
        // Widths and heights sit on and beside 8, 16 and 64, where whole steps end and remainders
        // begin. The largest case, 80 wide from column 2, still fits the stride of 90.
        for (int w : {1, 3, 7, 8, 9, 12, 15, 16, 17, 31, 64, 65, 80})
            for (int h : {1, 5, 64, 65}) {
                const std::vector<uint32_t> d = rows.pixels(STRIDE * H), s = rows.pixels(STRIDE * H),
                                            hard = rows.pixels(STRIDE * H, true);
                // Takes the kernel as a pointer to member, so one body serves all three.
                // Destination and source start at columns 1 and 2, so the two never share an
                // alignment. A failed ASSERT leaves only this lambda; the other kernels of the
                // size still run.
                auto both = [&](auto kernel, const std::vector<uint32_t>& from, const char* what) {
                    std::vector<uint32_t> want = d, got = d;
                    (portable.*kernel)(want.data() + 1, STRIDE, from.data() + 2, STRIDE, w, h);
                    (set->*kernel)(got.data() + 1, STRIDE, from.data() + 2, STRIDE, w, h);
                    ASSERT_EQ(got, want) << what << " " << w << "x" << h;
                };
                both(&PixelKernels::overRect, s, "overRect");
                // selectRect is given only clear and opaque pixels; soft alphas are left to
                // overRect.
                both(&PixelKernels::selectRect, hard, "selectRect");
                both(&PixelKernels::copyRect, s, "copyRect");
                // Blocks of a sprite's widths and others.
                std::vector<media::TileSheet::Block> blocks;
                // Blocks step down a diagonal, one column apart, as long as a full w by h fits.
                // Their widths are cut to between 17 and 21: for w = 31 they start at 0 and 32 and
                // are 17 and 19 wide.
                for (int x = 0, y = 0; x + w <= STRIDE - 2 && y + h <= H; x += w + 1, y += 1)
                    blocks.push_back({x, y, std::min(w, 17 + x % 5), h});
                std::vector<uint32_t> want = d, got = d;
                portable.copyBlocks(want.data(), STRIDE, s.data(), STRIDE, blocks.data(), blocks.size());
                set->copyBlocks(got.data(), STRIDE, s.data(), STRIDE, blocks.data(), blocks.size());
                ASSERT_EQ(got, want) << "copyBlocks of " << w << "x" << h;
            }
    }
}

TEST_F(PixelKernelSets, EverySetCopiesRunsAndGathersDoubledRowsAsThePortableSet) {
    Rows rows{4242};
    constexpr int STRIDE = 200, H = 12;
    for (const PixelKernels* set : sets) {
        SCOPED_TRACE(set->name);
        for (int round = 0; round < 200; ++round) {
            // Runs of tiles (8 to 16 pixels) in some rounds, of any length in others.
            const bool tiles = round % 2 == 0;
            std::vector<PixelRun> runs;
            // A run starts at 159 at the latest and is at most 35 long, so it ends by 194, inside
            // the stride; the second number, at most 149, plus a length stays inside it too. Gaps
            // of 0 to 2 let some runs touch.
            for (int at = 0; at < STRIDE - 40;) {
                const int length = tiles ? 8 + static_cast<int>(rows.next() % 9) : 1 + static_cast<int>(rows.next() % 35);
                runs.push_back({at, static_cast<int>(rows.next() % 150), length});
                at += length + static_cast<int>(rows.next() % 3);
            }
            std::vector<int> lines(H);
            // Row numbers may repeat and come in any order.
            for (int& l : lines) l = static_cast<int>(rows.next() % H);
            const std::vector<uint32_t> d = rows.pixels(STRIDE * H), s = rows.pixels(STRIDE * H);
            std::vector<uint32_t> want = d, got = d;
            portable.copyRuns(want.data(), STRIDE, s.data(), STRIDE, lines.data(), H, runs.data(), runs.size());
            set->copyRuns(got.data(), STRIDE, s.data(), STRIDE, lines.data(), H, runs.data(), runs.size());
            ASSERT_EQ(got, want) << "copyRuns, round " << round;
        }
        for (int n = 0; n <= 40; ++n)
            for (int start = 0; start < 4; ++start) {
                // Rows with clear stretches, so that chunks are left out.
                std::vector<uint32_t> line = rows.pixels(60);
                // The stretch starts by 29 and is at most 19 long, so it stays within the 60
                // pixels; it may also be empty.
                for (int i = static_cast<int>(rows.next() % 30), e = i + static_cast<int>(rows.next() % 20); i < e; ++i)
                    line[static_cast<std::size_t>(i)] = 0;
                const std::vector<uint32_t> out = rows.pixels(n + 2);
                std::vector<uint32_t> want = out, got = out;
                portable.gatherDoubled(want.data(), line.data(), n, start);
                set->gatherDoubled(got.data(), line.data(), n, start);
                ASSERT_EQ(got, want) << "gatherDoubled of " << n << " from " << start;
                // The list for the set under test starts with a stale span while the portable one
                // starts empty, so the two match only if the kernel replaces what the list held.
                std::vector<PixelSpan> wantSpans, gotSpans = {{5, 5, PixelSpan::Copy}};
                want = out, got = out;
                portable.gatherDoubledSpans(want.data(), line.data(), n, start, wantSpans);
                set->gatherDoubledSpans(got.data(), line.data(), n, start, gotSpans);
                ASSERT_EQ(got, want) << "gatherDoubledSpans of " << n << " from " << start;
                ASSERT_EQ(numbers(gotSpans), numbers(wantSpans)) << "gatherDoubledSpans of " << n << " from " << start;
                // Both sets read the same row here, and both lists still hold the spans of the
                // call before.
                portable.chunkSpans(want.data(), n, wantSpans);
                set->chunkSpans(want.data(), n, gotSpans);
                ASSERT_EQ(numbers(gotSpans), numbers(wantSpans)) << "chunkSpans of " << n;
            }
    }
}
}  // namespace
