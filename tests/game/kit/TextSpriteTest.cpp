// The fifteen bitmap fonts, glyph cells and colour variants; text layout, wrapping, centring,
// markup, flattening and the shared bitmap cache.
#include "KitFixture.h"
#include "framework/assets/Assets.h"
#include "framework/display/Bitmap.h"

#include <algorithm>

using game::SpriteFont;
using game::TextSprite;
using runtime::make;
using runtime::Ref;

namespace {
// Writes a rectangle as "x,y,width,height" in whole numbers, so a failed comparison prints both
// cells in readable form.
std::string rectText(const Ref<framework::Rectangle>& r) {
    return std::to_string(static_cast<int>(r->x)) + "," + std::to_string(static_cast<int>(r->y)) + "," +
           std::to_string(static_cast<int>(r->width)) + "," + std::to_string(static_cast<int>(r->height));
}
// Takes a single byte, so it can look up ASCII characters only; longer sequences go to glyphIndex
// directly.
int indexOf(char c) { return SpriteFont::glyphIndex(std::string(1, c), 0); }
// The unsigned cast lets >> 24 give the plain alpha. A signed value with alpha 0xFF would shift to
// -1 instead of 255.
uint32_t pixelOf(const Ref<framework::BitmapData>& b, int x, int y) { return static_cast<uint32_t>(b->getPixel32(x, y)); }

// The fifteen fonts in the order of their ids.
std::vector<Ref<SpriteFont>> theFifteenFonts() {
    // The position in this list is compared with each font's id, so a new font has to go in at the
    // index that equals its id.
    return {TextSprite::MEDIEVAL_SANS_14,
            TextSprite::MEDIEVAL_SANS_14_OUTLINE,
            TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED,
            TextSprite::MEDIEVAL_SANS_14_OUTLINE_GREEN,
            TextSprite::MEDIEVAL_SANS_14_OUTLINE_ORANGE,
            TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW,
            TextSprite::MEDIEVAL_SANS_14_OUTLINE_PURPLE,
            TextSprite::MEDIEVAL_SANS_14_OUTLINE_CYAN,
            TextSprite::MEDIEVAL_SANS_20,
            TextSprite::MEDIEVAL_SANS_20_OUTLINE,
            TextSprite::MEDIEVAL_SANS_20_OUTLINE_ORANGE,
            TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW,
            TextSprite::MEDIEVAL_SANS_20_OUTLINE_PURPLE,
            TextSprite::MEDIEVAL_SANS_20_OUTLINE_RED,
            TextSprite::MEDIEVAL_SANS_20_OUTLINE_GREEN};
}

// The last argument turns animation on, which keeps each glyph as an object in allChars under a
// parent for its line. A still text is flattened into staticBitmap and has no glyph positions to
// read.
Ref<TextSprite> animatedText(const Ref<SpriteFont>& font, const char* text, bool wrap = false, int width = -1,
                             bool centered = false) {
    return make<TextSprite>(font, text, wrap, width, 2, centered, 0, true);
}
}  // namespace

using TextSpriteTest = KitFixture;

TEST_F(TextSpriteTest, GlyphCellsFollowTheEdgeTables) {
    const auto& f = *TextSprite::MEDIEVAL_SANS_14;
    // Cells lie side by side in rows as tall as the font: B starts at 11 because A is 11 wide, and
    // the rows of "a" and "0" start at 14 and 28.
    const std::pair<char, const char*> cells[] = {
        {'A', "0,0,11,14"}, {'B', "11,0,8,14"}, {'a', "0,14,7,14"}, {'0', "0,28,9,14"}, {'"', "203,28,6,14"}};
    for (auto [c, expected] : cells) EXPECT_EQ(rectText(f.glyphCell(indexOf(c))), expected) << c;
    // The outlined font has rows of 16, which puts the third at 32. The double quote follows the
    // single quote there: 228 + 4 = 232.
    EXPECT_EQ(rectText(TextSprite::MEDIEVAL_SANS_14_OUTLINE->glyphCell(indexOf('"'))), "232,32,7,16");
    EXPECT_EQ(rectText(TextSprite::MEDIEVAL_SANS_14_OUTLINE->glyphCell(indexOf('\''))), "228,32,4,16");
    // The third string is one accented letter in two UTF-8 bytes. Characters without a glyph give
    // -1, and the layout then leaves a gap for them instead of drawing.
    for (const char* none : {" ", "\n", "\xC3\xA9", "~"}) EXPECT_EQ(SpriteFont::glyphIndex(none, 0), -1) << none;
}

TEST_F(TextSpriteTest, FontsAreNumberedInTableOrderAndColourVariantsRepaintACopy) {
    const auto fonts = theFifteenFonts();
    ASSERT_EQ(fonts.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        // Stops the test on a null font, since the next lines dereference it.
        ASSERT_TRUE(fonts[i]);
        EXPECT_EQ(fonts[i]->id, i);
        EXPECT_EQ(fonts[i]->mapping.size(), 82u);
        EXPECT_EQ(fonts[i]->kerning, 0);
    }
    EXPECT_EQ(TextSprite::MEDIEVAL_SANS_20_OUTLINE->spaceWidth, 7);
    EXPECT_EQ(TextSprite::MEDIEVAL_SANS_20->height, 20);

    // The uncoloured fonts share the registry's atlas; the red one holds a repainted copy.
    auto shared = framework::Assets::getBitmapData("assets/fonts/mediSansOutline14.png");
    const auto& red = TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED->atlas();
    EXPECT_EQ(TextSprite::MEDIEVAL_SANS_14_OUTLINE->atlas().get(), shared.get());
    // Without a separate bitmap, painting the red font would also recolour each font that draws
    // from the shared atlas.
    ASSERT_NE(red.get(), shared.get());
    int fill = 0, outline = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x) {  // the capital A
            uint32_t before = pixelOf(shared, x, y), after = pixelOf(red, x, y);
            // The pixel of the shared atlas decides the class: alpha 0 is background, a zero red
            // channel is the dark outline, and the rest is fill. Only fill may change, and each
            // shade of it becomes the same opaque red.
            if ((before >> 24) == 0) {
                EXPECT_EQ(after, before);
            } else if ((before & 0xFF0000) == 0) {
                ++outline;
                EXPECT_EQ(after, before) << x << "," << y;
            } else {
                ++fill;
                EXPECT_EQ(after, 0xFFFF0000u) << x << "," << y;
                // Multiplying by 0x010101 repeats the red byte in all three channels, so 0x80
                // gives 0x808080. Had the repaint touched the shared atlas, the pixel would be
                // FF0000 and not FFFFFF.
                EXPECT_EQ(before & 0xFFFFFF, (before >> 16 & 0xFF) * 0x010101u) << "the shared atlas stays white or grey";
            }
        }
    // Guards against a pass on an empty area: the loop must have met both fill and outline pixels.
    EXPECT_GT(fill, 10);
    EXPECT_GT(outline, 10);
}

TEST_F(TextSpriteTest, GlyphsAdvanceByTheirCellsAndSpacesBySpaceWidth) {
    auto ab = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "AB");
    // A is 11 wide and B 8, which makes 19. The flattened bitmap below is 21 wide, as it adds one
    // margin column on each side.
    EXPECT_EQ(ab->textWidth, 19);
    EXPECT_EQ(ab->textHeight, 14);
    // A still text has one child, the bitmap that all its glyphs were copied into.
    ASSERT_EQ(ab->get_numChildren(), 1);
    auto flat = ab->staticBitmap->get_bitmapData();
    EXPECT_EQ(flat->get_width(), 21);
    EXPECT_EQ(flat->get_height(), 14);
    // A copied at x 1, B at x 12; the margin columns stay empty.
    const auto& atlas = TextSprite::MEDIEVAL_SANS_14->atlas();
    for (int y = 0; y < 14; ++y) {
        EXPECT_EQ(pixelOf(flat, 0, y), 0u);
        EXPECT_EQ(pixelOf(flat, 20, y), 0u);
        for (int x = 0; x < 11; ++x) EXPECT_EQ(pixelOf(flat, 1 + x, y), pixelOf(atlas, x, y)) << x << "," << y;
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixelOf(flat, 12 + x, y), pixelOf(atlas, 11 + x, y)) << x << "," << y;
    }

    struct Case {
        const char* text;
        std::vector<int> xs;
        int width;
    };
    // A space is 5 wide here, so B moves from 11 to 16 and the width from 19 to 24. The two-byte
    // letter counts as one space, and so does a line break when wrapping is off. The literal is
    // split before "B" because B is a hex digit and would otherwise join the escape \xA9.
    const Case cases[] = {{"A B", {0, 16}, 24}, {"AB", {0, 11}, 19}, {"A\xC3\xA9" "B", {0, 16}, 24}, {"A\nB", {0, 16}, 24}};
    for (const Case& c : cases) {
        auto t = animatedText(TextSprite::MEDIEVAL_SANS_14, c.text);
        std::vector<int> xs;
        for (auto& g : t->allChars) xs.push_back(static_cast<int>(g->get_x()));
        EXPECT_EQ(xs, c.xs) << c.text;
        EXPECT_EQ(t->textWidth, c.width) << c.text;
    }
}

// A glyph advances by its cell, so the gap between a letter's ink and the next letter's is what
// the cells leave around the ink: the font's own spacing, the same after every glyph (the plain
// atlases end each cell with one blank column, the outlined ones let the outlines touch).
TEST_F(TextSpriteTest, EveryGlyphOfEveryFontStandsTheFontsSpacingFromTheNext) {
    for (const auto& font : theFifteenFonts()) {
        const auto& atlas = font->atlas();
        // The cell height tells the two kinds apart: plain fonts are exactly 14 or 20 tall,
        // outlined ones taller.
        const bool outlined = font->height != 14 && font->height != 20;
        const int spacing = outlined ? 0 : 1;
        for (int i = 0; i < static_cast<int>(SpriteFont::CHARACTERS.size()); ++i) {
            const auto cell = font->glyphCell(i);
            const int x0 = static_cast<int>(cell->x), w = static_cast<int>(cell->width);
            // The start values are reversed on purpose. If no pixel has alpha, left stays above
            // right and the assertion below reports a glyph without ink.
            int left = w, right = -1;
            for (int y = static_cast<int>(cell->y); y < static_cast<int>(cell->y + cell->height); ++y)
                for (int x = 0; x < w; ++x)
                    if (pixelOf(atlas, x0 + x, y) >> 24) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            const std::string what = "font " + std::to_string(font->id) + " \"" + SpriteFont::CHARACTERS[i].str() + "\"";
            ASSERT_LE(left, right) << what << " has no ink";
            EXPECT_EQ(left, 0) << what << ": blank columns before the ink";
            // Counts the columns after the last inked one: in a cell 8 wide with ink up to column
            // 6, 8 - 1 - 6 = 1.
            EXPECT_EQ(w - 1 - right, spacing) << what << ": blank columns after the ink";
        }
    }
}

TEST_F(TextSpriteTest, WrappingMovesWholeWordsAndCentringPlacesEachLine) {
    // "AA" takes 22 and the space 5, so a second "AA" would end at 49, past 40, and moves down
    // whole. Glyph x is relative to the line and the line's y is 14 + 2 = 16.
    auto t = animatedText(TextSprite::MEDIEVAL_SANS_14, "AA AA", true, 40);
    ASSERT_EQ(t->allChars.size(), 4u);
    EXPECT_EQ(t->allChars[2]->get_x(), 0);
    EXPECT_EQ(t->allChars[3]->get_x(), 11);
    EXPECT_EQ(t->allChars[2]->get_parent()->get_y(), 16);
    EXPECT_EQ(t->allChars[1]->get_parent()->get_y(), 0);
    EXPECT_EQ(t->allCharsOrigins[2]->x, 0);
    // Two lines of 14 with the gap of 2 between them; no gap follows the last line.
    EXPECT_EQ(t->textHeight, 30);
    // A wrapped text reports the width it was given, not the 22 its longest line fills.
    EXPECT_EQ(t->textWidth, 40);

    auto centred = animatedText(TextSprite::MEDIEVAL_SANS_14, "AA AA", true, 40, true);
    // Each line is centred by itself: (40 - 22) / 2 = 9.
    EXPECT_EQ(centred->allChars[0]->get_parent()->get_x(), 9);
    EXPECT_EQ(centred->allChars[2]->get_parent()->get_x(), 9);

    // A word wider than the line stays on its own line; the next word starts a new one.
    auto wide = animatedText(TextSprite::MEDIEVAL_SANS_14, "AAA A", true, 30);
    // Three A's need 33 of the 30 allowed, yet the third keeps its place at 22 on the first line.
    EXPECT_EQ(wide->allChars[2]->get_x(), 22);
    EXPECT_EQ(wide->allChars[2]->get_parent()->get_y(), 0);
    EXPECT_EQ(wide->allChars[3]->get_parent()->get_y(), 16);
    EXPECT_EQ(wide->textHeight, 30);

    // Centred without wrapping: centred on the sprite's own x 0, flattened with the same look.
    auto line = animatedText(TextSprite::MEDIEVAL_SANS_14, "AB", false, -1, true);
    EXPECT_EQ(line->allChars[0]->get_parent()->get_x(), -9);
    auto still = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "AB", false, -1, 2, true);
    // The bitmap starts at -11 and holds the A from column 2, so the A lands at -9, the same place
    // as the animated line above.
    EXPECT_EQ(still->staticBitmap->get_x(), -11);
    const auto& atlas = TextSprite::MEDIEVAL_SANS_14->atlas();
    auto flat = still->staticBitmap->get_bitmapData();
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 11; ++x) EXPECT_EQ(pixelOf(flat, 2 + x, y), pixelOf(atlas, x, y));
}

namespace {
// What an animated text shows, line by line ("/" between lines), read back from its glyph cells.
std::string shownLines(const Ref<TextSprite>& t) {
    // A change of parent marks a new line. A glyph is recognised by comparing its scrollRect with
    // the cells of "A", "B" and "."; other characters add nothing, so the cases may use only these
    // three.
    std::string shown;
    Ref<framework::DisplayObjectContainer> line;
    for (const auto& glyph : t->allChars) {
        if (line && glyph->get_parent().get() != line.get()) shown += "/";
        line = glyph->get_parent();
        for (char c : std::string("AB.")) {
            auto cell = t->font->glyphCell(indexOf(c));
            auto r = glyph->get_scrollRect();
            if (r->x == cell->x && r->y == cell->y && r->width == cell->width) shown += c;
        }
    }
    return shown;
}
}  // namespace

TEST_F(TextSpriteTest, ALineLimitCutsAtAWordOrWithinALoneWordAndEndsInDots) {
    struct Case {
        const char* text;
        int width, maxLines;
        bool centered;
        const char* shown;
    };
    const Case cases[] = {
        {"AA AA", 40, 0, false, "AA/AA"},       // no limit: plain wrapping
        {"AA AA", 40, 2, false, "AA/AA"},       // fits in the lines allowed
        {"AA AA", 40, 1, false, "AA..."},       // cut after the words that fit
        {"AA BB AA", 40, 2, false, "AA/BB..."}, // the last line allowed takes the dots
        {"AAAA", 30, 1, false, "A..."},         // a lone word too wide is cut within
        {"AAAA B", 30, 2, false, "A..."},       // and ends the text where it overflows
        {"AA AA", 40, 1, true, "AA..."},
    };
    for (const Case& c : cases) {
        auto t = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", true, c.width, 2, c.centered, 0, true);
        // The limit goes in before set_text, because the layout done there has to see it. That is
        // why the sprite is first made with an empty text.
        t->maxLines = c.maxLines;
        t->set_text(c.text);
        EXPECT_EQ(shownLines(t), c.shown) << c.text << " in " << c.width;
        for (const auto& glyph : t->allChars) {
            // Glyph x counts from its line and line x from the sprite, so both are added before
            // the cell width.
            const double right = glyph->get_parent()->get_x() + glyph->get_x() + glyph->get_scrollRect()->width;
            EXPECT_LE(right, c.width) << c.text << " stays within its width";
        }
        const std::string shown = c.shown;
        const int lines = static_cast<int>(std::count(shown.begin(), shown.end(), '/')) + 1;
        // Height follows the lines shown, not those the full text would need: "AA/BB..." has one
        // slash, so 14 + 16 = 30.
        EXPECT_EQ(t->textHeight, 14 + (lines - 1) * 16) << c.text;
        if (c.centered) {
            const auto& last = t->allChars.back();
            const double right = last->get_parent()->get_x() + last->get_x() + last->get_scrollRect()->width;
            // The left gap must match the right one. The tolerance of 1 allows for an odd
            // remainder that cannot be halved in whole pixels.
            EXPECT_NEAR(last->get_parent()->get_x(), c.width - right, 1.0) << "centred between the edges";
        }
    }
    // The limit is part of a still text's cache key.
    auto limited = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", true, 40);
    // The key is taken for the same text and width before and after the limit changes. Equal keys
    // would let a shortened text pick up the bitmap of the full one.
    const std::string unlimited = limited->cacheKey("AA AA");
    limited->maxLines = 1;
    EXPECT_NE(limited->cacheKey("AA AA"), unlimited);
}

TEST_F(TextSpriteTest, MarkupPicksTheBigFontAndAnEffect) {
    auto t = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "[SIZE:BIG][EFFECT:YELL]word");
    EXPECT_EQ(t->font.get(), TextSprite::MEDIEVAL_SANS_20.get());
    EXPECT_EQ(t->effect.str(), "YELL");
    EXPECT_EQ(t->text.str(), "word");
    EXPECT_EQ(t->textHeight, 20);
    auto plain = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20, "word");
    // Markup must lay out exactly as if the big font had been passed in, with no width left over
    // from the removed tags.
    EXPECT_EQ(t->textWidth, plain->textWidth);

    // The sprite still has YELL from its first text, so this also shows that set_text clears the
    // old effect. An unknown size value is removed from the text like a known one.
    t->set_text("[SIZE:anything]again");
    EXPECT_EQ(t->text.str(), "again");
    EXPECT_EQ(t->effect.str(), "");
    // An unclosed tag is shown as text.
    t->set_text("[EFFECT:SHAKE");
    EXPECT_EQ(t->effect.str(), "");
    EXPECT_EQ(t->text.str(), "[EFFECT:SHAKE");
}

TEST_F(TextSpriteTest, EqualCachedTextsShareOneBitmap) {
    auto centredHello = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", false, -1, 2, true);
    // The fields are font id, text, wrapping, centring, width, line gap and the argument after
    // centring. Centring comes before width here, unlike in the constructor.
    EXPECT_EQ(centredHello->cacheKey("Hello"), "0,Hello,false,true,-1,2,0");

    // The final true switches the shared cache on.
    auto first = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "Hello", false, -1, 2, true, 0, false, false, -5, 2, true);
    auto second = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "Hello", false, -1, 2, true, 0, false, false, -5, 2, true);
    // Compares the pointers: the second sprite must reuse the bitmap, not draw an equal one. It
    // also has to get the size and offset that the first one worked out.
    EXPECT_EQ(first->staticBitmap->get_bitmapData().get(), second->staticBitmap->get_bitmapData().get());
    EXPECT_EQ(second->textWidth, first->textWidth);
    EXPECT_EQ(second->textHeight, first->textHeight);
    EXPECT_EQ(second->staticBitmap->get_x(), first->staticBitmap->get_x());
    // A count of 1 requires an empty cache at the start of the test, and that centredHello, made
    // without the cache flag, added nothing.
    EXPECT_EQ(TextSprite::STATIC_BMD_CACHE.size(), 1u);
    // Set again, the key holds the laid-out width: a second entry.
    second->set_text("Hello");
    EXPECT_EQ(TextSprite::STATIC_BMD_CACHE.size(), 2u);

    // The empty text leaves no children and keeps the width.
    int width = first->textWidth;
    first->set_text("");
    EXPECT_EQ(first->get_numChildren(), 0);
    EXPECT_EQ(first->textWidth, width);
}

TEST_F(TextSpriteTest, ThirtyFramesPerSecondRevealsTwiceAsManyGlyphsAnUpdate) {
    // The rate has to be in place before the sprite is made; no update runs here, so the count is
    // read as construction left it.
    game::Game::frameRate = 30;
    auto t = animatedText(TextSprite::MEDIEVAL_SANS_14, "Hi");
    EXPECT_EQ(t->animCharsPerFrame, 4);
    for (auto& g : t->allChars) EXPECT_FALSE(g->get_visible());
    // Neither the sprite nor its glyph children take mouse input, although each glyph is a display
    // object of its own.
    EXPECT_FALSE(t->get_mouseEnabled());
    EXPECT_FALSE(t->get_mouseChildren());
}
