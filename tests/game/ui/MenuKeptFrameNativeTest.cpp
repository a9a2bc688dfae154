// The menu open over floor 0 in the real game: the back end starts frames from its kept copy of
// the map, and every frame it shows is the frame drawn whole, byte for byte (the back end draws
// each frame a second time whole and counts the frames that differ).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::UI;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace menu_kept_frame {
UI* uiRoot() { return dynamic_cast<UI*>(game::Game::ui.get()); }
bool onFloorZero() {
    return GameData::inCave && GameData::currentFloor == 0 && !G::mapState->building && !G::mapState->mapTransition &&
           !G::disableMenu;
}
}  // namespace menu_kept_frame

TEST(MenuKeptFrame, FramesUnderTheMenuStartFromTheKeptMapAndMatchFramesDrawnWhole) {
    const std::string counts = ::testing::TempDir() + "menu-kept-frame-counts.txt";
    std::remove(counts.c_str());
    setenv("MEDIA_NATIVE_FRAME_CHECK", counts.c_str(), 1);
    GameDriver driver("menu-kept-frame");
    testing_game::playToTown(driver)
        .then("step on the way into the dungeon", [] { testing_game::townEntrance()->activate(); })
        .until("floor 0 is built", menu_kept_frame::onFloorZero)
        .wait(20);
    driver.tap(SDLK_ESCAPE)
        .until("the menu is open", [] { return menu_kept_frame::uiRoot()->menuOpen && menu_kept_frame::uiRoot()->equipmentOpen; })
        .wait(60);
    driver.tap(SDLK_ESCAPE)
        .until("the menu is closed", [] { return !menu_kept_frame::uiRoot()->menuOpen && !G::disableMenu; })
        .hold(SDLK_RIGHT, 24)
        .wait(10);
    driver.tap(SDLK_ESCAPE)
        .until("the menu is open again", [] { return menu_kept_frame::uiRoot()->menuOpen && menu_kept_frame::uiRoot()->equipmentOpen; })
        .wait(60);
    const std::string failure = driver.play();
    unsetenv("MEDIA_NATIVE_FRAME_CHECK");
    ASSERT_EQ(failure, "");
    std::ifstream in(counts);
    std::string f, r, k, d, l, p, s, c;
    unsigned long long frames = 0, resumed = 0, kept = 0, differing = 0, laid = 0, patched = 0, second = 0, covered = 0;
    ASSERT_TRUE(in >> f >> frames >> r >> resumed >> k >> kept >> d >> differing >> l >> laid >> p >> patched >> s >> second >>
                c >> covered)
        << "no counts in " << counts;
    EXPECT_GT(frames, 200u);
    EXPECT_EQ(differing, 0u) << "frames from the kept copy, or as the texture holds them, that differ from the "
                                 "frame drawn whole";
    // The two stays in the menu start most of their frames from a copy, and lay most of them over
    // the frame before, handing the texture the part that changed.
    EXPECT_GT(resumed, 90u);
    EXPECT_GE(kept, 2u);
    EXPECT_GT(laid, 80u);
    // Frames under an opaque drawing over the whole frame (the cover while floor 0 is made) left
    // out what it hid, and none differs.
    EXPECT_GT(covered, 0u);
}
