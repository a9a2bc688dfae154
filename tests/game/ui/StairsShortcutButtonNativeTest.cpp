// The stairs shortcut button's picture: the tileset's stairs cell doubled at (10, 10) on an
// 84 x 84 button, replaced whole (transparency included) by each floor's tileset.
#include <cstdint>

#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "framework/geom/Rectangle.h"
#include "game/core/C.h"
#include "game/ui/StairsShortcutButton.h"
#include "tests/game/kit/KitFixture.h"

namespace stairs_shortcut_button {

using game::StairsShortcutButton;
using runtime::make;
using runtime::Ref;

namespace {

constexpr int T = game::C::TILE_SIZE;

// A tileset of two columns and eight rows filled with `fill`, its stairs cell (0, 7) with `stairs`
// on the left half and `stairsRight` on the right half.
Ref<framework::BitmapData> tileset(uint32_t fill, uint32_t stairs, uint32_t stairsRight) {
    auto bmd = make<framework::BitmapData>(2 * T, 8 * T, true, static_cast<int>(fill));
    bmd->fillRect(make<framework::Rectangle>(0, 7 * T, T / 2, T), static_cast<int>(stairs));
    bmd->fillRect(make<framework::Rectangle>(T / 2, 7 * T, T / 2, T), static_cast<int>(stairsRight));
    return bmd;
}

uint32_t pixel(const Ref<StairsShortcutButton>& b, int x, int y) {
    return static_cast<uint32_t>(b->stairsBMD->getPixel32(x, y));
}

}  // namespace

class StairsShortcutButtonTest : public KitFixture {};

TEST_F(StairsShortcutButtonTest, EachFloorsTilesetReplacesThePictureTransparencyIncluded) {
    onStage({[] {
        auto button = make<StairsShortcutButton>();
        EXPECT_EQ(button->buttonWidth, 84);
        EXPECT_EQ(button->buttonHeight, 84);
        ASSERT_EQ(button->stairsBMD->get_width(), T);
        EXPECT_EQ(pixel(button, 5, 5), 0u) << "clear until a floor draws it";
        Ref<framework::Bitmap> picture;
        for (int i = 0; i < button->get_numChildren() && !picture; ++i)
            if (auto b = button->getChildAt(i).cast<framework::Bitmap>(); b && b->get_bitmapData() == button->stairsBMD)
                picture = b;
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->get_x(), 10);
        EXPECT_EQ(picture->get_y(), 10);
        EXPECT_EQ(picture->get_scaleX(), 2);
        EXPECT_EQ(picture->get_scaleY(), 2);

        button->drawStairs(tileset(0xFF0000FFu, 0xFF00FF00u, 0xFF00FF00u));
        EXPECT_EQ(pixel(button, 5, 5), 0xFF00FF00u) << "the first column's eighth cell";
        EXPECT_EQ(pixel(button, 25, 30), 0xFF00FF00u);

        // The next floor's stairs cell is half clear: the old picture does not show through.
        button->drawStairs(tileset(0xFF0000FFu, 0x00000000u, 0x80FF0000u));
        EXPECT_EQ(pixel(button, 5, 5) >> 24, 0u);
        EXPECT_EQ(pixel(button, 25, 30), 0x80FF0000u) << "not blended over the old green";
    }});
}

}  // namespace stairs_shortcut_button
