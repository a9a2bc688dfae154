// The real game, headless, in a window whose interface is scaled by a factor that is not whole:
// the player makes the window 1366 × 768 or 1280 × 1024, clicks the "Screen Resized" notice,
// picks the large interface in the title's Options, and meets the Options window opened anew,
// the save slots, the adventurer window and the first-start hint, then walks and opens the menu.
// Each frame, read back from the stage, shows inside its border only its middle laid over what
// lies behind it: no line of the map's colour where the stretched edges meet the middle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "framework/display/BitmapData.h"
#include "framework/geom/Matrix.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "game/core/Game.h"
#include "game/kit/BasicWindow.h"
#include "game/town/UISettingsDetails.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

namespace window_frame_play {

using testing_game::GameDriver;

namespace {

game::UI* ui() { return game::Game::ui.get(); }

// What a frame shows inside its border that is not its middle over the picture behind it: per
// side (top, bottom, left, right) the device rows or columns holding such pixels, and their count.
struct Seam {
    std::array<int, 4> lines{};
    int pixels = 0;
    std::string text() const {
        std::ostringstream s;
        s << "top " << lines[0] << ", bottom " << lines[1] << ", left " << lines[2] << ", right " << lines[3] << " ("
          << pixels << " px)";
        return s.str();
    }
};

int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The band inside the border of `window` (outline and rim, half the corner), reaching a pixel or
// two past where the edges end and the middle begins, along each side between its corners.
// `shot` is the stage as drawn, `behind` the stage drawn without the window.
Seam seamOf(const runtime::Ref<game::BasicWindow>& window, const runtime::Ref<framework::BitmapData>& shot,
            const runtime::Ref<framework::BitmapData>& behind) {
    auto a = window->localToGlobal(runtime::make<framework::Point>(0, 0));
    auto b = window->localToGlobal(runtime::make<framework::Point>(window->winWidth, window->winHeight));
    const double s = (b->x - a->x) / window->winWidth;
    const int c = window->cornerSize;
    const uint32_t middle = static_cast<uint32_t>(
        window->map->getPixel32(static_cast<int>(window->topLeftPoint->x) + c, static_cast<int>(window->topLeftPoint->y) + c));
    const double alpha = (middle >> 24) / 255.0;
    // Rim ends, the border's inner side, at c / 2 of the corner; the band runs to a pixel past c.
    const int from = static_cast<int>(std::ceil(s * c / 2)) + 1, to = static_cast<int>(std::floor(s * c)) + 2;
    const int alongFrom = static_cast<int>(std::ceil(s * c)) + 1;
    Seam seam;
    auto check = [&](int side, int x, int y, int line, std::array<bool, 64>& marked) {
        const uint32_t got = static_cast<uint32_t>(shot->getPixel32(x, y));
        const uint32_t under = static_cast<uint32_t>(behind->getPixel32(x, y));
        for (int shift : {0, 8, 16}) {
            const double want = channel(middle, shift) * alpha + channel(under, shift) * (1 - alpha);
            if (std::fabs(channel(got, shift) - want) > 2.5) {
                ++seam.pixels;
                if (!marked[static_cast<std::size_t>(line)]) ++seam.lines[static_cast<std::size_t>(side)];
                marked[static_cast<std::size_t>(line)] = true;
                return;
            }
        }
    };
    const int x0 = static_cast<int>(std::round(a->x)), y0 = static_cast<int>(std::round(a->y));
    const int x1 = static_cast<int>(std::round(b->x)), y1 = static_cast<int>(std::round(b->y));
    std::array<std::array<bool, 64>, 4> marked{};
    for (int d = from; d <= to; ++d) {
        for (int x = x0 + alongFrom; x < x1 - alongFrom; ++x) {
            check(0, x, y0 + d, d, marked[0]);
            check(1, x, y1 - 1 - d, d, marked[1]);
        }
        for (int y = y0 + alongFrom; y < y1 - alongFrom; ++y) {
            check(2, x0 + d, y, d, marked[2]);
            check(3, x1 - 1 - d, y, d, marked[3]);
        }
    }
    return seam;
}

// The stage drawn as it stands and drawn again without the window; the seam between them, and a
// picture of the window's top-left quarter and one of its corner, four times enlarged.
Seam measure(const runtime::Ref<game::BasicWindow>& window, const std::string& name) {
    auto shot = GameDriver::drawStage();
    window->set_visible(false);
    auto behind = GameDriver::drawStage();
    window->set_visible(true);
    GameDriver::writePng(shot, testing_support::pictureFile("frame-seam-" + name + ".png"));
    auto a = window->localToGlobal(runtime::make<framework::Point>(0, 0));
    auto corner = runtime::make<framework::BitmapData>(240, 240, false, 0xFF000000);
    corner->draw(shot, runtime::make<framework::Matrix>(4, 0, 0, 4, -4 * std::floor(a->x) + 8, -4 * std::floor(a->y) + 8));
    GameDriver::writePng(corner, testing_support::pictureFile("frame-seam-" + name + "-corner.png"));
    return seamOf(window, shot, behind);
}

struct Screen {
    int width, height;
    double scale;
};

}  // namespace

TEST(WindowFramePlay, FramesAtAScaleThatIsNotWholeShowNoSeamInsideTheirBorder) {
    for (const Screen screen : {Screen{1366, 768, 768 / 540.0}, Screen{1280, 1024, 1280 / 960.0}}) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        SCOPED_TRACE(size);
        auto seams = std::make_shared<std::array<Seam, 4>>();
        auto scaleSeen = std::make_shared<double>(0);
        GameDriver d("frame-seam-" + size);
        testing_game::untilTitle(d);
        d.then("the player makes the window " + size,
               [screen] { SDL_SetWindowSize(SDL_GetWindowFromID(1), screen.width, screen.height); })
            .until("the notice is up", [] { return ui()->resizeScreenOpen; })
            .wait(5)
            .click(screen.width / 2, screen.height / 2)
            .until("the game is laid out at " + size,
                   [screen] { return !ui()->resizeScreenOpen && game::Game::screenWidth == screen.width; });
        testing_game::clickButton(d, "Options", [] { return ui()->optionsButton; });
        d.until("the options window is shown", [] { return ui()->settingsOpen && testing_game::shownFully(ui()->optionsWindow); });
        testing_game::clickButton(d, "Large", [] { return ui()->settingsDetails()->GUISizeLargeButton; });
        d.until("the large interface is laid out", [screen] {
            return !game::G::mapState->changingGUISize && !ui()->loadingScreenOpen &&
                   std::fabs(game::Game::scaleFactor - screen.scale) < 1e-9;
        });
        // The window as the player opens it anew at this size: closed by its "Close" if it stayed.
        auto closeAt = std::make_shared<framework::Point>(-1, -1);
        d.wait(20).then("find the options' Close, if they stayed", [closeAt] {
            auto close = testing_game::firstButtonOf(ui()->optionsWindow);
            if (ui()->settingsOpen && close)
                *closeAt = testing_game::centreOnStage(close, close->buttonWidth, close->buttonHeight);
        });
        d.then("pointer down on it", [closeAt] {
            if (closeAt->x >= 0) GameDriver::press(static_cast<int>(closeAt->x), static_cast<int>(closeAt->y));
        });
        d.untilLetGo("pointer up");
        d.until("the options have gone", [] { return !ui()->settingsOpen && !ui()->optionsWindow->get_parent(); });
        testing_game::clickButton(d, "Options again", [] { return ui()->optionsButton; });
        d.until("the options window is shown again", [] {
             return ui()->settingsOpen && testing_game::shownFully(ui()->optionsWindow);
         })
            .wait(10)
            .then("measure the options window", [seams, scaleSeen, size] {
                *scaleSeen = game::Game::scaleFactor;
                (*seams)[0] = measure(ui()->optionsWindow, size + "-options");
            });
        testing_game::clickButton(d, "Close", [] { return testing_game::firstButtonOf(ui()->optionsWindow); });
        d.until("the options window has gone", [] { return !ui()->settingsOpen && !ui()->optionsWindow->get_parent(); });
        testing_game::clickButton(d, "Play", [] { return ui()->startButton; });
        d.until("the slot window is in", [] { return ui()->slotWinOpen && testing_game::shownFully(ui()->slotWindow); })
            .wait(10)
            .then("measure the slot window", [seams, size] { (*seams)[1] = measure(ui()->slotWindow, size + "-slots"); });
        testing_game::clickButton(d, "slot 0", [] { return ui()->slotWindow->slotButtons[0]; });
        d.until("the hero window is in", [] { return ui()->chooseHeroWinOpen && testing_game::shownFully(ui()->chooseHeroWin); })
            .wait(10)
            .then("measure the hero window", [seams, size] {
                (*seams)[2] = measure(ui()->chooseHeroWin.cast<game::BasicWindow>(), size + "-hero");
            });
        testing_game::clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(ui()->chooseHeroWin); });
        d.until("the first-start hint is shown", [] {
             return game::G::mapState && !game::G::mapState->titleIntroPlaying && ui()->messageWinOpen &&
                    testing_game::shownFully(ui()->messageWindow);
         })
            .wait(10)
            .then("measure the hint", [seams, size] { (*seams)[3] = measure(ui()->messageWindow, size + "-hint"); });
        testing_game::clickButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(ui()->messageWindow); });
        d.until("the hero is free to walk", [] { return testing_game::heroFree() && !game::G::disableMenu; })
            .hold(SDLK_DOWN, 20)
            .until("the hero stops", [] { return testing_game::heroFree(); })
            .tap(SDLK_ESCAPE)
            .until("the menu opens over the walked town", [] { return ui()->menuOpen; });
        ASSERT_EQ(d.play(), "");
        EXPECT_NEAR(*scaleSeen, screen.scale, 1e-9);
        const char* names[] = {"options", "slots", "hero", "hint"};
        for (std::size_t i = 0; i < seams->size(); ++i)
            EXPECT_EQ((*seams)[i].pixels, 0) << names[i] << ": " << (*seams)[i].text();
    }
}

}  // namespace window_frame_play
