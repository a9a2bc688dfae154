// The engine's drawn pictures over the real back end: the splash's five pieces, a debugger window
// with its grip and close cross, and the embedded pictures; written as PNGs
// ("splash.png" and "window.png" among the program's pictures, tests/support/TestPictures.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/EngG.h"
#include "engine/system/EngSplash.h"
#include "engine/system/GraphicLogo.h"
#include "engine/system/debug/GraphicCloseButton.h"
#include "engine/system/debug/GraphicWindowHandle.h"
#include "engine/system/debug/Window.h"
#include "engine/ui/GraphicButton.h"
#include "framework/display/BitmapData.h"
#include "framework/display/Sprite.h"
#include "framework/geom/Matrix.h"
#include "tests/support/TestPictures.h"

using engine::EngG;
using framework::BitmapData;
using runtime::make;
using runtime::Ref;

namespace {

// Draws the engine's built-in pictures into bitmaps and compares chosen pixels with known colours.
// The splash test runs the five drawing steps on a sprite of its own and probes the result and the
// embedded logo at the same points; the window test checks the small embedded pictures first, then
// a whole window that uses a grip and a close button. Both read pixels as unsigned ARGB through
// one helper and save their canvas as a PNG through another.
uint32_t argb(const Ref<BitmapData>& b, int x, int y) { return static_cast<uint32_t>(b->getPixel32(x, y)); }

void writePng(const Ref<BitmapData>& picture, const char* name) {
    Ref<runtime::Bytes> png = picture->encode(runtime::Value(BitmapData::PNG));
    // A failure here leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(png);
    std::vector<uint8_t> bytes = png->data();
    std::ofstream(testing_support::pictureFile(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(EnginePicturesNative, SplashPiecesMatchTheLogo) {
    auto splash = make<engine::EngSplash>();
    auto sprite = make<framework::Sprite>();
    // The drawing steps write to whatever _gfx points at, so it must be set before the first of
    // them.
    splash->_gfx = sprite->get_graphics();
    splash->drawGreen();
    splash->drawYellow();
    splash->drawRed();
    splash->drawBlue();
    splash->drawLightBlue();
    auto canvas = make<BitmapData>(100, 100, true, 0);
    auto centre = make<framework::Matrix>();
    // The pieces are drawn around the origin, so without this shift three quarters of the picture
    // would fall outside the canvas.
    centre->translate(50, 50);
    canvas->draw(sprite, centre);
    auto logo = make<engine::GraphicLogo>();
    ASSERT_EQ(logo->get_width(), 100);
    ASSERT_EQ(logo->get_height(), 100);
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    // The centre and three corners each hit one piece; the points (50, 3) and (3, 50) lie in the
    // gaps between pieces and must stay transparent.
    for (const Probe& p : {Probe{50, 50, 0xFF00B922}, Probe{5, 5, 0xFFFFC132}, Probe{94, 5, 0xFFF5274E},
                           Probe{94, 94, 0xFF04CDFB}, Probe{50, 3, 0}, Probe{3, 50, 0}}) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        EXPECT_EQ(argb(canvas, p.x, p.y), p.colour);
        EXPECT_EQ(argb(logo, p.x, p.y), p.colour);
    }
    // The bottom left piece is probed apart because its red differs slightly, 0x36 drawn against
    // 0x3B in the logo.
    EXPECT_EQ(argb(canvas, 5, 94) & 0xFFFFFF, 0x3641FFu);
    EXPECT_EQ(argb(logo, 5, 94), 0xFF3B41FFu);
    writePng(canvas, "splash.png");
}

TEST(EnginePicturesNative, WindowWithGripAndCloseCross) {
    EngG::staticInit();
    auto close = make<engine::GraphicCloseButton>();
    ASSERT_EQ(close->get_width(), 8);
    EXPECT_EQ(argb(close, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(argb(close, 0, 0), 0x5BFFFFFFu);
    auto grip = make<engine::GraphicWindowHandle>();
    ASSERT_EQ(grip->get_width(), 10);
    EXPECT_EQ(argb(grip, 9, 0), 0xA6000000u);
    EXPECT_EQ(argb(grip, 9, 1), 0xA6FFFFFFu);
    EXPECT_EQ(argb(grip, 0, 0), 0u);
    auto button = make<engine::GraphicButton>();
    EXPECT_EQ(button->get_width(), 80);
    EXPECT_EQ(button->get_height(), 60);
    EXPECT_EQ(argb(button, 0, 0) >> 24, 0u);
    // Rows 10, 30 and 50 are the middles of three 20-pixel bands in the 60-pixel height, each with
    // its own grey.
    EXPECT_EQ(argb(button, 40, 10), 0xFFC0C0C0u);
    EXPECT_EQ(argb(button, 40, 30), 0xFFD3D3D3u);
    EXPECT_EQ(argb(button, 40, 50), 0xFFA1A1A1u);

    auto window = make<engine::Window>("Watch", nullptr, 160, 90, true, nullptr, true);
    // The grip sits flush with the right edge, 160 - 10 = 150, while the close cross keeps a
    // margin of 3 pixels.
    EXPECT_EQ(window->_handle->get_x(), 150);
    EXPECT_EQ(window->_closeButton->get_x(), 160 - 8 - 3);
    // The canvas is 10 pixels larger than the window each way, so the shadow and the untouched
    // background below it can both be probed.
    auto canvas = make<BitmapData>(170, 100, true, static_cast<int>(0xFF406080));
    canvas->draw(window);
    EXPECT_EQ(argb(canvas, 80, 95), 0xFF406080u);  // below the shadow
    EXPECT_EQ(argb(canvas, 80, 91), 0xFF000000u);  // the shadow
    writePng(canvas, "window.png");
    window->destroy();
}
