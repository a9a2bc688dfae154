// Engine text sprites over the real back end: field width and wrapping, lazy redrawing, border
// passes and where they land, filter room, colours; the rendered text written as a PNG
// ("text.png" among the program's pictures, tests/support/TestPictures.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/EngG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/EngText.h"
#include "framework/geom/Matrix.h"
#include "tests/support/TestPictures.h"

using engine::EngG;
using engine::EngText;
using runtime::make;
using runtime::Ref;

namespace {

// Keeps the translation of every copy drawn into the graphic.
class CountingText : public EngText {
public:
    using EngText::EngText;
    void drawPass() override {
        // The translation is noted before the base class draws, so an entry holds the place where
        // that very copy lands.
        draws.push_back({_matrix->tx, _matrix->ty});
        EngText::drawPass();
    }
    // Entries stand in drawing order. Tests empty the list just before the calcFrame they measure,
    // so index 0 is the first pass of that redraw and the last entry is the text itself.
    std::vector<std::pair<double, double>> draws;
};

class EngTextNative : public ::testing::Test {
protected:
    // Runs before each test. The key expectations in the first test hold only if no "text" graphic
    // is left in the cache at that point.
    void SetUp() override { EngG::staticInit(); }
};

}  // namespace

TEST_F(EngTextNative, FieldWidthDecidesWrapping) {
    // A field width of 0 means the field sizes itself to the text and does not wrap; a positive
    // width such as 100 fixes the width of the graphic and turns wrapping on.
    auto free = make<EngText>(0, 0, 0, "Hello");
    EXPECT_FALSE(free->get_wordWrap());
    EXPECT_TRUE(free->get_autoSize());
    auto boxed = make<EngText>(0, 0, 100, "Hello");
    EXPECT_TRUE(boxed->get_wordWrap());
    EXPECT_FALSE(boxed->get_autoSize());
    EXPECT_EQ(boxed->get_fieldWidth(), 100);
    EXPECT_FALSE(boxed->dirty);  // drawn at construction
    EXPECT_EQ(boxed->cachedGraphics->bitmap->get_width(), 100);
    EXPECT_TRUE(boxed->cachedGraphics->destroyOnNoUse);
    // Keys are made unique in order of creation: the first text gets the bare name and the next
    // one a number counted from 0, so swapping the two constructions would swap the keys.
    EXPECT_EQ(free->cachedGraphics->key, "text");
    EXPECT_EQ(boxed->cachedGraphics->key, "text0");
}

TEST_F(EngTextNative, WritesOnlyMarkDirtyWhenSomethingChanges) {
    auto t = make<CountingText>(0, 0, 120, "Same");
    // The flag is cleared by hand so that the next check shows the effect of set_text alone.
    t->dirty = false;
    t->set_text("Other");
    EXPECT_TRUE(t->dirty);
    t->calcFrame();
    t->set_text("Other");
    EXPECT_FALSE(t->dirty);
    // Border settings count only with a border.
    t->set_borderColor(0xFF0000);
    t->set_borderSize(3);
    t->set_borderQuality(0.5);
    EXPECT_FALSE(t->dirty);
    // Going from no border to a shadow changes the picture, so this write marks the text although
    // the size and quality writes before it did not.
    t->set_borderStyle(EngText::BORDER_SHADOW);
    EXPECT_TRUE(t->dirty);
    t->calcFrame();
    // The quality is limited to 1. The stored value still moves from 0.5 to 1 while a border is
    // on, so a redraw is due.
    t->set_borderQuality(7);
    EXPECT_EQ(t->borderQuality, 1);
    EXPECT_TRUE(t->dirty);
    t->calcFrame();
    // The alpha byte is dropped before the colour is stored, which is why writing 0x00FF00
    // afterwards counts as no change.
    EXPECT_EQ(t->set_color(static_cast<int>(0xFF00FF00)), 0x00FF00);
    EXPECT_TRUE(t->dirty);
    t->calcFrame();
    t->set_color(0x00FF00);
    EXPECT_FALSE(t->dirty);
    // Names are matched by case, and an unknown or null name falls back to "left".
    EXPECT_EQ(t->convertTextAlignmentFromString("CENTER"), "left");
    EXPECT_EQ(t->convertTextAlignmentFromString(nullptr), "left");
    EXPECT_EQ(t->convertTextAlignmentFromString("justify"), "justify");
}

TEST_F(EngTextNative, BorderPassesAndWhereTheyLand) {
    struct Case {
        int style;
        double size;
        double quality;
        std::size_t draws;
    };
    // The counts fit size times quality rounds of copies, at least one, plus the text. An outline
    // takes eight copies a round: 2 * 1 gives 16 + 1 = 17, and 2 * 0.25 still gives 8 + 1 = 9. The
    // fast outline makes a single round, and a shadow takes one copy a round, so size 3 gives 3 +
    // 1 = 4.
    for (const Case& c : {Case{EngText::BORDER_OUTLINE, 2, 1, 17}, Case{EngText::BORDER_OUTLINE, 2, 0.25, 9},
                          Case{EngText::BORDER_OUTLINE_FAST, 2, 1, 9}, Case{EngText::BORDER_SHADOW, 3, 1, 4},
                          Case{EngText::BORDER_SHADOW, 0.5, 1, 2}, Case{EngText::BORDER_NONE, 2, 1, 1}}) {
        SCOPED_TRACE(c.style * 100 + c.size * 10 + c.quality);
        auto t = make<CountingText>(0, 0, 120, "Border");
        t->setBorderStyle(c.style, 0x000000, c.size, c.quality);
        t->draws.clear();
        t->calcFrame();
        // A fatal check, because back() on an empty vector is undefined.
        ASSERT_EQ(t->draws.size(), c.draws);
        // The text itself lands back in place.
        EXPECT_EQ(t->draws.back(), (std::pair<double, double>{0, 0}));
    }
    auto ring = make<CountingText>(0, 0, 120, "Ring");
    ring->setBorderStyle(EngText::BORDER_OUTLINE, 0, 2, 0.25);
    ring->draws.clear();
    ring->calcFrame();
    // With a single round the step is the whole size, 2. The copies start at the top left, pass
    // the top right at index 2 and end at the middle of the left side at index 7.
    EXPECT_EQ(ring->draws[0], (std::pair<double, double>{-2, -2}));
    EXPECT_EQ(ring->draws[2], (std::pair<double, double>{2, -2}));
    EXPECT_EQ(ring->draws[7], (std::pair<double, double>{-2, 0}));

    auto shadow = make<CountingText>(0, 0, 120, "Shadow");
    shadow->setBorderStyle(EngText::BORDER_SHADOW, 0, 2, 1);
    // With a zero offset the copies still step one pixel diagonally, to (1, 1) and (2, 2), and the
    // text is then drawn at (2, 2): the offset takes part in moving back, not in the steps.
    shadow->shadowOffset->set(0, 0);
    shadow->draws.clear();
    shadow->calcFrame();
    ASSERT_EQ(shadow->draws.size(), 3u);
    EXPECT_EQ(shadow->draws[0], (std::pair<double, double>{1, 1}));
    EXPECT_EQ(shadow->draws[1], (std::pair<double, double>{2, 2}));
    EXPECT_EQ(shadow->draws[2], (std::pair<double, double>{2, 2}));
}

TEST_F(EngTextNative, FiltersGrowTheGraphicByTheLastIncrements) {
    auto t = make<CountingText>(0, 0, 80, "Glow");
    int width = t->cachedGraphics->bitmap->get_width();
    int height = t->cachedGraphics->bitmap->get_height();
    auto key = t->cachedGraphics->key;
    t->addFilter(runtime::Value(1), 4, 4);
    // The second call's increments replace the first's, so the graphic grows by 2 and not by 6,
    // and the text moves in by half of that, to (1, 1).
    t->addFilter(runtime::Value(2), 2, 2);
    t->draws.clear();
    t->calcFrame();
    EXPECT_EQ(t->cachedGraphics->bitmap->get_width(), width + 2);
    EXPECT_EQ(t->cachedGraphics->bitmap->get_height(), height + 2);
    EXPECT_EQ(t->draws.back(), (std::pair<double, double>{1, 1}));
    // The regrown graphic stays in the cache under the same key.
    EXPECT_EQ(EngG::bitmap->get(key), t->cachedGraphics);
    t->removeFilter(runtime::Value(9));
    // Clearing the flag here isolates the second removal: a filter that was not added leaves the
    // text clean.
    t->dirty = false;
    t->removeFilter(runtime::Value(9));
    EXPECT_FALSE(t->dirty);
    t->clearFilters();
    EXPECT_TRUE(t->dirty);
}

TEST_F(EngTextNative, EmptyTextKeepsItsHeight) {
    auto t = make<CountingText>(0, 0, 80, "Two\nlines");
    int height = t->cachedGraphics->bitmap->get_height();
    t->set_text("");
    t->draws.clear();
    t->calcFrame();
    // Empty text makes no pass at all, yet the redraw counts as done and the graphic keeps the
    // height of the two lines.
    EXPECT_TRUE(t->draws.empty());
    EXPECT_FALSE(t->dirty);
    EXPECT_EQ(t->cachedGraphics->bitmap->get_height(), height);
    t->destroy();
    t->calcFrame();  // returns at once
    EXPECT_EQ(t->get_fieldWidth(), 0);
}

TEST_F(EngTextNative, RendersOutlinedText) {
    auto t = make<EngText>(0, 0, 160, "Glintvault", 16);
    t->setFormat(nullptr, 16, 0xFFE070, "center", EngText::BORDER_OUTLINE, 0x802020);
    t->set_borderSize(2);
    t->calcFrame(true);
    Ref<framework::BitmapData> picture = t->framePixels;
    ASSERT_TRUE(picture);
    int inked = 0;
    for (int y = 0; y < picture->get_height(); ++y)
        for (int x = 0; x < picture->get_width(); ++x)
            if (static_cast<uint32_t>(picture->getPixel32(x, y)) >> 24) ++inked;
    // A low bound on pixels with any alpha, so the check does not hang on the exact glyph shapes
    // of a font.
    EXPECT_GT(inked, 50);
    Ref<runtime::Bytes> png = picture->encode(runtime::Value(framework::BitmapData::PNG));
    ASSERT_TRUE(png);
    std::vector<uint8_t> bytes = png->data();
    std::ofstream(testing_support::pictureFile("text.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
