// The game on big screens with the large interface: the back end draws the frame at the game's own
// size and has the renderer's copy enlarge it. One frame in three so enlarged is drawn again whole
// at the screen's size and compared, and every frame started from a kept copy is drawn again from
// nothing,
// while the player resizes the window, switches the interface and the display, and plays on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/root/UI.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/NativeInput.h"
#include "tests/game/PlayToTown.h"

namespace big_screen {

// Named: the test programs are built a few files to a unit.
namespace big_screen {

using game::Game;
using game::GameData;
using testing_game::GameDriver;

game::UI* ui() { return Game::ui.get(); }

struct Enlarged {
    unsigned long long frames = 0, differing = 0;
    double worst = 0, far = 0;
};

// The scale check's counts, by the enlargement ("2.000", "2.667", "4.000").
std::map<std::string, Enlarged> enlargedCounts(const std::string& path) {
    std::map<std::string, Enlarged> counts;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::string enlarged, by, scale, frames, differing, pixels, worst, far;
        Enlarged c;
        unsigned long long pixelCount = 0;
        if (f >> enlarged >> by >> scale >> frames >> c.frames >> differing >> c.differing >> pixels >> pixelCount >>
            worst >> c.worst >> far >> c.far)
            counts[scale] = c;
    }
    return counts;
}

// The title's options switched to the small interface and back to the large one.
GameDriver& smallAndLargeAgain(GameDriver& d) {
    using testing_game::clickButton;
    clickButton(d, "Options", [] { return ui()->optionsButton; });
    d.until("the options are shown", [] { return ui()->settingsOpen && testing_game::shownFully(ui()->optionsWindow); });
    for (bool large : {false, true}) testing_game::chooseInterface(d, large).wait(20);
    clickButton(d, "Close", [] { return testing_game::firstButtonOf(ui()->optionsWindow); });
    return d.until("the options have gone", [] { return !ui()->settingsOpen && !ui()->optionsWindow->get_parent(); });
}

}  // namespace big_screen

TEST(BigScreen, EveryEnlargedFrameShowsWhatTheFrameDrawnAtTheScreensSizeShows) {
    using namespace big_screen;
    const std::string scaleCounts = ::testing::TempDir() + "big-screen-scale-counts.txt";
    const std::string frameCounts = ::testing::TempDir() + "big-screen-frame-counts.txt";
    std::remove(scaleCounts.c_str());
    std::remove(frameCounts.c_str());
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    setenv("MEDIA_NATIVE_SCALE_CHECK", scaleCounts.c_str(), 1);
    // One enlarged frame in three drawn again: a frame at 3840 x 2160 drawn whole is slow
    // under the sanitizers.
    setenv("MEDIA_NATIVE_SCALE_CHECK_EVERY", "3", 1);
    setenv("MEDIA_NATIVE_FRAME_CHECK", frameCounts.c_str(), 1);
    GameDriver d("big-screen");
    testing_game::untilTitle(d);
    testing_game::resizeAndClickTheNotice(d, 1920, 1080);
    smallAndLargeAgain(d).wait(20);
    testing_game::resizeAndClickTheNotice(d, 2560, 1440);
    testing_game::playToTown(d);
    testing_game::gameAnswers(d, "in town at 2560 x 1440");
    testing_game::resizeAndClickTheNotice(d, 3840, 2160);
    testing_game::gameAnswers(d, "in town at 3840 x 2160");
    // The display made full and a window again: the new size brings the notice, and the window's
    // size again when it changed.
    d.then("Alt+Enter to full screen", testing_game::pushAltEnter);
    testing_game::expectWithin(d, "the full screen brings the notice", [] { return ui()->resizeScreenOpen; }, 60).wait(10);
    testing_game::clickPoint(d, "the notice", testing_game::screenMiddle);
    testing_game::expectWithin(d, "the notice takes the click", [] { return !ui()->resizeScreenOpen; }, 60);
    testing_game::gameAnswers(d, "in town full screen");
    d.then("Alt+Enter to a window", testing_game::pushAltEnter).wait(10);
    d.then("click the notice if the size changed", [] {
        if (ui()->resizeScreenOpen) testing_game::clickAt(testing_game::screenMiddle());
    });
    testing_game::expectWithin(d, "no notice is left", [] { return !ui()->resizeScreenOpen; }, 60);
    testing_game::resizeAndClickTheNotice(d, 1920, 1080);
    testing_game::gameAnswers(d, "in town at 1920 x 1080");
    testing_game::resizeAndClickTheNotice(d, 960, 540);
    testing_game::gameAnswers(d, "in town at 960 x 540");
    const std::string failure = d.play();
    unsetenv("MEDIA_NATIVE_SCALE_CHECK");
    unsetenv("MEDIA_NATIVE_SCALE_CHECK_EVERY");
    unsetenv("MEDIA_NATIVE_FRAME_CHECK");
    unsetenv("MEDIA_NATIVE_FIXED_STEP");
    ASSERT_EQ(failure, "");

    const auto counts = enlargedCounts(scaleCounts);
    for (const char* scale : {"2.000", "2.667", "4.000"}) {
        SCOPED_TRACE(std::string("enlarged by ") + scale);
        const auto it = counts.find(scale);
        ASSERT_NE(it, counts.end()) << "no frame enlarged";
        EXPECT_GT(it->second.frames, 15u);
        // What stands between two of the game's pixels (the map's edge as the camera moves, the
        // town's map placed between them at 2.667) is placed on one of them: what differs is
        // found within one of the game's pixels in the frame drawn whole, but for edges blended
        // as the game's own size blends them (the town's doors at 2.667).
        EXPECT_LT(it->second.worst, 0.1) << it->second.differing << " of " << it->second.frames << " frames differ";
        EXPECT_LT(it->second.far, 0.005) << it->second.differing << " of " << it->second.frames << " frames differ";
    }
    EXPECT_EQ(counts.size(), 3u) << "enlarged by another factor";
    std::ifstream in(frameCounts);
    std::string f, r, k, dw;
    unsigned long long frames = 0, resumed = 0, kept = 0, differing = 0;
    ASSERT_TRUE(in >> f >> frames >> r >> resumed >> k >> kept >> dw >> differing) << "no counts in " << frameCounts;
    EXPECT_EQ(differing, 0u) << "frames from the kept copy that differ from the frame drawn whole";
    EXPECT_GT(resumed, 0u);
}

}  // namespace big_screen
