// The shared bitmaps: shadow bands cut from the sheet, solid squares, the hit pixel, and the
// skins taken from the asset registry.
#include "tests/game/shell/GameFixture.h"
#include "framework/geom/Rectangle.h"
#include "game/core/BMDCache.h"
#include "game/core/PixelSmoother.h"

using game::BMDCache;
using runtime::Value;

// Loads the shared bitmaps and inspects both the results and the calls recorded by the fake media
// module. Shadows are cut from one sheet, small squares are filled with a colour, and button skins
// come from the asset registry. load() reads that registry, so a test embeds its images first and
// whatever it leaves out counts as missing.
class BMDCacheTest : public GameFixture {};

TEST_F(BMDCacheTest, ShadowsAreTheBandsOfTheSheetAndSquaresHaveTheirSizeAndColour) {
    embed("assets/x2/misc/shadows.png", "shadow sheet", 32, 64);
    embed("assets/ui/buttonBlack.png", "black button", 25, 25);
    embed("assets/ui/buttonYellowSmall.png", "yellow button", 19, 19);
    BMDCache::load();

    struct Band {
        const BMDCache::BMD& shadow;
        int y;
        int height;
    };
    // The bands stack without gaps: each y is the previous y plus the previous height, from 0 + 20
    // = 20 up to 60 + 4 = 64, the height of the sheet.
    const Band bands[] = {{BMDCache::SHADOW_XXL, 0, 20}, {BMDCache::SHADOW_XL, 20, 14}, {BMDCache::SHADOW_L, 34, 11},
                          {BMDCache::SHADOW_M, 45, 9},   {BMDCache::SHADOW_S, 54, 6},   {BMDCache::SHADOW_XS, 60, 4}};
    auto copies = media::FakeMediaModule::get().callsTo("media_native_bitmap_data_copy");
    ASSERT_EQ(copies.size(), 6u);
    // Copies are matched to bands by position, so load() has to cut the shadows from the largest
    // to the smallest.
    for (std::size_t i = 0; i < 6; ++i) {
        const Band& b = bands[i];
        ASSERT_TRUE(b.shadow);
        EXPECT_EQ(b.shadow->get_width(), 32);
        EXPECT_EQ(b.shadow->get_height(), b.height);
        EXPECT_TRUE(b.shadow->get_transparent());
        // source, source rectangle, destination, destination point, merge alpha
        const auto& a = copies[i].args;
        EXPECT_EQ(a[1].field("x").toFloat(), 0);
        EXPECT_EQ(a[1].field("y").toFloat(), b.y);
        EXPECT_EQ(a[1].field("width").toFloat(), 32);
        EXPECT_EQ(a[1].field("height").toFloat(), b.height);
        EXPECT_EQ(a[2].field("h").toInt(), b.height);
        EXPECT_EQ(a[3].field("x").toFloat(), 0);
        EXPECT_EQ(a[3].field("y").toFloat(), 0);
        EXPECT_FALSE(a[4].toBool());
    }

    struct Square {
        const BMDCache::BMD& bmd;
        int size;
        int rgb;
        int alpha;
    };
    // SHADOW_NONE has alpha 0, whereas the hit pixel has alpha 1 of 255: all but invisible, yet
    // not empty.
    const Square squares[] = {{BMDCache::SHADOW_NONE, 1, 0, 0},           {BMDCache::whiteSquare4x4, 4, 0xFFFFFF, 255},
                              {BMDCache::whiteSquare2x2, 2, 0xFFFFFF, 255}, {BMDCache::goldSquare4x4, 4, 0xF0C600, 255},
                              {BMDCache::goldSquare2x2, 2, 0xF0C600, 255},  {BMDCache::blackSquare2x2, 2, 0, 255},
                              {BMDCache::invisPixel, 1, 0, 1}};
    for (const Square& s : squares) {
        ASSERT_TRUE(s.bmd);
        EXPECT_EQ(s.bmd->get_width(), s.size);
        EXPECT_EQ(s.bmd->get_height(), s.size);
        EXPECT_EQ(s.bmd->handle_.field("rgb").toInt(), s.rgb);
        EXPECT_EQ(s.bmd->handle_.field("alpha").toInt(), s.alpha);
    }
    EXPECT_TRUE(BMDCache::invisPixel->get_transparent());
    EXPECT_FALSE(BMDCache::blackSquare2x2->get_transparent());

    // Skins are the registry's shared bitmaps; skins missing from the program stay null.
    ASSERT_TRUE(BMDCache::BLACK_BUTTON);
    EXPECT_EQ(BMDCache::BLACK_BUTTON->get_width(), 25);
    // Comparing addresses shows that the cache and the registry share one bitmap and that no copy
    // was made.
    EXPECT_EQ(framework::Assets::getBitmapData("assets/ui/buttonBlack.png").get(), BMDCache::BLACK_BUTTON.get());
    EXPECT_EQ(game::PixelSmoother::smoothAsset("assets/ui/buttonYellowSmall.png").get(), BMDCache::YELLOW_BUTTON.get());
    EXPECT_EQ(BMDCache::YELLOW_BUTTON->get_height(), 19);
    EXPECT_FALSE(BMDCache::RED_BUTTON);
    EXPECT_FALSE(BMDCache::rainTile);
    // A missing skin leaves one trace with its path.
    EXPECT_EQ(tracesContaining("assets/ui/buttonRed.png"), 1);
}

// A missing sheet is treated differently from a missing skin: the shadows are still made at their
// usual size, so their measurements can be read, while the skin stays null.
TEST_F(BMDCacheTest, WithoutTheSheetTheShadowsAreEmptyBandsOfTheirSize) {
    BMDCache::load();
    // With no source to cut from, the copy step has to be skipped altogether.
    EXPECT_EQ(media::FakeMediaModule::get().count("media_native_bitmap_data_copy"), 0);
    ASSERT_TRUE(BMDCache::SHADOW_XL);
    EXPECT_EQ(BMDCache::SHADOW_XL->get_width(), 32);
    EXPECT_EQ(BMDCache::SHADOW_XL->get_height(), 14);
    EXPECT_FALSE(BMDCache::BLACK_BUTTON);
}
