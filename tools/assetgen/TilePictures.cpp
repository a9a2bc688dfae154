// The game's pictures of zone tilesets, the town and bar sheets.
#include "PictureKinds.h"

#include "PictureBuilder.h"
#include "Sprites.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace tools {

namespace {

// ---- Tiles ----

struct TilePalette {
    // addTiles fills these by position, so reordering them would silently recolour the zone
    // sheets. One colour per surface is enough because the drawing functions derive edges, joints
    // and highlights from it with shade.
    uint32_t floor, floorDark, wallTop, wallFace, detail, hole;
};

// Wall pieces by (column, row): the neighbour pattern each one stands for (L R U D UL UR DL DR).
struct Mask { bool l, r, u, d, ul, ur, dl, dr; };

// The map sorts by column, then row. zoneTileset paints in that order with one shared random
// generator, so a new entry changes the specks of the pieces after it, and floorPreview takes the
// first entry that fits.
std::map<std::pair<int, int>, Mask> wallPieces() {
    std::map<std::pair<int, int>, Mask> m;
    // The eight flags are set by position. A diagonal is Y only where both sides next to it are Y
    // too: for (3, 4), L and D are wall, so DL can be Y, while UL stays N because U is floor.
    auto add = [&](int c, int r, Mask k) { m.emplace(std::make_pair(c, r), k); };
    const bool Y = true, N = false;
    // Several cells may share one pattern. (2, 0), (7, 6) and (2, 8) are equal here and differ
    // only in the decoration that zoneTileset chooses by position.
    add(2, 0, {Y, Y, N, Y, N, N, Y, Y}); add(7, 6, {Y, Y, N, Y, N, N, Y, Y}); add(2, 8, {Y, Y, N, Y, N, N, Y, Y});
    add(2, 4, {Y, Y, N, Y, N, N, N, Y}); add(3, 4, {Y, Y, N, Y, N, N, Y, N}); add(1, 4, {Y, Y, N, Y, N, N, N, N});
    add(2, 3, {Y, Y, N, N, N, N, N, N});
    add(2, 2, {Y, Y, Y, N, Y, Y, N, N}); add(6, 7, {Y, Y, Y, N, Y, Y, N, N}); add(4, 8, {Y, Y, Y, N, Y, Y, N, N}); add(5, 8, {Y, Y, Y, N, Y, Y, N, N});
    add(1, 8, {Y, Y, Y, N, Y, Y, N, N});
    add(2, 5, {Y, Y, Y, N, N, Y, N, N}); add(3, 5, {Y, Y, Y, N, Y, N, N, N}); add(1, 5, {Y, Y, Y, N, N, N, N, N});
    add(2, 1, {Y, Y, Y, Y, Y, Y, Y, Y}); add(5, 0, {Y, Y, Y, Y, Y, Y, N, Y}); add(4, 0, {Y, Y, Y, Y, Y, Y, Y, N});
    add(6, 2, {Y, Y, Y, Y, Y, Y, N, N}); add(5, 1, {Y, Y, Y, Y, N, Y, Y, Y}); add(6, 3, {Y, Y, Y, Y, N, Y, N, Y});
    add(4, 2, {Y, Y, Y, Y, N, Y, Y, N}); add(4, 5, {Y, Y, Y, Y, N, Y, N, N}); add(4, 1, {Y, Y, Y, Y, Y, N, Y, Y});
    add(5, 2, {Y, Y, Y, Y, Y, N, N, Y}); add(7, 3, {Y, Y, Y, Y, Y, N, Y, N}); add(5, 5, {Y, Y, Y, Y, Y, N, N, N});
    add(6, 1, {Y, Y, Y, Y, N, N, Y, Y}); add(4, 4, {Y, Y, Y, Y, N, N, N, Y}); add(5, 4, {Y, Y, Y, Y, N, N, Y, N});
    add(3, 1, {Y, N, Y, Y, Y, N, Y, N}); add(7, 7, {Y, N, Y, Y, Y, N, Y, N}); add(3, 8, {Y, N, Y, Y, Y, N, Y, N});
    add(3, 7, {Y, N, Y, Y, Y, N, N, N}); add(3, 6, {Y, N, Y, Y, N, N, Y, N}); add(1, 6, {Y, N, Y, Y, N, N, N, N});
    add(3, 2, {Y, N, Y, N, Y, N, N, N}); add(7, 5, {Y, N, Y, N, N, N, N, N}); add(3, 0, {Y, N, N, Y, N, N, Y, N});
    add(7, 4, {Y, N, N, Y, N, N, N, N}); add(3, 3, {Y, N, N, N, N, N, N, N});
    add(1, 1, {N, Y, Y, Y, N, Y, N, Y}); add(6, 6, {N, Y, Y, Y, N, Y, N, Y}); add(0, 8, {N, Y, Y, Y, N, Y, N, Y});
    add(2, 7, {N, Y, Y, Y, N, Y, N, N}); add(2, 6, {N, Y, Y, Y, N, N, N, Y}); add(1, 7, {N, Y, Y, Y, N, N, N, N});
    add(1, 2, {N, Y, Y, N, N, Y, N, N}); add(6, 5, {N, Y, Y, N, N, N, N, N}); add(1, 0, {N, Y, N, Y, N, N, N, Y});
    add(6, 4, {N, Y, N, Y, N, N, N, N}); add(1, 3, {N, Y, N, N, N, N, N, N});
    add(7, 1, {N, N, Y, Y, N, N, N, N}); add(7, 2, {N, N, Y, N, N, N, N, N}); add(7, 0, {N, N, N, Y, N, N, N, N});
    add(6, 0, {N, N, N, N, N, N, N, N});
    return m;
}

// Hole pieces: which neighbours are holes (L R U D DL DR).
std::map<std::pair<int, int>, std::array<bool, 6>> holePieces() {
    // Diagonals count only when D and the side next to them are holes, because holeTile ignores
    // them otherwise. In (6, 9) D is false, so its two true diagonals have no effect.
    return {{{7, 8}, {true, true, true, true, true, true}},  {{4, 3}, {true, true, true, true, true, false}},
            {{5, 3}, {true, true, true, true, false, true}}, {{6, 9}, {true, true, true, false, true, true}},
            {{1, 9}, {true, true, false, true, true, true}},  {{4, 9}, {true, false, true, true, true, true}},
            {{7, 9}, {true, false, true, false, true, true}}, {{2, 9}, {true, false, false, true, true, true}},
            {{3, 9}, {false, true, true, true, true, true}},  {{5, 9}, {false, true, true, false, true, true}},
            {{0, 9}, {false, true, false, true, true, true}}};
}

// Draws one of four floor variants: 0 has specks only, 1 adds a scratch, 2 a grid of four slabs, 3
// a dark patch. The specks come first so that these marks lie on top of them.
void floorTile(Canvas& c, int x, int y, const TilePalette& p, std::mt19937& r, int variant) {
    c.fillRect(x, y, 32, 32, p.floor);
    for (int i = 0; i < 40; ++i) {
        int px = x + static_cast<int>(uni(r) * 32), py = y + static_cast<int>(uni(r) * 32);
        // Every third speck is 2 pixels wide, the others 1. The colour draw comes after both
        // position draws, and changing that order changes the picture for the same seed.
        c.fillRect(px, py, 1 + (i % 3 == 0), 1, uni(r) < 0.5 ? p.floorDark : shade(p.floor, 1.12));
    }
    if (variant == 1) c.line(x + 6, y + 10, x + 14, y + 16, p.floorDark);
    if (variant == 2) for (int i = 0; i < 4; ++i) c.strokeRect(x + (i % 2) * 16, y + (i / 2) * 16, 16, 16, withAlpha(p.floorDark, 90));
    if (variant == 3) c.fillEllipse(x + 20, y + 20, 4, 2, p.floorDark);
}

// Paints the wall seen from above, then the brick face over its lower 14 rows where floor lies
// below. The strips left out beside floor neighbours are not painted, so whatever is under the
// piece shows there.
void wallTile(Canvas& c, int x, int y, const Mask& m, const TilePalette& p, std::mt19937& r, int deco) {
    const int in = 3, face = 14;
    // A side facing floor is pulled in by 3 pixels. With floor on the left and wall on the right,
    // x0 is x + 3 and x1 is x + 32, a width of 29. The bottom is not pulled in, since the face
    // goes down to the tile's edge.
    int x0 = x + (m.l ? 0 : in), x1 = x + 32 - (m.r ? 0 : in);
    int y0 = y + (m.u ? 0 : in), y1 = y + 32;
    c.fillRect(x0, y0, x1 - x0, y1 - y0, p.wallTop);
    for (int i = 0; i < 25; ++i) {
        const bool dark = uni(r) < 0.5;
        // The random values go into named locals because C++ leaves the order of evaluating call
        // arguments open. With both draws inside the call, another compiler could swap them and
        // give a different picture.
        const int py = y0 + static_cast<int>(uni(r) * (y1 - y0)), px = x0 + static_cast<int>(uni(r) * (x1 - x0));
        c.set(px, py, shade(p.wallTop, dark ? 0.85 : 1.15));
    }
    // Inner corners where a diagonal neighbour is floor.
    if (m.l && m.u && !m.ul) c.fillRect(x, y, in, in, 0);
    // The corner needs cutting only when both sides are wall. If either side is floor, the 3-pixel
    // inset above has already kept this corner clear.
    if (m.r && m.u && !m.ur) c.fillRect(x + 32 - in, y, in, in, 0);
    for (int yy = y; yy < y + in; ++yy)
        for (int xx = x; xx < x + in; ++xx)
            if (m.l && m.u && !m.ul) c.set(xx, yy, 0);
    for (int yy = y; yy < y + in; ++yy)
        for (int xx = x + 32 - in; xx < x + 32; ++xx)
            if (m.r && m.u && !m.ur) c.set(xx, yy, 0);
    // Rim lines towards floor.
    uint32_t rim = shade(p.wallTop, 1.3);
    // Light falls from the upper left: the top and left rims are brighter than the wall, the right
    // one darker. They are drawn after the specks so that no speck breaks the line.
    if (!m.u) c.fillRect(x0, y0, x1 - x0, 1, rim);
    if (!m.l) c.fillRect(x0, y0, 1, y1 - y0, rim);
    if (!m.r) c.fillRect(x1 - 1, y0, 1, y1 - y0, shade(p.wallTop, 0.7));
    // The face shows where the floor lies below.
    auto faceAt = [&](int fx0, int fx1) {
        // Covers the rows from y + 18 to y + 31 between the given columns. The joints are counted
        // from fx0, so the bricks of an inset piece shift along with its edge.
        c.fillRect(fx0, y + 32 - face, fx1 - fx0, face, p.wallFace);
        for (int row = 0; row < face; row += 5) {
            c.fillRect(fx0, y + 32 - face + row, fx1 - fx0, 1, shade(p.wallFace, 0.7));
            // Every second course moves its joints by half a brick: courses 0 and 2 start at fx0,
            // course 1 at fx0 + 4, each with joints 8 pixels apart.
            for (int bx = fx0 + ((row / 5) % 2) * 4; bx < fx1; bx += 8) c.fillRect(bx, y + 32 - face + row, 1, 5, shade(p.wallFace, 0.7));
        }
        // This must follow the courses, because course 0 has just drawn a dark line on the same
        // row.
        c.fillRect(fx0, y + 32 - face, fx1 - fx0, 1, shade(p.wallFace, 1.3));
    };
    // Floor below means a face over the whole width. It is drawn after the rims and hides their
    // lower 14 rows.
    if (!m.d) faceAt(x0, x1);
    else {
        // Below is wall, but below-left is floor, so the left neighbour shows a face. A strip 4
        // pixels wide (in + 1) carries that face round the corner. The next line does the same on
        // the right.
        if (m.l && !m.dl) faceAt(x, x + in + 1);
        if (m.r && !m.dr) faceAt(x + 32 - in - 1, x + 32);
    }
    // The dots stay on the top surface: the lowest centre is about y + 14 and the radius 1.5,
    // above the face at y + 18. This branch takes eight random values, so giving a piece this
    // decoration changes the specks of the pieces painted after it.
    if (deco == 1) {  // moss or crystals
        for (int i = 0; i < 4; ++i) {
            const double cy = y + 6 + uni(r) * 8, cx = x + 6 + uni(r) * 20;
            c.fillCircle(cx, cy, 1.5, p.detail);
        }
    } else if (deco == 2) {  // a crack: the secret entrance
        // Three strokes meet at (14, 26): one comes down from the height where the face begins,
        // one goes on to the lower edge and one branches up to the right. The crack uses fixed
        // positions and no random values.
        c.line(x + 10, y + 32 - face, x + 14, y + 26, 0xFF101010);
        c.line(x + 14, y + 26, x + 12, y + 31, 0xFF101010);
        c.line(x + 14, y + 26, x + 19, y + 23, 0xFF101010);
    }
}

// The flags are indexed as in holePieces: 0 left, 1 right, 2 up, 3 down, 4 down-left, 5
// down-right. Later fills cover earlier ones, so the side lips run over the gradient and the
// bottom lip over the side lips.
void holeTile(Canvas& c, int x, int y, const std::array<bool, 6>& h, const TilePalette& p) {
    c.fillRect(x, y, 32, 32, p.hole);
    // Lips of floor where the neighbour is ground, and a dark drop below an upper edge.
    if (!h[2]) {
        c.fillRect(x, y, 32, 4, p.floor);
        // The gradient takes over right below the 4-pixel lip and reaches the hole colour within
        // 10 rows, at y + 13, which makes the upper edge look deep.
        c.gradientRect(x, y + 4, 32, 10, p.floorDark, p.hole);
    }
    if (!h[0]) c.fillRect(x, y, 3, 32, p.floor);
    if (!h[1]) c.fillRect(x + 29, y, 3, 32, p.floor);
    if (!h[3]) c.fillRect(x, y + 29, 32, 3, shade(p.floor, 0.8));
    // Left and down are both holes, so neither lip above has covered this corner although the
    // diagonal is ground. The 3 x 3 patch closes the gap; piece (5, 3) needs it on the left, (4,
    // 3) on the right.
    if (h[0] && h[3] && !h[4]) c.fillRect(x, y + 29, 3, 3, p.floor);
    if (h[1] && h[3] && !h[5]) c.fillRect(x + 29, y + 29, 3, 3, p.floor);
}

// The stairs down: a stone-framed well whose steps fall away from the viewer, each tread darker
// and narrower than the one before, into the dark at the far end.
void stairsTile(Canvas& c, int x, int y, const TilePalette& p) {
    c.fillRect(x + 2, y + 1, 28, 30, p.wallFace);
    c.fillRect(x + 2, y + 1, 28, 1, shade(p.wallFace, 1.3));
    c.fillRect(x + 2, y + 1, 1, 30, shade(p.wallFace, 1.2));
    c.fillRect(x + 29, y + 1, 1, 30, shade(p.wallFace, 0.6));
    // The steps do not cover the whole shaft. The three rows from y + 3 to y + 5 stay in this
    // colour and form the dark far end.
    c.fillRect(x + 5, y + 3, 22, 28, p.hole);
    for (int i = 0; i < 5; ++i) {
        // Steps go from the bottom up. Step 0 starts at y + 26 and is 22 wide; step 4 starts at y
        // + 6 with inset 9 and is 14 wide.
        const int top = y + 26 - i * 5, inset = 5 + i;
        // The mixing share grows from 0 to 4 / 5.5, about 0.73, so even the farthest tread still
        // stands out from the dark.
        const uint32_t tread = mix(shade(p.floor, 1.1), p.hole, i / 5.5);
        c.fillRect(x + inset, top, 32 - 2 * inset, 5, tread);
        c.fillRect(x + inset, top, 32 - 2 * inset, 1, shade(tread, 1.35));
        c.fillRect(x + inset, top + 4, 32 - 2 * inset, 1, shade(tread, 0.6));
    }
    c.strokeRect(x + 1, y, 30, 32, shade(p.wallTop, 0.8));
}

// The palette and row count are captured by copy, since the returned painter is used after this
// call has ended. rows is the sheet height in tiles; pieces whose row lies at or beyond it are
// left out. The parts are painted in a fixed order because they share the generator.
Paint zoneTileset(TilePalette p, int rows) {
    return [p, rows](Canvas& c, std::mt19937& r) {
        for (int v = 0; v < 4; ++v) floorTile(c, 0, v * 32, p, r, v);
        // Half-tile ground details: 2 columns x 4 rows of 16-pixel pieces in (0, 4)-(0, 5); the
        // second four are the first four mirrored, in the detail colour.
        for (int i = 0; i < 8; ++i) {
            // Each detail gets a canvas of its own so that it can be mirrored as a whole when it
            // is copied to the sheet.
            Canvas d(16, 16);
            const uint32_t ink = i < 4 ? p.floorDark : shade(p.detail, 0.8);
            switch (i % 4) {
            case 0: for (int k = 0; k < 3; ++k) d.fillCircle(4 + k * 4, 10 - (k % 2) * 3, 1.6, ink); break;
            case 1: d.line(2, 12, 8, 6, ink); d.line(8, 6, 13, 9, ink); break;
            // The blades use the detail colour in both halves and ignore ink, unlike the other
            // three shapes.
            case 2: for (int k = 0; k < 4; ++k) d.line(4 + k * 2, 13, 3 + k * 3, 6, p.detail); break;
            default: d.fillEllipse(8, 9, 4, 3, shade(ink, 0.8)); d.fillEllipse(7, 8, 2, 1, shade(p.floor, 1.3)); break;
            }
            // For i = 5 the shape is case 1 and the target is (16, 160), the right half of tile
            // row 5, with the mirror flag set.
            c.blit(d, 0, 0, 16, 16, (i % 2) * 16, 128 + (i / 2) * 16, i >= 4);
        }
        // Chest base, stairs and secret-room floors (planks: plain, with a knot, with a crack).
        c.fillRect(0, 192, 32, 32, shade(p.floor, 0.8));
        c.strokeRect(2, 194, 28, 28, p.floorDark);
        stairsTile(c, 0, 224, p);
        int plank = 0;
        // The order of the pairs matters because plank counts along with it: (4, 7) stays plain,
        // (5, 6) gets the knot and (5, 7) the crack.
        for (auto [cx, cy] : {std::pair{4, 7}, {5, 6}, {5, 7}}) {
            const int x = cx * 32, y = cy * 32;
            c.fillRect(x, y, 32, 32, 0xFF6A4A2A);
            for (int k = 0; k < 4; ++k) c.fillRect(x, y + k * 8, 32, 1, 0xFF4A3018);
            // Board ends alternate between x + 8 and x + 24 from board to board. Adding plank
            // swaps the two for the middle tile, so the three floors do not look stamped from one
            // drawing.
            for (int k = 0; k < 4; ++k) c.fillRect(x + ((k + plank) % 2) * 16 + 8, y + k * 8, 1, 8, 0xFF4A3018);
            if (plank == 1) c.fillEllipse(x + 20, y + 12, 2.5, 1.5, 0xFF4A3018);
            if (plank == 2) { c.line(x + 5, y + 18, x + 13, y + 21, 0xFF2A1A0C); c.line(x + 13, y + 21, x + 17, y + 20, 0xFF2A1A0C); }
            ++plank;
        }
        int n = 0;
        for (const auto& [pos, m] : wallPieces()) {
            auto [col, row] = pos;
            if (row >= rows) continue;
            // The decorated cells repeat the neighbour pattern of a plain cell, for example (6, 7)
            // that of (2, 2). floorPreview skips these cells by position, so a change to this list
            // must be made there as well.
            int deco = (pos == std::pair{2, 8} || pos == std::pair{1, 8} || pos == std::pair{3, 8} || pos == std::pair{0, 8}) ? 2
                       : (pos == std::pair{7, 6} || pos == std::pair{6, 7} || pos == std::pair{4, 8} || pos == std::pair{5, 8} ||
                          pos == std::pair{7, 7} || pos == std::pair{6, 6}) ? 1 : 0;
            wallTile(c, col * 32, row * 32, m, p, r, deco);
            ++n;
        }
        // With rows = 9 the eight pieces of row 9 are dropped and only (4, 3), (5, 3) and (7, 8)
        // are painted. With rows = 10 all eleven fit.
        for (const auto& [pos, h] : holePieces())
            if (pos.second < rows) holeTile(c, pos.first * 32, pos.second * 32, h, p);
    };
}

// Rows of the town sheet (16 tiles a row): what each row holds; columns are variants.
const char* const TOWN_ROWS[24] = {
    "grass", "grass", "grass with flowers", "dirt path", "stone path", "water", "sand", "water's edge: top, bottom, left, right, corners",
    "stone house wall (columns 4-7 windows, 8-11 doors)", "stone house wall", "wooden house wall (columns 4-7 windows, 8-11 doors)",
    "wooden house wall", "red roof", "red roof ridge", "blue roof", "blue roof ridge", "tree tops", "tree trunks", "bushes",
    "fences", "well, crates, barrels and signs", "market stall awnings", "lamp posts and benches", "stone steps and cliff"};
// These texts feed the description only; the drawing is chosen by the switch in barSheet, so the
// two must be changed together. A list shorter than the declared 16 still compiles but leaves null
// pointers that rowsText would read.
const char* const BAR_ROWS[16] = {"wood floor", "wood floor", "wood floor, worn", "wood floor, dark", "wall", "wall with windows",
                                  "counter", "counter ends", "shelves with bottles", "shelves with bottles", "barrels", "tables",
                                  "chairs and stools", "rugs", "doors and stairs", "fireplace, lamps and plants"};

// n must not exceed the length of the array, because a bare pointer carries no size to check
// against. For n = 2 and the town rows the result ends in "row 0 grass; row 1 grass".
std::string rowsText(const char* const* rows, int n) {
    std::string out = "one kind per row, variants along it: ";
    // The std::string around "row " is needed: without it, the sum would start by adding two
    // character pointers, which does not compile.
    for (int i = 0; i < n; ++i) out += (i ? "; " : "") + std::string("row ") + std::to_string(i) + " " + rows[i];
    return out;
}
std::string townRows() { return "town tileset, " + rowsText(TOWN_ROWS, 24); }
std::string barRows() { return "bar tileset, " + rowsText(BAR_ROWS, 16); }

// Covers the whole tile, so callers draw flowers, water, trees or fences after it. It takes three
// random values for each of its 14 blades.
void grass(Canvas& c, int x, int y, std::mt19937& r) {
    c.fillRect(x, y, 32, 32, 0xFF4A8A3A);
    for (int k = 0; k < 14; ++k) {
        // Blades rise 3 pixels from their foot. The offset of 4 keeps the tip inside the tile: the
        // highest foot is y + 4, its tip y + 1.
        int gx = x + static_cast<int>(uni(r) * 30), gy = y + 4 + static_cast<int>(uni(r) * 26);
        c.line(gx, gy, gx + static_cast<int>(uni(r) * 3) - 1, gy - 3, 0xFF5AA048);
    }
}

void townSheet(Canvas& c, std::mt19937& r) {
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 16; ++col) {
            // v repeats every four columns, so the 16 columns of a row hold each of its variants
            // four times. Rows that need more than four kinds, such as 7, 8 and 10, look at col
            // instead.
            int x = col * 32, y = row * 32, v = col % 4;
            switch (row) {
            case 0: case 1: grass(c, x, y, r); break;
            case 2:
                grass(c, x, y, r);
                // A flower is red when col + k is divisible by 3, otherwise yellow. In column 0
                // the first and last of the four are red, in column 1 the third.
                for (int k = 0; k < 4; ++k) c.fillCircle(x + 6 + k * 6, y + 8 + (k % 2) * 12, 1.8, (col + k) % 3 ? 0xFFF0E040 : 0xFFE04060);
                break;
            case 3: case 4: case 6: {
                uint32_t base = row == 3 ? 0xFFB89A6A : row == 4 ? 0xFF9A9AA0 : 0xFFE0D090;
                c.fillRect(x, y, 32, 32, base);
                if (row == 4)
                    for (int k = 0; k < 4; ++k) c.strokeRect(x + (k % 2) * 16 + (k / 2) * 8 % 16, y + (k / 2) * 16, 16, 16, shade(base, 0.75));
                else
                    for (int k = 0; k < 8; ++k) {
                        // Two separate locals fix the order of the random draws, as in wallTile.
                        const double cy = y + uni(r) * 30, cx = x + uni(r) * 30;
                        c.fillEllipse(cx, cy, 2, 1.5, shade(base, 0.8));
                    }
                break;
            }
            case 5:
                c.fillRect(x, y, 32, 32, 0xFF3A6AB0);
                // The remainder is at most 19, so a ripple of 8 pixels ends at x + 30 at the
                // latest and stays in its tile. Column 1 puts the three at x + 9, x + 18 and x +
                // 7.
                for (int k = 0; k < 3; ++k) c.fillRect(x + 4 + (k * 9 + col * 5) % 20, y + 6 + k * 9, 8, 1, 0xFF8AB0E0);
                break;
            case 7: {
                grass(c, x, y, r);
                int e = col % 8;  // 0 top 1 bottom 2 left 3 right 4-7 corners
                // The named side is the one that keeps grass: e = 0 moves the water down by 8
                // rows, e = 2 moves it right by 8 columns, while 1 and 3 just shorten it by 8.
                int wx = e == 2 ? 8 : 0, wy = e == 0 ? 8 : 0, ww = e == 2 || e == 3 ? 24 : 32, wh = e == 0 || e == 1 ? 24 : 32;
                // Corners keep grass on two sides. Even e leaves 10 columns on the left, odd e 10
                // on the right; 4 and 5 leave 10 rows at the top, 6 and 7 at the bottom. So e = 5
                // is the upper right corner.
                if (e >= 4) { wx = e % 2 ? 0 : 10; wy = e < 6 ? 10 : 0; ww = 22; wh = 22; }
                c.fillRect(x + wx, y + wy, ww, wh, 0xFF3A6AB0);
                c.strokeRect(x + wx, y + wy, ww, wh, 0xFFD0C080);
                break;
            }
            case 8: case 9: case 10: case 11: {
                bool stone = row < 10;
                uint32_t base = stone ? 0xFF8A8A90 : 0xFFA07040;
                c.fillRect(x, y, 32, 32, base);
                for (int k = 0; k < 32; k += 8) c.fillRect(x, y + k, 32, 1, shade(base, 0.7));
                // The joints of the four courses lie at 0, 16, 8 and 24, so no two neighbouring
                // courses share one.
                if (stone) for (int k = 0; k < 4; ++k) c.fillRect(x + ((k % 2) * 16 + 8 * (k / 2)) % 32, y + k * 8, 1, 8, shade(base, 0.7));
                // Only rows 8 and 10 get windows and doors. Rows 9 and 11 repeat the same wall
                // without openings in every column.
                if (row % 2 == 0 && col >= 4 && col < 8) { c.fillRect(x + 8, y + 8, 16, 14, 0xFF2A3A5A); c.strokeRect(x + 8, y + 8, 16, 14, 0xFF4A3020); c.fillRect(x + 15, y + 8, 2, 14, 0xFF4A3020); }
                if (row % 2 == 0 && col >= 8 && col < 12) { c.fillRect(x + 7, y + 4, 18, 28, 0xFF6A4020); c.fillCircle(x + 21, y + 19, 1.5, 0xFFE0C040); }
                break;
            }
            case 12: case 13: case 14: case 15: {
                uint32_t base = row < 14 ? 0xFFA03A2A : 0xFF3A5A9A;
                c.fillRect(x, y, 32, 32, base);
                // Stripes start at 0, 6, 12, 18, 24 and 30; the last one ends exactly on the
                // tile's lower edge.
                for (int k = 0; k < 32; k += 6) c.fillRect(x, y + k, 32, 2, shade(base, 0.75));
                // Odd rows are the ridges. The bright band is drawn after the stripes because it
                // has to hide the first of them.
                if (row % 2) c.fillRect(x, y, 32, 6, shade(base, 1.3));
                break;
            }
            case 16:
                grass(c, x, y, r);
                c.fillCircle(x + 16, y + 18, 15, 0xFF2A6A2A);
                c.fillCircle(x + 11, y + 12, 6, 0xFF3A8A3A);
                break;
            case 17:
                grass(c, x, y, r);
                c.fillRect(x + 12, y, 8, 26, 0xFF6A4420);
                // The shadow is translucent black, so grass and the foot of the trunk remain
                // visible through it. The crown comes last and covers the top of the trunk.
                c.fillEllipse(x + 16, y + 27, 9, 3, 0x60000000);
                c.fillCircle(x + 16, y + 2, 12, 0xFF2A6A2A);
                break;
            case 18:
                grass(c, x, y, r);
                c.fillCircle(x + 16, y + 18, 10, v % 2 ? 0xFF3A7A30 : 0xFF2A6A2A);
                // The two tests combine into four bushes: dark, light, dark with berries, light
                // with berries.
                if (v >= 2) for (int k = 0; k < 3; ++k) c.fillCircle(x + 10 + k * 6, y + 14 + (k % 2) * 6, 1.6, 0xFFE04060);
                break;
            case 19:
                grass(c, x, y, r);
                c.fillRect(x, y + 12, 32, 3, 0xFF8A6A3A);
                c.fillRect(x, y + 22, 32, 3, 0xFF8A6A3A);
                c.fillRect(x + 4, y + 8, 4, 22, 0xFF7A5A2A);
                c.fillRect(x + 24, y + 8, 4, 22, 0xFF7A5A2A);
                break;
            case 20:
                c.fillRect(x, y, 32, 32, 0xFFB89A6A);
                if (v == 0) { c.fillCircle(x + 16, y + 16, 12, 0xFF8A8A90); c.fillCircle(x + 16, y + 16, 8, 0xFF1A2A4A); }
                else if (v == 1) { c.fillRect(x + 6, y + 6, 20, 20, 0xFF9A6A3A); c.line(x + 6, y + 6, x + 25, y + 25, 0xFF6A4420); c.line(x + 25, y + 6, x + 6, y + 25, 0xFF6A4420); }
                else if (v == 2) { c.fillEllipse(x + 16, y + 17, 10, 12, 0xFF7A4A22); c.fillRect(x + 6, y + 10, 20, 2, 0xFF404040); c.fillRect(x + 6, y + 22, 20, 2, 0xFF404040); }
                else { c.fillRect(x + 14, y + 14, 4, 18, 0xFF6A4420); c.fillRect(x + 5, y + 5, 22, 11, 0xFFC8A070); }
                break;
            case 21:
                c.fillRect(x, y, 32, 32, 0xFFB89A6A);
                // v shifts the stripes by one, so odd variants start with the pale stripe and even
                // ones with the red. Four stripes per tile let tiles of equal parity join without
                // doubling a colour.
                for (int k = 0; k < 4; ++k) c.fillRect(x + k * 8, y, 8, 14, (k + v) % 2 ? 0xFFE0E0D0 : 0xFFC03030);
                c.fillRect(x + 2, y + 16, 28, 10, 0xFF8A5A2A);
                break;
            case 22:
                c.fillRect(x, y, 32, 32, 0xFF9A9AA0);
                if (v % 2 == 0) { c.fillRect(x + 14, y + 8, 4, 24, 0xFF303030); c.fillCircle(x + 16, y + 7, 5, 0xFFFFE080); }
                else { c.fillRect(x + 4, y + 14, 24, 5, 0xFF8A5A2A); c.fillRect(x + 5, y + 19, 3, 8, 0xFF6A4422); c.fillRect(x + 24, y + 19, 3, 8, 0xFF6A4422); }
                break;
            // Only row 23 gets here now. If the row count grows without a new case, the added rows
            // will be drawn as steps too.
            default:
                c.fillRect(x, y, 32, 32, 0xFF7A7A80);
                for (int k = 0; k < 4; ++k) c.fillRect(x, y + k * 8, 32, 2, v < 2 ? 0xFFA0A0A8 : 0xFF5A5A60);
                break;
            }
        }
}

void barSheet(Canvas& c, std::mt19937& r) {
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 8; ++col) {
            int x = col * 32, y = row * 32, v = col % 4;
            // Every bar tile starts as a wooden floor, and the switch then paints over it.
            // Furniture rows leave the boards visible around the object; walls, bottle shelves and
            // rugs cover the tile completely. Rows 0 to 3 have no case and remain floor, row 3 in
            // the darker wood.
            uint32_t floorc = row == 3 ? 0xFF6A4424 : 0xFF8A5A2E;
            c.fillRect(x, y, 32, 32, floorc);
            for (int k = 0; k < 4; ++k) c.fillRect(x, y + k * 8 + 7, 32, 1, shade(floorc, 0.65));
            // One board end per tile. Its board follows the row and its place the column: row 1,
            // column 1 has it at x + 20 on the second board.
            c.fillRect(x + (col % 2) * 16 + 4, y + (row % 4) * 8, 1, 8, shade(floorc, 0.65));
            if (row == 2)
                for (int k = 0; k < 5; ++k) {
                    const double cy = y + uni(r) * 30, cx = x + uni(r) * 30;
                    c.fillEllipse(cx, cy, 2, 1, shade(floorc, 1.2));
                }
            switch (row) {
            case 4: case 5:
                c.fillRect(x, y, 32, 32, 0xFF6A5A4A);
                for (int k = 0; k < 32; k += 8) c.fillRect(x, y + k, 32, 1, 0xFF4A3A2A);
                if (row == 5) { c.fillRect(x + 8, y + 6, 16, 14, 0xFF2A3A5A); c.strokeRect(x + 8, y + 6, 16, 14, 0xFF3A2A1A); }
                break;
            case 6: case 7:
                c.fillRect(x, y + 8, 32, 24, 0xFF7A4A22);
                c.fillRect(x, y + 6, 32, 5, 0xFFA8743A);
                for (int k = 4; k < 32; k += 8) c.fillRect(x + k, y + 12, 1, 18, 0xFF5A3416);
                // The end post sits on the right edge for odd variants and on the left edge for
                // even ones, giving both ends of a counter.
                if (row == 7) c.fillRect(v % 2 ? x + 26 : x, y + 6, 6, 26, 0xFF5A3416);
                break;
            case 8: case 9:
                c.fillRect(x, y, 32, 32, 0xFF5A3A1E);
                for (int k = 0; k < 2; ++k) {
                    c.fillRect(x, y + 14 + k * 16, 32, 2, 0xFF8A5A2E);
                    // The sum picks one red bottle out of three. Including row moves it along: in
                    // column 0 the second bottle is red on row 8, the first on row 9.
                    for (int b = 0; b < 3; ++b) Sprites::potion(c, x + 1 + b * 10, y + k * 16, 12, (b + col + row) % 3 ? 0xFF60C040 : 0xFFC04030);
                }
                break;
            case 10:
                c.fillEllipse(x + 16, y + 17, 11, 13, 0xFF7A4A22);
                c.fillRect(x + 5, y + 10, 22, 2, 0xFF404040);
                c.fillRect(x + 5, y + 23, 22, 2, 0xFF404040);
                break;
            case 11:
                c.fillRect(x + 2, y + 4, 28, 18, 0xFFA8743A);
                c.strokeRect(x + 2, y + 4, 28, 18, 0xFF5A3416);
                c.fillRect(x + 5, y + 22, 3, 9, 0xFF6A4422);
                c.fillRect(x + 24, y + 22, 3, 9, 0xFF6A4422);
                if (v == 1) c.fillEllipse(x + 16, y + 12, 4, 3, 0xFFE8E0D0);
                break;
            case 12:
                c.fillRect(x + 9, y + 14, 14, 5, 0xFF7A4A22);
                c.fillRect(x + 10, y + 19, 3, 10, 0xFF6A4422);
                c.fillRect(x + 19, y + 19, 3, 10, 0xFF6A4422);
                // The back is all that separates a chair from a stool: odd variants have it, even
                // ones do not.
                if (v % 2) c.fillRect(x + 9, y + 2, 3, 14, 0xFF6A4422);
                break;
            case 13:
                c.fillRect(x, y, 32, 32, v % 2 ? 0xFF8A2A2A : 0xFF2A4A8A);
                c.strokeRect(x + 2, y + 2, 28, 28, 0xFFD0A040);
                break;
            case 14:
                if (v < 2) { c.fillRect(x + 4, y, 24, 32, 0xFF5A3416); c.fillCircle(x + 22, y + 17, 1.6, 0xFFE0C040); }
                else for (int k = 0; k < 4; ++k) c.fillRect(x, y + k * 8, 32, 6, shade(0xFF8A5A2E, 1.0 - k * 0.1));
                break;
            case 15:
                if (v == 0) { c.fillRect(x + 2, y + 4, 28, 28, 0xFF6A6A70); c.fillRect(x + 8, y + 14, 16, 18, 0xFF200808); c.fillCircle(x + 16, y + 26, 5, 0xFFFF8020); }
                else if (v == 1) { c.fillRect(x + 15, y + 10, 2, 22, 0xFF303030); c.fillCircle(x + 16, y + 9, 5, 0xFFFFE080); }
                else { c.fillRect(x + 10, y + 20, 12, 10, 0xFF8A5A2A); c.fillCircle(x + 16, y + 14, 9, 0xFF3A8A3A); }
                break;
            default: break;
            }
        }
}

}  // namespace

// Registers each sheet with its path, sizes, descriptive texts and the painter that fills it. The
// sizes given here must agree with the coordinates the painters use, since those are written out
// as fixed pixel positions.
void addTiles(PictureBuilder& b) {
    const char* layout = "tiles of 32x32, 8 columns: floors (0,0-3), half-tile details (0,4-5), chest base (0,6), stairs down (0,7), "
                         "secret floors (4,7) (5,6) (5,7), "
                         "walls by neighbour pattern elsewhere";
    // The numbers depend on each other: 256 / 32 = 8 columns, 288 / 32 = 9 rows, 8 x 9 = 72 cells,
    // and the 9 passed to zoneTileset. Changing the height means changing the last two as well.
    b.add("x2/tilesets/cave.png", 256, 288, 32, 32, 72, std::string("cave tileset, brown rock; ") + layout, "floor drawing: 8x9 tiles",
          zoneTileset({0xFF7A6650, 0xFF5A4A38, 0xFF3A322C, 0xFF6A5440, 0xFF8AA050, 0xFF050404}, 9));
    b.add("x2/tilesets/jungleRuins.png", 256, 288, 32, 32, 72, std::string("jungle ruins tileset, mossy stone; ") + layout, "floor drawing: 8x9 tiles",
          zoneTileset({0xFF6A7A4A, 0xFF4A5A34, 0xFF3A4A2A, 0xFF8A8A70, 0xFF50C040, 0xFF050804}, 9));
    b.add("x2/tilesets/iceCave.png", 256, 288, 32, 32, 72, std::string("ice cave tileset, blue ice; ") + layout, "floor drawing: 8x9 tiles",
          zoneTileset({0xFFB8D0E4, 0xFF98B0C8, 0xFF4A6A90, 0xFF7A9AC0, 0xFFFFFFFF, 0xFF04060A}, 9));
    b.add("x2/tilesets/forest.png", 256, 288, 32, 32, 72, std::string("enchanted forest tileset, grass and hedges; ") + layout, "floor drawing: 8x9 tiles",
          zoneTileset({0xFF5A9A4A, 0xFF427A36, 0xFF1E4A22, 0xFF5A4228, 0xFFE080F0, 0xFF040604}, 9));
    // The only zone sheet with ten rows (320 / 32, 80 cells). The 10 passed to the painter is what
    // lets the hole pieces of row 9 through.
    b.add("x2/tilesets/demonTiles.png", 256, 320, 32, 32, 80, std::string("demon tileset, red rock, with a tenth row of hole edges; ") + layout,
          "floor drawing: 8x10 tiles", zoneTileset({0xFF5A3030, 0xFF3E2020, 0xFF2A1010, 0xFF7A2A20, 0xFFFF6020, 0xFF000000}, 10));
    b.add("x2/tilesets/secretStuff.png", 160, 96, 32, 32, 0,
          "secret-room furniture: cobwebs at (0,0) (1,0, 48 high) (2,0) (0,1) (2,1) in tile units, bookshelf (96,0,32,48), desk (128,0,32,48), "
          "six 16x16 ornaments from (96,48), shelf objects 9 high from (96,80): a jar (96,80,7,9), book spines 2 wide from x 103, "
          "a stack of lying books (111,80,12,9)",
          "shared bitmaps and cobweb rules", [](Canvas& c, std::mt19937& r) {
              // A cobweb spun from one corner of its piece (0 top left, 1 top right, 3 bottom
              // right), kept inside the piece.
              auto web = [&](int x, int y, int w, int h, int corner, int strands) {
                  // The web is spun on a canvas of its own size, because its rings are whole
                  // ellipses around a corner and only a quarter of each belongs in the piece.
                  // Drawn straight onto the sheet, they would run into neighbouring pieces.
                  Canvas piece(w, h);
                  // The corner number holds two choices: an odd value means right, a value of 2 or
                  // more means bottom. So 3 puts the origin at (w, h).
                  const double ox = corner % 2 ? w : 0, oy = corner / 2 ? h : 0;
                  for (int k = 0; k < strands; ++k) {
                      // The threads fan out evenly from PI / 16 to 7 PI / 16, which keeps them off
                      // the piece's edges; right-hand corners mirror the angle. Five strands are 3
                      // PI / 32 apart. strands must be at least 2, as the step divides by strands
                      // - 1.
                      const double a = (corner % 2 ? PI : 0) + (corner % 2 ? -1 : 1) * (PI / 16 + k * 3 * PI / 8 / (strands - 1));
                      // Width and height scale separately, so the thread ends lie on an ellipse
                      // and the web also fits the 32 x 48 piece.
                      const double ex = ox + std::cos(a) * w, ey = oy + (corner / 2 ? -1 : 1) * std::abs(std::sin(a)) * h;
                      // A corner on the right or bottom lies at w or h, one past the last pixel,
                      // so the start is pulled back to w - 1 or h - 1 and the end is held within
                      // the same bounds.
                      piece.line(static_cast<int>(std::min(ox, w - 1.0)), static_cast<int>(std::min(oy, h - 1.0)),
                                 static_cast<int>(std::clamp(ex, 0.0, w - 1.0)), static_cast<int>(std::clamp(ey, 0.0, h - 1.0)), 0xC0E8E8F0);
                  }
                  // The rings divide the distance to the thread ends evenly. With 5 strands and a
                  // width of 32 their radii are 8, 16 and 24, and the threads run on to 32.
                  for (int ring = 1; ring < strands - 1; ++ring)
                      piece.strokeEllipse(ox, oy, ring * w / (strands - 1.0), ring * h / (strands - 1.0), 0x90E8E8F0);
                  c.blit(piece, x, y);
              };
              web(64, 0, 32, 32, 1, 5);   // rule 1: hanging from the wall above the room
              web(32, 0, 32, 48, 0, 6);   // rule 1, reaching down into the room
              web(0, 0, 32, 32, 3, 5);    // rule 2: the room lies down and right
              web(0, 32, 32, 32, 1, 4);   // rule 3: the room lies right
              web(64, 32, 32, 32, 0, 4);  // rule 4: the room lies left
              // The empty bookshelf: a top plank at y 14 for the ornaments, books stand on the
              // boards at y 30 and 41 (the rows from y 21 and 32 hold them).
              const uint32_t wood = 0xFF6A4422, dark = 0xFF2A1A0E, light = 0xFF8A5A2E;
              c.fillRect(97, 14, 30, 34, wood);
              c.fillRect(96, 14, 32, 3, light);
              c.fillRect(99, 17, 26, 13, dark);
              c.fillRect(99, 31, 26, 10, dark);
              c.fillRect(97, 30, 30, 1, light);
              c.fillRect(97, 41, 30, 2, light);
              c.fillRect(98, 43, 4, 5, shade(wood, 0.7));
              c.fillRect(122, 43, 4, 5, shade(wood, 0.7));
              c.fillRect(97, 14, 1, 34, shade(wood, 1.2));
              c.fillRect(126, 14, 1, 34, shade(wood, 0.6));
              // The desk, with the diary open on it and a candle.
              c.fillRect(128, 22, 32, 6, 0xFF8A5A2A);
              c.fillRect(128, 22, 32, 1, 0xFFA8743A);
              c.fillRect(128, 28, 32, 2, 0xFF5A3416);
              c.fillRect(130, 30, 4, 18, 0xFF6A4422);
              c.fillRect(154, 30, 4, 18, 0xFF6A4422);
              // The book ends on y 22 and covers one row of the desk's bright edge, so it must be
              // drawn after the desk.
              c.fillRect(136, 16, 13, 7, 0xFFF0E8D0);
              c.fillRect(142, 16, 1, 7, 0xFFB0A890);
              for (int k = 0; k < 3; ++k) c.fillRect(137, 18 + k * 2, 4, 1, 0xFF806850);
              c.fillRect(153, 13, 3, 9, 0xFFF0F0E0);
              c.fillRect(154, 11, 1, 2, 0xFFFFC040);
              // Six ornaments standing on the shelf's top (bottoms on the cells' last row).
              for (int i = 0; i < 6; ++i) {
                  // Two rows of three cells: i = 4, the hourglass, lands at (112, 64).
                  const int x = 96 + (i % 3) * 16, y = 48 + (i / 3) * 16;
                  switch (i) {
                  case 0: Sprites::potion(c, x, y, 16, 0xFF40A0E0); break;
                  case 1:  // a skull
                      c.fillCircle(x + 8, y + 9, 5, 0xFFE8E0D0);
                      c.fillRect(x + 5, y + 12, 6, 4, 0xFFE8E0D0);
                      c.fillRect(x + 5, y + 8, 2, 2, 0xFF101010);
                      c.fillRect(x + 9, y + 8, 2, 2, 0xFF101010);
                      c.fillRect(x + 6, y + 14, 1, 2, 0xFF6A6050);
                      c.fillRect(x + 9, y + 14, 1, 2, 0xFF6A6050);
                      break;
                  case 2: Sprites::gem(c, x + 2, y + 4, 12, 0xFF40E080); break;
                  case 3:  // a candle on a dish
                      c.fillEllipse(x + 8, y + 14.5, 6, 1, 0xFFB0A070);
                      c.fillRect(x + 6, y + 6, 4, 9, 0xFFF0F0E0);
                      c.fillEllipse(x + 8, y + 4, 1.5, 2.5, 0xFFFFC040);
                      break;
                  case 4:  // an hourglass
                      c.fillRect(x + 3, y + 2, 10, 2, 0xFF8A5A2A);
                      c.fillRect(x + 3, y + 14, 10, 2, 0xFF8A5A2A);
                      // Both bulbs narrow to one pixel at y + 9. The upper one is translucent
                      // glass, the lower one is filled with opaque sand.
                      c.fillPolygon({{x + 4.0, y + 4.0}, {x + 12.0, y + 4.0}, {x + 8.5, y + 9.0}, {x + 7.5, y + 9.0}}, 0xC0D8E8F0);
                      c.fillPolygon({{x + 7.5, y + 9.0}, {x + 8.5, y + 9.0}, {x + 12.0, y + 14.0}, {x + 4.0, y + 14.0}}, 0xFFE0C070);
                      break;
                  default:  // a globe on its foot
                      c.fillCircle(x + 8, y + 7, 5, 0xFF3060C0);
                      c.fillEllipse(x + 7, y + 6, 2, 3, 0xFF40A040);
                      c.fillRect(x + 7, y + 12, 2, 2, 0xFF8A5A2A);
                      c.fillRect(x + 4, y + 14, 8, 2, 0xFF8A5A2A);
                      break;
                  }
              }
              // Shelf objects, 9 high from y 80: a clay jar at (96, 80, 7, 9); standing book spines
              // of 2 pixels from x 103; at (111, 80, 12, 9) a stack of books lying flat, whose
              // left part the spines from x 111 cut as banded books.
              c.fillEllipse(99.5, 85.5, 3.5, 3.5, 0xFFB0603A);
              c.fillRect(98, 80, 3, 2, 0xFF8A4A2A);
              c.fillRect(97, 84, 5, 1, 0xFFD08050);
              const uint32_t spines[4] = {0xFFB03030, 0xFF306030, 0xFF3050A0, 0xFF8A6A2A};
              for (int v = 0; v < 4; ++v) {
                  // Tops differ while the bottoms stay together: the spines start at 80, 81, 80
                  // and 82 and all end on row 88. The last one covers x 109 and 110, directly
                  // before the lying books at 111.
                  const int x = 103 + 2 * v, top = 80 + (v % 2) + (v == 3);
                  c.fillRect(x, top, 2, 89 - top, spines[v]);
                  c.fillRect(x + 1, top, 1, 89 - top, shade(spines[v], 0.7));
                  c.fillRect(x, top + 2, 2, 1, 0xFFE0C040);
              }
              const uint32_t lying[3] = {0xFF7A2A6A, 0xFF2A7A7A, 0xFFA04020};
              for (int k = 0; k < 3; ++k) {
                  // Three books of 3 rows fill the 9-row strip. Their widths of 10, 11 and 12 put
                  // the widest at the bottom.
                  const int y = 80 + k * 3, w = 10 + k;
                  c.fillRect(111, y, w, 3, lying[k]);
                  // The pale column at the right end is the page edge, which is why the shadow
                  // line below stops one pixel short of the full width.
                  c.fillRect(111 + w - 1, y, 1, 3, 0xFFF0E8D0);
                  c.fillRect(111, y + 2, w - 1, 1, shade(lying[k], 0.7));
                  c.fillRect(113 + 2 * k, y + 1, 2, 1, 0xFFE0C040);
              }
              (void)r;
          });
    b.add("x2/tilesets/holeBGGradient.png", 16, 64, 0, 0, 1, "dark red gradient behind the demon's floor, stretched over the screen", "chosen",
          [](Canvas& c, std::mt19937&) { c.gradientRect(0, 0, 16, 64, 0xFF000000, 0xFF400808); });
    b.add("x2/tilesets/bossRoomCliff.png", 96, 96, 0, 0, 1, "the rim of the demon's pit around the hero, 3x3 tiles", "chosen: 3x3 tiles from the tile up-left of the hero",
          [](Canvas& c, std::mt19937&) {
              // Only the left and right columns of the two lower tile rows are filled. The middle
              // column, apart from the thin edges added below, and the whole top row are left
              // unpainted.
              c.fillRect(0, 32, 32, 64, 0xFF000000);
              c.fillRect(64, 32, 32, 64, 0xFF000000);
              c.gradientRect(0, 32, 32, 16, 0xFF4A2020, 0xFF000000);
              c.gradientRect(64, 32, 32, 16, 0xFF4A2020, 0xFF000000);
              // Each edge is 4 wide and lies across a column border, 2 pixels on either side of x
              // 32 and x 64. It comes after the fills, which would otherwise cover half of it.
              c.fillRect(30, 32, 4, 64, 0xFF6A2A2A);
              c.fillRect(62, 32, 4, 64, 0xFF6A2A2A);
          });

    // Town and bar tile sheets (fixed maps): one kind of tile per row, variants along the row.
    b.add("tiled/town.png", 512, 768, 32, 32, 384, townRows(), "town map's tileset: 512x768", townSheet);
    // Same painter and same pixel size as the entry before it; only the path differs. The counts
    // follow from 16 x 24 = 384 tiles here and 8 x 16 = 128 for the bar.
    b.add("x2/tiled/town.png", 512, 768, 32, 32, 384, townRows(), "town map's tileset: 512x768", townSheet);
    b.add("tiled/bar.png", 256, 512, 32, 32, 128, barRows(), "bar map's tileset: 256x512", barSheet);
    b.add("x2/tiled/bar.png", 256, 512, 32, 32, 128, barRows(), "bar map's tileset: 256x512", barSheet);
    auto hit = [](Canvas& c, std::mt19937&) {
        for (int i = 0; i < 16; ++i) {
            int x = (i % 4) * 32, y = (i / 4) * 32;
            // The factors keep each channel within a byte for i up to 15: red reaches 180, green
            // falls from 240 to 30, blue reaches 120. Both branches give an alpha of 128.
            uint32_t col = i == 0 ? 0x80FF0000 : withAlpha(rgb(60 * (i % 4), 255 - 15 * i, 40 * (i / 4)), 128);
            c.fillRect(x + 1, y + 1, 30, 30, col);
            Sprites::text(c, x + 4, y + 4, std::to_string(i), 0xFFFFFFFF, 2);
        }
    };
    auto objects = [](Canvas& c, std::mt19937&) {
        for (int i = 0; i < 64; ++i) {
            int x = (i % 8) * 32, y = (i / 8) * 32;
            // Each channel stays between 40 and 239. 37 has no common factor with 200, so the red
            // values alone already differ across the 64 cells; cell 1 gets (77, 111, 153).
            c.fillRect(x + 2, y + 2, 28, 28, withAlpha(rgb(40 + (i * 37) % 200, 40 + (i * 71) % 200, 40 + (i * 113) % 200), 180));
            c.strokeRect(x + 2, y + 2, 28, 28, 0xFF000000);
            Sprites::text(c, x + 5, y + 9, std::to_string(i), 0xFFFFFFFF, 2);
        }
    };
    // dir is declared as std::string so that the file name can be appended with +. Both lambdas
    // are passed by name because each is registered twice.
    for (std::string dir : {"tiled/", "x2/tiled/"}) {
        b.add(dir + "hitTiles.png", 128, 128, 32, 32, 16, "collision markers: 16 numbered translucent squares (the first red)",
              "maps' Hit tileset: 128x128", hit);
        b.add(dir + "objectsTset.png", 256, 256, 32, 32, 64, "object markers: 64 numbered squares, the object id is the cell index",
              "maps' Objects tileset: 256x256, 8 per row", objects);
    }
}

namespace {
}  // namespace

// Builds a small sample room from a finished sheet, choosing pieces by their neighbours: W is
// wall, H is hole, anything else floor. It reads the same wallPieces table that the sheet was
// painted from, so a wrong pattern shows up as a broken edge.
Canvas PictureMaker::floorPreview(const Canvas& tiles) {
    const char* rows[] = {"WWWWWWWWWWWWWWWW", "W....WWWW......W", "W....WWWW..HH..W", "W.............WW", "WWW..WW...HHH..W",
                          "WWW..WW...HHH..W", "W.......W......W", "W..W....W..WWW.W", "W.......W......W", "WWWWWWWWWWWWWWWW"};
    const int H = 10, W = 16;
    // Cells outside the map count as wall, so the border walls join outwards and show no rim or
    // face at the picture's edge.
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= W || y >= H ? 'W' : rows[y][x]; };
    Canvas c(W * 32, H * 32, 0xFF000000);
    // The fixed seed gives the same choice of floor variants on every run.
    std::mt19937 r(5);
    auto piece = [&](int col, int row, int x, int y) { c.blit(tiles, col * 32, row * 32, 32, 32, x * 32, y * 32); };
    // Floor goes under every cell first, because wall pieces leave their insets and cut corners
    // unpainted and rely on something lying beneath.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) piece(0, static_cast<int>(r() % 4), x, y);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            char t = at(x, y);
            if (t == 'W') {
                auto w = [&](int dx, int dy) { return at(x + dx, y + dy) == 'W'; };
                Mask m{w(-1, 0), w(1, 0), w(0, -1), w(0, 1), w(-1, -1), w(1, -1), w(-1, 1), w(1, 1)};
                for (const auto& [pos, k] : wallPieces()) {
                    // Decorated pieces share their pattern with plain ones and could match first:
                    // (0, 8) sorts before (1, 1) and would put a crack in ordinary walls.
                    if (pos.second == 8 || pos == std::pair{7, 6} || pos == std::pair{6, 7} || pos == std::pair{7, 7} || pos == std::pair{6, 6}) continue;
                    // A diagonal is compared only if both sides next to it are wall. With floor on
                    // the left, the map may still have wall up-left while the table says N;
                    // comparing the two would reject the right piece.
                    bool diag = (!m.l || !m.u || k.ul == m.ul) && (!m.r || !m.u || k.ur == m.ur) && (!m.l || !m.d || k.dl == m.dl) &&
                                (!m.r || !m.d || k.dr == m.dr);
                    if (k.l == m.l && k.r == m.r && k.u == m.u && k.d == m.d && diag) {
                        piece(pos.first, pos.second, x, y);
                        break;
                    }
                }
            } else if (t == 'H') {
                auto h = [&](int dx, int dy) { return at(x + dx, y + dy) == 'H'; };
                bool L = h(-1, 0), R = h(1, 0), U = h(0, -1), D = h(0, 1), DL = h(-1, 1), DR = h(1, 1);
                // Goes by left, then right, then up, then down, and looks at the diagonals only
                // when all four sides are holes. The middle cell of the lower hole row has left,
                // right and up but not down, so it becomes (6, 9).
                std::pair<int, int> p = !L ? (U ? (D ? std::pair{3, 9} : std::pair{5, 9}) : std::pair{0, 9})
                                        : R ? (U ? (D ? (DL ? (DR ? std::pair{7, 8} : std::pair{4, 3}) : std::pair{5, 3}) : std::pair{6, 9}) : std::pair{1, 9})
                                            : (U ? (D ? std::pair{4, 9} : std::pair{7, 9}) : std::pair{2, 9});
                c.fillRect(x * 32, y * 32, 32, 32, 0xFF000000);
                // A sheet 288 high has no row 9, as 9 * 32 = 288 is not below its height. The
                // piece is then skipped and the cell stays black from the fill above.
                if (p.second * 32 < tiles.height()) piece(p.first, p.second, x, y);
            }
        }
    return c;
}

}  // namespace tools
