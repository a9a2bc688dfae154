/*
 * Draws sheets of 82 characters in three rows with FreeType, fitting each letter into a cell of
 * fixed width. FontSheetMaker::sheets pairs a size and a table of cell edges with a font file, and
 * FontSheetMaker::render turns one such recipe into a Canvas. For each character, render
 * rasterises the glyph, trims it to its inked columns, resamples those to the cell's width, shades
 * it, rings it in black if asked, and copies the cell to the sheet. Only widths are fitted;
 * heights come from the font.
 */
#include "FontSheetMaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace tools {

// The position of a character here is also its index into the edge tables, and the rows break at
// 26 and 52. Adding, removing or moving one means changing the tables and render with it.
const std::string FontSheetMaker::CHARACTERS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:!?+-*/=#%&()<>'\"";

namespace {
// Right edge of each character's cell, exclusive, starting again from 0 in each of the three rows.
// Here "A" covers x 0 to 10 and "B" 11 to 18. The outline table is one pixel wider per letter,
// which its ring needs.
const std::vector<int> SANS_14 = {
    11, 19, 28, 37, 44, 51, 61, 68, 71, 79, 87, 94, 106, 114, 123, 131, 140, 148, 157, 166, 175, 184, 197, 206, 215, 223,
    7, 15, 22, 30, 37, 44, 52, 60, 63, 67, 74, 77, 90, 98, 106, 114, 122, 129, 136, 143, 151, 159, 172, 179, 187, 194,
    9, 13, 21, 29, 38, 46, 54, 62, 70, 79, 82, 86, 90, 93, 96, 104, 111, 119, 127, 135, 143, 153, 163, 172, 178, 184, 192, 200, 203, 209};
const std::vector<int> SANS_14_OUTLINE = {
    12, 21, 31, 41, 49, 57, 68, 76, 80, 89, 98, 106, 119, 128, 138, 147, 157, 166, 176, 186, 196, 206, 220, 230, 240, 249,
    8, 17, 25, 34, 42, 50, 59, 68, 72, 77, 85, 89, 103, 112, 121, 130, 139, 147, 155, 163, 172, 181, 195, 203, 212, 220,
    10, 15, 24, 33, 43, 52, 61, 70, 79, 89, 93, 98, 103, 107, 111, 120, 128, 137, 146, 155, 164, 175, 186, 196, 203, 210, 219, 228, 232, 239};
const std::vector<int> SANS_20 = {
    15, 26, 38, 51, 61, 71, 84, 94, 98, 109, 120, 129, 144, 156, 168, 179, 191, 202, 214, 226, 238, 250, 267, 279, 291, 302,
    9, 20, 30, 41, 51, 60, 71, 82, 86, 92, 102, 106, 125, 136, 147, 158, 169, 179, 188, 198, 209, 220, 238, 248, 259, 268,
    12, 18, 29, 41, 53, 64, 75, 86, 98, 110, 114, 119, 124, 128, 132, 143, 153, 163, 174, 184, 195, 208, 222, 234, 242, 250, 260, 270, 274, 278};
const std::vector<int> SANS_20_OUTLINE = {
    16, 28, 41, 55, 66, 77, 91, 102, 107, 119, 131, 141, 157, 170, 183, 195, 208, 220, 233, 246, 259, 272, 290, 303, 316, 328,
    10, 22, 33, 45, 56, 66, 78, 90, 95, 102, 113, 118, 138, 150, 162, 174, 186, 197, 207, 218, 230, 242, 261, 272, 284, 294,
    13, 20, 32, 45, 58, 70, 82, 94, 107, 120, 125, 131, 137, 142, 147, 159, 170, 181, 193, 204, 216, 230, 245, 258, 267, 276, 287, 298, 303, 312};

// Coverage of one glyph after clipping, row by row with exactly `w` values to a row.
struct Glyph {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
};
}  // namespace

std::vector<FontSheetRecipe> FontSheetMaker::sheets(const std::string& sans, const std::string& serif) {
    // Each height is three times the row height. Outlined rows are two pixels taller, which render
    // takes off again, so both versions draw letters of the same size. The serif sheet reuses the
    // sans edges, so its letters are fitted to the sans widths.
    return {{"assets/fonts/mediSans14.png", 241, 42, 14, false, SANS_14, sans},
            {"assets/fonts/mediSansOutline14.png", 249, 48, 16, true, SANS_14_OUTLINE, sans},
            {"assets/fonts/mediSans20.png", 302, 60, 20, false, SANS_20, sans},
            {"assets/fonts/mediSansOutline20.png", 328, 66, 22, true, SANS_20_OUTLINE, sans},
            {"assets/fonts/medi14.png", 241, 42, 14, false, SANS_14, serif}};
}

Canvas FontSheetMaker::render(const FontSheetRecipe& recipe) {
    FT_Library lib;
    // An empty Canvas is the only sign of failure, both here and when the font file cannot be
    // opened.
    if (FT_Init_FreeType(&lib) != 0) return {};
    FT_Face face;
    if (FT_New_Face(lib, recipe.fontFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return {};
    }
    const int pad = recipe.outlined ? 1 : 0;
    const int inner = recipe.rowHeight - 2 * pad;
    // Pixel size: capitals about 70 % of the row, leaving room for descenders.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(inner * 0.95)));
    // The baseline is a row within the cell. For a row height of 14 the font size is 13 and the
    // baseline 11; outlined at 16, `inner` is again 14 and the baseline 12.
    const int baseline = pad + static_cast<int>(std::lround(inner * 0.78));
    Canvas sheet(recipe.width, recipe.height);
    for (std::size_t i = 0; i < CHARACTERS.size(); ++i) {
        int row = i < 26 ? 0 : i < 52 ? 1 : 2;
        bool first = i == 0 || i == 26 || i == 52;
        int x0 = first ? 0 : recipe.edges[i - 1], x1 = recipe.edges[i];
        int avail = x1 - x0 - (recipe.outlined ? 2 : 1);
        if (FT_Load_Char(face, static_cast<unsigned char>(CHARACTERS[i]), FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face->glyph;
        const int oy = baseline - g->bitmap_top;
        // The glyph's coverage on the rows its cell keeps.
        Glyph gl{static_cast<int>(g->bitmap.width), 0, {}};
        // Rows that would fall outside the cell are cut, and with an outline also those on its
        // first and last row, which stay free for the ring.
        int firstRow = std::max(0, pad - oy), lastRow = std::min<int>(g->bitmap.rows, recipe.rowHeight - pad - oy);
        gl.h = std::max(0, lastRow - firstRow);
        // FreeType's rows are `pitch` bytes apart, which may be more than the width, so the copy
        // closes the gaps.
        for (int y = firstRow; y < lastRow; ++y)
            for (int x = 0; x < gl.w; ++x) gl.alpha.push_back(g->bitmap.buffer[y * g->bitmap.pitch + x]);
        // Its ink: the columns with a pixel drawn (outlined: one strong enough to be ringed).
        const int inkFrom = recipe.outlined ? 64 : 40;
        int left = gl.w, right = -1;
        for (int y = 0; y < gl.h; ++y)
            for (int x = 0; x < gl.w; ++x)
                if (gl.alpha[static_cast<std::size_t>(y * gl.w + x)] >= inkFrom) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Without an inked column there is nothing to scale, and the cell stays undrawn.
        if (right < left) continue;
        // The ink is stretched or squeezed to the whole width of the cell but its spacing, so every
        // letter stands the font's own spacing from the next one.
        const int inkW = right - left + 1, drawW = std::max(1, avail);
        Canvas cell(x1 - x0, recipe.rowHeight);
        for (int y = 0; y < gl.h; ++y)
            for (int x = 0; x < drawW; ++x) {
                // Each drawn column covers a range of source columns: with 12 inked and 8 drawn,
                // column 1 averages sources 1 and 2. When stretching, the range can come out
                // empty, so it is kept at one column or more, which also keeps the division below
                // from being by zero.
                int sx0 = left + x * inkW / drawW, sx1 = std::max(sx0 + 1, left + (x + 1) * inkW / drawW);
                int sum = 0, most = 0;
                for (int sx = sx0; sx < sx1; ++sx) {
                    const int v = gl.alpha[static_cast<std::size_t>(y * gl.w + sx)];
                    sum += v;
                    most = std::max(most, v);
                }
                // The edge columns keep their strongest pixel, so the ink reaches the cell's edges.
                int a = x == 0 || x == drawW - 1 ? most : sum / (sx1 - sx0);
                if (a < 40) continue;
                int py = oy + firstRow + y;
                // The lower part of a letter is light grey, the upper part white. With `inner` 14
                // and baseline 11, rows from 7 down are grey.
                uint32_t col = py > baseline - (inner * 0.3) ? rgb(219, 219, 219) : 0xFFFFFFFF;
                // Doubling ties the thresholds together: coverage 64, the least that counts as ink
                // when outlined, becomes alpha 128, the least the ring is drawn around.
                cell.set(pad + x, py, withAlpha(col, a >= 128 ? 255 : a * 2));
            }
        if (recipe.outlined) {
            // A black ring, thickened diagonally, around the glyph.
            Canvas ring(cell.width(), cell.height());
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x) {
                    if (alphaOf(cell.get(x, y)) >= 128) continue;
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (alphaOf(cell.get(x + dx, y + dy)) >= 128) { near = true; break; }
                    // The ring goes to its own canvas because black pixels written into `cell`
                    // would count as glyph for the next ones and the outline would spread.
                    if (near) ring.set(x, y, 0xFF000000);
                }
            ring.blit(cell, 0, 0);
            cell = ring;
        }
        sheet.blit(cell, x0, row * recipe.rowHeight);
    }
    // The face belongs to the library, so it has to be released first.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return sheet;
}

}  // namespace tools
