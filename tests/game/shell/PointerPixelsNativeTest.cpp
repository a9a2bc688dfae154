// The pointer at a window pixel takes what that pixel shows, in the real game at a whole
// enlargement (1920 x 1080, x2) and fractional ones (2560 x 1440, x2.667; 1366 x 768, x1.422):
// around the edges of "Play" as drawn, the pointer on a pixel drawn as the button lights it, and on
// the background beside it does not; a click on the first column drawn as the button chooses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/BitmapData.h"
#include "framework/display/Stage.h"
#include "framework/geom/Transform.h"
#include "game/core/Game.h"
#include "game/kit/BasicButton.h"
#include "game/root/UI.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/NativeInput.h"
#include "tests/game/PlayToTown.h"

using game::Game;
using runtime::Ref;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace pointer_pixels {

const Ref<game::BasicButton>& play() { return Game::ui->startButton; }

// The button shows its pointer-over look.
bool lit() {
    const auto& holder = play()->spriteHolder;
    return holder->get_numChildren() > 0 && holder->getChildAt(0) == play()->overSprite;
}

// A window pixel beside an edge of the button as drawn, and whether it is drawn as the button.
struct Probe {
    std::string where;
    int x, y;
    bool onIt;
};

// The pixels on either side of each edge of the button as drawn at the window's size, along its
// middle row and column: the button alone drawn where it stands, its pixels those it covers.
std::vector<Probe> edgesAsDrawn() {
    auto stage = framework::Lib::get_stage();
    const int w = stage->get_stageWidth(), h = stage->get_stageHeight();
    auto drawn = runtime::make<framework::BitmapData>(w, h, true, 0);
    drawn->draw(play(), play()->get_transform()->get_concatenatedMatrix());
    auto covered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (static_cast<uint32_t>(drawn->getPixel32(x, y)) >> 24) != 0;
    };
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (covered(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                               bottom = std::max(bottom, y);
    if (right < 0) return {};
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    std::vector<Probe> probes;
    // Each pixel drawn as the button right after one beside it, so the pointer comes onto it.
    for (auto [where, outX, outY, inX, inY] :
         {std::tuple{"left", left - 1, midY, left, midY}, std::tuple{"right", right + 1, midY, right, midY},
          std::tuple{"top", midX, top - 1, midX, top}, std::tuple{"bottom", midX, bottom + 1, midX, bottom}}) {
        probes.push_back({std::string("beside the ") + where + " edge", outX, outY, covered(outX, outY)});
        probes.push_back({std::string("on the ") + where + " edge", inX, inY, covered(inX, inY)});
    }
    return probes;
}

}  // namespace pointer_pixels

TEST(PointerPixels, APixelDrawnAsAButtonTakesThePointerAndOneBesideItDoesNot) {
    using namespace pointer_pixels;
    struct Size {
        int w, h;
    };
    GameDriver d("pointer-pixels");
    testing_game::untilTitle(d);
    auto probes = std::make_shared<std::vector<Probe>>();
    for (const Size size : {Size{1920, 1080}, Size{2560, 1440}, Size{1366, 768}}) {
        const std::string at = std::to_string(size.w) + " x " + std::to_string(size.h);
        testing_game::resizeAndClickTheNotice(d, size.w, size.h);
        d.until("the title stands at " + at, [] {
            return Game::ui->titleShowing && GameDriver::windowsStand() && testing_game::onStage(play());
        }, {}, 120);
        d.then("Play's edges as drawn at " + at, [probes, at] {
            *probes = edgesAsDrawn();
            ASSERT_EQ(probes->size(), 8u) << "Play is not drawn at " << at;
            for (const Probe& p : *probes) EXPECT_NE(p.onIt, p.where.starts_with("beside")) << p.where << " at " << at;
        });
        for (int i = 0; i < 8; ++i) {
            d.then("the pointer to probe " + std::to_string(i) + " at " + at, [probes, i] {
                const Probe& p = (*probes)[static_cast<std::size_t>(i)];
                GameDriver::sendPointer(SDL_MOUSEMOTION, p.x, p.y);
            });
            d.wait(2).then("Play lit as the pixel shows at " + at, [probes, i, at] {
                const Probe& p = (*probes)[static_cast<std::size_t>(i)];
                EXPECT_EQ(lit(), p.onIt) << "the pointer " << p.where << " of Play (" << p.x << ", " << p.y << ") at "
                                         << at;
            });
        }
    }
    // The first column drawn as the button, clicked as a player clicks.
    testing_game::clickPoint(d, "Play's first column", [probes] {
        const Probe& p = (*probes)[1];
        return framework::Point(p.x, p.y);
    });
    testing_game::expectWithin(d, "the click chose Play", [] { return Game::ui->slotWinOpen; }, 120);
    d.untilSeen("the slots stand", game::HudWindow::Slot, 120).tap(SDLK_ESCAPE);
    testing_game::expectWithin(d, "Escape gives the title back", [] {
        return !Game::ui->slotWinOpen && Game::ui->titleShowing;
    }, 120);
    EXPECT_EQ(d.play(), "");
}
